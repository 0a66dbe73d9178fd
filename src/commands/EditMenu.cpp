// The Edit menu's clipboard commands and Select all, on the document whose tab is selected.
#include "commands/EditMenu.h"

#include "commands/CommandContext.h"
#include "commands/MenuRegistrar.h"
#include "document/DocumentSet.h"
#include "editor/macros/EditorInsertion.h"
#include "platform/TextFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

namespace C = EditorCommands;

const QString kRtfTypes[] = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

Document& selectedDocument(CommandContext& c)
{
    return c.documents[c.host.selectedTab() == 1 ? DocKind::Joystick : DocKind::Macro];
}

void copySelection(CommandContext& c)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // One offer holds both forms of the same selection.
    if (QMimeData* mime = selectedDocument(c).text().selectionMime())
        clipboard->setMimeData(mime);
}

} // namespace

void mnuEditCopy_Click(CommandContext& c) { copySelection(c); }

void mnuEditCut_Click(CommandContext& c)
{
    copySelection(c);
    // The document's change handling marks it and takes the undo step.
    selectedDocument(c).text().setSelText(QString());
}

void mnuEditDelete_Click(CommandContext& c) { selectedDocument(c).text().setSelText(QString()); }

void mnuEditPaste_Click(CommandContext& c)
{
    // Rich text first, so that what was copied here keeps its colours; plain text takes the empty scratch
    // box's format (black).
    QString rtf;
    QString plain;
    if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData()) {
        for (const QString& type : kRtfTypes)
            if (rtf.isEmpty() && mime->hasFormat(type))
                rtf = QString::fromLatin1(mime->data(type));
        if (rtf.isEmpty())
            plain = TextFile::toCrLf(mime->text());
    }
    c.insertion.pasteText(rtf, plain);
}

void mnuEditSelectAll_Click(CommandContext& c)
{
    Document& doc = selectedDocument(c);
    doc.setInsertPos(0);
    doc.text().setSelStart(0);
    doc.text().setSelLength(doc.text().TextLength());
    c.host.updateClipboardItems();
}

void registerEditCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    MenuRegistrar menu(registry, c, owner);
    const unsigned text = CommandFlag::ChangesText;
    const unsigned selection = CommandFlag::NeedsSelection;
    menu.add(C::mnuEditCut, mnuEditCut_Click, {{}, text | selection, QStringLiteral("ED_mnuEditCut_Click")});
    menu.add(C::mnuEditCopy, mnuEditCopy_Click, {{}, selection, QStringLiteral("ED_mnuEditCopy_Click")});
    // What of a paste works is kept; a failure of it is not recorded.
    menu.add(C::mnuEditPaste, mnuEditPaste_Click, {{}, text | CommandFlag::NeedsClipboard, {}, OnFailure::Skip});
    menu.add(C::mnuEditDelete, mnuEditDelete_Click, {{}, text | selection, QStringLiteral("ED_mnuEditDelete_Click")});
    menu.add(C::mnuEditSelectAll, mnuEditSelectAll_Click, {{}, CommandFlag::None, QStringLiteral("ED_mnuEditSelectAll_Click")});
}

// The Edit menu's clipboard commands, Select all and the find window's openers, on the document whose tab is
// selected.
#include "commands/EditMenu.h"

#include "platform/desktop/DesktopKeyboard.h"

#include "commands/CommandContext.h"
#include "commands/MenuRegistrar.h"
#include "document/DocumentSet.h"
#include "editor/commands/FindAndReplace.h"
#include "editor/macros/EditorInsertion.h"
#include "editor/surface/DocumentViews.h"
#include "platform/RichTextBox.h"
#include "platform/files/TextFile.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

// The find window's tabs.
constexpr int kFindTab = 0;
constexpr int kReplaceTab = 1;
constexpr int kGotoTab = 2;

FindAndReplace& showFindWindow(CommandContext& c, int tab)
{
    FindAndReplace& window = c.host.findWindow();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    showInFront(&window);
    window.selectTab(tab);
    return window;
}

// Ticking an option button chooses the document the window searches, as a click on it does.
void tickDocument(FindAndReplace& window, QRadioButton* joystick, QRadioButton* macro, DocKind kind)
{
    (kind == DocKind::Joystick ? joystick : macro)->setChecked(true);
    window.TargetDocument = kind == DocKind::Joystick ? 1 : 2;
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
    c.views.UpdateCCPButtons();
}

void mnuEditFind_Click(CommandContext& c)
{
    FindAndReplace& w = showFindWindow(c, kFindTab);
    const DocKind kind = c.views.selectedDocument();
    tickDocument(w, w.OptionJoystickF, w.OptionMacroF, kind);
    // With nothing selected the find box is emptied.
    w.writeFindBox(w.ComboTextFind, c.views.view(kind).box().SelText());
    w.Command1->setDefault(true);
    w.ComboTextFind->setFocus();
}

void mnuEditReplace_Click(CommandContext& c)
{
    FindAndReplace& w = showFindWindow(c, kReplaceTab);
    const DocKind kind = c.views.selectedDocument();
    tickDocument(w, w.OptionJoystickR, w.OptionMacroR, kind);
    // With nothing selected the find text stays, ready to be changed.
    const RichTextBox& b = c.views.view(kind).box();
    if (b.SelLength() > 0) {
        w.writeFindBox(w.ComboTextReplaceFind, b.SelText());
        w.ComboTextReplaceWith->setFocus();
    } else {
        w.ComboTextReplaceFind->setFocus();
    }
    w.Command3->setDefault(true);
}

void mnuEditGoto_Click(CommandContext& c)
{
    // The line number always counts in the joystick file: no document to choose.
    FindAndReplace& w = showFindWindow(c, kGotoTab);
    w.LineToFind->setFocus();
    w.Command7->setDefault(true);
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
    menu.add(C::mnuEditFind, mnuEditFind_Click, {{}, CommandFlag::None, QStringLiteral("ED_mnuEditFind_Click")});
    // The Replace tab rewrites the document: not offered on a protected one.
    menu.add(C::mnuEditReplace, mnuEditReplace_Click, {{}, text, QStringLiteral("ED_mnuEditReplace_Click")});
    menu.add(C::mnuEditGoto, mnuEditGoto_Click, {{}, CommandFlag::None, QStringLiteral("ED_mnuEditGoto_Click")});
}

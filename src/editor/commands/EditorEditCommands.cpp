// The Edit menu's clipboard commands, Select all and the openers of the find window. Each acts on the
// document whose tab is selected, wherever the focus is (the find window's own, say).
#include "editor/documents/Editor.h"

#include "editor/commands/FindAndReplace.h"
#include "editor/documents/EditorCommandTable.h"
#include "editor/macros/InsertionScope.h"
#include "platform/RichTextBox.h"
#include "platform/TextFile.h"
#include "settings/AppState.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

using F = decltype(CommandFlag::None);

namespace C = EditorCommands;

constexpr EditorCommand kEditCommands[] = {
    {C::mnuEditCut, &Editor::mnuEditCut_Click, nullptr, F(CommandFlag::ChangesText | CommandFlag::NeedsSelection), nullptr,
     "ED_mnuEditCut_Click"},
    {C::mnuEditCopy, &Editor::mnuEditCopy_Click, nullptr, F(CommandFlag::NeedsSelection), nullptr, "ED_mnuEditCopy_Click"},
    // What of a paste works is kept; a failure of it is not recorded.
    {C::mnuEditPaste, &Editor::mnuEditPaste_Click, nullptr, F(CommandFlag::ChangesText | CommandFlag::NeedsClipboard),
     nullptr, nullptr, OnFailure::Skip},
    {C::mnuEditDelete, &Editor::mnuEditDelete_Click, nullptr, F(CommandFlag::ChangesText | CommandFlag::NeedsSelection),
     nullptr, "ED_mnuEditDelete_Click"},
    {C::mnuEditSelectAll, &Editor::mnuEditSelectAll_Click, nullptr, F(CommandFlag::None), nullptr,
     "ED_mnuEditSelectAll_Click"},
    {C::mnuEditFind, &Editor::mnuEditFind_Click, nullptr, F(CommandFlag::None), nullptr, "ED_mnuEditFind_Click"},
    // The Replace tab rewrites the document: not offered on a protected one.
    {C::mnuEditReplace, &Editor::mnuEditReplace_Click, nullptr, F(CommandFlag::ChangesText), nullptr,
     "ED_mnuEditReplace_Click"},
    {C::mnuEditGoto, &Editor::mnuEditGoto_Click, nullptr, F(CommandFlag::None), nullptr, "ED_mnuEditGoto_Click"},
};

const QString kRtfTypes[] = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

// The find window's tabs.
constexpr int kFindTab = 0;
constexpr int kReplaceTab = 1;
constexpr int kGotoTab = 2;

} // namespace

std::span<const EditorCommand> editCommands() { return kEditCommands; }

void Editor::copySelection()
{
    const RichTextBox& b = *box(selectedDocument());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // One offer holds both forms of the same selection.
    if (QMimeData* mime = b.selectionMime())
        clipboard->setMimeData(mime);
}

void Editor::mnuEditCopy_Click()
{
    copySelection();
}

void Editor::mnuEditCut_Click()
{
    copySelection();
    // The box's change handling marks the document and takes the undo step.
    box(selectedDocument())->setSelText(QString());
}

void Editor::mnuEditDelete_Click()
{
    box(selectedDocument())->setSelText(QString());
}

void Editor::mnuEditPaste_Click()
{
    const DocKind kind = selectedDocument();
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
    if (rtf.isEmpty() && plain.isEmpty())
        return;
    // A protected document takes nothing: no insertion is opened, no step recorded.
    if (insertionRefused(kind))
        return;
    RichTextBox& target = *box(kind);
    InsertionScope insertion(*this);
    TempRichTextBox->setText(QString());
    if (rtf.isEmpty())
        TempRichTextBox->setText(plain);
    else
        TempRichTextBox->setTextRTF(rtf);
    TempTextRefreshFont();
    // One path for both documents: the scratch box's whole rich text replaces the selection.
    target.setSelRTF(TempRichTextBox->TextRTF());
    TempRichTextBox->setText(QString());
    TempRichTextBox->lower();
}

void Editor::mnuEditSelectAll_Click()
{
    const DocKind kind = selectedDocument();
    RichTextBox& b = *box(kind);
    document(kind).InsertPos = 0;
    b.setSelStart(0);
    b.setSelLength(b.TextLength());
    UpdateCCPButtons();
}

FindAndReplace* Editor::showFindWindow(int tab)
{
    FindAndReplace* window = findAndReplace();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    window->selectTab(tab);
    return window;
}

// Ticking an option button chooses the document the window searches, as a click on it does.
static void tickDocument(FindAndReplace& window, QRadioButton* joystick, QRadioButton* macro, DocKind kind)
{
    (kind == DocKind::Joystick ? joystick : macro)->setChecked(true);
    window.TargetDocument = kind == DocKind::Joystick ? 1 : 2;
}

void Editor::mnuEditFind_Click()
{
    FindAndReplace* w = showFindWindow(kFindTab);
    const DocKind kind = selectedDocument();
    tickDocument(*w, w->OptionJoystickF, w->OptionMacroF, kind);
    // With nothing selected the find box is emptied.
    w->writeFindBox(w->ComboTextFind, box(kind)->SelText());
    w->Command1->setDefault(true);
    w->ComboTextFind->setFocus();
}

void Editor::mnuEditReplace_Click()
{
    FindAndReplace* w = showFindWindow(kReplaceTab);
    const DocKind kind = selectedDocument();
    tickDocument(*w, w->OptionJoystickR, w->OptionMacroR, kind);
    // With nothing selected the find text stays, ready to be changed.
    const RichTextBox& b = *box(kind);
    if (b.SelLength() > 0) {
        w->writeFindBox(w->ComboTextReplaceFind, b.SelText());
        w->ComboTextReplaceWith->setFocus();
    } else {
        w->ComboTextReplaceFind->setFocus();
    }
    w->Command3->setDefault(true);
}

void Editor::mnuEditGoto_Click()
{
    // The line number always counts in the joystick file: no document to choose.
    FindAndReplace* w = showFindWindow(kGotoTab);
    w->LineToFind->setFocus();
    w->Command7->setDefault(true);
}

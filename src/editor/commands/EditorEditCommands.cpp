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
    {C::mnuEditCut, &Editor::mnuEditCut_Click, nullptr, F(CommandFlag::ChangesText | CommandFlag::NeedsSelection)},
    {C::mnuEditCopy, &Editor::mnuEditCopy_Click, nullptr, F(CommandFlag::NeedsSelection)},
    {C::mnuEditPaste, &Editor::mnuEditPaste_Click, nullptr, F(CommandFlag::ChangesText | CommandFlag::NeedsClipboard)},
    {C::mnuEditDelete, &Editor::mnuEditDelete_Click, nullptr, F(CommandFlag::ChangesText | CommandFlag::NeedsSelection)},
    {C::mnuEditSelectAll, &Editor::mnuEditSelectAll_Click},
    {C::mnuEditFind, &Editor::mnuEditFind_Click},
    // The Replace tab rewrites the document: not offered on a protected one.
    {C::mnuEditReplace, &Editor::mnuEditReplace_Click, nullptr, F(CommandFlag::ChangesText)},
    {C::mnuEditGoto, &Editor::mnuEditGoto_Click},
};

const QString kRtfTypes[] = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

// The find window's tabs.
constexpr int kFindTab = 0;
constexpr int kReplaceTab = 1;
constexpr int kGotoTab = 2;

} // namespace

std::span<const EditorCommand> editCommands() { return kEditCommands; }

void Editor::copySelection(const char* tag)
{
    const RichTextBox& b = *box(selectedDocument());
    QClipboard* clipboard = QGuiApplication::clipboard();
    loadStep(tag, [&] { clipboard->clear(); });
    // One offer holds both forms of the same selection.
    std::unique_ptr<QMimeData> mime;
    loadStep(tag, [&] { mime.reset(b.selectionMime()); });
    if (mime)
        loadStep(tag, [&] { clipboard->setMimeData(mime.release()); });
}

void Editor::mnuEditCopy_Click()
{
    copySelection("ED_mnuEditCopy_Click");
}

void Editor::mnuEditCut_Click()
{
    constexpr const char* tag = "ED_mnuEditCut_Click";
    copySelection(tag);
    // The box's change handling marks the document and takes the undo step.
    loadStep(tag, [&] { box(selectedDocument())->setSelText(QString()); });
}

void Editor::mnuEditDelete_Click()
{
    loadStep("ED_mnuEditDelete_Click", [&] { box(selectedDocument())->setSelText(QString()); });
}

void Editor::mnuEditPaste_Click()
{
    const DocKind kind = selectedDocument();
    // Rich text first, so that what was copied here keeps its colours; plain text takes the empty scratch
    // box's format (black). Failing steps are skipped, as the rest of the paste may still work.
    QString rtf;
    QString plain;
    skipOnError([&] {
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        if (!mime)
            return;
        for (const QString& type : kRtfTypes)
            if (rtf.isEmpty() && mime->hasFormat(type))
                rtf = QString::fromLatin1(mime->data(type));
        if (rtf.isEmpty())
            plain = TextFile::toCrLf(mime->text());
    });
    if (rtf.isEmpty() && plain.isEmpty())
        return;
    // A protected document takes nothing: no insertion is opened, no step recorded.
    if (insertionRefused(kind))
        return;
    RichTextBox& target = *box(kind);
    InsertionScope insertion(*this);
    skipOnError([&] {
        TempRichTextBox->setText(QString());
        if (rtf.isEmpty())
            TempRichTextBox->setText(plain);
        else
            TempRichTextBox->setTextRTF(rtf);
    });
    TempTextRefreshFont();
    // One path for both documents: the scratch box's whole rich text replaces the selection.
    skipOnError([&] { target.setSelRTF(TempRichTextBox->TextRTF()); });
    skipOnError([&] {
        TempRichTextBox->setText(QString());
        TempRichTextBox->lower();
    });
}

void Editor::mnuEditSelectAll_Click()
{
    constexpr const char* tag = "ED_mnuEditSelectAll_Click";
    const DocKind kind = selectedDocument();
    RichTextBox& b = *box(kind);
    int length = 0;
    loadStep(tag, [&] { length = b.TextLength(); });
    loadStep(tag, [&] { document(kind).InsertPos = 0; });
    loadStep(tag, [&] {
        b.setSelStart(0);
        b.setSelLength(length);
    });
    loadStep(tag, [&] { UpdateCCPButtons(); });
}

FindAndReplace* Editor::showFindWindow(const char* tag, int tab)
{
    FindAndReplace* window = nullptr;
    loadStep(tag, [&] {
        window = findAndReplace();
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    });
    if (window)
        loadStep(tag, [&] { window->selectTab(tab); });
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
    constexpr const char* tag = "ED_mnuEditFind_Click";
    FindAndReplace* w = showFindWindow(tag, kFindTab);
    if (!w)
        return;
    const DocKind kind = selectedDocument();
    loadStep(tag, [&] { tickDocument(*w, w->OptionJoystickF, w->OptionMacroF, kind); });
    // With nothing selected the find box is emptied.
    loadStep(tag, [&] { w->writeFindBox(w->ComboTextFind, box(kind)->SelText()); });
    loadStep(tag, [&] {
        w->Command1->setDefault(true);
        w->ComboTextFind->setFocus();
    });
}

void Editor::mnuEditReplace_Click()
{
    constexpr const char* tag = "ED_mnuEditReplace_Click";
    FindAndReplace* w = showFindWindow(tag, kReplaceTab);
    if (!w)
        return;
    const DocKind kind = selectedDocument();
    loadStep(tag, [&] { tickDocument(*w, w->OptionJoystickR, w->OptionMacroR, kind); });
    // With nothing selected the find text stays, ready to be changed.
    loadStep(tag, [&] {
        const RichTextBox& b = *box(kind);
        if (b.SelLength() > 0) {
            w->writeFindBox(w->ComboTextReplaceFind, b.SelText());
            w->ComboTextReplaceWith->setFocus();
        } else {
            w->ComboTextReplaceFind->setFocus();
        }
    });
    loadStep(tag, [&] { w->Command3->setDefault(true); });
}

void Editor::mnuEditGoto_Click()
{
    constexpr const char* tag = "ED_mnuEditGoto_Click";
    // The line number always counts in the joystick file: no document to choose.
    FindAndReplace* w = showFindWindow(tag, kGotoTab);
    if (!w)
        return;
    loadStep(tag, [&] {
        w->LineToFind->setFocus();
        w->Command7->setDefault(true);
    });
}

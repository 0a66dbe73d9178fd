// The Edit menu's openers of the find window. Each acts on the document whose tab is selected, wherever
// the focus is (the find window's own, say).
#include "editor/documents/Editor.h"

#include "editor/commands/FindAndReplace.h"
#include "editor/documents/EditorCommandTable.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using F = decltype(CommandFlag::None);

namespace C = EditorCommands;

constexpr EditorCommand kEditCommands[] = {
    {C::mnuEditFind, &Editor::mnuEditFind_Click, nullptr, F(CommandFlag::None), nullptr, "ED_mnuEditFind_Click"},
    // The Replace tab rewrites the document: not offered on a protected one.
    {C::mnuEditReplace, &Editor::mnuEditReplace_Click, nullptr, F(CommandFlag::ChangesText), nullptr,
     "ED_mnuEditReplace_Click"},
    {C::mnuEditGoto, &Editor::mnuEditGoto_Click, nullptr, F(CommandFlag::None), nullptr, "ED_mnuEditGoto_Click"},
};

// The find window's tabs.
constexpr int kFindTab = 0;
constexpr int kReplaceTab = 1;
constexpr int kGotoTab = 2;

} // namespace

std::span<const EditorCommand> editCommands() { return kEditCommands; }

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

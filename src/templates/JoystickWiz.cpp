/*
 * Leads the user through building a joystick file: eleven pages of text whose ten buttons drive
 * the editor, the title window and the Composer. kButtonTable says what each button does and
 * pageTable on which page it stands; both use the same index, which is also the button's place in
 * BTNinFrame. The constructor makes the buttons, hands them to the paging base class and sets
 * their enabled state; clicks then arrive in BTNinFrame_Click, which acts on the row's Action. The
 * editor, title editor and Composer driver are used by later clicks, so they must outlive the
 * wizard.
 */
#include "templates/JoystickWiz.h"

#include "editor/window/Editor.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "settings/AppState.h"
#include "shell/Mum.h"
#include "templates/ComposerDriver.h"
#include "templates/PictureButton.h"
#include "templates/TitleForm.h"

#include <QEvent>
#include <QPushButton>

namespace {

namespace C = EditorCommands;

// Command rows run one editor command; the others have code of their own in BTNinFrame_Click. A
// new value needs a case there and a decision in refreshButtons, where an action that isn't named
// depends on the Composer.
enum class Action { Command, Position, ClearAndTitle, Mdef, Port, Rate, ComposerTab0 };

struct Button {
    Action action;
    // Read for Action::Command rows only; the other rows leave it empty.
    CommandId command;
    const char* tooltip;
    const char* icon;
    QStyle::StandardPixmap fallback;
};

// BTNinFrame(0) to (9).
const Button kButtonTable[JoystickWiz::kButtons] = {
    {Action::Command, C::MnuFileMacroLoad, "Open up a macro file", "document-open", QStyle::SP_DirOpenIcon},
    {Action::Command, C::mnuFileNewJoystick, "Give me a new joystick file please", "document-new", QStyle::SP_FileIcon},
    {Action::Command, C::mnuFileSave, "Save this joystick file please", "document-save", QStyle::SP_DialogSaveButton},
    {Action::Command, C::mnuShowInsertWindow, "Show me this Composer thing you're so proud of then", "audio-x-generic",
     QStyle::SP_MediaVolume},
    {Action::Position, {}, "Put me in the correct position in the joystick file please.", "input-gaming",
     QStyle::SP_ArrowRight},
    {Action::ClearAndTitle, {}, "Clear the joystick file and insert a title please", "insert-text",
     QStyle::SP_MessageBoxInformation},
    {Action::Mdef, {}, "Show the Composer and its MDEF section please ", "audio-x-generic", QStyle::SP_MediaVolume},
    {Action::Port, {}, "Insert a Port B thangy statement, oh whatever!", "audio-x-generic", QStyle::SP_MediaVolume},
    {Action::Rate, {}, "Show the Composer and its RATE section please ", "audio-x-generic", QStyle::SP_MediaVolume},
    {Action::ComposerTab0, {}, "Show the Composer with the main Composer tab selected please", "audio-x-generic",
     QStyle::SP_MediaVolume},
};

using I = PagedToolWindow::Item;

// The number after a Button item's text is its index in kButtonTable, 0 to 9, and each index
// appears once. A row inserted in the middle of that table shifts the numbers needed here: 7, for
// example, is the Port button on the MDEF page.
const std::vector<PagedToolWindow::Page>& pageTable()
{
    // Built on the first call and kept, so the returned reference stays valid while the program
    // runs.
    static const std::vector<PagedToolWindow::Page> table = {
        {"Welcome to the joystick wizard",
         {{I::Text, "Let's build a simple joystick file together, one step at a time. You'll need a macro file "
                    "first: if macros are new to you, cancel this and try the macro wizard. Now open the macro file "
                    "of your game."},
          {I::Button, "Press this button here to open up a macro file that your new joystick file should use.", 0},
          {I::Text, "Press the Next button when you've done that"}}},
        {"Ok ...we're off ....",
         {{I::Text, "Make a new, blank joystick file and save it straight away, under a name of no more than 8 "
                    "letters and no spaces. The Composer comes soon, but first the principles."},
          {I::Button, "A new joystick file.", 1},
          {I::Button, "Save it.", 2},
          {I::Text, "Press the Next button when you're ready to continue."}}},
        {"A quick recap of the basics: how the joystick file and macro file work together",
         {{I::Text, "Your keyboard is plugged into the joystick, so its buttons and hats send characters exactly as "
                    "keys do. Sequences of keys get names, macros, defined in the macro file; the joystick file "
                    "gives those macros to buttons and hats."},
          {I::Text, "Press the Next button when you're ready to continue."}}},
        {"A closer look at a button statement in the joystick file",
         {{I::Text, "In the joystick file:"},
          {I::Example, "BTN S1  Autopilot"},
          {I::Text, "and in the macro file:"},
          {I::Example, "Autopilot = a"},
          {I::Text, "BTN names the button or hat; a hat looks like BTN H1U  Autopilot. Downloaded, the stick looks "
                    "Autopilot up in the macro file and sends \"a\"."}}},
        {"Continuing our look at BTN statements",
         {{I::Text, "With the keys in the macro file you needn't remember any of them. Most of a joystick file is "
                    "BTN statements with macros; slash modifiers and statements such as MDEF and RATE come later."},
          {I::Text, "Press the Next button when you're ready to continue."}}},
        {"Introducing the Composer",
         {{I::Text, "The Composer shows a picture of your stick, its buttons and hats labelled and with tooltips. "
                    "Watch three things: the picture, the macro list and the Return button."},
          {I::Button, "Press the button here to show the Composer.", 3},
          {I::Text, "Press the Next button when you're ready to continue."}}},
        {"Using the Composer",
         {{I::Text, "Make sure the joystick file is the one shown (yellowish by default) and click at the start of "
                    "a line, or let the button below do it. Then: click a button on the picture to insert its "
                    "statement; double-click a macro in the list (or drag it); press Return for the next line."},
          {I::Button, "I'm confused .... so press this button.", 4}}},
        {"Other important statements you need in your joystick file",
         {{I::Text, "Slash modifiers get a wizard of their own. A file should start with a title, so the button "
                    "empties the joystick file and brings up the title window. MDEF names the macro file without "
                    "its extension:"},
          {I::Example, "MDEF F22ADF"},
          {I::Button, "Clear the joystick file and insert a title.", 5}}},
        {"So let's insert an MDEF line into your joystick file",
         {{I::Text, "Put the insertion point at the start of a line of its own under the title, and let the "
                    "Composer insert the MDEF line. USE statements for other hardware we'll skip here. F-22 Pro "
                    "owners put a PortB1 IS TG1 line under it, so games see the trigger as on any other stick."},
          {I::Button, "Press the button to show the Composer and its USE tab.", 6},
          {I::Button, "Press this button ONCE only (and then wait), and I'll do it for you. Make sure you're on a "
                      "blank line first!",
           7}}},
        {"Introducing the RATE statement",
         {{I::Text, "RATE sets how fast the stick sends its key presses; the right value depends on the game and "
                    "your hardware, and 80 will do for now. Press the button, then the Composer's Insert. BTN, "
                    "RATE, MDEF and USE each start a new line. All that's left is giving macros to buttons."},
          {I::Button, "Show the Composer's RATE section.", 8}}},
        {"Right - it's all down to you now",
         {{I::Text, "The framework is done. Keep the Composer up, insert BTN statements and give them macros. A "
                    "hat click pops up a menu of its directions (H1U, H1D, H1L, H1R for hat 1). Tip: the "
                    "Composer's templates tab is the quickest way to build files."},
          {I::Button, "Back to the Composer's main tab.", 9},
          {I::Text, "Press the Finished button and I'll go off and grab some lunch."}}},
    };
    return table;
}

} // namespace

JoystickWiz::JoystickWiz(AppState& state, Editor& editor, TitleEditor& titleEditor, ComposerDriver& composer)
    : PagedToolWindow(state, {ToolWindow::JoystickWiz,
                              "JoystickWiz",
                              "The Joystick file wizard",
                              6030,
                              4470,
                              5895,
                              3855,
                              "JoyWizFrame",
                              4020,
                              {{{"Finished", 4980, 975}, {"Next", 3120, 975}, {"Back", 1860, 975}, {"Cancel", 60, 975}}},
                              kPaging}),
      m_editor(editor), m_titleEditor(titleEditor), m_composer(composer)
{
    // The buttons have to exist before buildPages, which is given the array to place them on their
    // pages.
    for (int i = 0; i < kButtons; ++i) {
        const Button& b = kButtonTable[i];
        BTNinFrame[size_t(i)] = pictureButton(this, Twips::indexed("BTNinFrame", i), b.tooltip, b.icon, b.fallback);
        // The index is captured by value, so each button keeps its own after the loop has moved
        // on.
        connect(BTNinFrame[size_t(i)], &QPushButton::clicked, this, [this, i] { BTNinFrame_Click(i); });
    }
    buildPages(pageTable(), BTNinFrame);
    // Sets the state the buttons start with; later changes are picked up on activation.
    refreshButtons();
}

JoystickWiz* JoystickWiz::showWizard(AppState& state, Editor& editor, TitleEditor& titleEditor,
                                     ComposerDriver& composer)
{
    return showTool<JoystickWiz>(state.windows, ToolWindow::JoystickWiz,
                                 [&] { return new JoystickWiz(state, editor, titleEditor, composer); });
}

void JoystickWiz::refreshButtons()
{
    for (int i = 0; i < kButtons; ++i) {
        const Button& b = kButtonTable[i];
        // Three groups: commands ask the editor, the two actions that start from the joystick text
        // are always on, and the rest (Mdef, Port, Rate, ComposerTab0) need the Composer. Button 3
        // opens the Composer as well but is a Command row, so the editor answers for it.
        BTNinFrame[size_t(i)]->setEnabled(b.action == Action::Command ? m_editor.commandAvailable(QLatin1String(b.command.name))
                                          : b.action == Action::Position || b.action == Action::ClearAndTitle
                                              ? true
                                              : m_composer.available());
    }
}

void JoystickWiz::changeEvent(QEvent* event)
{
    PagedToolWindow::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only gaining
    // counts. What is available may have changed while the user worked in another window, so
    // coming back brings the buttons up to date.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshButtons();
}

void JoystickWiz::selectJoystickTab()
{
    if (m_editor.selectedTab() != 1)
        m_editor.selectTab(1);
}

// Makes the top of the joystick file the place for the next insertion. With empty false the text
// stays and only the insertion point moves.
void JoystickWiz::toJoystickStart(bool empty)
{
    selectJoystickTab();
    // An ordinary change of the joystick text: marked modified, one undo step.
    if (empty)
        m_editor.JoystickText->setText(QString());
    // The text box's caret and the document's own insertion position are set separately; both go
    // to 0, or the next insertion could land away from the caret.
    m_editor.JoystickText->setSelStart(0);
    m_editor.JoystickText->setSelLength(0);
    m_editor.document(DocKind::Joystick).setInsertPos(0);
    focusJoystick();
}

void JoystickWiz::focusJoystick()
{
    giveKeyboard(m_editor.JoystickText);
}

void JoystickWiz::BTNinFrame_Click(int Index)
{
    // The range test stands first, so that BTNinFrame is never indexed with a bad number. The
    // enabled test matters for direct calls, which don't pass through the widget and so aren't
    // stopped by its being disabled.
    if (Index < 0 || Index >= kButtons || !BTNinFrame[size_t(Index)]->isEnabled())
        return;
    const Button& b = kButtonTable[Index];
    switch (b.action) {
    case Action::Command:
        m_editor.runMenuCommand(b.command);
        break;
    case Action::Position:
        toJoystickStart(false);
        break;
    case Action::ClearAndTitle:
        // The clearing is done before the title window opens and doesn't depend on it: nothing
        // here puts the text back if the user cancels there.
        toJoystickStart(true);
        Title::showTitle(m_state, m_titleEditor, false, &m_editor.mum());
        break;
    case Action::Mdef:
        // show() must come first, since the focus and the default button are set on a loaded
        // Composer or not at all. The user still types the file's name into the MDEF box; Enter
        // then presses its Insert button.
        m_composer.show(5);
        m_composer.focusMdef();
        m_composer.setDefaultInsert(ComposerDriver::Insert::Mdef);
        break;
    case Action::Port:
        // As a user would: PORT, "PortB1 IS", the trigger's "TG1", a line end, Hide. A joystick statement,
        // so into the joystick file whichever tab was selected: the Composer writes into the selected one.
        selectJoystickTab();
        m_composer.show(0);
        // Unlike Mdef and Rate, these steps insert the statement themselves. Each click adds a
        // further one, hence the page's request to press the button once.
        m_composer.armPort();
        m_composer.portItem(0);
        m_composer.triggerItem(0);
        m_composer.insertCarriageReturn();
        m_composer.hide();
        // The Composer took part in between, so the keyboard goes back to the joystick text for
        // the user to type on.
        focusJoystick();
        break;
    case Action::Rate:
        m_composer.show(5);
        // Puts in 80, the value the page suggests, in place of whatever the box held. It reaches
        // the file when the user presses Insert or Enter.
        m_composer.setRateText(QStringLiteral("80"));
        m_composer.focusRate();
        m_composer.setDefaultInsert(ComposerDriver::Insert::Rate);
        break;
    case Action::ComposerTab0:
        // show() runs the Composer command as well as turning to the tab, so this also serves a
        // user who has closed the Composer since.
        m_composer.show(0);
        break;
    }
}

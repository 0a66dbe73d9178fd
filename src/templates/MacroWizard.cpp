/*
 * Walks a beginner through making a macro file, one page at a time. Two constant tables hold the
 * content: one gives the buttons' actions and looks, the other the pages' texts and which button
 * each page carries. The base class creates the buttons and the composer from the first table;
 * buildPages then moves them onto the pages that the second table describes. A PagedWizard pages
 * through the result and reports each page shown, which is how the macro page gets its default
 * button and focus.
 */
#include "templates/MacroWizard.h"

#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "templates/MacroLineComposer.h"
#include "templates/PagedWizard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using Action = MacroToolWindow::Action;
namespace C = EditorCommands;

// The index is the slot in Command1. Rows 4 to 6 have no picture because the composer already made
// those buttons, yet row 6 still needs its action: its click is connected from this table. Rows 0
// and 1 leave the command empty because their actions do not read it.
constexpr MacroToolWindow::Button kButtons[] = {
    {0, Action::NewMacroThenSave, {}, "New macro file please", "document-new", QStyle::SP_FileIcon},
    {1, Action::Title, {}, "Insert a title please", "insert-text", QStyle::SP_FileDialogDetailedView},
    {2, Action::Command, C::mnuInsertRAW, "Introduce me to Kestro", "input-keyboard", QStyle::SP_ComputerIcon},
    {3, Action::Command, C::mnuInsertHeading, "Insert heading", "format-justify-left", QStyle::SP_FileDialogListView},
    {4, Action::Composer},
    {5, Action::Composer},
    {6, Action::ShowKestro},
    {7, Action::SaveMacroFile, C::mnuFileSave, "Save the macro file I've just created", "document-save",
     QStyle::SP_DialogSaveButton},
    {8, Action::Command, C::mnuEditUpdateMacros, "Transfer these macros I created into the Editor's macro list",
     "view-refresh", QStyle::SP_BrowserReload},
};

// Each page: its title, what it teaches, the picture button beside its label (-1 none) and the line
// that ends it.
struct Page {
    const char* title;
    // Null adds no label, as in the entry at index 12.
    const char* text;
    int button = -1;
    const char* buttonLabel = nullptr;
    const char* footer = nullptr;
};

// Position is page number, and buildPages also places the heading list, the macro boxes and the
// second save-page button by number, so inserting or moving an entry means adjusting those too.
// Each button is a single widget: naming the same index on two pages would leave it on the later
// one only.
const Page kPageTexts[MacroWizard::kPages] = {
    {"Hi there buddy.",
     "Together we'll make a simple macro file for your game, one step at a time: no RAW codes, nothing "
     "fancy. First make a new, empty macro file with the button below and save it under a name of no more "
     "than 8 characters. Then press Next.",
     0, "Create a new macro file by pressing this button here."},
    {"Right - we're off!",
     "A title block at the top of the file is up to you, but later on it tells you what the file is for and "
     "who made it. The button brings up the title window: fill it in and close it with its OK.",
     1, "Insert a title by pressing this button here", "When you've done that, press the Next button down the bottom."},
    {"Now let's just have a little chat ....",
     "We'll make macros and group them under headings that say what they do. Keep your game's keyboard "
     "reference to hand: a flight simulator, say, has keys for the views, the weapons, the radio and more.",
     -1, nullptr, "Click on the Next button below"},
    {"Let's think about macro headings first ...",
     "A game's functions fall into groups: views, weapons, radio and so on. Decide on your headings before "
     "you start on the macros.",
     -1, nullptr, "Click on the Next button below when you've decided."},
    {"Now a chat about macros ...",
     "A macro is a name for a key or a combination of keys, such as\n      Undercarriage = g\nA stick button "
     "given a macro does nothing more than send those keys to the computer.",
     -1, nullptr, "Click on the Next button below to continue"},
    {"Using the correct key syntax in macros",
     "Some keys have a syntax of their own. Take the 1 on the top row of your keyboard and the 1 on the "
     "numeric keypad: in a text editor both type the very same character.",
     -1, nullptr, "Press Next and I'll tell you why that matters."},
    {"So - about this number 1 on my keyboard",
     "Games often give those two keys different jobs, so the controller language tells them apart: the "
     "keypad's key is written KP1.",
     -1, nullptr, "Click on the Next button below to see these 2 different macros."},
    {"Thrustmaster syntax continued ...",
     "      LookLeft = 1\n      ShowMap = KP1\nA shifted character is written as SHF and the key without "
     "Shift, so for the \"(\" key:\n      RadarRangeDown = SHF 9\nNever write the shifted character itself.",
     -1, nullptr, "Click on the Next button below"},
    {"So how do I remember all of these syntax thangs, huh?!!",
     "You don't have to. Kestro, the keyboard and RAW code generator, shows the right syntax for any key you "
     "click on it.",
     2, "Show Kestro by pressing this button here", "Click on the Next button below"},
    {"Introducing Kestro",
     "Click keys on Kestro's keyboard and watch its syntax box: try the keypad's keys and the left and right "
     "Shift. \"Shift held\" turns orange while it holds Shift for the next key. The copy button, or the "
     "box's right-click menu, copies the syntax.",
     -1, nullptr, "Click on the Next button below"},
    {"Now we're just about ready to complete the macro file",
     "Here's the plan: a heading, then the macros that belong under it, then the next heading and its "
     "macros, and so on. Press Finish when you're done.",
     -1, nullptr, "Click on the Next button below to get going"},
    {"Please give me a heading ...",
     "OK - click on the Insert Heading button or select a heading from the list and double click it to "
     "create it.",
     3, "Insert a macro heading by pressing this button",
     "When you've created it, click the Next button to start inserting macros under that heading."},
    {"Let's add the macros under this heading then", nullptr, -1, nullptr,
     "Press the back button to add a new heading for more macros, click the Finish button if your Macro "
     "file is finished"},
    {"Congratulations !!!",
     "Your macro file is made. Next its macros go onto your stick's buttons and hats.", 7,
     "OK, well done. Now save the file by pressing this button.",
     "Phew, I'm exhausted after all that. Get me out of here !!"},
};

// A Page entry has room for one button, so the last page's second button and its line are kept
// apart.
constexpr int kLastPageSecondButton = 8;
const char* const kLastPageSecondText =
    "Then load the new macros into the editor's macro list for your joystick file.";

} // namespace

// The order matters: the base has made Command1 and the composer before buildPages places them,
// the pages and the four paging buttons must exist before PagedWizard receives them, and loaded()
// comes last.
MacroWizard::MacroWizard(AppState& state, Editor& editor, TitleEditor& titleEditor)
    : MacroToolWindow(state, editor, titleEditor,
                      {ToolWindow::MacroWizard, "The Macro file wizard", 4500, 3630, 60}, kButtons, false)
{
    setObjectName(QStringLiteral("MacroWizard"));
    buildPages();
    const char* captions[4] = {"Finish", "Next", "Back", "Cancel"};
    // Each button is 1080 wide and starts where its left neighbour ends: 60 + 1080 = 1140, then
    // 2220, then 3300. The row starts at 3165, 75 below the pages, which end at 75 + 3015 = 3090.
    constexpr int kLeft[4] = {3300, 2220, 1140, 60}; // twips: Finish at the right, Cancel at the left
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QLatin1String(captions[i]), this);
        b->setObjectName(Twips::indexed("CommandAll", i));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one of these instead of inserting a macro.
        b->setAutoDefault(false);
        Twips::placeTwips(b, kLeft[i], 3165, 1080, 375);
        CommandAll[size_t(i)] = b;
    }
    paging = new PagedWizard(pages, CommandAll, kPaging, this);
    connect(paging, &PagedWizard::pageShown, this, &MacroWizard::pageShown);
    // Going through close() runs closeEvent, which unregisters the window before it is deleted.
    connect(paging, &PagedWizard::closeRequested, this, &QWidget::close);
    loaded();
}

MacroWizard* MacroWizard::showWizard(AppState& state, Editor& editor, TitleEditor& titleEditor)
{
    // The new window needs no owner here: it is a child of the main window and deletes itself on
    // closing.
    return showTool<MacroWizard>(state, ToolWindow::MacroWizard,
                                 [&] { return new MacroWizard(state, editor, titleEditor); });
}

int MacroWizard::CurrentPage() const { return paging->CurrentPage(); }

void MacroWizard::buildPages()
{
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("MacroWizFrame"));
    Twips::placeTwips(pages, 75, 75, 4455, 3015);
    QFont titleFont = font();
    titleFont.setBold(true);
    for (int i = 0; i < kPages; ++i) {
        const Page& p = kPageTexts[i];
        auto* frame = new QFrame(pages);
        frame->setObjectName(Twips::indexed("MacroWizFrame", i));
        frame->setFrameShape(QFrame::StyledPanel);
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(6, 4, 6, 4);
        column->setSpacing(4);
        QLabel* title = wrappedLabel(p.title, frame);
        title->setFont(titleFont);
        column->addWidget(title);
        if (p.text)
            column->addWidget(wrappedLabel(p.text, frame));
        // The buttons were created as children of the dialog; adding the row to this page's layout
        // moves them into the frame, so they show and hide with the page.
        if (p.button >= 0)
            column->addLayout(pictureRow(Command1[size_t(p.button)], p.buttonLabel, frame));
        // The heading list goes on the page that asks for a heading; its stretch factor of 1 gives
        // it the spare height.
        if (i == 11)
            column->addWidget(composer->List1, 1);
        if (i == kMacroPage)
            column->addWidget(composer->macroPanel);
        if (i == kPages - 1) {
            column->addWidget(wrappedLabel(kLastPageSecondText, frame));
            column->addWidget(Command1[kLastPageSecondButton]);
        }
        // Takes up the spare height, so the footer sits at the bottom however short the text is.
        column->addStretch();
        if (p.footer)
            column->addWidget(wrappedLabel(p.footer, frame));
        pages->addWidget(frame);
        // Pages are added in loop order, so this index and the stack's index name the same frame.
        MacroWizFrame[size_t(i)] = frame;
    }
}

void MacroWizard::pageShown(int page)
{
    if (page != kMacroPage)
        return;
    // From here on Enter inserts the macro line while it can.
    composer->makeInsertDefault();
    // The name box takes the keyboard each time this page is shown, so a macro can be typed at
    // once, also after going back for another heading.
    composer->focusName();
}

// The macro wizard on the real editor in its frame: its pages, its heading list and its macro boxes as a
// user clicks and types them.
#include "WizardsProgram.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The dashes run 20 past the heading's length, so the 5 letters of "Views" give 25, and with "Rem
// " the line is 29 characters long.
const QString kRule = QStringLiteral("Rem ") + QString(25, QLatin1Char('-'));
// Starts with a line end, so after "a = b" the block begins on a line below, and closes with one,
// so what follows it starts on a fresh line. It is built from kRule, which must stay defined above
// it.
const QString kViewsBlock = "\r\n" + kRule + "\r\nRem " + QString(10, QLatin1Char(' ')) + "Views\r\n" + kRule + "\r\n";

struct MacroWizardRealWindow : ::testing::Test, WizardsProgram {
    // Gives the states in the order Back, Next, Finish, as the buttons are read in the tests,
    // which is the reverse of their indexes: 2 is Back, 1 Next, 0 Finish.
    QList<bool> buttons(const MacroWizard& w) const
    {
        return {w.CommandAll[2]->isEnabled(), w.CommandAll[1]->isEnabled(), w.CommandAll[0]->isEnabled()};
    }
};

} // namespace

TEST_F(MacroWizardRealWindow, OpensOnPageZeroAtTheScreensTopRightAboveTheOtherWindows)
{
    MacroWizard* w = wizard();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("The Macro file wizard"));
    EXPECT_EQ(w->size(), QSize(300, 242));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(placedTopRight(*w, 4));
    EXPECT_EQ(state.windows.loaded(ToolWindow::MacroWizard), w);
    EXPECT_EQ(w->CurrentPage(), 0);
    // Page 0 has nothing to go back to and nothing to finish yet, so Next alone is enabled.
    EXPECT_EQ(buttons(*w), (QList<bool>{false, true, false}));
    EXPECT_EQ(w->composer->List1->count(), 56);
    EXPECT_EQ(w->composer->List1->currentItem()->text(), QStringLiteral("Additional views"));
    EXPECT_EQ(w->composer->Label38->text(), QStringLiteral("Macro will appear here"));
    // Nothing is typed in either macro box yet, so there is no line to insert.
    EXPECT_FALSE(w->Command1[4]->isEnabled());
    // The picture buttons say what they do.
    const std::pair<int, const char*> tips[] = {
        {0, "New macro file please"}, {1, "Insert a title please"}, {2, "Introduce me to Kestro"},
        {3, "Insert heading"}, {6, "Show me Kestro again - I need his advice !"},
        {7, "Save the macro file I've just created"},
        {8, "Transfer these macros I created into the Editor's macro list"}};
    // Buttons 4 and 5 have no entry in the table. The index goes into the message because the loop
    // runs on after a failed button.
    for (const auto& [index, tip] : tips) {
        EXPECT_EQ(w->Command1[size_t(index)]->toolTip(), QLatin1String(tip)) << index;
        EXPECT_FALSE(w->Command1[size_t(index)]->icon().isNull()) << index;
    }
    // Each page opens with its title.
    EXPECT_EQ(w->MacroWizFrame[0]->findChildren<QLabel*>().first()->text(), QStringLiteral("Hi there buddy."));
    // findChildren follows the order of the child objects, so the title has to stay the first
    // label of its frame for this to find it.
    EXPECT_EQ(w->MacroWizFrame[13]->findChildren<QLabel*>().first()->text(), QStringLiteral("Congratulations !!!"));
}

TEST_F(MacroWizardRealWindow, NextBackFinishAndCancelWalkThePagesAsTheirTableSays)
{
    MacroWizard* w = wizard();
    ASSERT_NE(w, nullptr);
    // The guard turns null when the window is destroyed, which lets the test see the close without
    // touching the dangling w.
    QPointer<MacroWizard> guard(w);
    // {button clicked (0 Finish, 1 Next, 2 Back), page shown, Back, Next, Finish}
    struct Step {
        int button;
        int page;
        QList<bool> states;
    };
    // The walk ends on page 1, with Back tried on the way, so Back is seen to be enabled on page 1
    // and disabled again on 0.
    const Step steps[] = {
        {1, 1, {true, true, false}},  {2, 0, {false, true, false}}, {1, 1, {true, true, false}},
    };
    for (const Step& s : steps) {
        click(w->CommandAll[size_t(s.button)]);
        EXPECT_EQ(w->CurrentPage(), s.page);
        // The page number and the frame on show are separate things, so both are checked after
        // each click.
        EXPECT_EQ(w->pages->currentWidget(), w->MacroWizFrame[size_t(s.page)]);
        EXPECT_EQ(buttons(*w), s.states) << "page " << s.page;
    }
    toPage(*w, 11);
    EXPECT_EQ(buttons(*w), (QList<bool>{true, true, false}));
    // Next leads from 11 to 12, the first page checked here on which Finish is enabled.
    click(w->CommandAll[1]);
    EXPECT_EQ(buttons(*w), (QList<bool>{true, true, true}));
    // The macro page: Enter now inserts, and the name box has the keyboard.
    EXPECT_TRUE(w->Command1[4]->isDefault());
    EXPECT_TRUE(UserInput::waitFor([&] { return w->composer->Text1[0]->hasFocus(); }));
    click(w->CommandAll[0]); // Finish on 12 shows 13
    EXPECT_EQ(w->CurrentPage(), 13);
    // 13 is the last page: Next has nowhere to go, and Finish now closes instead of turning the
    // page.
    EXPECT_EQ(buttons(*w), (QList<bool>{true, false, true}));
    click(w->CommandAll[2]);
    EXPECT_EQ(w->CurrentPage(), 12);
    // Next on 12 leads to 13 as Finish did above; were it to stay on 12, the Finish that follows
    // would turn the page and the window would not close.
    click(w->CommandAll[1]);
    click(w->CommandAll[0]); // Finish on 13 closes
    // The window may be destroyed some time after the click returns, so its end is waited for.
    ASSERT_TRUE(UserInput::waitFor([&] { return guard.isNull(); }));
    // The list of loaded windows has to forget the wizard too, or a later lookup would hand out a
    // dead pointer.
    EXPECT_EQ(state.windows.loaded(ToolWindow::MacroWizard), nullptr);

    // Cancel closes from any page, and the next opening starts again at page 0.
    for (int page : {0, 5, 13}) {
        w = wizard();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->CurrentPage(), 0);
        toPage(*w, page);
        guard = w;
        click(w->CommandAll[3]);
        EXPECT_TRUE(UserInput::waitFor([&] { return guard.isNull(); })) << "Cancel on page " << page;
    }
}

TEST_F(MacroWizardRealWindow, ADoubleClickedHeadingGoesIntoTheMacroFileAsOneStepInItsColour)
{
    struct Case {
        int InsertWithColour;
        QColor colour;
    };
    // With the setting at 1 the heading takes the colour of Rem statements, with 0 it goes in
    // black.
    for (const Case& c : {Case{1, QColor(0, 0, 200)}, Case{0, QColor(Qt::black)}}) {
        state.colours.InsertWithColour = qint16(c.InsertWithColour);
        state.colours.RemStatements = winColour(QColor(0, 0, 200));
        // Red is neither of the colours expected below, so a swatch found black at the end was
        // changed by the insertion.
        mum.setSwatchColour(Qt::red);
        // Position 5 is the end of "a = b". The joystick tab is in front, so the insertion has to
        // find the macro file by itself and bring its tab forward.
        macroFileWithJoystickTabSelected(QStringLiteral("a = b"), 5);
        MacroWizard* w = wizard();
        ASSERT_NE(w, nullptr);
        toPage(*w, 11);
        doubleClick(w->composer->List1, QStringLiteral("Views"));
        EXPECT_EQ(editor.selectedTab(), 2);
        EXPECT_EQ(box(DocKind::Macro).Text(), "a = b" + kViewsBlock) << c.InsertWithColour;
        // The block's line ends and three lines must make one undo step, so that the single Undo
        // below gives back "a = b".
        EXPECT_EQ(steps(DocKind::Macro), 1);
        EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 1);
        const std::vector<ColouredRun> runs = colouredRuns(box(DocKind::Macro));
        ASSERT_FALSE(runs.empty());
        // The heading was added at the end of the text, so the last run of one colour is the one
        // that holds it.
        EXPECT_EQ(runs.back().colour, c.colour) << runs.back();
        EXPECT_TRUE(runs.back().text.contains(QStringLiteral("Views")));
        if (c.InsertWithColour == 0)
            EXPECT_EQ(mum.swatchColour(), QColor(Qt::black));
        menu("mnuEditUndo");
        EXPECT_EQ(box(DocKind::Macro).Text(), QStringLiteral("a = b"));
        // Cancel closes the wizard, so the next case opens a new one and goes to page 11 from the
        // start.
        click(w->CommandAll[3]);
    }
}

TEST_F(MacroWizardRealWindow, TheNameJoinsItsWordsAndThePreviewShowsTheLine)
{
    MacroWizard* w = wizard();
    ASSERT_NE(w, nullptr);
    toPage(*w, 12);
    MacroLineComposer& m = *w->composer;
    typeInto(m.Text1[0], QStringLiteral("Gear Down"));
    EXPECT_EQ(m.Text1[0]->text(), QStringLiteral("Gear_Down"));
    // The preview shows the " = " with its trailing blank while the keys are still missing.
    EXPECT_EQ(m.Label38->text(), QStringLiteral("Gear_Down = "));
    EXPECT_FALSE(m.Insert->isEnabled()) << "one box filled";
    typeInto(m.Text1[1], QStringLiteral("SHF 9"));
    // The underscore rule is for the name alone: a blank in the keys separates them and has to
    // stay.
    EXPECT_EQ(m.Text1[1]->text(), QStringLiteral("SHF 9"));
    EXPECT_EQ(m.Label38->text(), QStringLiteral("Gear_Down = SHF 9"));
    EXPECT_TRUE(m.Insert->isEnabled());

    click(m.ClearText);
    EXPECT_EQ(m.Text1[0]->text(), QString());
    EXPECT_EQ(m.Text1[1]->text(), QString());
    EXPECT_FALSE(m.Insert->isEnabled());
    EXPECT_TRUE(UserInput::waitFor([&] { return m.Text1[0]->hasFocus(); }));

    // Pasted inside the name: the blank turns where it stands and the cursor stays after the paste.
    typeInto(m.Text1[0], QStringLiteral("xy"));
    // The cursor stands between x and y. Pasting 9 characters there makes 2 + 9 = 11 in all and
    // leaves the cursor at 1 + 9 = 10.
    m.Text1[0]->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("two words"));
    ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+v")));
    // Turning a blank into an underscore keeps the length, so 11 tells that the paste has arrived
    // whether or not the rule has run.
    ASSERT_TRUE(UserInput::waitFor([&] { return m.Text1[0]->text().size() == 11; }));
    EXPECT_EQ(m.Text1[0]->text(), QStringLiteral("xtwo_wordsy"));
    // QLineEdit's setText moves the cursor to the end, here 11, so a name rewritten by the rule
    // needs its cursor put back at 10.
    EXPECT_EQ(m.Text1[0]->cursorPosition(), 10);
    EXPECT_FALSE(m.Insert->isEnabled());
}

// The macro line stands on a line of its own: after a word it goes on a new line below, at a line start in
// place; a line end ends it.
TEST_F(MacroWizardRealWindow, InsertPutsTheLineOnALineOfItsOwnAndEndsIt)
{
    struct Case {
        const char* text;
        int caret;
        const char* after;
    };
    // The carets count CR and LF as one position each: 8 is the end of "a = b\r\nx", and 7 is the
    // start of the line below "a = b".
    const Case cases[] = {
        {"a = b\r\nx", 8, "a = b\r\nx\r\nGear_Down = g\r\n"},     // after a word: on a new line below
        {"a = b\r\n", 7, "a = b\r\nGear_Down = g\r\n"},           // at a line's start: none
        {"a = b\r\nc = d", 7, "a = b\r\nGear_Down = g\r\nc = d"}, // the line it was on goes on below
    };
    // One wizard serves all the cases, which works because a successful insertion empties both
    // boxes for the next.
    MacroWizard* w = wizard();
    ASSERT_NE(w, nullptr);
    toPage(*w, 12);
    MacroLineComposer& m = *w->composer;
    for (const Case& c : cases) {
        macroFileWithJoystickTabSelected(QLatin1String(c.text), c.caret);
        typeInto(m.Text1[0], QStringLiteral("Gear Down"));
        typeInto(m.Text1[1], QStringLiteral("g"));
        click(m.Insert);
        const QString after = QLatin1String(c.after);
        EXPECT_EQ(box(DocKind::Macro).Text(), after) << c.text;
        EXPECT_EQ(editor.selectedTab(), 2);
        EXPECT_EQ(steps(DocKind::Macro), 1) << c.text;
        // "= g" and its line end are 5 characters, so this is the position right after the
        // inserted line. In the first case the equals sign stands at 20 and the end is 25; in the
        // third it is 17 and 22, just before "c = d".
        const int end = int(after.indexOf(QStringLiteral("= g\r\n"))) + 5;
        EXPECT_EQ(box(DocKind::Macro).SelStart(), end) << c.text;
        // The saved insertion point has to move with the caret, or the next piece inserted from a
        // tool window would go in at the old place.
        EXPECT_EQ(editor.document(DocKind::Macro).insertPos(), end) << c.text;
        EXPECT_EQ(m.Text1[0]->text(), QString());
        EXPECT_EQ(m.Text1[1]->text(), QString());
        EXPECT_FALSE(m.Insert->isEnabled());
        EXPECT_TRUE(UserInput::waitFor([&] { return m.Text1[0]->hasFocus(); })) << c.text;
    }
}

TEST_F(MacroWizardRealWindow, EnterInTheNameBoxMovesOnUntilBothBoxesHoldTextThenInsertsOnce)
{
    open(DocKind::Macro, QString(), 0);
    MacroWizard* w = wizard();
    ASSERT_NE(w, nullptr);
    toPage(*w, 12);
    MacroLineComposer& m = *w->composer;
    typeInto(m.Text1[0], QStringLiteral("Gear"));
    // The keys box is still empty, so Enter moves the keyboard there instead of inserting half a
    // line.
    ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    EXPECT_TRUE(UserInput::waitFor([&] { return m.Text1[1]->hasFocus(); }));
    EXPECT_EQ(box(DocKind::Macro).Text(), QString());
    EXPECT_EQ(m.Text1[0]->text(), QStringLiteral("Gear")) << "Enter goes into neither box";

    typeInto(m.Text1[1], QStringLiteral("g"));
    // Typing nothing leaves "Gear" in the name box, as the line inserted below shows; the Return
    // that follows is given in this box with both filled.
    typeInto(m.Text1[0], QString());
    ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    // The boxes are emptied by a successful insertion, so an empty name box tells that it has
    // happened.
    ASSERT_TRUE(UserInput::waitFor([&] { return m.Text1[0]->text().isEmpty(); }));
    EXPECT_EQ(box(DocKind::Macro).Text(), QStringLiteral("Gear = g\r\n"));
    // One Return must insert one line: if both the box and the default button answered it, there
    // would be a second step.
    EXPECT_EQ(steps(DocKind::Macro), 1);
    // With both boxes empty again, Enter only moves on.
    ASSERT_TRUE(UserInput::activate(w));
    // A widget gets the keyboard in an active window, which is why the wizard is activated before
    // the focus is set.
    m.Text1[0]->setFocus();
    ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    EXPECT_TRUE(UserInput::waitFor([&] { return m.Text1[1]->hasFocus(); }));
    // The file is unchanged, so two empty boxes do not put in a bare " = " line.
    EXPECT_EQ(box(DocKind::Macro).Text(), QStringLiteral("Gear = g\r\n"));
}

TEST_F(MacroWizardRealWindow, KestrosStatementReplacesTheKeysAndAnEmptiedOneDisablesInsert)
{
    MacroWizard* w = wizard();
    ASSERT_NE(w, nullptr);
    toPage(*w, 8);
    click(w->Command1[2]); // "Introduce me to Kestro"
    RAWform* k = state.windows.find<RAWform>(ToolWindow::Kestro);
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(k));
    toPage(*w, 12);
    MacroLineComposer& m = *w->composer;
    typeInto(m.Text1[0], QStringLiteral("Crouch"));
    // This text must be gone after Kestro's statement arrives, which shows that the statement
    // replaces the keys and is not added to them.
    typeInto(m.Text1[1], QStringLiteral("zzz"));
    click(k->Command1[20]);
    click(k->Command10[0]);
    // The keys box is compared with Kestro's own text first, then with the exact statement, so a
    // failure tells a broken link from a wrong statement.
    EXPECT_EQ(m.Text1[1]->text(), k->TotalCombinedText->text());
    EXPECT_EQ(m.Text1[1]->text(), QStringLiteral("RAW (#1C)"));
    EXPECT_EQ(m.Label38->text(), QStringLiteral("Crouch = RAW (#1C)"));
    EXPECT_TRUE(m.Insert->isEnabled());
    click(k->Command4); // Kestro's statement cleared
    EXPECT_EQ(m.Text1[1]->text(), QString());
    // The name "Crouch" is still there, but a name without keys is not enough for Insert.
    EXPECT_FALSE(m.Insert->isEnabled());

    // The page-12 button only shows Kestro: a minimised Kestro stays minimised.
    k->showMinimized();
    // Minimising goes through the window manager and may take a moment; the click below means
    // something only once it is done.
    ASSERT_TRUE(UserInput::waitFor([&] { return k->isMinimized(); }));
    click(w->Command1[6]);
    EXPECT_TRUE(k->isMinimized());
    // The same window is still registered, so the button did not build a second Kestro.
    EXPECT_EQ(state.windows.find<RAWform>(ToolWindow::Kestro), k);
}

TEST_F(MacroWizardRealWindow, AProtectedMacroFileTakesNothingAndTheBoxesKeepTheirText)
{
    open(DocKind::Macro, QStringLiteral("a = b"), 5);
    editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
    // Without the protection in place the checks below would be testing an ordinary insertion.
    ASSERT_TRUE(editor.document(DocKind::Macro).isProtected());
    MacroWizard* w = wizard();
    ASSERT_NE(w, nullptr);
    toPage(*w, 11);
    // Both ways into the file are tried, the heading here and the macro line below, and the text
    // must be the same after the two.
    doubleClick(w->composer->List1, QStringLiteral("Views"));
    toPage(*w, 12);
    MacroLineComposer& m = *w->composer;
    typeInto(m.Text1[0], QStringLiteral("Jump"));
    typeInto(m.Text1[1], QStringLiteral("j"));
    click(m.Insert);
    EXPECT_EQ(box(DocKind::Macro).Text(), QStringLiteral("a = b"));
    EXPECT_EQ(steps(DocKind::Macro), 0);
    // A refused insertion must not mark the file as changed, or the user would be asked to save
    // what never changed.
    EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 0);
    // The boxes are emptied after an insertion that worked. After a refused one they keep the
    // line, and Insert stays enabled for another try.
    EXPECT_EQ(m.Text1[0]->text(), QStringLiteral("Jump"));
    EXPECT_EQ(m.Text1[1]->text(), QStringLiteral("j"));
    EXPECT_TRUE(m.Insert->isEnabled());
}

TEST_F(MacroWizardRealWindow, TheFirstButtonSavesTheNewMacroFileAndNothingAfterACancel)
{
    nameDocument(DocKind::Macro, QStringLiteral("old.m22"), QStringLiteral("a = b"), 1);
    // An empty joystick file: saving a macro file then looks for no macros in it.
    nameDocument(DocKind::Joystick, QStringLiteral("old.f22"), QString(), 1);
    // The joystick file is in front and unsaved as well, so a button that acted on the selected
    // document would show up in its file state.
    editor.selectTab(1);
    MacroWizard* w = wizard();
    ASSERT_NE(w, nullptr);

    // The answers are set before the click because the question comes up while the click is being
    // handled. Cancel ends it there: no file dialog is expected and the text stays.
    prompts.expectMessage(QStringLiteral("old.m22 has changed and isn't saved"), Prompts::Cancel);
    click(w->Command1[0]);
    prompts.finish();
    EXPECT_EQ(editor.document(DocKind::Joystick).fileState(), 1) << "the selected joystick file is not saved";
    EXPECT_EQ(box(DocKind::Macro).Text(), QStringLiteral("a = b"));

    const QString saved = dir.file(QStringLiteral("new one.m22"));
    // No gives up the changes to old.m22, and the save dialog that follows names the new file.
    prompts.expectMessage(QStringLiteral("old.m22 has changed and isn't saved"), Prompts::No);
    prompts.expectSaveFile(saved);
    click(w->Command1[0]);
    prompts.finish();
    EXPECT_EQ(editor.selectedTab(), 2);
    EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 0);
    EXPECT_TRUE(QFileInfo::exists(saved));
    // State 1 means unsaved changes: saving the new macro file must leave those of the joystick
    // file as they were.
    EXPECT_EQ(editor.document(DocKind::Joystick).fileState(), 1);
}

TEST_F(MacroWizardRealWindow, TheTitleButtonShowsTheTitleDialogWithoutWaitingForIt)
{
    MacroWizard* w = wizard();
    ASSERT_NE(w, nullptr);
    toPage(*w, 1);
    click(w->Command1[1]);
    Title* t = state.windows.find<Title>(ToolWindow::Title);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isVisible());
    EXPECT_FALSE(t->isModal());
    // The window manager has taken the dialog on before the test ends it.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(t));
    // The wizard stays loaded beside the title dialog, so the user can go on with it.
    EXPECT_EQ(state.windows.loaded(ToolWindow::MacroWizard), w);
}

TEST_F(MacroWizardRealWindow, EachWizardsItemIsReadyOnceItsWindowIsBuiltIn)
{
    // The flag is whether the menu item is enabled; the joystick file wizard's is the one expected
    // to be disabled.
    const std::pair<const char*, bool> items[] = {
        {"mnuhelpWizCreateMacroFile", true},
        {"mnuWizSpeedy", true},
        {"mnuhelpWizCreateJoyFile", false},
        {"mnuWixUnderstandSlash(0)", true},
    };
    for (const auto& [item, ready] : items)
        EXPECT_EQ(editor.action(QLatin1String(item))->isEnabled(), ready) << item;
}

namespace {
// Passing false builds the program without Kestro, so the buttons can be seen in the state they
// have when there is no such window to open.
struct MacroWizardWithoutKestroRealWindow : ::testing::Test, WizardsProgram {
    MacroWizardWithoutKestroRealWindow() : WizardsProgram(false) {}
};
} // namespace

TEST_F(MacroWizardWithoutKestroRealWindow, TheKestroButtonsAreDisabledUntilKestroIsBuiltIn)
{
    MacroWizard* w = wizard();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Command1[2]->isEnabled());
    EXPECT_FALSE(w->Command1[6]->isEnabled());
    // The other picture buttons do not depend on Kestro. Button 4 is left out because it waits for
    // text in the macro boxes.
    for (int index : {0, 1, 3, 7, 8})
        EXPECT_TRUE(w->Command1[size_t(index)]->isEnabled()) << index;
}

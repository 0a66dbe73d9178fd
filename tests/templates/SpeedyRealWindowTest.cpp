// Speedy on the real editor in its frame: its tabs, its toolbox and its macro boxes as a user clicks and
// types them.
#include "WizardsProgram.h"

#include <QTabBar>
#include <QTabWidget>

namespace {

// The tests share one helper for tabs; the window, the editor's text boxes and the recorded
// prompts come from the base. Tab numbers follow the captions: 0 Toolbox, 1 Macro heading, 2
// Create macro.
struct SpeedyRealWindow : ::testing::Test, WizardsProgram {
    // A tab chosen as a user does, by a click on its caption.
    static void chooseTab(Speedy& s, int tab)
    {
        QTabBar* bar = s.SSTab1->tabBar();
        // tabRect() is in the tab bar's coordinates, so the click has to go to the bar and not to
        // the tab widget.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(s.SSTab1->currentIndex(), tab);
    }
};

} // namespace

TEST_F(SpeedyRealWindow, OpensOnTheToolboxAtTheScreensTopRightWithInsertTheDefault)
{
    Speedy* s = speedy();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Speedy - for fast macro files"));
    EXPECT_EQ(s->size(), QSize(308, 258));
    EXPECT_TRUE(s->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(placedTopRight(*s, 6));
    EXPECT_EQ(state.windows.loaded(ToolWindow::Speedy), s);
    EXPECT_EQ(s->SSTab1->currentIndex(), 0);
    const char* tabs[] = {"Toolbox", "Macro heading", "Create macro"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s->SSTab1->tabText(i), QLatin1String(tabs[i]));
    EXPECT_EQ(s->Command1[0]->text(), QStringLiteral("OK"));
    EXPECT_TRUE(s->Command1[4]->isDefault());
    // The default button starts disabled: on opening there is nothing for it to insert yet.
    EXPECT_FALSE(s->Command1[4]->isEnabled());
    EXPECT_EQ(s->Command1[6]->toolTip(), QStringLiteral("Show me Kestro again - I need his advice !"));
    EXPECT_EQ(s->composer->List1->count(), 56);
}

TEST_F(SpeedyRealWindow, TabAndEnterInTheNameBoxMoveToTheKeysAndEnterInsertsOnceBothAreFilled)
{
    // The joystick tab is selected at the start, so that finding tab 2 selected later shows that
    // the insertion switched to the macro file.
    macroFileWithJoystickTabSelected(QStringLiteral("a = b\r\n"), 7);
    Speedy* s = speedy();
    ASSERT_NE(s, nullptr);
    chooseTab(*s, Speedy::kCreateMacroTab);
    MacroLineComposer& m = *s->composer;
    // Focus changes may arrive through the event loop, so they are polled for and not read once.
    EXPECT_TRUE(UserInput::waitFor([&] { return m.Text1[0]->hasFocus(); })) << "the tab gives the name box the focus";

    typeInto(m.Text1[0], QStringLiteral("Fire"));
    ASSERT_TRUE(UserInput::keys(QStringLiteral("Tab")));
    EXPECT_TRUE(UserInput::waitFor([&] { return m.Text1[1]->hasFocus(); }));
    EXPECT_EQ(m.Text1[0]->text(), QStringLiteral("Fire"));
    // Typing nothing leaves "Fire" in the box, as the line inserted further down shows. This only
    // brings the keyboard back to the name box, with the keys box still empty.
    typeInto(m.Text1[0], QString());
    ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    EXPECT_TRUE(UserInput::waitFor([&] { return m.Text1[1]->hasFocus(); }));
    // With only the name filled, Enter has moved the focus and inserted nothing.
    EXPECT_EQ(box(DocKind::Macro).Text(), QStringLiteral("a = b\r\n"));

    typeInto(m.Text1[1], QStringLiteral("SPC"));
    ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    // The emptied keys box is the sign that the insertion has run; the checks below depend on it.
    ASSERT_TRUE(UserInput::waitFor([&] { return m.Text1[1]->text().isEmpty(); }));
    // The new line goes after the existing one, as name, " = " and keys, with its own line end.
    EXPECT_EQ(box(DocKind::Macro).Text(), QStringLiteral("a = b\r\nFire = SPC\r\n"));
    EXPECT_EQ(editor.selectedTab(), 2);
    EXPECT_EQ(steps(DocKind::Macro), 1);
    // The focus returns to the name box, ready for the next macro.
    EXPECT_TRUE(UserInput::waitFor([&] { return m.Text1[0]->hasFocus(); }));
}

TEST_F(SpeedyRealWindow, TheHeadingListInsertsIntoTheMacroFileWhateverTabIsSelected)
{
    macroFileWithJoystickTabSelected(QString(), 0);
    Speedy* s = speedy();
    ASSERT_NE(s, nullptr);
    chooseTab(*s, 1);
    doubleClick(s->composer->List1, QStringLiteral("Radar"));
    EXPECT_EQ(editor.selectedTab(), 2);
    // The expected text comes from headingBlock() itself, so this checks where the block goes and
    // not how it is worded.
    EXPECT_EQ(box(DocKind::Macro).Text(), MacroLine::headingBlock(QStringLiteral("Radar")));
    // The joystick file had its tab selected, yet must stay empty.
    EXPECT_EQ(box(DocKind::Joystick).Text(), QString());
    EXPECT_EQ(steps(DocKind::Macro), 1);
}

TEST_F(SpeedyRealWindow, CreateNewMacroFileLeavesTheNewFileUnsaved)
{
    // The macro file gets a name and a text first, so that the emptied box below shows a real
    // change.
    nameDocument(DocKind::Macro, QStringLiteral("old.m22"), QStringLiteral("a = b"), 0);
    Speedy* s = speedy();
    ASSERT_NE(s, nullptr);
    click(s->Command1[1]);
    EXPECT_EQ(editor.selectedTab(), 2);
    EXPECT_EQ(box(DocKind::Macro).Text(), QString());
    // The new file must be left in state -1, and the old text goes without a question.
    EXPECT_EQ(editor.document(DocKind::Macro).fileState(), -1);
    EXPECT_TRUE(prompts.shown().empty()) << "no save was asked for";
}

TEST_F(SpeedyRealWindow, OkClosesFromEveryTabAndTheNextOpeningShowsTheToolbox)
{
    for (int tab : {0, 1, 2}) {
        Speedy* s = speedy();
        ASSERT_NE(s, nullptr);
        // From the second round on this shows that the tab last used is not remembered: after
        // closing on tab 1, the next window is at 0 again.
        EXPECT_EQ(s->SSTab1->currentIndex(), 0) << "opening after the tab " << tab;
        chooseTab(*s, tab);
        QPointer<Speedy> guard(s);
        click(s->Command1[0]);
        EXPECT_EQ(state.windows.loaded(ToolWindow::Speedy), nullptr);
        // The old window must be gone before the next round opens another one.
        EXPECT_TRUE(UserInput::waitFor([&] { return guard.isNull(); })) << "OK on tab " << tab;
    }
}

TEST_F(SpeedyRealWindow, ItsKestroButtonShowsKestroRestoredAndTheKeysFollowIt)
{
    Speedy* s = speedy();
    ASSERT_NE(s, nullptr);
    chooseTab(*s, Speedy::kCreateMacroTab);
    click(s->Command1[6]);
    RAWform* k = state.windows.find<RAWform>(ToolWindow::Kestro);
    ASSERT_NE(k, nullptr);
    // The window has to be on the screen before it can be minimised.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(k));
    k->showMinimized();
    ASSERT_TRUE(UserInput::waitFor([&] { return k->isMinimized(); }));
    // The second click finds Kestro already loaded and must restore that same window, which is why
    // k is still checked afterwards.
    click(s->Command1[6]);
    EXPECT_TRUE(UserInput::waitFor([&] { return !k->isMinimized(); }));
    click(k->Command1[20]);
    click(k->Command10[0]);
    // Speedy opened Kestro from its Create macro tab, so the keys chosen there land in Speedy's
    // keys box.
    EXPECT_EQ(s->composer->Text1[1]->text(), QStringLiteral("RAW (#1C)"));
}

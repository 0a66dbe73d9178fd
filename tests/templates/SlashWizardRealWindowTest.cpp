// The slash-modifier tutorial as the Wizards menu opens it: its pages, its examples and its buttons.
#include "WizardsProgram.h"

#include <QGroupBox>

namespace {

// Every test opens the tutorial through tutorial(), by the menu item's own name, so the window
// comes up as it does for the user. buttons() and examples() only read a window they are given and
// change nothing in it.
struct SlashWizardRealWindow : ::testing::Test, WizardsProgram {
    SlashWizard* tutorial() { return openWindow<SlashWizard>("mnuWixUnderstandSlash(0)", ToolWindow::SlashWizard); }
    // The list runs Back, Next, Finish, the reverse of the array order (2, 1, 0). Page 0 thus
    // reads {false, true, true}: no way back, but Next and Finish usable.
    static QList<bool> buttons(const SlashWizard& w)
    {
        return {w.Command1[2]->isEnabled(), w.Command1[1]->isEnabled(), w.Command1[0]->isEnabled()};
    }
    // The example boxes of a page, top to bottom.
    static QStringList examples(const SlashWizard& w, int page)
    {
        QStringList out;
        // Labels are found by their object name, so a page without a label named "Example" gives
        // an empty list and a renamed label drops out of the result.
        for (const QLabel* l : w.frames[size_t(page)]->findChildren<QLabel*>(QStringLiteral("Example")))
            out << l->text();
        return out;
    }
};

} // namespace

TEST_F(SlashWizardRealWindow, OpensOnPageZeroAtTheTopRightWithItsPagesTitledAsTheyTeach)
{
    SlashWizard* w = tutorial();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Understanding slash modifiers"));
    EXPECT_EQ(w->size(), QSize(418, 258));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(placedTopRight(*w, 4));
    EXPECT_EQ(state.windows.loaded(ToolWindow::SlashWizard), w);
    const char* captions[] = {"&Finish", "&Next", "&Back", "&Cancel"};
    // The index of a caption is the index of its button: 0 Finish, 1 Next, 2 Back, 3 Cancel. The
    // other tests click by these numbers.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->Command1[size_t(i)]->text(), QLatin1String(captions[i]));
        EXPECT_FALSE(w->Command1[size_t(i)]->isDefault());
    }
    const char* titles[] = {
        "Getting started with slash (/) modifiers", "Starting off with some simple / modifiers",
        "Toggling away on a fine summer's day ...", "Now onto the No Repeat (/N) modifier",
        "Understanding when keys repeat, and when they don't.", "Repeating keys continued ...",
        "And yet more on repeating keys ...", "Let's now look at the /P and /R modifiers",
        "The /U, /M and /D slash modifiers", "The /I and /O modifiers: button S3 is In (/I) or Out (/O)",
        "That's about it I think!"};
    // Must hold before the loop, which indexes frames by the count of titles: eleven, for pages 0
    // to 10.
    ASSERT_EQ(w->frames.size(), std::size(titles));
    for (size_t i = 0; i < std::size(titles); ++i)
        EXPECT_EQ(w->frames[i]->title(), QLatin1String(titles[i]));
}

TEST_F(SlashWizardRealWindow, TheExampleStatementsStandAsWrittenInAFile)
{
    SlashWizard* w = tutorial();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(examples(*w, 1), QStringList{"BTN S1 /T d\n/T f\n/T n"});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(examples(*w, 5), (QStringList{"BTN S2 b u d d y", "BTN S2 (b u d d y)", "BTN S2 SHF 9", "BTN S2 ("}));
    EXPECT_EQ(examples(*w, 6), QStringList{"BTN S2 {t v}"});
    EXPECT_EQ(examples(*w, 7), QStringList{"BTN S1 /P Chaff /R Flares"});
    EXPECT_EQ(examples(*w, 8), QStringList{"BTN S1 /U Eject\n/M Autopilot\n/D Gear"});
    // Each example's box is drawn in the colours of a text field.
    const QLabel* box = w->frames[7]->findChild<QLabel*>(QStringLiteral("Example"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frameShape(), QFrame::Box);
    // Base is the palette role Qt text fields use for their background; the label must take it as
    // its Window colour.
    EXPECT_EQ(box->palette().color(QPalette::Window), w->palette().color(QPalette::Base));
}

TEST_F(SlashWizardRealWindow, NextBackAndFinishTurnAndCloseAsTheirTableSaysAndAShownTutorialKeepsItsPage)
{
    SlashWizard* w = tutorial();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(buttons(*w), (QList<bool>{false, true, true}));
    // {button (1 Next, 2 Back), page shown, Back, Next, Finish}
    struct Step {
        int button;
        int page;
        QList<bool> states;
    };
    // The steps build on each other: Next leads from page 0 to 1, then Back returns to 0, where
    // Back goes off again.
    const Step steps[] = {{1, 1, {true, true, true}}, {2, 0, {false, true, true}}};
    for (const Step& s : steps) {
        click(w->Command1[size_t(s.button)]);
        EXPECT_EQ(w->CurrentPage(), s.page);
        EXPECT_EQ(buttons(*w), s.states);
    }
    // Ends only when the last page switches Next off; from page 0 that takes ten clicks.
    while (w->Command1[1]->isEnabled())
        click(w->Command1[1]);
    EXPECT_EQ(w->CurrentPage(), 10);
    EXPECT_EQ(w->pages->currentWidget(), w->frames[10]);
    EXPECT_EQ(buttons(*w), (QList<bool>{true, false, true}));
    // Back from page 10 leads to page 9 and switches Next on again.
    click(w->Command1[2]);
    EXPECT_EQ(buttons(*w), (QList<bool>{true, true, true}));

    // The menu shows the tutorial it has, at its page.
    EXPECT_EQ(tutorial(), w);
    // Still page 9, so showing a loaded tutorial must not reset it.
    EXPECT_EQ(w->CurrentPage(), 9);

    // Finish closes from page 0 too, and the next opening starts again at page 0.
    for (int i = 0; i < 9; ++i)
        click(w->Command1[2]);
    // The nine Back clicks have led from page 9 to page 0. The guard turns null when the window is
    // destroyed, which w itself could not tell.
    QPointer<SlashWizard> guard(w);
    click(w->Command1[0]);
    // The window must be out of the register as soon as the click returns; its destruction may
    // come later, so that is waited for.
    EXPECT_EQ(state.windows.loaded(ToolWindow::SlashWizard), nullptr);
    ASSERT_TRUE(UserInput::waitFor([&] { return guard.isNull(); }));
    w = tutorial();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentPage(), 0);
    EXPECT_EQ(buttons(*w), (QList<bool>{false, true, true}));
}

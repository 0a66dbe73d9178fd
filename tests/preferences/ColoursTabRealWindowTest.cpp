// The Colours/Fonts tab on a real display: the element list chosen with the mouse and then with the arrow
// keys as the X server delivers them.
#include "preferences/ColoursTabProgram.h"

TEST(ColoursTabRealWindow, TheDownArrowOpensTheColourDialogForTheItemItSelects)
{
    ColoursProgram p;
    UserInput::parkPointer();
    p.load();
    const qint32 buttons = p.state.colours.BTNColour;
    const QColor chosen(20, 40, 60);
    ASSERT_TRUE(p.open("mnuViewEditColours", [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        ColoursTab& tab = *d.colours;
        p.prompts.expectColour(std::nullopt);
        clickItem(tab.List1, "Background: Macro");
        ASSERT_TRUE(UserInput::waitFor([&] { return p.prompts.shown().size() == 1; }));
        EXPECT_EQ(tab.SSTab2->currentIndex(), 1);
        ASSERT_TRUE(UserInput::waitFor([&] { return tab.List1->hasFocus(); }));

        p.prompts.expectColour(chosen);
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Down")));
        ASSERT_TRUE(UserInput::waitFor([&] { return p.prompts.shown().size() == 2; }));
        EXPECT_EQ(p.prompts.last().colour, winColour(buttons)) << "the dialog for Buttons";
        EXPECT_EQ(tab.SelectedElement, "Buttons");
        EXPECT_EQ(tab.SSTab2->currentIndex(), 0);
        expectFullyColoured(tab, p.state.colours);
    }));
    EXPECT_EQ(p.state.colours.BTNColour, winColour(chosen));
    EXPECT_EQ(p.state.colours.MacroBackgroundColour, 16645091);
}

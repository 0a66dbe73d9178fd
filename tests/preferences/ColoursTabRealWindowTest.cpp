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

// A new font reaches an empty document, with insertion in colour on or off: its box shows the new font
// before any typing, and what is typed into it shows in that font.
TEST(ColoursTabRealWindow, ANewFontReachesTheEmptyDocumentAndWhatIsTypedIntoIt)
{
    for (const char* withColour : {"1", "0"}) {
        SCOPED_TRACE(withColour);
        PreferencesProgram p(kColoursUser + "InsertWithColour=" + withColour + "\r\n");
        UserInput::parkPointer();
        p.load();
        ASSERT_EQ(p.editor.action(QStringLiteral("mnuInsertWithColour"))->isChecked(), QByteArray(withColour) == "1");
        p.editor.selectTab(2); // the empty macro file
        QFont serif(QStringLiteral("DejaVu Serif"));
        serif.setPointSizeF(16);
        serif.setBold(true);
        ASSERT_TRUE(p.open("mnuViewEditColours", [&](Preferences& d) {
            ASSERT_TRUE(UserInput::activate(&d));
            p.prompts.expectFont(serif);
            QTest::mouseClick(d.colours->Command18, Qt::LeftButton);
            QTest::mouseClick(d.Command3, Qt::LeftButton);
        }));
        RichTextBox& empty = p.box(DocKind::Macro);
        ASSERT_EQ(empty.TextLength(), 0);
        EXPECT_EQ(empty.font().family(), "DejaVu Serif");
        EXPECT_EQ(empty.font().pointSizeF(), 16);
        EXPECT_TRUE(empty.font().bold());
        ASSERT_TRUE(UserInput::activate(&p.mum));
        p.editor.FocusEditorText();
        ASSERT_TRUE(UserInput::waitFor([&] { return empty.editor()->hasFocus(); }));
        ASSERT_TRUE(UserInput::type(QStringLiteral("fire=a")));
        ASSERT_TRUE(UserInput::waitFor([&] { return empty.TextLength() == 6; }));
        expectFont(empty, QStringLiteral("DejaVu Serif"), 16, true);
    }
}

// The number boxes of the Open/Save/Undo tab on a real display, keys as the X server sends them.
#include "platform/TextBox.h"
#include "preferences/OptionsTabs.h"
#include "preferences/PreferencesProgram.h"

// Types into the minutes box, then into the undo levels box, and closes the dialog with Return.
// Keys sent through the display arrive some time after the call, so each step waits for its effect
// before the next one starts. What the boxes show is copied while the dialog is open and compared
// after it has closed, together with the stored options.
TEST(OptionsTabsRealWindow, TypedMinutesAndUndoLevelsAreKeptInRangeAndEnterStoresThem)
{
    PreferencesProgram p;
    UserInput::parkPointer();
    p.load();
    ASSERT_TRUE(UserInput::activate(&p.mum));
    QString minutes, levelsWhileTyped, levelsLeft;
    ASSERT_TRUE(p.openOn(5, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        OptionsTabs& o = *d.options;
        ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == o.Text3; }));
        // "0" becomes "1" at once; the box had its whole text selected when it got the focus.
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+a 0")));
        ASSERT_TRUE(UserInput::waitFor([&] { return o.Text3->text() == "1"; }));
        minutes = o.Text3->text();
        o.TxtUndoLevels->setFocus();
        ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == o.TxtUndoLevels; }));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+a 5")));
        ASSERT_TRUE(UserInput::waitFor([&] { return o.TxtUndoLevels->text() == "5"; }));
        // The option already holds 10 while the box still shows 5. The box catches up only when
        // Tab leaves it.
        levelsWhileTyped = QString::number(p.state.options.UndoMax);
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Tab")));
        ASSERT_TRUE(UserInput::waitFor([&] { return o.TxtUndoLevels->text() == "10"; }));
        levelsLeft = o.TxtUndoLevels->text();
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
        // Return must have closed the dialog before the callback ends, or the test would not show
        // that the key did it.
        ASSERT_TRUE(UserInput::waitFor([&] { return !d.isVisible(); }));
    }));
    EXPECT_EQ(minutes, "1");
    EXPECT_EQ(levelsWhileTyped, "10");
    EXPECT_EQ(levelsLeft, "10");
    EXPECT_EQ(p.state.options.AutoSaveTime, 1);
    EXPECT_EQ(p.state.options.UndoMax, 10);
    EXPECT_TRUE(p.settingsFile().contains("UndoMax= 10\r\n")) << p.settingsFile().toStdString();
}

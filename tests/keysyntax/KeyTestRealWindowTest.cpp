// The key tester given keys through the display server (under X11) or QTest (offscreen): they arrive as
// the platform delivers them, scan codes and modifier order included.

#include "keysyntax/KeyTester.h"
#include "platform/ToggleLabel.h"

namespace {

struct KeyTestRealWindow : ::testing::Test, KeyTester {
    TempFolder dir;
    AppState state{dir.path()};
    void SetUp() override { setRotationColours(state.colours); }
    void TearDown() override { closeWindow(); }
};

} // namespace

TEST_F(KeyTestRealWindow, KeysFromTheUserReachTheLogs)
{
    KeyTestForm& f = open(state);
    ASSERT_TRUE(UserInput::keys(QStringLiteral("a shift+a ctrl+a F10")));
    ASSERT_TRUE(UserInput::waitFor([&] { return lines(f.RTFKeysText).size() >= 4; }));
    EXPECT_EQ(lines(f.RTFKeysText), (QStringList{" a", " A", " Ctrl a", " F10"}));
    const QStringList down = lines(f.RTFKeysDownText);
    EXPECT_TRUE(down.contains(QStringLiteral("Keycode: 65 + SHF")));
    EXPECT_TRUE(down.contains(QStringLiteral("Keycode: 65 + CTRL")));
    EXPECT_EQ(down.last(), QStringLiteral("Keycode: 121"));
    ASSERT_TRUE(UserInput::waitFor([&] { return lines(f.RTFKeysUpText).last() == QStringLiteral("Keycode: 121"); }));
    EXPECT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == f.RTFKeysText->editor(); }));
}

TEST_F(KeyTestRealWindow, PhysicalKeysUnderX11)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "named keys beyond the common ones go through the X server only";
    KeyTestForm& f = open(state);
    // Num Lock is off on a fresh X server: keypad 5 gives KP_Begin, the key CLEAR.
    ASSERT_TRUE(UserInput::keys(QStringLiteral("semicolon KP_Begin")));
    ASSERT_TRUE(UserInput::waitFor([&] { return lines(f.RTFKeysUpText).size() >= 2; }));
    EXPECT_EQ(lines(f.RTFKeysDownText), (QStringList{"Keycode: 186", "Keycode: 12"}));
    EXPECT_EQ(lines(f.RTFKeysText), (QStringList{" ;", " CLEAR (KP5)"}));
    // Asked for the keysym KP_5, xdotool switches Num Lock on around the same key: the digit's code.
    ASSERT_TRUE(UserInput::keys(QStringLiteral("KP_5")));
    ASSERT_TRUE(UserInput::waitFor([&] { return lines(f.RTFKeysText).size() >= 3; }));
    EXPECT_TRUE(lines(f.RTFKeysDownText).contains(QStringLiteral("Keycode: 101")));
    EXPECT_EQ(lines(f.RTFKeysText).last(), QStringLiteral(" KP 5"));
}

// A key the keyboard map lacks, which the X server types through a spare key: it has no key code.
TEST_F(KeyTestRealWindow, CtrlWithACodelessKeyNamesOnlyTheModifierAndNoLogHoldsANul)
{
    KeyTestForm& f = open(state);
    if (UserInput::onX11()) {
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+eacute")));
    } else {
        const int evCtrl = 29;
        press(Qt::Key_Control, Qt::NoModifier, evCtrl);
        press(Qt::Key_Eacute, Qt::ControlModifier, -1, QStringLiteral("\u00e9"));
        release(Qt::Key_Eacute, Qt::ControlModifier, -1, QStringLiteral("\u00e9"));
        release(Qt::Key_Control, Qt::ControlModifier, evCtrl);
    }
    ASSERT_TRUE(UserInput::waitFor([&] { return lines(f.RTFKeysUpText).size() >= 2; }));
    EXPECT_EQ(lines(f.RTFKeysDownText).last(), QStringLiteral("Keycode: 0 + CTRL"));
    EXPECT_EQ(lines(f.RTFKeysText), QStringList{" Ctrl "});
    for (const RichTextBox* log : {f.RTFKeysDownText, f.RTFKeysText, f.RTFKeysUpText})
        EXPECT_FALSE(log->Text().contains(QChar(0))) << log->objectName().toStdString();
}

namespace {

// Where a person holds the button down in the key tester: the control pressed, and where it is let go.
struct HeldRow {
    const char* what;
    std::function<QWidget*(KeyTestForm&)> control;
    std::function<QWidget*(KeyTestForm&)> releaseIn; // let go at its centre; the pressed control's: a click
    bool exitDown;                                   // Exit is drawn down while held
};

const HeldRow kHeldRows[] = {
    {"Exit, dragged off it and let go over the key-up log", [](KeyTestForm& f) -> QWidget* { return f.Command1; },
     [](KeyTestForm& f) -> QWidget* { return f.RTFKeysUpText; }, true},
    {"the key-down log", [](KeyTestForm& f) -> QWidget* { return f.RTFKeysDownText; },
     [](KeyTestForm& f) -> QWidget* { return f.RTFKeysDownText; }, false},
    {"the key-up log", [](KeyTestForm& f) -> QWidget* { return f.RTFKeysUpText; },
     [](KeyTestForm& f) -> QWidget* { return f.RTFKeysUpText; }, false},
    {"the Shift lamp", [](KeyTestForm& f) -> QWidget* { return f.LabelSHIFT; },
     [](KeyTestForm& f) -> QWidget* { return f.LabelSHIFT; }, false},
    {"the joystick's picture", [](KeyTestForm& f) -> QWidget* { return f.PictureJoystick; },
     [](KeyTestForm& f) -> QWidget* { return f.PictureJoystick; }, false},
};

} // namespace

// A press held anywhere in the window but let go off Exit leaves the tester open: the keys-pressed log keeps the
// keyboard all through, and the next key typed is logged there.
TEST_F(KeyTestRealWindow, AHeldPressThatEndsOffExitLeavesItOpenWithTheKeyboardInTheLog)
{
    for (const HeldRow& row : kHeldRows) {
        SCOPED_TRACE(row.what);
        KeyTestForm& f = open(state);
        ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == f.RTFKeysText->editor(); }));
        QWidget* control = row.control(f);
        QWidget* releaseIn = row.releaseIn(f);
        const Held held = holdAndRelease(&f, control, control->rect().center(), releaseIn, releaseIn->rect().center());
        ASSERT_TRUE(held.done) << "the press and release did not go through";
        EXPECT_TRUE(held.logKeptTheKeyboard);
        EXPECT_EQ(held.exitDown, row.exitDown);
        ASSERT_TRUE(w) << "the tester closed";
        EXPECT_FALSE(f.Command1->isDown());
        EXPECT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == f.RTFKeysText->editor(); }));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("q")));
        EXPECT_TRUE(UserInput::waitFor([&] { return lines(f.RTFKeysText) == QStringList{" q"}; }))
            << lines(f.RTFKeysText).join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(w) << "the tester closed";
        EXPECT_TRUE(f.isVisible());
        closeWindow();
        QCoreApplication::processEvents();
    }
}

// The key tester's window: keys sent as the platforms send them, its menu, lamps, colours and auto-clear.

#include "keysyntax/KeyTester.h"
#include "platform/desktop/Keyboard.h"
#include "platform/ToggleLabel.h"
#include "platform/Twips.h"
#include "support/EditorInFrame.h"
#include "support/ServerLocks.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// evdev codes of the keys the tests press.
constexpr int kEvA = 30, kEvS = 31, kEvShift = 42, kEvCtrl = 29, kEvAlt = 56, kEvF10 = 68, kEvCaps = 58;

struct KeyTestFormRealWindow : ::testing::Test, KeyTester {
    TempFolder dir;
    AppState state{dir.path()};

    void SetUp() override { setRotationColours(state.colours); }
    void TearDown() override { closeWindow(); }

    QStringList down() const { return lines(w->RTFKeysDownText); }
    QStringList up() const { return lines(w->RTFKeysUpText); }
    QStringList pressed() const { return lines(w->RTFKeysText); }

    // Clicks a menu bar entry, then an item of the menu it opens, as the user does.
    void clickMenu(QMenu* menu, QAction* item)
    {
        QMenuBar* bar = w->menuBar;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(UserInput::waitFor([menu] { return menu->isVisible(); }));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        ASSERT_TRUE(UserInput::waitFor([menu] { return !menu->isVisible(); }));
        // The offscreen platform activates a popup late, after it has closed, and leaves it active; a
        // window system gives the activation back to the window.
        if (!UserInput::onX11())
            ASSERT_TRUE(UserInput::waitFor([menu] { return QApplication::activeWindow() == menu; }));
        ASSERT_TRUE(UserInput::activate(w));
    }
};

} // namespace

TEST_F(KeyTestFormRealWindow, OpensOnTopWithoutButtonsCentredWithItsControlsAndFocusInTheKeysLog)
{
    KeyTestForm& f = open(state);
    EXPECT_EQ(state.windows.loaded(ToolWindow::KeyTestForm), &f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("KeyTester"));
    EXPECT_EQ(f.parentWidget(), nullptr);
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(f.Frame1->title(), QStringLiteral("Keyboard events"));
    EXPECT_EQ(f.Frame1->parentWidget()->size(), QSize(Twips::toPixels(7890), Twips::toPixels(7890)));
    EXPECT_EQ(f.RTFKeysText->geometry(), Twips::rect(720, 540, 1935, 7275));
    EXPECT_EQ(f.RTFKeysDownText->geometry(), Twips::rect(2640, 540, 2595, 4335));
    EXPECT_EQ(f.LabelNUMLOCK->geometry(), Twips::rect(120, 2700, 435, 495));
    EXPECT_EQ(f.Command1->text(), QStringLiteral("Exit"));
    EXPECT_EQ(f.RTFKeysDownText->BackColor(), winColour(state.colours.BackgroundColour));
    EXPECT_EQ(f.RTFKeysUpText->BackColor(), winColour(state.colours.MacroBackgroundColour));
    EXPECT_TRUE(f.RTFKeysText->Locked());
    QStringList items;
    for (QAction* a : f.mnuClear->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{"All", "-", "After 200ms from key up", "After 400ms from key up", "After 600ms from key up",
                                  "After 800ms from key up", "After 1000ms from key up"}));
    EXPECT_EQ(QApplication::focusWidget(), f.RTFKeysText->editor());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((f.frameGeometry().center() - screen.center()).manhattanLength(), 40);
}

TEST_F(KeyTestFormRealWindow, LettersWithAndWithoutModifiers)
{
    open(state);
    tap(Qt::Key_A, kEvA, QStringLiteral("a"));
    // Shift+A.
    press(Qt::Key_Shift, Qt::NoModifier, kEvShift);
    press(Qt::Key_A, Qt::ShiftModifier, kEvA, QStringLiteral("A"));
    release(Qt::Key_A, Qt::ShiftModifier, kEvA, QStringLiteral("A"));
    release(Qt::Key_Shift, Qt::ShiftModifier, kEvShift);
    // Ctrl+A types a control character, which is not logged.
    press(Qt::Key_Control, Qt::NoModifier, kEvCtrl);
    press(Qt::Key_A, Qt::ControlModifier, kEvA, QString(QChar(1)));
    release(Qt::Key_A, Qt::ControlModifier, kEvA, QString(QChar(1)));
    release(Qt::Key_Control, Qt::ControlModifier, kEvCtrl);
    EXPECT_EQ(down(), (QStringList{"Keycode: 65", "Keycode: 16 + SHF", "Keycode: 65 + SHF", "Keycode: 17 + CTRL",
                                   "Keycode: 65 + CTRL"}));
    EXPECT_EQ(up(), (QStringList{"Keycode: 65", "Keycode: 65 + SHF", "Keycode: 16", "Keycode: 65 + CTRL", "Keycode: 17"}));
    EXPECT_EQ(pressed(), (QStringList{" a", " A", " Ctrl a"}));
}

TEST_F(KeyTestFormRealWindow, ShiftAloneLightsItsLampOnlyWhileDown)
{
    KeyTestForm& f = open(state);
    EXPECT_FALSE(f.LabelSHIFT->isLit());
    press(Qt::Key_Shift, Qt::NoModifier, kEvShift);
    EXPECT_TRUE(f.LabelSHIFT->isLit());
    EXPECT_FALSE(f.LabelCTRL->isLit());
    release(Qt::Key_Shift, Qt::ShiftModifier, kEvShift);
    EXPECT_FALSE(f.LabelSHIFT->isLit());
    EXPECT_EQ(down(), QStringList{"Keycode: 16 + SHF"});
    EXPECT_EQ(up(), QStringList{"Keycode: 16"});
    EXPECT_TRUE(pressed().isEmpty());
}

TEST_F(KeyTestFormRealWindow, FunctionKeysAndAltKeepTheFocusInTheKeysLog)
{
    KeyTestForm& f = open(state);
    press(Qt::Key_Alt, Qt::NoModifier, kEvAlt);
    release(Qt::Key_Alt, Qt::AltModifier, kEvAlt);
    tap(Qt::Key_F10, kEvF10);
    EXPECT_EQ(pressed(), QStringList{" F10"});
    EXPECT_EQ(down(), (QStringList{"Keycode: 18 + ALT", "Keycode: 121"}));
    ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == f.RTFKeysText->editor(); }));
    EXPECT_FALSE(f.mnuClear->isVisible());
    // A click elsewhere in the window hands the focus back to the log.
    f.RTFKeysDownText->setFocus();
    EXPECT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == f.RTFKeysText->editor(); }));
}

TEST_F(KeyTestFormRealWindow, ALetterTypedWithCapsLockOnIsLoggedInTheCaseShiftGives)
{
    open(state);
    tap(Qt::Key_CapsLock, kEvCaps);
    tap(Qt::Key_A, kEvA, QStringLiteral("A")); // Caps Lock on: the system types a capital
    EXPECT_EQ(pressed(), (QStringList{" CAPSLOCK", " a"}));
}

TEST_F(KeyTestFormRealWindow, EachKeysThreeLinesShareTheNextColour)
{
    open(state);
    const QColor slash = winColour(state.colours.SlashColour);
    for (int i = 0; i < 6; ++i)
        tap(Qt::Key_A, kEvA, QStringLiteral("a"));
    for (RichTextBox* log : {w->RTFKeysDownText, w->RTFKeysText, w->RTFKeysUpText}) {
        EXPECT_EQ(lineColour(log, 0), slash) << log->objectName().toStdString();
        EXPECT_EQ(lineColour(log, 1), winColour(state.colours.RAWColour));
        EXPECT_EQ(lineColour(log, 4), winColour(state.colours.BTNColour));
        EXPECT_EQ(lineColour(log, 5), slash);
    }
}

TEST_F(KeyTestFormRealWindow, AnAutoRepeatedKeyLogsEveryPressAndOneRelease)
{
    open(state);
    press(Qt::Key_A, Qt::NoModifier, kEvA, QStringLiteral("a"));
    // X11 sends a release marked auto-repeat before each repeated press.
    for (int i = 0; i < 2; ++i) {
        release(Qt::Key_A, Qt::NoModifier, kEvA, QStringLiteral("a"), true);
        press(Qt::Key_A, Qt::NoModifier, kEvA, QStringLiteral("a"), true);
    }
    release(Qt::Key_A, Qt::NoModifier, kEvA, QStringLiteral("a"));
    EXPECT_EQ(down().size(), 3);
    EXPECT_EQ(up(), QStringList{"Keycode: 65"});
    const QList<QColor> colours{lineColour(w->RTFKeysDownText, 0), lineColour(w->RTFKeysDownText, 1),
                                lineColour(w->RTFKeysDownText, 2)};
    EXPECT_EQ(colours, (QList<QColor>{winColour(state.colours.SlashColour), winColour(state.colours.RAWColour),
                                      winColour(state.colours.MiscellaneousColour)}));
    // The key-up line takes the colour of the last press.
    EXPECT_EQ(lineColour(w->RTFKeysUpText, 0), winColour(state.colours.MiscellaneousColour));
}

TEST_F(KeyTestFormRealWindow, AutoClearEmptiesTheLogsAtTheFirstKeyDownAfterItsTime)
{
    KeyTestForm& f = open(state);
    clickMenu(f.mnuClear, f.mnuClear500[0]);
    EXPECT_TRUE(f.mnuClear500[0]->isChecked());
    tap(Qt::Key_A, kEvA, QStringLiteral("a"));
    // The key up started the timer; a key down while it runs empties nothing and stops it.
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 200);
    press(Qt::Key_A, Qt::NoModifier, kEvA, QStringLiteral("a"));
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(down().size(), 2);
    release(Qt::Key_A, Qt::NoModifier, kEvA, QStringLiteral("a"));
    ASSERT_TRUE(UserInput::waitFor([&] { return f.autoClear().clearPending(); }));
    tap(Qt::Key_F10, kEvF10);
    EXPECT_EQ(down(), QStringList{"Keycode: 121"});
    EXPECT_EQ(pressed(), QStringList{" F10"});
    EXPECT_EQ(up(), QStringList{"Keycode: 121"});
    // Clicking the checked item turns auto-clear off.
    clickMenu(f.mnuClear, f.mnuClear500[0]);
    EXPECT_FALSE(f.mnuClear500[0]->isChecked());
    EXPECT_FALSE(f.Timer1->isActive());
    tap(Qt::Key_A, kEvA, QStringLiteral("a"));
    EXPECT_FALSE(f.Timer1->isActive());
    // Another item moves the check.
    clickMenu(f.mnuClear, f.mnuClear500[1]);
    clickMenu(f.mnuClear, f.mnuClear500[3]);
    EXPECT_FALSE(f.mnuClear500[1]->isChecked());
    EXPECT_TRUE(f.mnuClear500[3]->isChecked());
    EXPECT_EQ(f.Timer1->interval(), 800);
}

TEST_F(KeyTestFormRealWindow, ClearAllEmptiesTheLogsAndTheColoursGoOn)
{
    KeyTestForm& f = open(state);
    tap(Qt::Key_A, kEvA, QStringLiteral("a"));
    clickMenu(f.mnuClear, f.mnuClearAll);
    EXPECT_TRUE(down().isEmpty());
    EXPECT_TRUE(pressed().isEmpty());
    EXPECT_TRUE(up().isEmpty());
    tap(Qt::Key_A, kEvA, QStringLiteral("a"));
    EXPECT_EQ(lineColour(f.RTFKeysDownText, 0), winColour(state.colours.RAWColour));
}

TEST_F(KeyTestFormRealWindow, ReopeningStartsAfreshAndExitCloses)
{
    KeyTestForm& f = open(state);
    clickMenu(f.mnuClear, f.mnuClear500[2]);
    tap(Qt::Key_A, kEvA, QStringLiteral("a"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    ASSERT_TRUE(UserInput::waitFor([&] { return w.isNull(); }));
    EXPECT_EQ(state.windows.loaded(ToolWindow::KeyTestForm), nullptr);

    KeyTestForm& again = open(state);
    for (QAction* item : again.mnuClear500)
        EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(down().isEmpty());
    tap(Qt::Key_A, kEvA, QStringLiteral("a"));
    EXPECT_EQ(lineColour(again.RTFKeysDownText, 0), winColour(state.colours.SlashColour));
    EXPECT_FALSE(again.Timer1->isActive());
    // The menu's Exit closes it too.
    QTest::mouseClick(again.menuBar, Qt::LeftButton, {}, again.menuBar->actionGeometry(again.mnuClose).center());
    EXPECT_TRUE(UserInput::waitFor([&] { return w.isNull(); }));
}

TEST_F(KeyTestFormRealWindow, TheNumLockLampFollowsTheLedAtLoadAndKeyUpOnly)
{
    TempFolder leds;
    leds.write(QStringLiteral("input3::numlock/brightness"), "1\n");
    Keyboard keyboard(nullptr, leds.path());
    state.services.keyboard = &keyboard;
    KeyTestForm& f = open(state);
    EXPECT_TRUE(f.LabelNUMLOCK->isLit());
    leds.write(QStringLiteral("input3::numlock/brightness"), "0\n");
    press(Qt::Key_NumLock, Qt::NoModifier, 69);
    EXPECT_TRUE(f.LabelNUMLOCK->isLit());
    release(Qt::Key_NumLock, Qt::NoModifier, 69);
    EXPECT_FALSE(f.LabelNUMLOCK->isLit());
    leds.write(QStringLiteral("input3::numlock/brightness"), "1\n");
    tap(Qt::Key_A, kEvA, QStringLiteral("a"));
    EXPECT_TRUE(f.LabelNUMLOCK->isLit());
    EXPECT_EQ(down(), (QStringList{"Keycode: 144", "Keycode: 65"}));
}

// Without LEDs the lamp follows the X server's Num Lock where there is one, else the Num Lock key pressed in
// the program. A key sent to the window does not switch the server's lock, which the real key does: on X
// the test switches it there as the key would, before sending the key.
TEST_F(KeyTestFormRealWindow, WithoutLedsTheNumLockLampFollowsTheNumLockKeyPressedInTheTester)
{
    const bool x11 = UserInput::onX11();
    if (x11) {
        ASSERT_TRUE(ServerLocks::set(false, false));
    }
    TempFolder noLeds;
    Keyboard keyboard(nullptr, noLeds.path());
    keyboard.watchApplication(); // as the program does before any window
    state.services.keyboard = &keyboard;
    KeyTestForm& f = open(state);
    EXPECT_FALSE(f.LabelNUMLOCK->isLit());
    for (bool on : {true, false}) {
        if (x11) {
            ASSERT_TRUE(ServerLocks::set(false, on));
        }
        tap(Qt::Key_NumLock, 69);
        EXPECT_EQ(f.LabelNUMLOCK->isLit(), on);
    }
    EXPECT_EQ(down(), (QStringList{"Keycode: 144", "Keycode: 144"}));
}

TEST(KeyTestWithEditorRealWindow, CtrlSWhileTheTesterIsActiveSavesNothing)
{
    EditorInFrame program;
    program.keepUserFilesInFilesFolder();
    program.load();
    setRotationColours(program.state.colours);
    const QString path = program.nameDocument(DocKind::Joystick, QStringLiteral("files/stick.b50"), QStringLiteral("BTN S1"));
    KeyTester tester;
    tester.open(program.state);
    // Ctrl+S as the test library sends it: through the shortcut map first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    KeyTester::press(Qt::Key_S, Qt::ControlModifier, kEvS, QString(QChar(19)));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(program.editor.document(DocKind::Joystick).fileState(), 1);
    EXPECT_EQ(KeyTester::lines(tester.w->RTFKeysText), (QStringList{" Ctrl s", " Ctrl s"}));
}

// Num Lock and Caps Lock pressed as a person presses them, on and off three times each, while the tester is
// the active window and the kernel lists no keyboard LED: the lamp and the frame's NUM and CAPS panels show
// every new state. X switches a lock off at its key's release, and the tester consumes releases.
TEST(KeyTestInFrameRealWindow, LockKeysPressedInTheTesterShowOnItsLampAndTheFramesPanels)
{
    if (UserInput::onX11()) {
        ASSERT_TRUE(ServerLocks::set(false, false));
    }
    TempFolder noLeds;
    Keyboard keyboard(nullptr, noLeds.path());
    keyboard.watchApplication(); // as the program does before any window
    TempFolder dir;
    AppState state{dir.path()};
    state.services.keyboard = &keyboard;
    ScriptedPrompts prompts;
    Mum mum(state, prompts);
    mum.resize(800, 600);
    mum.show();
    KeyTester tester;
    KeyTestForm& f = tester.open(state);
    const auto caps = [&] { return mum.panel(4)->isEnabled(); };
    const auto num = [&] { return mum.panel(6)->isEnabled(); };
    ASSERT_TRUE(UserInput::waitFor([&] { return !caps() && !num() && !f.LabelNUMLOCK->isLit(); }));
    constexpr int kPresses = 6;
    bool numOn = false;
    bool capsOn = false;
    for (int press = 1; press <= kPresses; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Num_Lock")));
        numOn = !numOn;
        EXPECT_TRUE(UserInput::waitFor([&] { return f.LabelNUMLOCK->isLit() == numOn && num() == numOn; }))
            << "Num Lock " << numOn << ": lamp " << f.LabelNUMLOCK->isLit() << ", panel " << num();
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Caps_Lock")));
        capsOn = !capsOn;
        EXPECT_TRUE(UserInput::waitFor([&] { return caps() == capsOn; })) << "Caps Lock " << capsOn;
        EXPECT_EQ(num(), numOn);
        EXPECT_TRUE(f.isActiveWindow());
    }
    EXPECT_EQ(KeyTester::lines(f.RTFKeysUpText).size(), 2 * kPresses) << "one key up a press";
}

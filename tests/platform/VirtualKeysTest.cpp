// Virtual-key codes and modifier bits of key events as the platforms deliver them.

#include "platform/ToggleLabel.h"
#include "platform/VirtualKeys.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// X11 and Wayland give the evdev code plus 8 as the native scan code.
QKeyEvent event(QEvent::Type type, int key, Qt::KeyboardModifiers mods, int evdev = -1, const QString& text = {})
{
    // A negative code means no scan code and becomes 0; a real one is moved up by 8, so evdev 30
    // gives 38. The native virtual key and native modifiers stay 0, which leaves the code under
    // test only the Qt key, the Qt modifiers, the scan code and the text to go by.
    return QKeyEvent(type, key, mods, evdev < 0 ? 0 : quint32(evdev + 8), 0, 0, text);
}

// One key as a platform would report it, with the code it must give; `what` names the row when it
// fails.
struct CodeCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    int evdev; // -1: no scan code (QTest, offscreen)
    int expected;
};

} // namespace

// A letter follows the Qt key wherever it sits: Key_A gives 65 at evdev 30 and at 16. Punctuation
// and the 1 key follow the physical key: Key_Colon at evdev 39 gives 186, as Key_Semicolon does
// there. Without a scan code the Qt key decides, and 0 is the answer when nothing matches.
TEST(VirtualKeys, CodesByLetterKeypadOrPhysicalKey)
{
    // Keypad 5 without Num Lock comes as Key_Clear, or as Key_5 when Shift is held, and both must
    // give 12. A keypad digit with Shift is therefore not read as a digit.
    const CodeCase cases[] = {
        {"A", Qt::Key_A, Qt::NoModifier, 30, 65},
        {"A on another layout's place (Q of AZERTY)", Qt::Key_A, Qt::NoModifier, 16, 65},
        {"; key", Qt::Key_Semicolon, Qt::NoModifier, 39, 186},
        {"' key", Qt::Key_Apostrophe, Qt::NoModifier, 40, 192},
        {"` key", Qt::Key_QuoteLeft, Qt::NoModifier, 41, 223},
        {"# key", Qt::Key_NumberSign, Qt::NoModifier, 43, 222},
        {"\\ key beside Shift", Qt::Key_Backslash, Qt::NoModifier, 86, 220},
        {"Shift+1 is still the 1 key", Qt::Key_Exclam, Qt::ShiftModifier, 2, 49},
        {"Shift+; (a colon) is still the ; key", Qt::Key_Colon, Qt::ShiftModifier, 39, 186},
        {"keypad 0, Num Lock on", Qt::Key_0, Qt::KeypadModifier, 82, 96},
        {"keypad 5, Num Lock off", Qt::Key_Clear, Qt::KeypadModifier, 76, 12},
        {"keypad 5, Num Lock off, Shift held", Qt::Key_5, Qt::KeypadModifier | Qt::ShiftModifier, 76, 12},
        {"keypad 9, Num Lock off", Qt::Key_PageUp, Qt::KeypadModifier, 73, 33},
        {"keypad *", Qt::Key_Asterisk, Qt::KeypadModifier, 55, 106},
        {"keypad /", Qt::Key_Slash, Qt::KeypadModifier, 98, 111},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 96, 13},
        {"F10", Qt::Key_F10, Qt::NoModifier, 68, 121},
        {"F16", Qt::Key_F16, Qt::NoModifier, 186, 127},
        {"Print", Qt::Key_Print, Qt::NoModifier, 99, 44},
        {"Shift", Qt::Key_Shift, Qt::NoModifier, 42, 16},
        {"right Ctrl", Qt::Key_Control, Qt::NoModifier, 97, 17},
        {"Alt", Qt::Key_Alt, Qt::NoModifier, 56, 18},
        {"Windows key", Qt::Key_Meta, Qt::NoModifier, 125, 91},
        {"menu key", Qt::Key_Menu, Qt::NoModifier, 127, 93},
        {"Caps Lock", Qt::Key_CapsLock, Qt::NoModifier, 58, 20},
        {"; without a scan code", Qt::Key_Semicolon, Qt::NoModifier, -1, 186},
        {"F10 without a scan code", Qt::Key_F10, Qt::NoModifier, -1, 121},
        {"a key neither table knows", Qt::Key_unknown, Qt::NoModifier, -1, 0},
        {"an evdev code the table lacks", Qt::Key_unknown, Qt::NoModifier, 240, 0},
    };
    for (const CodeCase& c : cases) {
        const QKeyEvent e = event(QEvent::KeyPress, c.key, c.mods, c.evdev);
        EXPECT_EQ(VirtualKeys::virtualKey(e), c.expected) << c.what;
    }
}

// Shift counts 1, Ctrl 2 and Alt 4. The event's own key overrides what the modifiers say about it:
// Ctrl pressed while only Shift is reported gives 1 + 2 = 3, and Alt released while Ctrl and Alt
// are reported gives 2. KeypadModifier adds nothing.
TEST(VirtualKeys, AModifierKeyCountsItselfDownOnPressAndUpOnRelease)
{
    struct Case {
        const char* what;
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers mods;
        int expected;
    } const cases[] = {
        // X11 reports the state before the event.
        {"Shift press as X11 sends it", QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, 1},
        {"Shift release as X11 sends it", QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, 0},
        // QTest reports the state after it.
        {"Shift press as QTest sends it", QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 1},
        {"Ctrl press with Shift held", QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier, 3},
        {"Alt release with Ctrl held", QEvent::KeyRelease, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier, 2},
        {"A with Ctrl and Alt", QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, 6},
        {"keypad key alone", QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeys::shiftBits(event(c.type, c.key, c.mods)), c.expected) << c.what;
}

TEST(ToggleLabel, LitIsLightOrangeUnlitTheButtonColourAndAClickIsSignalled)
{
    // The unlit colour is compared with the label's own palette, not with a fixed value, so the
    // test does not depend on the desktop's theme.
    ToggleLabel lamp(QStringLiteral("Shift"));
    lamp.resize(40, 30);
    lamp.show();
    EXPECT_FALSE(lamp.isLit());
    EXPECT_EQ(lamp.colour(), lamp.palette().color(QPalette::Button));
    lamp.setLit(true);
    EXPECT_EQ(lamp.colour(), QColor(255, 192, 128));
    lamp.setLit(false);
    EXPECT_EQ(lamp.colour(), lamp.palette().color(QPalette::Button));
    EXPECT_EQ(lamp.alignment(), Qt::AlignCenter);

    // The spy records only what is emitted after it is made, so it has to come before the click.
    QSignalSpy clicks(&lamp, &ToggleLabel::clicked);
    QTest::mouseClick(&lamp, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // The label does not toggle itself: its owner decides.
    EXPECT_FALSE(lamp.isLit());
}

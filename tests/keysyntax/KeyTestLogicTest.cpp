// The key tester's rules without its window: key names, modifier texts, colours and auto-clear.

#include "keysyntax/KeyTestLogic.h"
#include "settings/AppState.h"

#include <gtest/gtest.h>

using namespace KeyTest;

// Checks the key tester's rules by direct calls, with no window and no events. The stateless
// functions run over tables that pair a key code or modifier mask with the exact text expected.
// The colour rotation and auto-clear keep state, so their checks form sequences in which each
// result depends on the calls before it. The modifier mask is the same throughout: 1 is Shift, 2
// Ctrl and 4 Alt.
TEST(WhichKey, NamesModifiersAndWhenTheKeyDownDealsWithTheKey)
{
    // Empty text does not imply unhandled: 17 alone gives no text yet is handled, while 65 with
    // Shift gives none and is not. With Ctrl the same 65 is handled as " Ctrl a".
    struct Case {
        int code;
        int shift;
        const char* text;
        bool handled;
    } const cases[] = {
        {42, 0, " PrintScreen", true},
        {44, 0, "", false},
        {65, 2, " Ctrl a", true},
        {49, 3, " Shift Ctrl 1", true},
        {17, 0, "", true},
        {18, 4, "", true},
        {16, 2, "", true},
        {16, 1, "", false},
        {65, 0, "", false},
        {65, 1, "", false},
        {112, 1, " Shift F1", true},
        {46, 6, " Ctrl Alt DELETE", true},
        {108, 0, " KP ENTER", true},
        {121, 4, " Alt F10", true},
        {20, 0, " CAPSLOCK", true},
        {12, 0, " CLEAR (KP5)", true},
        {220, 0, " \\", true},
        {223, 0, " `", true},
        {222, 7, " Shift Ctrl Alt #", true},
        {144, 0, "", false},
        // A key without a code, or whose code is no printable character: the modifier words alone.
        {0, 2, " Ctrl ", true},
        {0, 4, " Alt ", true},
        {0, 0, "", false},
        {10, 6, " Ctrl Alt ", true},
        {173, 2, " Ctrl ", true},
        {44, 2, " Ctrl ,", true},
    };
    for (const Case& c : cases) {
        const KeyEntry e = WhichKey(c.code, c.shift);
        EXPECT_EQ(e.text, QString::fromLatin1(c.text)) << c.code << " " << c.shift;
        EXPECT_EQ(e.handled, c.handled) << c.code << " " << c.shift;
    }
}

TEST(WhichKey, TheTableHoldsSixtyThreeNames)
{
    int named = 0;
    for (int code = 0; code < 256; ++code)
        named += keyName(code).isEmpty() ? 0 : 1;
    EXPECT_EQ(named, 63);
}

TEST(KeyTestLogic, ModifierWordsAndNamesAndTheEventLine)
{
    // The index is the mask: 5 is 1 + 4, giving "Shift Alt " and "SHF & ALT". The words end in a
    // space so that a key's name can follow directly.
    const char* words[8] = {"", "Shift ", "Ctrl ", "Shift Ctrl ", "Alt ", "Shift Alt ", "Ctrl Alt ", "Shift Ctrl Alt "};
    const char* names[8] = {"", "SHF", "CTRL", "SHF & CTRL", "ALT", "SHF & ALT", "CTRL & ALT", "SHF & CTRL & ALT"};
    for (int shift = 0; shift < 8; ++shift) {
        EXPECT_EQ(modifierWords(shift), QString::fromLatin1(words[shift]));
        EXPECT_EQ(modifierName(shift), QString::fromLatin1(names[shift]));
    }
    EXPECT_EQ(eventLine(65, QString()), QStringLiteral("Keycode: 65\r\n"));
    EXPECT_EQ(eventLine(65, QStringLiteral("SHF & CTRL")), QStringLiteral("Keycode: 65 + SHF & CTRL\r\n"));
}

TEST(KeyTestLogic, ColoursTurnOverFiveFromTheSecond)
{
    ColourScheme c;
    c.BTNColour = 1;
    c.SlashColour = 2;
    c.RAWColour = 3;
    c.MiscellaneousColour = 4;
    c.RemStatements = 5;
    ColourRotation r;
    QList<qint32> seen;
    // Seven draws go past the wrap: BTNColour comes fifth, then the sixth and seventh repeat 2 and
    // 3.
    for (int i = 0; i < 7; ++i)
        seen << r.next(c);
    EXPECT_EQ(seen, (QList<qint32>{2, 3, 4, 5, 1, 2, 3}));
}

TEST(AutoClear, ChoosingTimingOutAndKeys)
{
    AutoClear a;
    EXPECT_FALSE(a.isOn());
    EXPECT_FALSE(a.keyUp()); // off: the timer stays stopped
    EXPECT_TRUE(a.choose(0));
    EXPECT_EQ(a.checked(), 0);
    EXPECT_EQ(AutoClear::intervalMs(0), 200);
    EXPECT_EQ(AutoClear::intervalMs(4), 1000);
    // A key down before the time passed empties nothing.
    EXPECT_FALSE(a.keyDown());
    EXPECT_TRUE(a.keyUp());
    // Running out only marks a clear as pending; the next key down reports it and drops the mark.
    a.timedOut();
    EXPECT_TRUE(a.clearPending());
    EXPECT_TRUE(a.keyDown());
    EXPECT_FALSE(a.clearPending());
    // Another item moves the check; the checked one again turns auto-clear off.
    EXPECT_TRUE(a.choose(3));
    EXPECT_EQ(a.checked(), 3);
    // Leaves a clear pending, so the checks below show that turning auto-clear off drops it along
    // with the checked item.
    a.timedOut();
    EXPECT_FALSE(a.choose(3));
    EXPECT_EQ(a.checked(), -1);
    EXPECT_FALSE(a.clearPending());
    EXPECT_FALSE(a.keyUp());
}

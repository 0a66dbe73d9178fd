// Kestro's key table and translation of a key click, without the window.

#include "keysyntax/KeyCodes.h"
#include "keysyntax/KeyTable.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Kestro;

namespace {

// One bit for each held key, so a row can combine them: Shift | Ctrl is 3.
enum Held { None = 0, Shift = 1, Ctrl = 2, Alt = 4, NumLock = 8 };

struct Case {
    int key;
    int held;
    int useShfKey;
    int rawTmNotes;
    int joyName;
    const char* name;
    const char* make;
    const char* brk;
};

// Turns a table row into the input GetKeystrings takes. The held bits become separate flags; the
// options stay integers.
KeyInput input(const Case& c)
{
    KeyInput in;
    in.keyIndex = c.key;
    in.shiftHeld = c.held & Shift;
    in.ctrlHeld = c.held & Ctrl;
    in.altHeld = c.held & Alt;
    in.numLockOn = c.held & NumLock;
    // "Num Lock" is shown only with the extended codes.
    in.numLockShown = c.rawTmNotes == 1;
    in.UseShfKey = c.useShfKey;
    in.ApplyRAWTMnotes = c.rawTmNotes;
    in.JoyName = c.joyName;
    return in;
}

} // namespace

TEST(KestroKeystrings, EdgeCases)
{
    // Modifiers are pressed in the order Ctrl, Alt, Shift and released in reverse after the key:
    // with all three held, A makes #14 #11 #12 #1C and breaks #1C, #12, #11, #14, each behind #F0.
    // With useShfKey 0 a shifted character replaces the word SHF, so "SHF a" becomes "A", but 9
    // and [ keep the word. The raw codes are the same either way. joyName chooses between INS and
    // AUXINS.
    const Case cases[] = {
        {20, None, 1, 0, 1, "a", "#1C", "#F0 #1C"},
        {20, Shift, 1, 0, 1, "SHF a", "#12 #1C", "#F0 #1C #F0 #12"},
        {20, Shift, 0, 0, 1, "A", "#12 #1C", "#F0 #1C #F0 #12"},
        {1, Shift, 0, 0, 1, "!", "#12 #16", "#F0 #16 #F0 #12"},
        {1, Shift | Ctrl, 0, 0, 1, "CTL !", "#14 #12 #16", "#F0 #16 #F0 #12 #F0 #14"},
        {7, None, 0, 0, 1, "7", "#3D", "#F0 #3D"},
        {7, Shift, 0, 0, 1, "&", "#12 #3D", "#F0 #3D #F0 #12"},
        {9, Shift, 0, 0, 1, "SHF 9", "#12 #46", "#F0 #46 #F0 #12"},
        {50, Shift, 0, 0, 1, "SHF [", "#12 #54", "#F0 #54 #F0 #12"},
        {20, Shift | Ctrl | Alt, 1, 0, 1, "CTL ALT SHF a", "#14 #11 #12 #1C", "#F0 #1C #F0 #12 #F0 #11 #F0 #14"},
        {74, Ctrl | Alt, 1, 0, 1, "CTL ALT F4", "#14 #11 #0C", "#F0 #0C #F0 #11 #F0 #14"},
        {58, Ctrl, 1, 0, 1, "CTL LSFT", "#14 #12", "#F0 #12 #F0 #14"},
        {61, Alt, 1, 0, 1, "ALT RCTL", "#11 #E0 #14", "#E0 #F0 #14 #F0 #11"},
        {99, None, 1, 0, 1, "not supported", "#E1 #14 #77 #E1 #F0 #14 #F0 #77", ""},
        {99, Shift | Ctrl | Alt | NumLock, 1, 1, 0, "not supported", "#E1 #14 #77 #E1 #F0 #14 #F0 #77", ""},
        {100, None, 1, 0, 1, "not supported", "#E0 #12 #E0 #7C", "#E0 #F0 #7C #E0 #F0 #12"},
        {100, Shift | Ctrl | Alt | NumLock, 0, 1, 0, "not supported", "#E0 #12 #E0 #7C", "#E0 #F0 #7C #E0 #F0 #12"},
        {84, None, 1, 0, 0, "AUXINS", "#E0 #70", "#E0 #F0 #70"},
        {84, None, 1, 0, 1, "INS", "#E0 #70", "#E0 #F0 #70"},
        {65, None, 1, 0, 0, "AUXENT", "#E0 #5A", "#E0 #F0 #5A"},
        {84, Shift, 1, 1, 0, "SHF AUXINS", "#E0 #F0 #12 #E0 #70", "#E0 #F0 #70 #E0 #12"},
        {84, Ctrl, 1, 1, 1, "CTL INS", "#14 #E0 #70", "#E0 #F0 #70 #F0 #14"},
        {84, Ctrl | Shift, 1, 1, 1, "CTL SHF INS", "#14 #E0 #F0 #12 #E0 #70", "#E0 #F0 #70 #E0 #12 #F0 #14"},
        {85, NumLock, 1, 1, 1, "HOME", "#E0 #12 #E0 #6C", "#E0 #F0 #6C #E0 #F0 #12"},
        {85, NumLock | Shift, 1, 1, 1, "SHF HOME", "#E0 #F0 #12 #E0 #12 #E0 #6C", "#E0 #F0 #6C #E0 #F0 #12 #E0 #12"},
        {85, NumLock, 1, 0, 1, "HOME", "#E0 #6C", "#E0 #F0 #6C"},
        {70, NumLock | Shift, 1, 1, 1, "SHF KP/", "#E0 #F0 #12 #E0 #4A", "#E0 #F0 #4A #E0 #12"},
    };
    // With rawTmNotes 1, Shift and Num Lock put extra codes around the #E0 keys. Shift is lifted
    // first (#E0 #F0 #12) and put back after the key's break (#E0 #12); Num Lock does the
    // opposite, #E0 #12 before and #E0 #F0 #12 after. HOME with both gets the two pairs nested,
    // Shift outermost, while KP/ gets the Shift pair alone.
    for (const Case& c : cases) {
        const KeyStrings s = GetKeystrings(input(c));
        const QString what = QStringLiteral("key %1 held %2 shf %3 notes %4 joy %5")
                                 .arg(c.key).arg(c.held).arg(c.useShfKey).arg(c.rawTmNotes).arg(c.joyName);
        EXPECT_EQ(s.KeySyntax, QString::fromLatin1(c.name)) << what.toStdString();
        EXPECT_EQ(s.RawMake, QString::fromLatin1(c.make)) << what.toStdString();
        EXPECT_EQ(s.RawBreak, QString::fromLatin1(c.brk)) << what.toStdString();
        EXPECT_EQ(s.RawCombined, s.RawMake + ' ' + s.RawBreak) << what.toStdString();
    }
}

TEST(KestroKeystrings, PauseCombinesItsMakeWithOneBlank)
{
    KeyInput in;
    in.keyIndex = 99;
    // Pause has an empty break, yet the blank between make and break is still added, so the
    // combined text ends in one.
    EXPECT_EQ(GetKeystrings(in).RawCombined, QStringLiteral("#E1 #14 #77 #E1 #F0 #14 #F0 #77 "));
}

TEST(KestroKeystrings, CtrlAndAltCodesIgnoreTheExtendedOption)
{
    // Keys whose make starts with #E0. Only Ctrl and Alt are set here, and these bring in no extra
    // codes, so the whole result must be equal with the option on and off.
    for (int key : {70, 84, 85, 86, 87, 88, 89, 94, 95, 96, 97}) {
        KeyInput in;
        in.keyIndex = key;
        in.ctrlHeld = in.altHeld = true;
        const KeyStrings plain = GetKeystrings(in);
        in.ApplyRAWTMnotes = 1;
        EXPECT_EQ(GetKeystrings(in), plain) << key;
        EXPECT_TRUE(plain.RawMake.startsWith("#14 #11 #E0 ")) << key;
    }
}

TEST(KestroKeyTable, EveryIndexButFiftyFourHasOneKeyWithAValidMake)
{
    for (int i = 0; i <= kLastKey; ++i) {
        const KeyDef* k = findKey(i);
        // The one gap in the table. The loop has to go on here, because the checks below read
        // through the pointer.
        if (i == kNoKey) {
            EXPECT_EQ(k, nullptr);
            continue;
        }
        ASSERT_NE(k, nullptr) << i;
        EXPECT_EQ(k->index, i);
        EXPECT_FALSE(k->caption.empty()) << i;
        // A character key, and only one, has a caption for Shift held.
        EXPECT_EQ(isCharacterKey(i), !k->shiftedCaption.empty()) << i;
        // Bytes are "#" and two upper-case hex digits, one blank between them.
        const QString make = QString::fromLatin1(k->make.data(), qsizetype(k->make.size()));
        // Splitting keeps empty pieces, so a doubled, leading or trailing blank fails the pattern
        // too.
        for (const QString& byte : make.split(' '))
            EXPECT_TRUE(QRegularExpression("^#[0-9A-F]{2}$").match(byte).hasMatch()) << i << " " << byte.toStdString();
    }
    EXPECT_EQ(findKey(-1), nullptr);
    EXPECT_EQ(findKey(102), nullptr);
}

TEST(KestroKeyTable, LettersDigitsAndKeypadDigitsStandInOrder)
{
    // Other tests reach keys by this arithmetic: index 20 is A, 45 is Z, and 10 to 19 are the
    // keypad digits.
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(findKey(20 + i)->caption, std::string(1, char('a' + i)));
        EXPECT_EQ(findKey(20 + i)->shiftedCaption, std::string(1, char('A' + i)));
    }
    for (int d = 0; d <= 9; ++d) {
        EXPECT_EQ(findKey(d)->caption, std::string(1, char('0' + d)));
        EXPECT_EQ(findKey(10 + d)->name, "KP" + std::string(1, char('0' + d)));
    }
}

TEST(KestroKeyTable, BreakPutsF0BeforeTheLastByte)
{
    EXPECT_EQ(breakOf("#1C"), QStringLiteral("#F0 #1C"));
    // The #E0 prefix stays in front; a one-byte make simply gets #F0 before it.
    EXPECT_EQ(breakOf("#E0 #70"), QStringLiteral("#E0 #F0 #70"));
}

TEST(KestroModifier, WordsStandCtlAltShf)
{
    // The arguments are Shift, Ctrl, Alt and a flag that leaves SHF out. Each word brings its own
    // trailing blank, so a key name can follow directly, and no modifier gives an empty string.
    EXPECT_EQ(GetModifier(false, false, false, false), QString());
    EXPECT_EQ(GetModifier(true, false, false, false), QStringLiteral("SHF "));
    EXPECT_EQ(GetModifier(true, true, true, false), QStringLiteral("CTL ALT SHF "));
    EXPECT_EQ(GetModifier(true, false, true, false), QStringLiteral("ALT SHF "));
    // Shift is held but its word dropped, as in the "CTL !" row above, where the shifted character
    // already tells it.
    EXPECT_EQ(GetModifier(true, true, false, true), QStringLiteral("CTL "));
}

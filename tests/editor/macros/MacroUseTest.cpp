#include "editor/macros/MacroUse.h"

#include <gtest/gtest.h>

namespace {

using MacroUse::DoubleClickInsertion;

QString applied(const QString& text, const DoubleClickInsertion& d)
{
    QString out = text;
    out.replace(d.at, d.removeLength, d.text);
    return out;
}

TEST(MacroUse, DoubleClickInsertionByWhatPrecedesTheSavedPoint)
{
    struct Case {
        const char* what;
        QString text;
        int insertPos, selStart, selLength;
        QString name;
        QString result;
        int newInsertPos;
    };
    const Case cases[] = {
        {"at the very start", "X", 0, 0, 0, "FIRE", "FIRE X", 5},
        {"after a blank", "BTN S1 ", 7, 7, 0, "FIRE", "BTN S1 FIRE ", 12},
        // The caret ends between the name and its trailing blank.
        {"after a letter", "BTN S1", 6, 6, 0, "FIRE", "BTN S1 FIRE ", 11},
        {"at the start of a line", "BTN S1\r\n", 8, 8, 0, "FIRE", "BTN S1\r\n FIRE ", 13},
        {"after a tab", "BTN\t", 4, 4, 0, "FIRE", "BTN\t FIRE ", 9},
        // A selection is replaced wherever the saved point stands; the caret follows the blank.
        {"a selection", "BTN S1 OLD X", 2, 7, 3, "FIRE", "BTN S1 FIRE  X", 12},
        {"a selection taking a line end", "A\r\nB", 0, 1, 2, "FIRE", "AFIRE B", 6},
        {"no current entry, after a letter", "X", 1, 1, 0, "", "X  ", 2},
        {"no current entry, replacing", "X", 0, 0, 1, "", " ", 1},
        {"a saved point beyond a shortened text", "AB", 9, 2, 0, "FIRE", "AB FIRE ", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DoubleClickInsertion d = MacroUse::doubleClickInsertion(c.text, c.insertPos, c.selStart, c.selLength, c.name);
        EXPECT_EQ(applied(c.text, d), c.result);
        EXPECT_EQ(d.newInsertPos, c.newInsertPos);
    }
}

TEST(MacroUse, TwoDoubleClicksAfterAWord)
{
    QString text = "X";
    int pos = 1;
    for (const QString name : {"A", "B"}) {
        const DoubleClickInsertion d = MacroUse::doubleClickInsertion(text, pos, pos, 0, name);
        text = applied(text, d);
        pos = d.newInsertPos;
    }
    EXPECT_EQ(text, "X A B  ");
    EXPECT_EQ(pos, 5); // just after B
}

TEST(MacroUse, DragCarriesTheNameBetweenBlanks)
{
    EXPECT_EQ(MacroUse::dragText("FIRE"), " FIRE ");
    EXPECT_EQ(MacroUse::dragText(""), "  ");
}

// The one-name search and the many-name index must agree on every case.
TEST(MacroUse, UsedOnlyAsAWholeWordFollowedByABlankOrALineEnd)
{
    struct Case {
        QString text;
        QString name;
        bool used;
    };
    const Case cases[] = {
        {"BTN S1 FIRE", "FIRE", true}, // the last word of the text
        {"BTN S1 FIRE ", "FIRE", true},
        {"BTN S1 FIRE\r\nBTN S2 X", "FIRE", true},
        {"BTN S1 FIREX ", "FIRE", false},
        {"BTN S1 XFIRE ", "FIRE", false},
        {"BTN S1 FIRE_2 ", "FIRE", false},
        {"BTN S1 FIRE/H\r\n", "FIRE", false},
        {"BTN S1 FIRE(2)\r\n", "FIRE", false},
        {"BTN S1 FIRE\tX", "FIRE", false},
        {"BTN S1 FIRE\rX", "FIRE", false}, // a lone CR is no line end
        {"BTN S1 FIRE/H BTN S2 FIRE X", "FIRE", true}, // the second use counts
        {"Rem JUMP\r\nBTN S1 X", "JUMP", true}, // a remark line, before its line end
        {"BTN S1 fire ", "FIRE", true},
        {"BTN S1 FIRE ", "fire", true},
        {"BTN S1 F16 ", "f16", true},
        {"BTN S1 \u00F6L ", "\u00D6l", true},
        {"Fire FIRE fIRE \u00C9CLAIR \u00E9clair ", "fire", true}, // words met again in other cases
        {"Fire FIRE fIRE \u00C9CLAIR \u00E9clair ", "\u00C9clair", true},
        {"FIREA FIR ", "FIRE", false}, // no rest of a longer word before
        {"FIR FIREA ", "FIRE", false},
        {"FIREA FIR ", "FIR", true},
        {"BTN S1 /P // SHOOT /R X", "// SHOOT", true}, // a name that is not one word
        {"BTN S1 /P a// SHOOT X", "// SHOOT", false},
        {"BTN S1 // SHOOT/R", "// SHOOT", false},
        {"BTN S1 gear-up\r\n", "Gear-Up", true}, // a name of several words
        {"BTN S1 Gear-Up/H Gear-Up ", "Gear-Up", true},
        {"BTN S1 XGear-Up ", "Gear-Up", false},
        {"BTN S1 Gear-Upper ", "Gear-Up", false},
        {"BTN S1 Gear-Down Gear ", "Gear-Up", false},
        {"BTN S1 A-A-A ", "A-A", true}, // every whole-word use counts, overlapping ones too
        {"BTN S1 /H/Gear-Up ", "Gear-Up", true},
        {"BTN S1 /PGear-Up ", "Gear-Up", false},
        {"BTN S1 /H/-Up ", "-Up", true},
        {"BTN S1 X-Up ", "-Up", false},
        {"", "FIRE", false},
        {"   \r\n", "FIRE", false},
        {"BTN S1 FIRE ", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + c.name.toStdString());
        EXPECT_EQ(MacroUse::isUsed(c.text, c.name), c.used);
        EXPECT_EQ(MacroUse::UsageIndex(c.text).isUsed(c.name), c.used);
    }
}

TEST(MacroUse, FirstUseSelectsTheNameAlone)
{
    struct Case {
        QString text;
        QString name;
        int at;
    };
    const Case cases[] = {
        {"BTN S1 FIRE X", "FIRE", 7},
        {"BTN S1 FIRE\r\nX", "FIRE", 7},
        {"BTN S1 fire X", "FIRE", 7},
        // A use followed by a blank goes before an earlier one that ends its line.
        {"BTN S1 FIRE\r\nBTN S2 FIRE X", "FIRE", 20},
        {"BTN S1 FIRE", "FIRE", 7}, // ending the text
        {"BTN S1 FIREX FIRE/H FIRE(1)\r\n", "FIRE", -1},
        {"Rem uses FIRE for the guns\r\nBTN S1 FIRE", "FIRE", 9}, // the first use, remark or not
        {"BTN S1 FIRE X", "JUMP", -1},
        {"BTN S1 FIRE X", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + c.name.toStdString());
        EXPECT_EQ(MacroUse::firstUse(c.text, c.name), c.at);
    }
}

TEST(MacroUse, OnlyBlanksAndLineEndsAreNothingToAnalyse)
{
    EXPECT_FALSE(MacroUse::hasContent(QString()));
    EXPECT_FALSE(MacroUse::hasContent(QStringLiteral("  \r\n \r\n")));
    EXPECT_TRUE(MacroUse::hasContent(QStringLiteral("BTN S1 FIRE"))); // capitals only
    EXPECT_TRUE(MacroUse::hasContent(QStringLiteral("\r\n1")));
}

} // namespace

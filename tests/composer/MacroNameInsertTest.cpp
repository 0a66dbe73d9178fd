// Where a macro name from the Composer's list goes in the joystick file.
#include "composer/MacroNameInsert.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* why;
    const char* text;
    int selStart;
    int selLength;
    int savedPos;
    int at;
    int removeLength;
    const char* put;
    int newSavedPos;
};

// The saved point decides where a name goes unless something is selected; a selection wins over it.
constexpr NameCase kCases[] = {
    {"at the start of the file", "BTN S1", 3, 0, 0, 0, 0, "Fire ", 5},
    {"after a blank", "BTN S1 ", 0, 0, 7, 7, 0, "Fire ", 12},
    {"after a letter: the point stands before the trailing blank", "BTN S1", 0, 0, 6, 6, 0, " Fire ", 11},
    {"after a digit", "X1", 0, 0, 2, 2, 0, " Fire ", 7},
    {"at the start of a line: a line end is no blank", "Rem\r\n", 0, 0, 5, 5, 0, " Fire ", 10},
    {"a selection is replaced, whatever the saved point", "BTN S1 Gun /P", 7, 3, 2, 7, 3, "Fire ", 12},
    {"a selection at the very start", "Gun X", 0, 3, 5, 0, 3, "Fire ", 5},
};

} // namespace

TEST(MacroNameInsert, NameGoesInAtTheSavedPointOrOverTheSelection)
{
    for (const NameCase& c : kCases) {
        SCOPED_TRACE(c.why);
        const Composer::MacroNameInsertion d = Composer::insertMacroName(QString::fromLatin1(c.text), c.selStart, c.selLength,
                                                                          c.savedPos, QStringLiteral("Fire"));
        EXPECT_EQ(d.at, c.at);
        EXPECT_EQ(d.removeLength, c.removeLength);
        EXPECT_EQ(d.text, QString::fromLatin1(c.put));
        EXPECT_EQ(d.newInsertPos, c.newSavedPos);
    }
}

TEST(MacroNameInsert, TwoNamesInARowLeaveTwoBlanksBehindTheSecond)
{
    // The two-blank form leaves the point before its trailing blank: the next name follows the first
    // directly after one blank, and the trailing blanks pile up behind.
    QString text = QStringLiteral("X");
    int saved = 1;
    for (const char* name : {"A", "B"}) {
        const Composer::MacroNameInsertion d = Composer::insertMacroName(text, saved, 0, saved, QString::fromLatin1(name));
        text.replace(d.at, d.removeLength, d.text);
        saved = d.newInsertPos;
    }
    EXPECT_EQ(text, QStringLiteral("X A B  "));
    EXPECT_EQ(saved, 5);
}

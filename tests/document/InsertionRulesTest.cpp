#include "document/Insertion.h"

#include <gtest/gtest.h>

namespace {

// The text with a line end put in where CheckAtLineBeginning puts it; the caret then stands after it.
struct Opened {
    QString text;
    int caret;
};
std::optional<Opened> openLine(const QString& text, int caret, int selLength = 0)
{
    const std::optional<int> at = InsertionRules::lineEndPosition(text, caret, selLength);
    if (!at)
        return std::nullopt;
    QString out = text;
    out.insert(*at, QStringLiteral("\r\n"));
    return Opened{out, *at + 2};
}

} // namespace

TEST(Insertion, LineBeginningLeavesEmptyAndShortLastLinesAndSelections)
{
    struct Case {
        const char* text;
        int caret;
        int selLength;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"A", 0, 0},
        {"A", 1, 0},
        {"A\r\n\r\nB", 3, 0},         // an empty line in the middle
        {"AB\r\n", 4, 0},             // the empty last line
        {"A\r\nB", 4, 0},             // a last line of one character
        {"AB\r\nC", 1, 1},            // a selection
        {"AB\r\nCD", 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " caret " << c.caret << " sel " << c.selLength);
        EXPECT_FALSE(InsertionRules::lineEndPosition(QString::fromLatin1(c.text), c.caret, c.selLength));
    }
}

TEST(Insertion, LineBeginningOpensALineBelowTheCaretsLine)
{
    struct Case {
        const char* text;
        int caret;
        const char* after;
        int caretAfter;
    };
    const Case cases[] = {
        {"AB\r\nC", 1, "AB\r\n\r\nC", 4},
        {"A\r\nB", 0, "A\r\n\r\nB", 3},            // caret at the start of a line: below it, not above
        {"A\r\nB", 2, "A\r\n\r\nB", 3},            // caret on the LF of the line end
        {"AB\r\nCD", 5, "AB\r\nCD\r\n", 8},        // the last line gets a line end at the document's end
        {"AB\r\nCD", 4, "AB\r\nCD\r\n", 8},
        {"X\r\nY\r\nZ", 3, "X\r\nY\r\n\r\nZ", 6},  // a middle line of one character
        {"BTN S1 X", 8, "BTN S1 X\r\n", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " caret " << c.caret);
        const auto opened = openLine(QString::fromLatin1(c.text), c.caret);
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->text, QString::fromLatin1(c.after));
        EXPECT_EQ(opened->caret, c.caretAfter);
    }
}

TEST(Insertion, BlankIsDueAfterAnyCharacterButABlankOrALineFeed)
{
    struct Case {
        const char* text;
        int caret;
        int selLength;
        bool due;
    };
    const Case cases[] = {
        {"", 0, 0, false},
        {"AB", 0, 0, false},        // position 0
        {"A ", 2, 0, false},        // after a blank
        {"A\r\nB", 3, 0, false},    // at the start of a line
        {"AB", 1, 1, false},        // a selection
        {"A\t", 2, 0, true},        // after a tab
        {"AB", 2, 0, true},
        {"A\r\nB", 4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " caret " << c.caret << " sel " << c.selLength);
        EXPECT_EQ(InsertionRules::blankDue(QString::fromLatin1(c.text), c.caret, c.selLength), c.due);
    }
    // The coloured transfers ask without the selection test.
    EXPECT_TRUE(InsertionRules::blankDue(QStringLiteral("AB"), 1));
}

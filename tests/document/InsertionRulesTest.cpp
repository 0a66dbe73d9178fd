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

// Where each kind of tool text goes in "AB\r\nCD" (and "AB\r\n"), with a plain caret, a person's selection
// or a definition the program shows selected: a shown definition keeps its line whole and takes the text
// on a new line after it, except the line end, blanks and heading block that go in front of it; whole lines
// at a line start go in there, from inside or at the end of a line on a new line below; a statement starts
// its line as CheckAtLineBeginning does, also where a selection from inside a line is taken out, and at a
// shown definition as at the end of its line.
TEST(Insertion, ToolTextGoesWhereItsKindBelongs)
{
    struct Case {
        const char* name;
        const char* text;
        int selStart;
        int selLength;
        bool shown;
        ToolText kind;
        ToolPlace place; // remove, at, openLine, endsOnLineEnd
    };
    const char* t = "AB\r\nCD";
    const Case cases[] = {
        {"a piece mid-line", t, 1, 0, false, ToolText::AtCaret, {0, 1, false, false}},
        {"a piece over a selection", t, 0, 2, false, ToolText::AtCaret, {2, 0, false, false}},
        {"a piece at a shown first line", t, 0, 2, true, ToolText::AtCaret, {0, 2, true, true}},
        {"a piece at a shown last line", t, 4, 2, true, ToolText::AtCaret, {0, 6, true, false}},
        {"a statement mid-line", t, 1, 0, false, ToolText::LineStart, {0, 2, true, false}},
        {"a statement at a line start", t, 4, 0, false, ToolText::LineStart, {0, 6, true, false}},
        {"a statement over a selection at a line start", t, 0, 1, false, ToolText::LineStart, {1, 0, false, false}},
        {"a statement over a selection from inside a line", t, 1, 4, false, ToolText::LineStart, {4, 2, true, false}},
        {"a statement over a selection inside the last line", t, 5, 1, false, ToolText::LineStart, {1, 5, true, false}},
        {"a statement at a shown definition", t, 0, 2, true, ToolText::LineStart, {0, 2, true, false}},
        {"lines at the start", t, 0, 0, false, ToolText::OwnLine, {0, 0, false, false}},
        {"lines at a line start", t, 4, 0, false, ToolText::OwnLine, {0, 4, false, false}},
        {"lines mid-line", t, 1, 0, false, ToolText::OwnLine, {0, 2, true, true}},
        {"lines at a line end", t, 2, 0, false, ToolText::OwnLine, {0, 2, true, true}},
        {"lines mid last line", t, 5, 0, false, ToolText::OwnLine, {0, 6, true, false}},
        {"lines at the end", t, 6, 0, false, ToolText::OwnLine, {0, 6, true, false}},
        {"lines on an empty last line", "AB\r\n", 4, 0, false, ToolText::OwnLine, {0, 4, false, false}},
        {"lines over a selection mid-line", t, 1, 1, false, ToolText::OwnLine, {1, 1, true, true}},
        {"lines over a selection at a line start", t, 4, 1, false, ToolText::OwnLine, {1, 4, false, false}},
        {"lines at a shown definition", t, 0, 2, true, ToolText::OwnLine, {0, 2, true, true}},
        {"lines at a shown last line", t, 4, 2, true, ToolText::OwnLine, {0, 6, true, false}},
        {"a heading block at a line start", t, 4, 0, false, ToolText::HeadingBlock, {0, 4, true, false}},
        {"a heading block mid-line", t, 1, 0, false, ToolText::HeadingBlock, {0, 2, true, true}},
        {"a heading block mid last line", t, 5, 0, false, ToolText::HeadingBlock, {0, 6, true, false}},
        {"a heading block before a selection", t, 4, 1, false, ToolText::HeadingBlock, {0, 4, true, false}},
        {"a heading block at a shown definition", t, 4, 2, true, ToolText::HeadingBlock, {0, 4, true, false}},
        {"a line end mid-line", t, 1, 0, false, ToolText::InFront, {0, 1, false, false}},
        {"a line end at a shown definition", t, 4, 2, true, ToolText::InFront, {0, 4, false, false}},
        {"a line end before a selection", t, 0, 2, false, ToolText::InFront, {0, 0, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolPlace p = InsertionRules::toolPlace(QLatin1String(c.text), c.selStart, c.selLength, c.shown, c.kind);
        EXPECT_EQ(p.remove, c.place.remove);
        EXPECT_EQ(p.at, c.place.at);
        EXPECT_EQ(p.openLine, c.place.openLine);
        EXPECT_EQ(p.endsOnLineEnd, c.place.endsOnLineEnd);
    }
}

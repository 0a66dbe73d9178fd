/*
 * Checks the text rules behind a find, replace and go-to-line window as plain functions, with no
 * window opened. Most tests walk a table of inputs and expected results, naming the failing row
 * through SCOPED_TRACE. Positions and lengths count characters from 0 in text whose lines end in
 * \r\n, and -1 or an empty optional stands for nothing found. Search options are added together: 2
 * asks for whole words, 4 for matching case, 0 for neither. The replace-all cases rest on the same
 * options as the find cases.
 */
#include "editor/commands/FindLogic.h"

#include <gtest/gtest.h>

#include <climits>

using namespace FindLogic;

// The number is read from the front and reading stops at the first character that does not fit, so
// " 12abc" gives 12 and "1 2" gives 1. Fractions are cut towards zero (-3.9 gives -3), d works as
// an exponent mark like e (2d1 is 20), text with no leading number gives 0, and values too large
// for an int stop at INT_MIN or INT_MAX.
TEST(FindLogic, LineNumberIsReadAsANumericValue)
{
    struct Case {
        const char* typed;
        int value;
    };
    const Case cases[] = {
        {"", 0},          {"abc", 0},         {"0", 0},          {"12", 12},
        {" 12abc", 12},   {"\t 7", 7},        {"3.9", 3},        {"-3.9", -3},
        {"+4", 4},        {".5", 0},          {"1e2", 100},      {"12e", 12},
        {"2d1", 20},      {"1 2", 1},         {"-", 0},          {".", 0},
        {"99999999999", INT_MAX},             {"-99999999999", INT_MIN},
        {"1e999", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(lineNumberValue(QString::fromLatin1(c.typed)), c.value);
    }
}

TEST(FindLogic, LineToGoToIsAWholeLineOrNothing)
{
    const QString text = QStringLiteral("one\r\ntwo\r\nthree\r\nlast"); // lines at 0, 5, 10, 17
    struct Case {
        const char* typed;
        bool found;
        int start, length;
    };
    const Case cases[] = {
        {"0", false, 0, 0},  {"", false, 0, 0},   {"abc", false, 0, 0}, {"999", false, 0, 0},
        {"5", false, 0, 0},  {"-1", false, 0, 0}, {"1", true, 0, 5},    {"3.9", true, 10, 7},
        {" 2x", true, 5, 5}, {"4", true, 17, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto span = lineToGoTo(text, QString::fromLatin1(c.typed));
        ASSERT_EQ(span.has_value(), c.found);
        if (span) {
            EXPECT_EQ(span->start, c.start);
            EXPECT_EQ(span->length, c.length);
        }
    }
    // An empty file has its one empty line; a final line end adds an empty last line.
    const auto empty = lineToGoTo(QString(), QStringLiteral("1"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->start, 0);
    EXPECT_EQ(empty->length, 0);
    EXPECT_FALSE(lineToGoTo(QString(), QStringLiteral("2")));
    const auto afterBreak = lineToGoTo(QStringLiteral("a\r\n"), QStringLiteral("2"));
    ASSERT_TRUE(afterBreak);
    EXPECT_EQ(afterBreak->start, 3);
    EXPECT_EQ(afterBreak->length, 0);
}

TEST(FindLogic, ButtonsFollowTheTable)
{
    // Starting from three true flags shows that Loaded clears whatever was there. The result then
    // serves as the starting state of several rows below.
    const FindButtons fresh = nextButtons({true, true, true}, FindEvent::Loaded);
    EXPECT_EQ(fresh, (FindButtons{false, false, false}));

    struct Case {
        const char* name;
        FindButtons before;
        FindEvent event;
        FindButtons after;
    };
    const FindButtons bothNext{true, true, true};
    // The first flag belongs to the Find tab, the second to the Replace tab's find button, the
    // third to its Replace buttons. A miss on a first search leaves the state alone, while a miss
    // on a next search resets that tab's own flags. Switching to the Replace tab copies the second
    // flag into the third.
    const Case cases[] = {
        {"find tab match", fresh, FindEvent::FindTabMatch, {true, false, false}},
        {"find tab miss on first keeps", {false, true, true}, FindEvent::FindTabNoMatchFirst, {false, true, true}},
        {"find tab miss on next resets only Command1", bothNext, FindEvent::FindTabNoMatchNext, {false, true, true}},
        {"replace tab match enables", fresh, FindEvent::ReplaceTabMatch, {false, true, true}},
        {"replace tab miss on first keeps", {true, false, true}, FindEvent::ReplaceTabNoMatchFirst, {true, false, true}},
        {"replace tab miss on next", bothNext, FindEvent::ReplaceTabNoMatchNext, {true, false, false}},
        {"replace keeps Find next", bothNext, FindEvent::Replace, {true, true, false}},
        {"replace all", bothNext, FindEvent::ReplaceAll, {true, false, false}},
        {"find box edited", bothNext, FindEvent::FindBoxChanged, {false, true, true}},
        {"replace find box edited keeps the Replace buttons", bothNext, FindEvent::ReplaceFindBoxChanged,
         {true, false, true}},
        {"switch with Find next enables", {false, true, false}, FindEvent::SwitchToReplace, {false, true, true}},
        {"switch with Find first disables", {true, false, true}, FindEvent::SwitchToReplace, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextButtons(c.before, c.event), c.after);
    }
}

TEST(FindLogic, HistoryKeepsOneOfEachExactTextAndNoEmptyReplacement)
{
    // The result tells whether the list grew. Comparison is by exact case, so "BTN" joins "Btn",
    // but a second "Btn" is refused and does not move the first.
    QStringList history;
    EXPECT_TRUE(addToHistory(history, QStringLiteral("Btn"), true));
    EXPECT_FALSE(addToHistory(history, QStringLiteral("Btn"), true));
    EXPECT_TRUE(addToHistory(history, QStringLiteral("BTN"), true));
    EXPECT_TRUE(addToHistory(history, QStringLiteral("abc"), true));
    EXPECT_EQ(history, (QStringList{"Btn", "BTN", "abc"})); // unsorted, in the order used
    EXPECT_FALSE(addToHistory(history, QString(), false));
    EXPECT_EQ(history.size(), 3);
}

TEST(FindLogic, FindAgreesWithTheBoxOptions)
{
    const QString text = QStringLiteral("BTN bt_x BT btn");
    struct Case {
        const char* what;
        int start, options, at;
    };
    // Whole-word "BT" passes over 0, where N follows, and 4, where an underscore follows and
    // counts as part of a word, and lands on 9. Adding match case to "bt" leaves no candidate.
    // Empty search text finds nothing, not a match at the start.
    const Case cases[] = {
        {"btn", 0, 0, 0},  {"btn", 0, 4, 12}, {"BT", 0, 2, 9},  {"bt", 0, 2 | 4, -1},
        {"bt", 1, 0, 4},   {"TN", 0, 2, -1},  {"btn", 13, 0, -1}, {"", 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(findInText(text, QString::fromLatin1(c.what), c.start, int(text.size()), c.options), c.at);
    }
    // The end bounds the whole match.
    EXPECT_EQ(findInText(text, QStringLiteral("BTN"), 0, 2, 0), -1);
    // A search starting inside a word judges the match by the character in front of it.
    EXPECT_EQ(findInText(QStringLiteral("xab ab"), QStringLiteral("ab"), 1, 6, 2), 4);
}

TEST(FindLogic, ReplaceAllRunsTheLoopOnACopy)
{
    // The caret ends just behind the last replacement, counted in the edited text: "Ab ab AB" with
    // match case puts x at 3, so the caret is 4. With no match it stays 0.
    struct Case {
        const char* name;
        const char* text;
        const char* what;
        const char* with;
        int options;
        const char* result;
        int count;
        int caret;
    };
    const Case cases[] = {
        {"same length", "aaa", "a", "b", 0, "bbb", 3, 3},
        {"replacement holds the search text", "aaa", "a", "aa", 0, "aaaaaa", 3, 6},
        {"not there", "abc", "x", "y", 0, "abc", 0, 0},
        {"empty replacement deletes", "a-a-a", "a", "", 0, "--", 3, 2},
        {"case folds by default", "Ab ab AB", "ab", "x", 0, "x x x", 3, 5},
        {"match case", "Ab ab AB", "ab", "x", 4, "Ab x AB", 1, 4},
        {"line ends stay", "ab\r\nab", "b", "c", 0, "ac\r\nac", 2, 6},
        // The second "-" had a blank-free "-" in front of it; once that became "x" it is inside a word:
        // the text as it now stands decides, as the box's find would.
        {"whole words judged on the edited text", "-- ", "-", "x", 2, "x- ", 1, 1},
        {"whole words and deletion", "a ab a", "a", "", 2, " ab ", 2, 4},
    };
    // In the "aa" for "a" row the search goes on behind the inserted text. Looking at it again
    // would find a fresh "a" without end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplaceAllResult r = replaceAll(QString::fromLatin1(c.text), QString::fromLatin1(c.what),
                                              QString::fromLatin1(c.with), c.options);
        EXPECT_EQ(r.text, QString::fromLatin1(c.result));
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.positions.size(), c.count);
        EXPECT_EQ(r.caret, c.caret);
    }
    // Positions refer to the text before replacing. In the edited text the later two would stand
    // at 3 and 6, because each "bb" is one character longer than what it replaced.
    EXPECT_EQ(replaceAll(QStringLiteral("aXaXa"), QStringLiteral("a"), QStringLiteral("bb"), 0).positions,
              (QList<int>{0, 2, 4}));
}

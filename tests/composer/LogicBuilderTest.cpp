// The logic builder's text work: composing words, the toolbox's words and lists, the "Insert all" block
// and the logic statements collected from a joystick file.
#include "composer/LogicBuilder.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace Composer;

namespace {

// One insertion: the word replaces selLength characters at selStart, and caret is where the next
// word would go.
struct WordCase {
    const char* why;
    const char* line;
    int selStart;
    int selLength;
    const char* word;
    const char* result;
    int caret;
};

// The caret is selStart, plus 1 if a blank was added, plus the length of the word. Replacing OR in
// "DEF X1 OR T1" gives 7 + 0 + 3 = 10, since a blank already stands before the selection; "X1AND"
// with AND selected gives 2 + 1 + 2 = 5. No blank is added after the word: in "DEF X1 S1" the
// second one was in the line before.
constexpr WordCase kWordCases[] = {
    {"an empty line", "", 0, 0, "DEF", "DEF", 3},
    {"after a word", "DEF", 3, 0, "X1", "DEF X1", 6},
    {"after a blank", "DEF ", 4, 0, "X1", "DEF X1", 6},
    {"an opening bracket sticks", "DEF X1", 6, 0, "(", "DEF X1(", 7},
    {"a closing bracket sticks", "DEF X1(S1", 9, 0, ")", "DEF X1(S1)", 10},
    {"a star sticks", "DEF X1", 6, 0, "*", "DEF X1*", 7},
    {"after a bracket any other word gets its blank", "DEF X1(", 7, 0, "S1", "DEF X1( S1", 10},
    {"in the middle, nothing after", "DEF S1", 3, 0, "X1", "DEF X1 S1", 6},
    {"a selection is replaced; the blank rule looks before it", "DEF X1 OR T1", 7, 2, "AND", "DEF X1 AND T1", 10},
    {"a selection at the start", "OR T1", 0, 2, "AND", "AND T1", 3},
    {"the blank rule looks at the character before the selection", "X1AND", 2, 3, "OR", "X1 OR", 5},
};

} // namespace

TEST(LogicBuilder, ComposeWordPutsOneBlankInFrontOnlyWhereNeeded)
{
    for (const WordCase& c : kWordCases) {
        SCOPED_TRACE(c.why);
        const ComposedLine r = composeWord(QString::fromLatin1(c.line), c.selStart, c.selLength, QString::fromLatin1(c.word));
        EXPECT_EQ(r.line, QString::fromLatin1(c.result));
        EXPECT_EQ(r.caret, c.caret);
    }
}

TEST(LogicBuilder, ComposingAStatementWordByWord)
{
    // Each round feeds the returned line and caret back in, so a caret that is off by one would
    // misplace the next word. The carets run 3, 6, 9, 13, 16, and the first round relies on a new
    // ComposedLine being empty with its caret at 0.
    ComposedLine c;
    for (const char* w : {"DEF", "X1", "S1", "AND", "T1"})
        c = composeWord(c.line, c.caret, 0, QString::fromLatin1(w));
    EXPECT_EQ(c.line, QStringLiteral("DEF X1 S1 AND T1"));
}

TEST(LogicBuilder, TheToolboxWordsWithTheFirstEntriesAndInitialValues)
{
    ToolboxValues v;
    // Looks a list up by its index field rather than by its place in logicLists(), so the order of
    // that table does not matter. A list that is missing or empty gives an empty string.
    const auto first = [](int listIndex) {
        for (const LogicList& l : logicLists())
            if (l.index == listIndex)
                return shownEntries(l).value(0);
        return QString();
    };
    v.flag = first(0);
    v.hat = first(1);
    v.button = first(2);
    v.compare = first(3);
    v.analogue = first(4);
    v.position = first(5);
    // Boxes 0 and 1 fill PULSE, 2 fills DELAY, 3 the value compared in CMPGT, 4 DLY and 5 RPT.
    v.txt = {QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("50"),
             QStringLiteral("60"), QStringLiteral("2")};
    const char* const expected[] = {"X1", "H1U", "S1", "PULSE(500 500)", "DELAY(1000)", "CMPGT(ANT 50)", "DLY(60)", "RPT(2)"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(flagInsertWord(i, v), QString::fromLatin1(expected[i])) << i;
    // Indexes 8 and 9 have no word to insert and give an empty string instead of failing.
    EXPECT_EQ(flagInsertWord(8, v), QString());
    EXPECT_EQ(flagInsertWord(9, v), QString());
    // The boxes are used as typed: an empty delay gives empty brackets.
    v.txt[2].clear();
    EXPECT_EQ(flagInsertWord(4, v), QStringLiteral("DELAY()"));
}

TEST(LogicBuilder, ListsHoldTheirEntriesSortedOnlyWhereTheyShouldBe)
{
    QMap<int, QStringList> shown;
    for (const LogicList& l : logicLists())
        shown[l.index] = shownEntries(l);
    // The map is keyed by index, so two lists sharing an index would also make this count come out
    // short. It stops the test here because the checks below would otherwise read empty lists.
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[0].size(), 48);
    EXPECT_EQ(shown[0].value(9), QStringLiteral("X10")); // numeric order, not "X10" after "X1"
    EXPECT_EQ(shown[0].last(), QStringLiteral("X48"));
    EXPECT_EQ(shown[3], (QStringList{QStringLiteral("CMPGT"), QStringLiteral("CMPLT")}));
    EXPECT_EQ(shown[4], (QStringList{QStringLiteral("ANT"), QStringLiteral("JSX"), QStringLiteral("JSY"), QStringLiteral("RDDR"),
                                     QStringLiteral("RNG"), QStringLiteral("THR")}));
    // This list keeps its own order, single directions before the diagonals; sorting it would put
    // D first.
    EXPECT_EQ(shown[5].join(u','), QStringLiteral("U,D,L,R,M,UL,DL,UR,DR"));
    EXPECT_EQ(shown[2].size(), 20);
    EXPECT_EQ(shown[2].mid(17).join(u','), QStringLiteral("T14,TG1,TG2"));
}

TEST(LogicBuilder, EveryButtonOfTheArraysHasOneCaption)
{
    EXPECT_STREQ(logicCaption(LogicArray::CMDCompare, 7), "F22RST");
    EXPECT_STREQ(logicCaption(LogicArray::CMDFlagSlash, 8), "/Q");
    EXPECT_STREQ(logicCaption(LogicArray::CMDFlagSlash, 9), "/F");
    EXPECT_STREQ(logicCaption(LogicArray::Command13, 2), "Analyse current joystick file");
    // An index without a button gives a null pointer, so callers must test the result before
    // making a string of it.
    EXPECT_EQ(logicCaption(LogicArray::CMDCompare, 9), nullptr);
    int slash = 0;
    for (const LogicButton& b : logicButtons())
        if (b.array == LogicArray::CMDFlagSlash)
            ++slash;
    EXPECT_EQ(slash, 12);
}

TEST(LogicBuilder, InsertAllJoinsTheFilledLinesEachWithALineEnd)
{
    std::array<QString, kLogicLineCount> lines;
    // With no line filled the block is empty, without even a line end. Below, the gaps between l2
    // and l5 leave no blank lines behind either.
    EXPECT_EQ(logicBlock(lines), QString());
    lines[1] = QStringLiteral("l2");
    lines[4] = QStringLiteral("l5");
    EXPECT_EQ(logicBlock(lines), QStringLiteral("l2\r\nl5\r\n"));
}

TEST(LogicBuilder, CollectsWholeLogicLinesAtTheStartOfALineInTheirCase)
{
    // A line is kept if it starts with "BTN X" or "DEF X" in capitals at its first column. That is
    // why the bare "BTN X" passes without a number, while the indented line, the lower-case one
    // and "BTNX6" do not. The last line has no line end and must still be collected.
    const QString text = QStringLiteral(
        "Rem logic\r\n"
        "BTN X1 /P H1U /R H1D\r\n"
        "  BTN X2 indented\r\n"
        "btn x3 lower\r\n"
        "DEF X4 S1 AND T1\r\n"
        "BTN S1 X5 not a flag statement\r\n"
        "DEF Y1 no\r\n"
        "BTN X\r\n"
        "BTNX6\n"
        "DEF X7 last");
    EXPECT_EQ(collectLogicLines(text),
              (QStringList{QStringLiteral("BTN X1 /P H1U /R H1D"), QStringLiteral("DEF X4 S1 AND T1"), QStringLiteral("BTN X"),
                           QStringLiteral("DEF X7 last")}));
    EXPECT_TRUE(collectLogicLines(QStringLiteral("Rem none\r\nBTN S1 a\r\n")).isEmpty());
    EXPECT_TRUE(collectLogicLines(QString()).isEmpty());
    // Lone CR and LF end lines too.
    EXPECT_EQ(collectLogicLines(QStringLiteral("DEF X1 a\rBTN X2 b\nDEF X3 c")).size(), 3);
}

TEST(LogicBuilder, AtMost48LinesAreKeptInFileOrder)
{
    QString text;
    // Two lines more than the limit, so X49 and X50 must be the ones dropped.
    for (int i = 1; i <= 50; ++i)
        text += QStringLiteral("BTN X%1 /P a\r\n").arg(i);
    const QStringList found = collectLogicLines(text);
    ASSERT_EQ(found.size(), 48);
    EXPECT_EQ(found.first(), QStringLiteral("BTN X1 /P a"));
    EXPECT_EQ(found.last(), QStringLiteral("BTN X48 /P a"));
}

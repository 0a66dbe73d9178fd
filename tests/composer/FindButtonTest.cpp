/*
 * Checks how the head of a statement is located in joystick text and how a new statement is played
 * into an editor. findHead is tried on plain strings first; FindButton then runs on a recording
 * editor, and the selected tab, caret, saved insertion point and call log are compared afterwards.
 * FindButton returns 0 for a head it found, and 1 for a miss, an empty file or a request to insert
 * regardless. playInsertion turns an InsertionPlan and the colour settings into editor calls, and
 * since the log keeps them as text, their order and arguments are both checked.
 */
#include "composer/FindButton.h"

#include "settings/AppState.h"
#include "support/RecordingComposerEditor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Composer;

TEST(FindHead, ButtonHeadsAreSubstringsAndRotaryHeadsWholeWordsCaseIgnored)
{
    struct Case {
        const char* text;
        const char* head;
        int expected;
    };
    // The trailing blank in "BTN T1 " is what keeps T1 from matching T10: in the second row the
    // first line fails on the 0, and the match comes at 12 characters plus CR LF, so 14. The same
    // blank makes "BTN S1" directly before a line end a miss. For whole-word heads an underscore
    // counts as part of the word, so "XRNG RNG_A RNG" matches at 11.
    const Case cases[] = {
        {"BTN T10 /P X\r\n", "BTN T1 ", -1},
        {"BTN T10 /P X\r\nBTN T1 /P Y", "BTN T1 ", 14},
        {"rng 1 4 a b", "RNG", 0},
        {"RNGX 2", "RNG", -1},
        {"RNGX 2\r\nRNG 1 4", "RNG", 8},
        {"XRNG RNG_A RNG", "RNG", 11},
        {"Rem BTN S1 here", "BTN S1 ", 4},
        {"BTN S1\r\n", "BTN S1 ", -1},
        {"btn s1 /p x", "BTN S1 ", 0},
        // Only the six keywords, in capitals, make a head whole-word.
        {"SWAPTGX", "SWAPTG", 0},
        {"PortB1 IS", "PortB1", 0},
        {"JSXY 3", "JSX", -1},
        {"jsx 3", "JSX", 0},
        {"", "BTN S1 ", -1},
        {"BTN S1 ", "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findHead(QString::fromLatin1(c.text), QString::fromLatin1(c.head)), c.expected)
            << '"' << c.head << "\" in \"" << c.text << '"';
    // The case of the head decides the rule, not the case of the text: "THR " is whole-word even
    // with its trailing blank, "thr " is not.
    EXPECT_TRUE(wholeWordHead(QStringLiteral("THR ")));
    EXPECT_FALSE(wholeWordHead(QStringLiteral("thr ")));
}

namespace {

// The order of the members matters: state is built from the folder's path and editor from state,
// and members are initialised in the order they are declared.
struct Fixture {
    TempFolder dir;
    AppState state{dir.path()};
    RecordingComposerEditor editor{state};
};

} // namespace

TEST(FindButton, NoSearchAndNoTabChangeForAnEmptyFileOrAlwaysInsert)
{
    // Two separate reasons not to search: there is no text, or the head is present but the last
    // argument is 1. Both must return 1 and leave tab, caret and saved point as they were.
    for (const auto& [text, always] : {std::pair{"", qint16(0)}, std::pair{"BTN S1 /P X", qint16(1)}}) {
        Fixture f;
        f.editor.tab = 2;
        f.editor.setDocument(1, QLatin1String(text), 3, 0, 6);
        const int caret = f.editor.caret(1); // 0 in the empty file
        EXPECT_EQ(FindButton(f.editor.documents, f.editor, QStringLiteral("BTN S1 "), always), 1);
        EXPECT_EQ(f.editor.tab, 2);
        EXPECT_TRUE(f.editor.log.isEmpty()) << f.editor.log.join(", ").toStdString();
        EXPECT_EQ(f.editor.insertPos(1), 6);
        EXPECT_EQ(f.editor.caret(1), caret);
    }
}

TEST(FindButton, FoundHeadLeavesTheCaretAfterItAndTheSavedLengthZero)
{
    Fixture f;
    f.editor.tab = 2;
    // The caret, selection and saved point all start at values that differ from the expected ones,
    // so a field FindButton forgets to update shows up.
    f.editor.setDocument(1, QStringLiteral("Rem top\r\nBTN S1 /P X\r\n"), 2, 3, 20, 4);
    EXPECT_EQ(FindButton(f.editor.documents, f.editor, QStringLiteral("BTN S1 "), 0), 0);
    EXPECT_EQ(f.editor.log, (QStringList{"SelectTab(1)", "Focus"}));
    // The head starts at 9, after the 7 characters of "Rem top" and CR LF, and is 7 long with its
    // blank, so the caret ends at 16.
    EXPECT_EQ(f.editor.caret(1), 9 + 7);
    EXPECT_EQ(f.editor.selLength(1), 0);
    EXPECT_EQ(f.editor.insertPos(1), 16);
    EXPECT_EQ(f.editor.savedSelLength(1), 0);
}

TEST(FindButton, MissRestoresTheSavedInsertionPointAndPutsTheCaretThere)
{
    Fixture f;
    // Neither line holds the head: S1 is another button, and T10 has a 0 where the head wants a
    // blank. The caret must therefore leave 0 for the saved point 12, and the selection of 5 must
    // go.
    f.editor.setDocument(1, QStringLiteral("BTN S1\r\nBTN T10 /P X"), 0, 5, 12, 0);
    EXPECT_EQ(FindButton(f.editor.documents, f.editor, QStringLiteral("BTN T1 "), 0), 1);
    // The joystick tab was selected already: no click on it.
    EXPECT_EQ(f.editor.log, QStringList{"Focus"});
    EXPECT_EQ(f.editor.insertPos(1), 12);
    EXPECT_EQ(f.editor.caret(1), 12);
    EXPECT_EQ(f.editor.selLength(1), 0);
}

TEST(InsertionPlan, ButtonStatementInColourAndInBlack)
{
    Fixture f;
    f.state.colours.BTNColour = 16711680;
    const InsertionPlan plan{QStringLiteral("BTN S1 "), true, {{QStringLiteral("BTN S1 "), Token::Button}}, true, false};
    f.state.colours.InsertWithColour = 1;
    // With colour on, AddSpace comes before the coloured insertion; the black run of the same plan
    // below has no such call.
    playInsertion(f.editor, f.state.colours, plan);
    EXPECT_EQ(f.editor.log,
              (QStringList{"Begin", "Check", "AddSpace", "InsertColouredString(BTN S1 , 16711680)", "End"}));

    f.editor.log.clear();
    f.state.colours.InsertWithColour = 0;
    playInsertion(f.editor, f.state.colours, plan);
    EXPECT_EQ(f.editor.log, (QStringList{"Begin", "Check", "InsertBlackText(BTN S1 )", "End"}));
}

TEST(InsertionPlan, PiecesTakeTheirTokensColoursInOrderAndALineEndFollows)
{
    Fixture f;
    f.state.colours.InsertWithColour = 1;
    // Each colour gets its own number, so a token mapped to the wrong setting is visible in the
    // log. DelayRepeat takes RAWColour, and Keyword takes MiscellaneousColour.
    f.state.colours.MiscellaneousColour = 111;
    f.state.colours.SlashColour = 222;
    f.state.colours.RAWColour = 333;
    f.state.colours.RemStatements = 444;
    const InsertionPlan plan{QStringLiteral("USE TQS"),
                             true,
                             {{QStringLiteral("USE "), Token::Keyword},
                              {QStringLiteral("TQS"), Token::Operand, PieceMethod::Black},
                              {QStringLiteral("/P"), Token::Slash, PieceMethod::ColouredNoSpace},
                              {QStringLiteral("DLY("), Token::DelayRepeat},
                              {QStringLiteral("Rem x"), Token::Remark}},
                             true,
                             true};
    playInsertion(f.editor, f.state.colours, plan);
    EXPECT_EQ(f.editor.log, (QStringList{"Begin", "Check", "AddSpace", "InsertColouredString(USE , 111)",
                                         "InsertBlackText(TQS)", "InsertColouredStringNoSpace(/P, 222)",
                                         "InsertColouredString(DLY(, 333)", "InsertColouredString(Rem x, 444)", "CR",
                                         "End"}));
    // Without a line start the statement goes where the caret is.
    f.editor.log.clear();
    playInsertion(f.editor, f.state.colours, InsertionPlan{QStringLiteral("/P"), false, {{QStringLiteral("/P"), Token::Slash}}});
    EXPECT_EQ(f.editor.log, (QStringList{"Begin", "InsertColouredString(/P, 222)", "End"}));
}

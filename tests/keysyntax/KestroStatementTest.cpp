// Kestro's statement building and what its Insert buttons insert, without the window.

#include "keysyntax/StatementBuilder.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace Kestro;

namespace {

using Step = std::function<Statement(Statement)>;

// Checks, on plain values, how a statement grows and what each Insert button would put into a
// document. The small factories here wrap one append call each into a step that takes a statement
// and returns the next, so a table row can list a sequence of user actions. The statement carries
// its text and the kind of the last append, and the next code depends on both. The steps keep only
// the pointer they are given, so it must outlive them; the tables pass string literals.
Step code(const char* c) { return [c](Statement s) { return appendCode(std::move(s), c); }; }
Step syntax(const char* t) { return [t](Statement s) { return appendKeySyntax(std::move(s), t); }; }
Step modifier(const char* m) { return [m](Statement s) { return appendModifier(std::move(s), m); }; }
Step delay(const char* d) { return [d](Statement s) { return appendDelay(std::move(s), d); }; }
Step remark(const char* r) { return [r](Statement s) { return appendRemark(std::move(s), r); }; }
// Ignores the statement it is given, so text and kind both start over.
Step clear() { return [](Statement) { return cleared(); }; }

} // namespace

// A code joins the last group only if a code was the last thing appended. A closing bracket at the
// end is not enough: "DLY(20)" and the syntax "a)" both end in one, yet the next code opens a new
// group.
TEST(KestroStatement, AppendsByTheRawRule)
{
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* text;
        // The kind expected after the last step; empty input must leave the kind of the step
        // before it.
        int kind;
    } const cases[] = {
        {"make", {code("#1C")}, "RAW (#1C)", AppendedRaw},
        {"make, break", {code("#1C"), code("#F0 #1C")}, "RAW (#1C #F0 #1C)", AppendedRaw},
        {"make, break, /P", {code("#1C"), code("#F0 #1C"), modifier("/P")}, "RAW (#1C #F0 #1C) /P", AppendedText},
        {"make, break, /P, make", {code("#1C"), code("#F0 #1C"), modifier("/P"), code("#1C")},
         "RAW (#1C #F0 #1C) /P RAW (#1C)", AppendedRaw},
        {"after a delay a new group", {code("#1C"), delay("20"), code("#1C")}, "RAW (#1C) DLY(20) RAW (#1C)", AppendedRaw},
        {"after a remark ending in ')' a new group", {remark("(x) "), syntax("a)"), code("#1C")}, " Rem (x)  a) RAW (#1C)",
         AppendedRaw},
        {"modifier on an empty statement", {modifier("/P")}, " /P", AppendedText},
        {"delay on an empty statement", {delay("500")}, " DLY(500)", AppendedText},
        {"remark on an empty statement", {remark("hi ")}, " Rem hi ", AppendedText},
        {"key syntax on an empty statement", {syntax("a")}, "a", AppendedText},
        {"key syntax after a group", {code("#1C"), syntax("CTL a")}, "RAW (#1C) CTL a", AppendedText},
        {"empty code changes nothing", {syntax("a"), code("")}, "a", AppendedText},
        {"empty code after a group", {code("#1C"), code("")}, "RAW (#1C)", AppendedRaw},
        {"empty syntax changes nothing", {code("#1C"), syntax("")}, "RAW (#1C)", AppendedRaw},
        {"cancelled remark changes nothing", {code("#1C"), remark("")}, "RAW (#1C)", AppendedRaw},
        {"clear", {code("#1C"), clear()}, "", AppendedNothing},
        {"clear, then a code", {code("#1C"), clear(), code("#F0 #1C")}, "RAW (#F0 #1C)", AppendedRaw},
    };
    for (const Case& c : cases) {
        // Every row starts from an empty statement, and each step's result is the input of the
        // next.
        Statement s;
        for (const Step& step : c.steps)
            s = step(std::move(s));
        EXPECT_EQ(s.text, QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(s.LastAppendedKind, c.kind) << c.what;
    }
}

TEST(KestroStatement, AGroupEmptiedAwayStartsANewOne)
{
    // The Insert buttons empty the statement but keep what was last appended.
    Statement s = appendCode({}, "#1C");
    // The kind still says RAW while the text is empty, so there is no closing bracket to reopen
    // and a new group has to start.
    s.text.clear();
    EXPECT_EQ(appendCode(s, "#1C").text, QStringLiteral("RAW (#1C)"));
}

TEST(KestroInsert, TextAndBoxesByButton)
{
    struct Case {
        // The Insert button: 0 key syntax, 1 make, 2 break, 3 combined code, 4 whole statement.
        int index;
        const char* box;
        // Only the value 1 adds brackets; 2 gives the bare code just as 0 does. Buttons 0 and 4
        // insert their box unchanged even with 1.
        int brackets;
        const char* text;
        // True for buttons 0, 3 and 4. Make and break keep the boxes, so that one can be inserted
        // after the other.
        bool empties;
    } const cases[] = {
        {0, "CTL a", 1, "CTL a", true},
        {1, "#1C", 1, "RAW (#1C)", false},
        {2, "#F0 #1C", 1, "RAW (#F0 #1C)", false},
        {3, "#1C #F0 #1C", 1, "RAW (#1C #F0 #1C)", true},
        {4, "RAW (#1C) /P", 1, "RAW (#1C) /P", true},
        {1, "#1C", 0, "#1C", false},
        {3, "#1C #F0 #1C", 0, "#1C #F0 #1C", true},
        {1, "", 1, "RAW ()", false},
        {3, "#1C", 2, "#1C", true},
        {0, "", 1, "", true},
    };
    for (const Case& c : cases) {
        // An empty make box still gets its brackets, giving "RAW ()", whereas empty key syntax
        // stays empty.
        EXPECT_EQ(insertText(c.index, c.box, c.brackets), QString::fromLatin1(c.text)) << c.index << " " << c.box;
        EXPECT_EQ(insertEmptiesBoxes(c.index), c.empties) << c.index;
    }
}

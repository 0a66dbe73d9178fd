/*
 * Checks the layout of statements that run over several lines, where a line beginning with a slash
 * modifier is moved under its partner in an earlier line. The SlashAlign functions do the work on
 * plain lines, including the split and join around it. The AlignSlashes tests then follow the same
 * result into a document, with its undo step, colours, status text and protection. AlignForLayouts
 * hands the aligned lines back and leaves the document alone.
 */
#include "editor/macros/EditorInsertion.h"
#include "editor/macros/InsertionFixture.h"
#include "editor/macros/MacroPanel.h"
#include "editor/macros/SlashAlign.h"

#include <QAction>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

// Spells out the expected indents as numbers, since a run of spaces in a literal is hard to count.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Colouring is off by default here, so a test that wants the modifiers coloured after aligning
// must switch it on itself.
struct AlignFixture : InsertionFixture {
    AlignFixture()
    {
        state.colours.ApplyColoursOnFileOpen = 0;
        state.colours.SlashColour = winColour(QColor(200, 0, 200));
    }
};

} // namespace

// In the worked example /U stands at column 7 and /P at 10, so /D gets 7 blanks and /R gets 10.
// The nearest slash line decides first: in "the partner in the last slash line first" the moved /D
// line has its /P at 12, and /R goes there, not to 10. A line without the partner, such as "/T b",
// leaves the earlier column in force. Without any column the line stays at the left edge.
TEST(SlashAlign, ContinuationLinesStandUnderTheirModifiers)
{
    struct Case {
        const char* name;
        QStringList lines;
        QStringList expected;
        // The defaults leave the indent off, so most rows test the alignment alone; the count
        // matters only with indentAsWell.
        int indentSpaces = 5;
        bool indentAsWell = false;
    };
    // Blanks are cleaned up before columns are measured: tabs become spaces, runs shrink to one
    // and leading ones go. Remark and ~ lines keep their inner blanks, though "  Rem z" still
    // loses its leading ones. Padding stops at 69, so /D does not reach the /U at column 80. The
    // extra indent has the same limit and comes on top: 3 and 7 blanks put /D at column 10, under
    // the moved /U.
    const Case cases[] = {
        {"the worked example",
         {"BTN S1 /U /P A", "\t/D /P B", "/R C", "BTN S2 /I X", "/O Y"},
         {"BTN S1 /U /P A", blanks(7) + "/D /P B", blanks(10) + "/R C", "BTN S2 /I X", blanks(7) + "/O Y"}},
        {"remarks and ~ lines unchanged",
         {"rem\tx  y", "REMARK\t1", "~\t a", "  Rem z"},
         {"rem\tx  y", "REMARK\t1", "~\t a", "Rem z"}},
        {"a tab is a blank", {"BTN\tS1", "a\t\tb  c ", " \t "}, {"BTN S1", "a b c ", ""}},
        {"/D after /M and /U stands under /U", {"BTN S1 /M x /U y", "/D z"}, {"BTN S1 /M x /U y", blanks(12) + "/D z"}},
        {"no partner and no stored column", {"BTN S1 x", "/P y"}, {"BTN S1 x", "/P y"}},
        {"the partner in the last slash line first",
         {"BTN S1 /U /P a", "/D x /P b", "/R c"},
         {"BTN S1 /U /P a", blanks(7) + "/D x /P b", blanks(12) + "/R c"}},
        {"else the stored column", {"BTN S1 /P a", "/T b", "/R c"}, {"BTN S1 /P a", "/T b", blanks(7) + "/R c"}},
        {"a lower-case modifier is none", {"BTN S1 /u /p a", "/d b"}, {"BTN S1 /u /p a", "/d b"}},
        {"a BTN line never moves", {"BTN S1 /U a", "btn S2 b"}, {"BTN S1 /U a", "btn S2 b"}},
        {"80 blanks due, 69 given", {"BTN S1 " + QString(72, 'x') + " /U a", "/D b"}, {"BTN S1 " + QString(72, 'x') + " /U a", blanks(69) + "/D b"}},
        {"indent as well: statement lines only",
         {"BTN S1 /U a", "/D b", "rem c", "~d", ""},
         {blanks(3) + "BTN S1 /U a", blanks(3) + blanks(7) + "/D b", "rem c", "~d", blanks(3)},
         3,
         true},
        {"the indent is at most 69 and never below 0", {"a"}, {blanks(69) + "a"}, 500, true},
        {"a negative indent is none", {"a"}, {"a"}, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SlashAlign::alignLines(c.lines, c.indentSpaces, c.indentAsWell), c.expected);
    }
}

// A line end closes a line and does not open another, so "a" and "a\r\n" split alike. Joining ends
// each line, the last one too, so a text without a final line end gains one.
TEST(SlashAlign, TextSplitsIntoLinesAndEveryLineGetsALineEnd)
{
    const std::pair<const char*, QStringList> rows[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& [text, lines] : rows)
        EXPECT_EQ(SlashAlign::splitLines(QString::fromLatin1(text)), lines) << text;
    EXPECT_EQ(SlashAlign::joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

// The whole text is replaced, yet one undo must bring back the tab and the missing final line end.
TEST(SlashAlign, AlignSlashesRelaysTheDocumentAsOneUndoStep)
{
    for (DocKind kind : kBothDocuments) {
        SCOPED_TRACE(kind == DocKind::Joystick ? "joystick file" : "macro file");
        AlignFixture f;
        const QString text = QStringLiteral("BTN S1 /U /P A\r\n\t/D /P B\r\n/R C");
        f.open(kind, text, 3);
        const int steps = f.steps(kind);
        f.editor.insertion().AlignSlashes();
        RichTextBox& b = f.box(kind);
        EXPECT_EQ(b.Text(), "BTN S1 /U /P A\r\n       /D /P B\r\n          /R C\r\n");
        EXPECT_EQ(f.editor.document(kind).fileState(), 1);
        EXPECT_EQ(f.steps(kind), steps + 1);
        EXPECT_EQ(f.mum.panelText(1), " OK - done!");
        f.state.options.HighlightLineOnUndo = 0;
        f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
        EXPECT_EQ(b.Text(), text);
        // The other document is not touched.
        EXPECT_EQ(f.box(kind == DocKind::Joystick ? DocKind::Macro : DocKind::Joystick).Text(), QString());
    }
}

// With an indent of 2 the /U moves from column 7 to 9, and /D gets 9 blanks to match. The remark
// is not indented.
TEST(SlashAlign, AlignSlashesIndentsAndColoursAsSet)
{
    AlignFixture f;
    f.editor.macroPanel().IndentSpaceCount = 2;
    f.editor.macroPanel().IndentAsWellFlag = 1;
    f.state.colours.ApplyColoursOnFileOpen = 1;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 /U a\r\n/D b\r\nrem c"));
    f.editor.insertion().AlignSlashes();
    RichTextBox& b = f.box(DocKind::Joystick);
    EXPECT_EQ(b.Text(), "  BTN S1 /U a\r\n         /D b\r\nrem c\r\n");
    // Coloured again: the modifiers stand in the slash colour.
    b.setSelStart(int(b.Text().indexOf("/D")));
    b.setSelLength(2);
    EXPECT_EQ(b.SelColor(), QColor(200, 0, 200));
    EXPECT_EQ(f.mum.panelText(1), " OK - done!");
}

// Nothing is written in either case. The empty file does not even gain a line end, and its status
// text stays; the protected one keeps its tab.
TEST(SlashAlign, EmptyOrProtectedDocumentsStayAsTheyAre)
{
    {
        AlignFixture f;
        f.open(DocKind::Joystick, QString());
        f.mum.setPanelText(1, QStringLiteral("before"));
        f.editor.insertion().AlignSlashes();
        EXPECT_EQ(f.box(DocKind::Joystick).Text(), QString());
        EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 0);
        EXPECT_EQ(f.mum.panelText(1), "before");
    }
    AlignFixture f;
    f.open(DocKind::Macro, QStringLiteral("A=\tB"));
    f.editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
    f.editor.insertion().AlignSlashes();
    EXPECT_EQ(f.box(DocKind::Macro).Text(), "A=\tB");
    EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 0);
}

// The lines come back without the extra indent although its flag is on: /O has the 7 blanks that
// put it under /I and no more.
TEST(SlashAlign, AlignForLayoutsShowsTheJoystickFileAndLeavesItAsItWas)
{
    AlignFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 /I a\r\n\t/O b"));
    // The formatted text is compared, so a change of colour alone would be noticed as well.
    const QString rtf = f.box(DocKind::Joystick).TextRTF();
    f.editor.macroPanel().IndentAsWellFlag = 1;
    // Opened last, so the macro file is in front and the switch to tab 1 comes from the call.
    f.open(DocKind::Macro, QStringLiteral("X=Y"));
    EXPECT_EQ(f.editor.insertion().AlignForLayouts(), (QStringList{"BTN S1 /I a", "       /O b"}));
    EXPECT_EQ(f.editor.selectedTab(), 1);
    EXPECT_TRUE(f.box(DocKind::Joystick).isVisible());
    EXPECT_EQ(f.box(DocKind::Joystick).TextRTF(), rtf);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(f.mum.panelText(1), " Hang on - this could take time ...");
}

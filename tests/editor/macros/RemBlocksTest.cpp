/*
 * Checks how remark prefixes are put before lines and taken off again, first as plain text
 * arithmetic and then through the editor. The RemBlocks functions turn a text with a start and
 * length into a zero-based line range, and that range into line starts or into the pieces to
 * remove. The EditorInsertion tests open a text with a selection, run a command, and compare text,
 * caret, saved selection, undo steps and file state. Most run on the joystick file and the macro
 * file alike. Positions count a line end as two characters.
 */
#include "editor/macros/InsertionFixture.h"
#include "editor/macros/RemBlocks.h"
#include "editor/surface/LineSpan.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// A colour other than black, so that a coloured prefix shows up as a run of its own in
// colouredRuns.
const QColor kRem(0, 150, 150);
const QColor kBlack(Qt::black);
// Lines 1 to 4 start at 0, 6, 12 and 18; the text is 22 characters long.
const QString kFourLines = QStringLiteral("BTN1\r\nBTN2\r\nBTN3\r\nBTN4");

// Starts with prefix colouring off, so a test that wants the coloured prefix must call
// setColourOn(true) before it runs the command. The remark colour is set in either case, which
// means a prefix wrongly coloured while the option is off would show.
struct RemFixture : InsertionFixture {
    RemFixture()
    {
        state.colours.RemStatements = winColour(kRem);
        setColourOn(false);
    }
    // The option lives in the check mark of the menu item, so it is switched there and not in the
    // state.
    void setColourOn(bool on) { editor.action(QStringLiteral("mnuInsertWithColour"))->setChecked(on); }
};

} // namespace

TEST(RemBlocks, CoveredLinesEndAtTheSelectionsLastCharacter)
{
    struct Case {
        int start, length, first, last;
    };
    const Case cases[] = {
        {6, 0, 1, 1},   // a caret: its line
        {6, 8, 1, 2},   // from line 2 into line 3
        {6, 12, 1, 2},  // ends just after line 3's line end: line 4 is not taken in
        {6, 13, 1, 3},  // one character of line 4
        {7, 2, 1, 1},   // inside one line
        {10, 2, 1, 1},  // line 2's line end belongs to line 2
        {0, 22, 0, 3},  // everything
        {22, 0, 3, 3},  // the caret at the end of the text
        {18, 40, 3, 3}, // a length beyond the text
    };
    for (const Case& c : cases) {
        const RemBlocks::LineRange r = RemBlocks::coveredLines(kFourLines, c.start, c.length);
        EXPECT_EQ(r.first, c.first) << c.start << "+" << c.length;
        EXPECT_EQ(r.last, c.last) << c.start << "+" << c.length;
    }
    // The range includes both its ends and yields the start of each line in it. An empty text
    // still has one line, which starts at 0.
    EXPECT_EQ(RemBlocks::lineStarts(kFourLines, {1, 3}), (QList<int>{6, 12, 18}));
    EXPECT_EQ(RemBlocks::lineStarts(QString(), {0, 0}), QList<int>{0});
}

TEST(RemBlocks, PrefixesRemovedAreOneALineAtItsStart)
{
    struct Case {
        const char* text;
        QList<std::pair<int, int>> removals; // start, length
    };
    const Case cases[] = {
        {"Rem x\r\nREM y\r\nrem\tz", {{0, 4}, {7, 4}}},
        {"Rem Rem x", {{0, 4}}},
        {"  Rem x\r\nRemark\r\n~x\r\n//x", {}},
        {"a\r\nREM", {{3, 3}}},
        {"rem\r\nb", {{0, 3}}}, // a line of "rem" alone empties, also before its line end
        {"rem \r\nb", {{0, 4}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        QList<std::pair<int, int>> got;
        // The range takes in the whole text: the last index is one less than the line count. Each
        // removal becomes a plain pair to compare with the table, and its start refers to the text
        // before anything is removed.
        for (const RemBlocks::Removal& r : RemBlocks::prefixRemovals(text, {0, lineCount(text) - 1}))
            got.append({r.start, r.length});
        EXPECT_EQ(got, c.removals) << c.text;
    }
}

// After a block the caret is the old start plus 4, the length of the first prefix, and the
// selection is gone: start 13 gives 17. The undo count may grow by one only, however many lines
// were changed.
TEST(RemBlocks, BlockAndUnblockInBothDocuments)
{
    struct Case {
        const char* name;
        void (EditorInsertion::*run)();
        int start, length;
        const char* after;
        int caret;
    };
    const Case cases[] = {
        {"line 2 into line 3", &EditorInsertion::REMblock, 6, 8, "BTN1\r\nRem BTN2\r\nRem BTN3\r\nBTN4", 10},
        {"just after line 3's line end", &EditorInsertion::REMblock, 6, 12, "BTN1\r\nRem BTN2\r\nRem BTN3\r\nBTN4", 10},
        {"no selection", &EditorInsertion::REMblock, 14, 0, "BTN1\r\nBTN2\r\nRem BTN3\r\nBTN4", 18},
        {"inside one line", &EditorInsertion::REMblock, 13, 2, "BTN1\r\nBTN2\r\nRem BTN3\r\nBTN4", 17},
        {"the last line, no line end after it", &EditorInsertion::REMblock, 12, 10, "BTN1\r\nBTN2\r\nRem BTN3\r\nRem BTN4", 16},
        {"everything", &EditorInsertion::REMblock, 0, 22, "Rem BTN1\r\nRem BTN2\r\nRem BTN3\r\nRem BTN4", 4},
        {"common", &EditorInsertion::RemBlockCommon, 20, 0, "BTN1\r\nBTN2\r\nBTN3\r\nRem BTN4", 24},
        // Ends just after line 3's line end: line 4 keeps its remark.
        {"unblock", &EditorInsertion::REMunblock, 9, 17, "BTN1\r\nBTN2\r\nBTN3\r\nRem BTN4", 6},
    };
    for (DocKind kind : kBothDocuments) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kind == DocKind::Joystick ? " joystick file" : " macro file"));
            RemFixture f;
            const bool unblock = c.run == &EditorInsertion::REMunblock;
            // The unblock rows share a text with mixed "Rem" and "rem", which shows that the case
            // of the word does not matter.
            f.open(kind, unblock ? QStringLiteral("BTN1\r\nRem BTN2\r\nrem BTN3\r\nRem BTN4") : kFourLines, c.start, c.length);
            // Taken after opening, so that the comparison below counts the command's own step
            // alone.
            const int steps = f.steps(kind);
            (f.editor.insertion().*c.run)();
            RichTextBox& b = f.box(kind);
            EXPECT_EQ(b.Text(), QString::fromLatin1(c.after));
            EXPECT_EQ(b.SelStart(), c.caret);
            EXPECT_EQ(b.SelLength(), 0);
            // The document keeps its own copy of caret and selection length, which must agree with
            // the box after the command.
            EXPECT_EQ(f.editor.document(kind).insertPos(), c.caret);
            EXPECT_EQ(f.editor.document(kind).selLength(), 0);
            EXPECT_EQ(f.steps(kind), steps + 1);
            // Must be back at 0 after the command, so that it is not left set for the user's next
            // typing.
            EXPECT_EQ(f.editor.documents.IgnoreTextChange, 0);
        }
    }
}

TEST(RemBlocks, UnblockGivesBackWhatBlockChangedAsOneUndoStepEach)
{
    for (DocKind kind : kBothDocuments) {
        SCOPED_TRACE(kind == DocKind::Joystick ? "joystick file" : "macro file");
        RemFixture f;
        const QString text = QStringLiteral("BTN1\r\nRem BTN2\r\n\r\nBTN4\r\n");
        // The last selected character is 21, the end of BTN4, so the empty line after the final
        // line end gets no prefix.
        f.open(kind, text, 6, 16); // lines 2 to 4
        f.editor.insertion().REMblock();
        RichTextBox& b = f.box(kind);
        EXPECT_EQ(b.Text(), "BTN1\r\nRem Rem BTN2\r\nRem \r\nRem BTN4\r\n");
        b.setSelStart(6);
        // Three prefixes make the text 36 characters long. From 6, length 28 ends at 34, just
        // before the last line end.
        b.setSelLength(int(b.Text().size()) - 8);
        f.editor.insertion().REMunblock();
        EXPECT_EQ(b.Text(), text);
        EXPECT_EQ(b.SelStart(), 6);
        f.state.options.HighlightLineOnUndo = 0;
        f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
        EXPECT_EQ(b.Text(), "BTN1\r\nRem Rem BTN2\r\nRem \r\nRem BTN4\r\n");
        // The second undo goes past the block command, which shows that the two commands left one
        // step each and nothing between them.
        f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
        EXPECT_EQ(b.Text(), text);
    }
}

// A caret inside the removed prefix moves to the start of its line: 3 in "Rem Rem x" becomes 0. A
// lone "rem" goes but its line end stays, so lines are never joined. In the fourth row only the
// last line matches, as the others have leading blanks, no space after the word, or a ~ before it.
TEST(RemBlocks, UnblockTakesOnePrefixAndEmptiesALoneRem)
{
    struct Case {
        const char* text;
        int start, length;
        const char* after;
        int caret;
    };
    const Case cases[] = {
        {"Rem Rem x", 3, 0, "Rem x", 0},
        {"x\r\nREM", 3, 3, "x\r\n", 3},
        {"x\r\nrem", 0, 6, "x\r\n", 0},
        {"  rem x\r\nremx\r\n~rem\r\nrEm y", 0, 25, "  rem x\r\nremx\r\n~rem\r\ny", 0},
        {"rem\r\nRem z", 0, 8, "\r\nz", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RemFixture f;
        f.open(DocKind::Joystick, QString::fromLatin1(c.text), c.start, c.length);
        f.editor.insertion().REMunblock();
        EXPECT_EQ(f.box(DocKind::Joystick).Text(), QString::fromLatin1(c.after));
        EXPECT_EQ(f.box(DocKind::Joystick).SelStart(), c.caret);
    }
}

// The smallest texts, where the two documents differ: blocking an empty joystick file writes "Rem
// " into it, while an empty macro file is left as it is.
TEST(RemBlocks, CaretZeroOfOneLineAndEmptyDocuments)
{
    {
        RemFixture f;
        f.open(DocKind::Joystick, QStringLiteral("X"), 0);
        f.editor.insertion().REMblock();
        EXPECT_EQ(f.box(DocKind::Joystick).Text(), "Rem X");
        EXPECT_EQ(f.box(DocKind::Joystick).SelStart(), 4);
        EXPECT_EQ(f.mum.panelText(3), "Line no: 1");
    }
    struct Case {
        const char* name;
        DocKind kind;
        void (EditorInsertion::*run)();
        const char* after;
    };
    const Case cases[] = {
        {"block, joystick file", DocKind::Joystick, &EditorInsertion::REMblock, "Rem "},
        {"block, macro file", DocKind::Macro, &EditorInsertion::REMblock, ""},
        {"unblock, joystick file", DocKind::Joystick, &EditorInsertion::REMunblock, ""},
        {"unblock, macro file", DocKind::Macro, &EditorInsertion::REMunblock, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemFixture f;
        f.open(c.kind, QString());
        const int steps = f.steps(c.kind);
        (f.editor.insertion().*c.run)();
        // An expected text that is not empty means the command changed something, as each row
        // starts from an empty file. Undo steps and file state must then follow: no change, no
        // step and no changed mark.
        const bool changed = *c.after != 0;
        EXPECT_EQ(f.box(c.kind).Text(), QString::fromLatin1(c.after));
        EXPECT_EQ(f.steps(c.kind), steps + (changed ? 1 : 0));
        EXPECT_EQ(f.editor.document(c.kind).fileState(), changed ? 1 : 0);
    }
}

// Prefix colour has two sources: the colour at the line's start while the option is off, and the
// remark colour while it is on.
TEST(RemBlocks, PrefixColourAndTheLineNumberPanel)
{
    for (DocKind kind : kBothDocuments) {
        SCOPED_TRACE(kind == DocKind::Joystick ? "joystick file" : "macro file");
        RemFixture f;
        const QColor green(0, 128, 0);
        f.open(kind, kFourLines);
        // Line 2 in green: an uncoloured prefix takes the colour of its line's start.
        f.box(kind).setSelStart(6);
        f.box(kind).setSelLength(4);
        f.box(kind).setSelColor(green);
        f.box(kind).setSelStart(6);
        f.box(kind).setSelLength(8);
        // A marker text: blocking writes the line number for the joystick file and must leave this
        // text alone for the macro file.
        f.mum.setPanelText(3, QStringLiteral("before"));
        f.editor.insertion().REMblock();
        EXPECT_EQ(colouredRuns(f.box(kind)),
                  (std::vector<ColouredRun>{{"BTN1", kBlack}, {"Rem BTN2", green}, {"Rem BTN3BTN4", kBlack}}));
        EXPECT_EQ(f.mum.panelText(3), kind == DocKind::Joystick ? "Line no: 2" : "before");

        f.setColourOn(true);
        f.box(kind).setSelStart(27);
        f.editor.insertion().REMblock();
        EXPECT_EQ(colouredRuns(f.box(kind)), (std::vector<ColouredRun>{{"BTN1", kBlack},
                                                                        {"Rem BTN2", green},
                                                                        {"Rem BTN3", kBlack},
                                                                        {"Rem ", kRem},
                                                                        {"BTN4", kBlack}}));
        // Unblocking speaks of the caret's line in either document.
        f.editor.insertion().REMunblock();
        EXPECT_EQ(f.mum.panelText(3), "Line no: 4");
    }
}

TEST(RemBlocks, AProtectedMacroFileKeepsItsText)
{
    for (void (EditorInsertion::*run)() : {&EditorInsertion::REMblock, &EditorInsertion::REMunblock, &EditorInsertion::RemBlockCommon}) {
        RemFixture f;
        f.open(DocKind::Macro, QStringLiteral("Rem A=B\r\nC=D"), 0, 9);
        // The file is filled first and protected afterwards.
        f.editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
        const int steps = f.steps(DocKind::Macro);
        (f.editor.insertion().*run)();
        EXPECT_EQ(f.box(DocKind::Macro).Text(), "Rem A=B\r\nC=D");
        EXPECT_EQ(f.steps(DocKind::Macro), steps);
        EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 0);
    }
}

/*
 * Checks how pieces of text go into the joystick and macro documents, and what that does to text,
 * colours, caret, modification state and undo history. A test opens a document through the fixture
 * with a caret and sometimes a selection, runs insertion calls, then compares the box, the
 * document and the status panels. Where calls are grouped in a scope, fileState and undo steps are
 * checked after its block has closed. fileState is 0 for a document as opened and 1 once changed,
 * and undo steps are compared with a count taken after opening.
 */
#include "editor/macros/InsertionFixture.h"

#include "document/Insertion.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(EditorInsertion, LineBeginningInTheWindowShowsTheLineNumberForTheJoystickFileOnly)
{
    for (DocKind kind : kBothDocuments) {
        SCOPED_TRACE(kind == DocKind::Joystick ? "joystick file" : "macro file");
        InsertionFixture f;
        f.mum.setPanelText(3, QStringLiteral("before"));
        // The caret stands inside AB, at 1. The line is not split there: the line end goes in
        // behind AB, at 2, and the caret lands at 2 + 2 = 4, on a new empty line.
        f.open(kind, QStringLiteral("AB\r\nC"), 1);
        f.editor.insertion().CheckAtLineBeginning();
        EXPECT_EQ(f.box(kind).Text(), QStringLiteral("AB\r\n\r\nC"));
        EXPECT_EQ(f.box(kind).SelStart(), 4);
        EXPECT_EQ(f.editor.document(kind).insertPos(), 4);
        // Offset 4 is on the second line, hence number 2. For the macro file the text put in the
        // panel beforehand has to survive.
        EXPECT_EQ(f.mum.panelText(3), kind == DocKind::Joystick ? QStringLiteral("Line no: 2") : QStringLiteral("before"));
        // A selection: nothing.
        f.box(kind).setSelStart(0);
        f.box(kind).setSelLength(1);
        f.editor.insertion().CheckAtLineBeginning();
        EXPECT_EQ(f.box(kind).Text(), QStringLiteral("AB\r\n\r\nC"));
    }
}

TEST(EditorInsertion, TqsWithColourIsOneStepThatUndoTakesBack)
{
    InsertionFixture f;
    f.state.colours.InsertWithColour = 1;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 X"), 8);
    const int steps = f.steps(DocKind::Joystick);
    f.tqsButton();
    RichTextBox& b = f.box(DocKind::Joystick);
    EXPECT_EQ(b.Text(), QStringLiteral("BTN S1 X\r\nUSE TQS\r\n"));
    // colouredRuns leaves out line ends, and neighbouring runs of one colour join. The blank after
    // USE belongs to the coloured run.
    const std::vector<ColouredRun> runs{{QStringLiteral("BTN S1 X"), Qt::black},
                                        {QStringLiteral("USE "), kMisc},
                                        {QStringLiteral("TQS"), Qt::black}};
    EXPECT_EQ(colouredRuns(b), runs);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 1);
    EXPECT_EQ(f.editor.documents.IgnoreTextChange, 0);
    EXPECT_EQ(f.steps(DocKind::Joystick), steps + 1);
    // 8 characters, a line end, USE TQS and a line end: 8 + 2 + 7 + 2 = 19, the end of the text.
    EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), int(b.Text().size()));
    EXPECT_EQ(f.mum.swatchColour(), QColor(Qt::black));

    // Without the line blink, which selects the line for a moment.
    f.state.options.HighlightLineOnUndo = 0;
    // A single undo has to remove both line ends and both coloured parts, and put the caret back
    // at 8.
    f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
    EXPECT_EQ(b.Text(), QStringLiteral("BTN S1 X"));
    EXPECT_EQ(b.SelStart(), 8);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), 8);
}

TEST(EditorInsertion, TqsWithoutColourIsOneBlackRun)
{
    InsertionFixture f;
    f.state.colours.InsertWithColour = 0;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 X"), 8);
    f.tqsButton();
    RichTextBox& b = f.box(DocKind::Joystick);
    EXPECT_EQ(b.Text(), QStringLiteral("BTN S1 X\r\nUSE TQS\r\n"));
    // Both lines are black here, so with the line end left out they join into one run.
    const std::vector<ColouredRun> runs{{QStringLiteral("BTN S1 XUSE TQS"), Qt::black}};
    EXPECT_EQ(colouredRuns(b), runs);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 1);
}

TEST(EditorInsertion, ColouredPieceGoesIntoTheMacroFileInItsColour)
{
    InsertionFixture f;
    f.open(DocKind::Macro, QStringLiteral("FIRE=SPC"), 8);
    f.editor.selectTab(2);
    {
        // The scope makes one insertion of the two calls. The caret is at 8, the end of FIRE=SPC,
        // so the first call adds a line end and JUMP=J starts at 10.
        InsertionScope insertion(f.editor.insertion());
        f.editor.insertion().CheckAtLineBeginning();
        f.editor.insertion().InsertColouredString(QStringLiteral("JUMP=J"), winColour(QColor(Qt::blue)));
    }
    RichTextBox& b = f.box(DocKind::Macro);
    EXPECT_EQ(b.Text(), QStringLiteral("FIRE=SPC\r\nJUMP=J"));
    const std::vector<ColouredRun> runs{{QStringLiteral("FIRE=SPC"), Qt::black}, {QStringLiteral("JUMP=J"), Qt::blue}};
    EXPECT_EQ(colouredRuns(b), runs);
    EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 1);
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), QString());
}

TEST(EditorInsertion, SelectionIsReplacedAndTypingGoesOnPlain)
{
    InsertionFixture f;
    // The last two arguments are the caret and the selection length, so cd is selected. XYZ takes
    // its place and the caret ends at 2 + 3 = 5.
    f.open(DocKind::Joystick, QStringLiteral("abcdef"), 2, 2);
    f.editor.insertion().InsertColouredString(QStringLiteral("XYZ"), winColour(QColor(Qt::red)));
    RichTextBox& b = f.box(DocKind::Joystick);
    EXPECT_EQ(b.Text(), QStringLiteral("abXYZef"));
    EXPECT_EQ(b.SelStart(), 5);
    EXPECT_EQ(b.SelLength(), 0);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), 5);

    // The caret is right behind the red piece, where a typed character would normally take on the
    // format in front of it. The checks below show that the red does not spread.
    QTest::keyClick(b.editor(), 'q');
    // Fatal on a mismatch, because the format checks below read the character at offset 5 and
    // would otherwise look at the wrong one.
    ASSERT_EQ(b.Text(), QStringLiteral("abXYZqef"));
    b.setSelStart(5);
    b.setSelLength(1);
    EXPECT_EQ(b.SelColor(), QColor(Qt::black));
    EXPECT_EQ(b.SelFontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(b.SelFontSize(), 11);
    EXPECT_FALSE(b.SelBold());
    EXPECT_FALSE(b.SelItalic());
    EXPECT_EQ(b.SelIndent(), 20);
    b.setSelStart(2);
    b.setSelLength(3);
    EXPECT_EQ(b.SelColor(), QColor(Qt::red));
    EXPECT_EQ(b.SelFontName(), QStringLiteral("Courier New"));
}

TEST(EditorInsertion, LineEndAndBlanksGoInFrontOfASelectionAndKeepIt)
{
    struct Case {
        void (EditorInsertion::*insert)();
        const char* after;
        int insertPos;
    };
    // From caret 2 a line end leads to 4 and five blanks lead to 7. The selected cd stays in the
    // text behind them, where InsertColouredString would replace it.
    const Case cases[] = {
        {&EditorInsertion::InsertCarriageReturn, "ab\r\ncd", 4},
        {&EditorInsertion::InsertBlackBlanks, "ab     cd", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        InsertionFixture f;
        f.open(DocKind::Joystick, QStringLiteral("abcd"), 2, 2);
        (f.editor.insertion().*c.insert)();
        EXPECT_EQ(f.box(DocKind::Joystick).Text(), QString::fromLatin1(c.after));
        EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), c.insertPos);
        EXPECT_EQ(f.box(DocKind::Joystick).SelStart(), c.insertPos);
    }
}

TEST(EditorInsertion, ProtectedMacroFileTakesNothing)
{
    // The methods take different arguments, so lambdas give them one signature for the loop.
    const std::pair<const char*, std::function<void(Editor&)>> cases[] = {
        {"line beginning", [](Editor& e) { e.insertion().CheckAtLineBeginning(); }},
        {"coloured string", [](Editor& e) { e.insertion().InsertColouredString(QStringLiteral("X"), 255); }},
        {"coloured string, no space", [](Editor& e) { e.insertion().InsertColouredStringNoSpace(QStringLiteral("X"), 255); }},
        {"black text", [](Editor& e) { e.insertion().InsertBlackText(QStringLiteral("X")); }},
        {"line end", [](Editor& e) { e.insertion().InsertCarriageReturn(); }},
        {"blanks", [](Editor& e) { e.insertion().InsertBlackBlanks(); }},
    };
    for (const auto& [name, insert] : cases) {
        SCOPED_TRACE(name);
        InsertionFixture f;
        f.open(DocKind::Macro, QStringLiteral("FIRE=SPC"), 8);
        f.editor.document(DocKind::Macro).setFileName(QStringLiteral("my macros.m22"));
        f.editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
        const int steps = f.steps(DocKind::Macro);
        // Emptied first, so that the message found below must come from the attempt to insert.
        f.mum.setPanelText(1, QString());
        {
            // Even the scope around a refused call must leave no modification and no undo step. On
            // an unprotected file an empty scope does count, as the next test shows.
            InsertionScope insertion(f.editor.insertion());
            insert(f.editor);
        }
        EXPECT_EQ(f.box(DocKind::Macro).Text(), QStringLiteral("FIRE=SPC"));
        EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 0);
        EXPECT_EQ(f.steps(DocKind::Macro), steps);
        EXPECT_EQ(f.editor.documents.IgnoreTextChange, 0);
        EXPECT_EQ(f.mum.panelText(1), QStringLiteral("my macros.m22 is protected and can't be edited."));
    }
}

TEST(EditorInsertion, ScopeClosesOnAnExceptionAndAnEmptyInsertionStillCounts)
{
    InsertionFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
    const int steps = f.steps(DocKind::Joystick);
    try {
        // The throw skips the rest of the block, so the destructor alone can close the scope and
        // bring IgnoreTextChange back to 0.
        InsertionScope insertion(f.editor.insertion());
        EXPECT_EQ(f.editor.documents.IgnoreTextChange, 1);
        throw std::runtime_error("the tool failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(f.editor.documents.IgnoreTextChange, 0);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 1);
    EXPECT_EQ(f.steps(DocKind::Joystick), steps + 1);
}

TEST(EditorInsertion, SpliceOfARedFragmentReplacesTheSelectionInOneStep)
{
    InsertionFixture f;
    // Rem top and its line end take offsets 0 to 8, so a is at 9 and the two characters selected
    // from 10 are bc.
    f.open(DocKind::Joystick, QStringLiteral("Rem top\r\nabcd\r\nRem end"), 10, 2);
    RichTextBox& doc = f.box(DocKind::Joystick);
    RichTextBox& scratch = *f.editor.TempRichTextBox;
    const int steps = f.steps(DocKind::Joystick);
    // Attached after opening, so that loading the text is not counted as a change.
    QSignalSpy changes(&doc, &RichTextBox::Change);

    // The seven steps of a template button.
    const int caret = doc.SelStart();
    // The order matters: the scratch box gets the document's text, then the same selection, so
    // that the fragment replaces bc there before the result goes back. The document's selection
    // length is read after this copy and so has to outlast it.
    f.editor.insertion().TextToTempRichTextBox();
    scratch.setSelStart(caret);
    scratch.setSelLength(doc.SelLength());
    Rtf::Document fragment;
    Rtf::CharFormat red;
    red.font = QStringLiteral("Courier New");
    red.color = Qt::red;
    fragment.append(QStringLiteral("XY"), fragment.formatIndex(red));
    scratch.setSelRTF(Rtf::write(fragment));
    f.editor.insertion().TempTextRefreshFont();
    f.editor.insertion().TextFromTempRichTextBox();
    f.editor.document(DocKind::Joystick).setInsertPos(caret + 2);
    doc.setSelStart(caret + 2);

    EXPECT_EQ(doc.Text(), QStringLiteral("Rem top\r\naXYd\r\nRem end"));
    // Black text runs on across the line ends: Rem top joins the a before XY, and the d after it
    // joins Rem end.
    const std::vector<ColouredRun> runs{{QStringLiteral("Rem topa"), Qt::black},
                                        {QStringLiteral("XY"), Qt::red},
                                        {QStringLiteral("dRem end"), Qt::black}};
    EXPECT_EQ(colouredRuns(doc), runs);
    // Reading the RTF back shows that the paragraph indent outlives the trip through the scratch
    // box: 20 pixels at 15 twips each are 300.
    const Rtf::Document rich = Rtf::read(doc.TextRTF());
    ASSERT_EQ(rich.paragraphs.size(), 3);
    for (const Rtf::Paragraph& p : rich.paragraphs)
        EXPECT_EQ(p.indentTwips, 300); // 20 pixels
    EXPECT_EQ(scratch.TextLength(), 0);
    EXPECT_FALSE(scratch.isVisible());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 1);
    EXPECT_EQ(f.steps(DocKind::Joystick), steps + 1);
    EXPECT_EQ(doc.SelStart(), 12);

    // A protected macro file takes no splice, and the scratch box is emptied all the same.
    f.open(DocKind::Macro, QStringLiteral("FIRE=SPC"), 0);
    f.editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
    // Both files use the same scratch box, so text left there by a refused splice could get into
    // the next one.
    f.editor.insertion().TextToTempRichTextBox();
    scratch.setSelRTF(Rtf::write(fragment));
    f.editor.insertion().TextFromTempRichTextBox();
    EXPECT_EQ(f.box(DocKind::Macro).Text(), QStringLiteral("FIRE=SPC"));
    EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 0);
    EXPECT_EQ(scratch.TextLength(), 0);
}

// An insertion is bound to its document, whichever the view shows: a plan applied to the macro document
// while the joystick file is on view changes the macro file alone (its text, its runs, one modification and
// one undo step) and leaves the joystick document, its view and the selected tab as they were.
TEST(EditorInsertion, PlanGoesIntoTheMacroDocumentWhileTheJoystickFileIsOnView)
{
    InsertionFixture f;
    f.state.colours.InsertWithColour = 1;
    f.state.colours.SlashColour = winColour(QColor(Qt::blue));
    f.open(DocKind::Macro, QStringLiteral("FIRE=SPC"), 8);
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 X"), 3);
    Document& joystick = f.editor.document(DocKind::Joystick);
    Document& macro = f.editor.document(DocKind::Macro);
    const QString joystickRtf = f.box(DocKind::Joystick).TextRTF();
    const int joystickSteps = f.steps(DocKind::Joystick);
    const int macroSteps = f.steps(DocKind::Macro);
    macro.text().setSelStart(8);
    // Fatal if the macro file were on view, since the test would then prove nothing about a hidden
    // document.
    ASSERT_EQ(f.editor.selectedTab(), 1);

    InsertionPlan plan;
    plan.text = QStringLiteral("/P");
    plan.lineStart = true;
    plan.pieces = {{QStringLiteral("/P"), Token::Slash, PieceMethod::Coloured}};
    plan.lineEnd = true;
    {
        // This insertion names its document, where the calls on the editor above name none. Its
        // block ends before the checks, so that the modification and the undo step are complete.
        Insertion insertion(f.editor.documents, DocKind::Macro, f.state.options.UndoMax);
        // The caret starts at 8; a line end, /P and another line end add 2 each, which gives the
        // returned position 14.
        EXPECT_EQ(InsertionRules::apply(insertion.document(), plan, f.state.colours), 14);
    }

    EXPECT_EQ(macro.text().Text(), QStringLiteral("FIRE=SPC\r\n/P\r\n"));
    EXPECT_EQ(macro.insertPos(), 14);
    const std::vector<ColouredRun> runs{{QStringLiteral("FIRE=SPC"), Qt::black}, {QStringLiteral("/P"), Qt::blue}};
    EXPECT_EQ(colouredRuns(f.box(DocKind::Macro)), runs);
    EXPECT_EQ(macro.fileState(), 1);
    EXPECT_EQ(f.steps(DocKind::Macro), macroSteps + 1);

    EXPECT_EQ(f.editor.selectedTab(), 1);
    // Comparing the whole RTF also catches a change of colour or font that the plain text would
    // not show.
    EXPECT_EQ(joystick.text().TextRTF(), joystickRtf);
    EXPECT_EQ(f.box(DocKind::Joystick).TextRTF(), joystickRtf);
    EXPECT_EQ(f.box(DocKind::Joystick).SelStart(), 3);
    EXPECT_EQ(joystick.insertPos(), 3);
    EXPECT_EQ(joystick.fileState(), 0);
    EXPECT_EQ(f.steps(DocKind::Joystick), joystickSteps);
    EXPECT_TRUE(f.box(DocKind::Joystick).isVisible());
    EXPECT_FALSE(f.box(DocKind::Macro).isVisible());
}

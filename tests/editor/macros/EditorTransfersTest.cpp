/*
 * Tests for putting text into an editor document through the insertion object, by two routes:
 * generated text that is first placed in the scratch box, and key syntax handed over as an
 * argument. The fixture gives the colour settings values that can be told apart and wraps each
 * transfer in one insertion. A test opens a document with a chosen caret, runs a transfer, then
 * reads back text, coloured runs, caret, file state, status panel or undo steps. The target is the
 * document of the tab selected when the insertion begins, so tabs must be chosen beforehand.
 */
#include "editor/macros/InsertionFixture.h"

#include <QAction>
#include <QProgressBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

const QColor kBtn(0, 0, 200);
const QColor kSlash(200, 0, 200);
const QColor kRaw(200, 0, 0);
const QColor kRem(0, 150, 150);
const QColor kBlack(Qt::black);

// The insertion fixture with a colour of its own for every colour setting, and the tools' side of a
// transfer: the scratch box filled, the transfer run inside one insertion.
struct TransferFixture : InsertionFixture {
    // Colour is ticked on at the start, so a test about plain insertion has to switch it off
    // itself.
    TransferFixture()
    {
        state.colours.BTNColour = winColour(kBtn);
        state.colours.SlashColour = winColour(kSlash);
        state.colours.RAWColour = winColour(kRaw);
        state.colours.RemStatements = winColour(kRem);
        setColourOn(true);
    }
    // The menu item's tick decides, as the user left it.
    void setColourOn(bool on) { editor.action(QStringLiteral("mnuInsertWithColour"))->setChecked(on); }
    RichTextBox& scratch() { return *editor.TempRichTextBox; }

    // The insertion is opened before the scratch box is filled and ends when the function returns,
    // so a caller's checks see the finished result.
    void macroTransfer(const QString& text)
    {
        InsertionScope insertion(editor.insertion());
        scratch().setText(text);
        editor.insertion().MacroTransferText();
    }
    // Unlike the generated text, the key syntax goes in as an argument and the caller leaves the
    // scratch box alone.
    void kestroTransfer(const QString& text)
    {
        InsertionScope insertion(editor.insertion());
        editor.insertion().KestroTransferText(text);
    }
};

// The expected runs hold no line ends, and neighbours of one colour are joined even across lines:
// "USE\r\nUSE" in black is the single run "USEUSE".
struct RunCase {
    const char* text;
    std::vector<ColouredRun> runs;
};

ColouredRun run(const char* text, const QColor& colour) { return {QString::fromLatin1(text), colour}; }

} // namespace

TEST(EditorTransfers, GeneratedTextTakesTheColoursOfItsPasses)
{
    // The rows come in pairs that differ in one detail, to fix what a pass accepts. USE matches in
    // any case but needs a blank after it, AND and CMPLT match only in capitals, and CMPLT allows
    // at most one blank before its bracket. In "RPT(DLY(5) 2)" both openers are coloured but only
    // the first ")" is, so " 2)" stays black.
    const RunCase cases[] = {
        {"USE X", {run("USE", kMisc), run(" X", kBlack)}},
        {"USE\r\nUSE", {run("USEUSE", kBlack)}},
        {"use x", {run("use", kMisc), run(" x", kBlack)}},
        {"AND x", {run("AND", kMisc), run(" x", kBlack)}},
        {"and x", {run("and x", kBlack)}},
        {"CMPLT(", {run("CMPLT", kMisc), run("(", kBlack)}},
        {"CMPLT (", {run("CMPLT", kMisc), run(" (", kBlack)}},
        {"CMPLT  (", {run("CMPLT  (", kBlack)}},
        {"cmplt(", {run("cmplt(", kBlack)}},
        {"DELAY(", {run("DELAY", kRaw), run("(", kBlack)}},
        {"RPT(DLY(5) 2)", {run("RPT(DLY(", kRaw), run("5", kBlack), run(")", kRaw), run(" 2)", kBlack)}},
        // The statement word runs over the line end up to the next blank.
        {"BTN\r\nS1 x", {run("BTNS1", kBtn), run(" x", kBlack)}},
        {"PortB1 IS x", {run("PortB1 IS", kMisc), run(" x", kBtn)}},
        {"X // note", {run("X ", kBlack), run("// note", kRem)}},
        {"NULLCHR x", {run("NULLCHR x", kBlack)}},
        {"RAW (1E) /P a", {run("RAW (", kRaw), run("1E", kBlack), run(")", kRaw), run(" ", kBlack), run("/P", kSlash),
                           run(" a", kBlack)}},
        // A second opener before the first one's ")" is passed over; an opener without a ")" is
        // coloured alone, and the search goes on after it.
        {"DLY(1 DLY(2)", {run("DLY(", kRaw), run("1 DLY(2", kBlack), run(")", kRaw)}},
        {"DLY(1 DLY(2", {run("DLY(", kRaw), run("1 ", kBlack), run("DLY(", kRaw), run("2", kBlack)}},
    };
    TransferFixture f;
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.text);
        // One fixture serves all rows, so the document is reopened empty each time; with nothing
        // before the caret no separating blank is added either.
        f.open(DocKind::Joystick, QString());
        f.macroTransfer(QString::fromLatin1(c.text));
        RichTextBox& doc = f.box(DocKind::Joystick);
        // The runs leave out line ends, so only this comparison shows that "\r\n" arrived intact.
        EXPECT_EQ(doc.Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(colouredRuns(doc), c.runs);
        EXPECT_EQ(doc.SelStart(), doc.TextLength());
    }
}

TEST(EditorTransfers, WithColourOffTheTextArrivesBlackInTheTextFontAtTheIndent)
{
    TransferFixture f;
    // Bold comes from the settings, while italic and underline are set only on the scratch box
    // below. The result therefore shows which of the two formats won.
    f.state.colours.TextFontBold = 1;
    f.setColourOn(false);
    f.open(DocKind::Joystick, QString());
    // Whatever format the scratch box was left with gives way to the base format.
    RichTextBox& scratch = f.scratch();
    // The insertion is opened and closed by hand because the formatting must happen between
    // filling the box and the transfer, where the helper leaves no room.
    f.editor.insertion().BeginColInsert();
    scratch.setText(QStringLiteral("BTN S1 /P a\r\nRem x"));
    // The format setters act on the selection, so the whole text is selected first.
    scratch.setSelStart(0);
    scratch.setSelLength(scratch.TextLength());
    scratch.setSelColor(Qt::red);
    scratch.setSelItalic(true);
    scratch.setSelUnderline(true);
    scratch.setSelIndent(0);
    f.editor.insertion().MacroTransferText();
    f.editor.insertion().EndColInsert();

    RichTextBox& doc = f.box(DocKind::Joystick);
    EXPECT_EQ(doc.Text(), QStringLiteral("BTN S1 /P a\r\nRem x"));
    EXPECT_EQ(colouredRuns(doc), (std::vector<ColouredRun>{run("BTN S1 /P aRem x", kBlack)}));
    doc.setSelStart(0);
    doc.setSelLength(doc.TextLength());
    EXPECT_EQ(doc.SelFontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(doc.SelFontSize(), 11);
    EXPECT_TRUE(doc.SelBold());
    EXPECT_FALSE(doc.SelItalic());
    EXPECT_FALSE(doc.SelUnderline());
    // The indent is read from the RTF paragraph by paragraph, which shows that the second line
    // received it too. At 15 twips to the pixel, 20 pixels give 300.
    const Rtf::Document rich = Rtf::read(doc.TextRTF());
    ASSERT_EQ(rich.paragraphs.size(), 2);
    for (const Rtf::Paragraph& p : rich.paragraphs)
        EXPECT_EQ(p.indentTwips, 300); // 20 pixels
}

// The blank depends on the character before the caret: none is added at the start of the document,
// after a blank or after a line end. An empty scratch box still gets one, so "X" with the caret at
// 1 becomes "X ".
TEST(EditorTransfers, BlankGoesInFrontWhenTheTextWouldRunIntoTheWordBefore)
{
    // Caret and selection count characters of the text before the transfer, with "\r\n" as two, so
    // the caret after "A\r\n" is 3.
    struct Case {
        const char* before;
        int caret;
        int selLength;
        const char* scratch;
        const char* after;
    };
    const Case cases[] = {
        {"BTN X", 5, 0, "USE 1", "BTN X USE 1"},
        {"ABC", 0, 0, "USE 1", "USE 1ABC"},
        {"A ", 2, 0, "USE 1", "A USE 1"},
        {"A\r\n", 3, 0, "USE 1", "A\r\nUSE 1"},
        // A selection does not keep the blank out; it is replaced.
        {"AB CD", 1, 1, "USE 1", "A USE 1 CD"},
        {"X", 1, 0, "", "X "},
        {"X", 0, 0, "", "X"},
        {"X ", 2, 0, "", "X "},
    };
    TransferFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " | " + c.scratch);
        f.open(DocKind::Joystick, QString::fromLatin1(c.before), c.caret, c.selLength);
        f.macroTransfer(QString::fromLatin1(c.scratch));
        RichTextBox& doc = f.box(DocKind::Joystick);
        const QString after = QString::fromLatin1(c.after);
        // The selected characters vanish, so they are added back to the growth in length. For "AB
        // CD" with one character selected at 1 this is 10 - 5 + 1 = 6, the length of " USE 1", and
        // the caret ends at 7.
        EXPECT_EQ(doc.Text(), after);
        // The caret ends after what went in, and the saved insertion point stays.
        const int inserted = int(after.size()) - int(std::strlen(c.before)) + c.selLength;
        EXPECT_EQ(doc.SelStart(), c.caret + inserted);
        EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), c.caret);
    }

    // The blank takes no part in the passes: "/" opening the text followed by a blank is a modifier, and
    // the blank in front stays black.
    f.open(DocKind::Joystick, QStringLiteral("a"), 1);
    f.macroTransfer(QStringLiteral("/ x"));
    // The blank after "/" belongs to the coloured run, whereas the one put in front joins the
    // black "a".
    EXPECT_EQ(colouredRuns(f.box(DocKind::Joystick)),
              (std::vector<ColouredRun>{run("a ", kBlack), run("/ ", kSlash), run("x", kBlack)}));
}

TEST(EditorTransfers, KeySyntaxGoesInColouredWithItsStatusAndProgress)
{
    TransferFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
    // The saved insertion point is set apart from the caret at 6, so the checks can tell which of
    // them decides where the text goes.
    f.editor.document(DocKind::Joystick).setInsertPos(2);
    QProgressBar& bar = *f.mum.ProgressBar1();
    // The bar reports only changes of value and ignores values outside its range. Starting at 50
    // in a range of 0 to 100 lets each expected value, 10, 0, 26 and 0, show up as a change.
    bar.setRange(0, 100);
    bar.setValue(50);
    bar.hide();
    // The spy is attached after the set-up, so the bar's own preparation is not recorded.
    QSignalSpy progress(&bar, &QProgressBar::valueChanged);

    const QString syntax = QStringLiteral("RAW (2A) DLY(150) /H b/c Rem note");
    f.kestroTransfer(syntax);

    RichTextBox& doc = f.box(DocKind::Joystick);
    EXPECT_EQ(doc.Text(), QStringLiteral("BTN S1 RAW (2A) DLY(150) /H b/c Rem note"));
    // The "/" inside "b/c" follows a letter and stays black, while "/H" after a blank is coloured
    // as a modifier.
    const std::vector<ColouredRun> runs{run("BTN S1 ", kBlack), run("RAW (", kRaw),   run("2A", kBlack),
                                        run(")", kRaw),         run(" ", kBlack),     run("DLY(", kRaw),
                                        run("150", kBlack),     run(")", kRaw),       run(" ", kBlack),
                                        run("/H", kSlash),      run(" b/c ", kBlack), run("Rem note", kRem)};
    EXPECT_EQ(colouredRuns(doc), runs);
    EXPECT_EQ(doc.SelStart(), doc.TextLength());
    EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), 2);
    // The message of the remark pass is still there because that pass runs last and the panel is
    // not cleared afterwards.
    EXPECT_EQ(f.mum.panelText(1), QStringLiteral("Applying colour to Rem comments ..."));

    // Each search of the delay and remark passes sets the bar: the match's place in the key syntax + 1,
    // 0 once nothing more is found. The bar keeps its range and stays hidden.
    std::vector<int> values;
    for (const QList<QVariant>& v : progress)
        values.push_back(v.at(0).toInt());
    // Places count from the start of the key syntax, not of the document: DLY( at index 9 gives 10
    // and Rem at index 25 gives 26, although seven characters stand before them in the document.
    EXPECT_EQ(values, (std::vector<int>{int(syntax.indexOf(u"DLY(")) + 1, 0, int(syntax.indexOf(u"Rem")) + 1, 0}));
    EXPECT_EQ(bar.maximum(), 100);
    // This asks whether the bar itself is hidden, whether or not its window is on screen.
    EXPECT_FALSE(bar.isVisibleTo(&f.mum));

    EXPECT_EQ(f.scratch().TextLength(), 0);
    EXPECT_FALSE(f.scratch().isVisible());
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 1);
}

TEST(EditorTransfers, KeySyntaxPassesMatchWordsInAnyCase)
{
    // "Remark" shows that Rem counts only as a whole word.
    const RunCase cases[] = {
        {"Remark x", {run("Remark x", kBlack)}},
        {"rem x", {run("rem x", kRem)}},
        {"raw (1e)", {run("raw (", kRaw), run("1e", kBlack), run(")", kRaw)}},
        // Only the four kinds: statement words and commands stay black.
        {"USE X BTN S1", {run("USE X BTN S1", kBlack)}},
        {"x /P a", {run("x ", kBlack), run("/P", kSlash), run(" a", kBlack)}},
    };
    TransferFixture f;
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.text);
        f.open(DocKind::Joystick, QString());
        f.kestroTransfer(QString::fromLatin1(c.text));
        EXPECT_EQ(colouredRuns(f.box(DocKind::Joystick)), c.runs);
    }

    // The key syntax's uncoloured text takes the plain text colour, black, whatever the document showed.
    f.open(DocKind::Joystick, QString());
    f.box(DocKind::Joystick).setSelColor(QColor(90, 90, 90));
    f.kestroTransfer(QStringLiteral("a Rem b"));
    EXPECT_EQ(colouredRuns(f.box(DocKind::Joystick)), (std::vector<ColouredRun>{run("a ", kBlack), run("Rem b", kRem)}));
}

// With empty key syntax the call leaves everything as it was and adds no blank after "S1", unlike
// a generated transfer from an empty scratch box.
TEST(EditorTransfers, EmptyKeySyntaxTouchesNothingAndColourOffShowsNoStatus)
{
    TransferFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
    // Marker texts in the scratch box and the status panel make any write to them visible.
    f.scratch().setText(QStringLiteral("left over"));
    f.mum.setPanelText(1, QStringLiteral("before"));
    f.editor.insertion().KestroTransferText(QString());
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1"));
    EXPECT_EQ(f.box(DocKind::Joystick).SelStart(), 6);
    EXPECT_EQ(f.scratch().Text(), QStringLiteral("left over"));
    EXPECT_EQ(f.mum.panelText(1), QStringLiteral("before"));
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 0);

    f.setColourOn(false);
    f.kestroTransfer(QStringLiteral("DLY(5) Rem x"));
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 DLY(5) Rem x"));
    EXPECT_EQ(colouredRuns(f.box(DocKind::Joystick)), (std::vector<ColouredRun>{run("BTN S1 DLY(5) Rem x", kBlack)}));
    // The marker survives a real insertion as well, since with colour off no pass announces
    // itself.
    EXPECT_EQ(f.mum.panelText(1), QStringLiteral("before"));
}

TEST(EditorTransfers, TransferAndLineEndInOneInsertionAreOneUndoStep)
{
    TransferFixture f;
    f.state.options.HighlightLineOnUndo = 0;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 X"), 8);
    // Counted after opening, so only what the insertion adds is measured.
    const int steps = f.steps(DocKind::Joystick);
    {
        // The Composer's "Insert all".
        InsertionScope insertion(f.editor.insertion());
        // The caret stands after "X", so a line end goes in first. The transfer then finds itself
        // at a line beginning and adds no blank.
        f.editor.insertion().CheckAtLineBeginning();
        f.scratch().setText(QStringLiteral("USE TQS\r\nRem two"));
        f.editor.insertion().MacroTransferText();
        f.editor.insertion().InsertCarriageReturn();
    }
    RichTextBox& doc = f.box(DocKind::Joystick);
    EXPECT_EQ(doc.Text(), QStringLiteral("BTN S1 X\r\nUSE TQS\r\nRem two\r\n"));
    EXPECT_EQ(doc.SelStart(), doc.TextLength());
    // Three separate edits count as one step, and the count is taken after the scope has closed
    // the insertion.
    EXPECT_EQ(f.steps(DocKind::Joystick), steps + 1);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 1);

    f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
    EXPECT_EQ(doc.Text(), QStringLiteral("BTN S1 X"));
}

TEST(EditorTransfers, TargetIsTheSelectedTabsDocument)
{
    TransferFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
    f.open(DocKind::Macro, QStringLiteral("FIRE=SPC\r\n"), 10);
    // The wizards' order: the macro file's tab first, then the insertion.
    f.editor.selectTab(2);
    f.macroTransfer(QStringLiteral("JUMP=J Rem jump"));
    // The macro caret at 10 lies behind the line end, so no blank is added here, while the
    // joystick transfer below starts after "S1" and gets one.
    EXPECT_EQ(f.box(DocKind::Macro).Text(), QStringLiteral("FIRE=SPC\r\nJUMP=J Rem jump"));
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1"));
    EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 1);
    // Checked before the second transfer, which goes into this document.
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 0);

    f.editor.selectTab(1);
    f.kestroTransfer(QStringLiteral("DLY(5)"));
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 DLY(5)"));
    EXPECT_EQ(f.box(DocKind::Macro).Text(), QStringLiteral("FIRE=SPC\r\nJUMP=J Rem jump"));
}

TEST(EditorTransfers, ProtectedMacroFileReceivesNothing)
{
    const std::pair<const char*, std::function<void(TransferFixture&)>> cases[] = {
        {"generated text", [](TransferFixture& f) { f.macroTransfer(QStringLiteral("JUMP=J")); }},
        {"key syntax", [](TransferFixture& f) { f.kestroTransfer(QStringLiteral("DLY(5)")); }},
    };
    for (const auto& [name, transfer] : cases) {
        SCOPED_TRACE(name);
        // A new fixture for each row keeps protection, status text and undo steps of one transfer
        // out of the next.
        TransferFixture f;
        f.open(DocKind::Macro, QStringLiteral("FIRE=SPC"), 8);
        // The name is set because the refusal message quotes it.
        f.editor.document(DocKind::Macro).setFileName(QStringLiteral("my macros.m22"));
        f.editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
        const int steps = f.steps(DocKind::Macro);
        transfer(f);
        EXPECT_EQ(f.box(DocKind::Macro).Text(), QStringLiteral("FIRE=SPC"));
        EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 0);
        EXPECT_EQ(f.steps(DocKind::Macro), steps);
        EXPECT_EQ(f.mum.panelText(1), QStringLiteral("my macros.m22 is protected and can't be edited."));
        // Even a refused transfer leaves the scratch box empty and hidden, so no text waits there
        // for the next one.
        EXPECT_EQ(f.scratch().TextLength(), 0);
        EXPECT_FALSE(f.scratch().isVisible());
    }
}

TEST(EditorTransfers, TextLongerThan32767CharactersIsColouredAndInsertedWhole)
{
    TransferFixture f;
    QStringList lines;
    // Each line has 11 characters and a line end of two, so 3000 lines make 39000, and the last
    // line's Rem starts at 39002, well past the limit.
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("BTN S%1 /P a").arg(i % 4 + 1);
    lines << QStringLiteral("X Rem last");
    const QString text = lines.join(QStringLiteral("\r\n"));
    ASSERT_GT(text.size(), 32767);
    f.open(DocKind::Joystick, QString());
    f.macroTransfer(text);
    RichTextBox& doc = f.box(DocKind::Joystick);
    EXPECT_EQ(doc.Text(), text);
    const std::vector<ColouredRun> runs = colouredRuns(doc);
    // Stops the test before the second run from the end is indexed.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.back(), run("Rem last", kRem));
    EXPECT_EQ(runs[runs.size() - 2], run(" aX ", kBlack));
}

/*
 * Drives the real text box through its setters, simulated keys, clipboard and files, then reads
 * back text, selection and formats to check that they agree. The rule behind nearly all of it is
 * that positions count a line end as two characters, CR and LF, while the Qt document beneath
 * holds one paragraph separator there. Tests set a selection first and then act on it, because
 * formats, inserted text and RTF pieces apply to the current selection or caret. Change is
 * observed through connected handlers, which count calls or write back into the box. The
 * random-edit test compares the box with its document after each step, to catch a cached text or
 * position that was not refreshed.
 */
#include "platform/RichTextBox.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Three lines: a0 b1 CR2 LF3 c4 d5 e6 CR7 LF8 f9, length 10.
const QString kThreeLines = QStringLiteral("ab\r\ncde\r\nf");

// One probe of the position arithmetic: a requested caret position and what the box must report
// for it. The requested and the reported start differ where the request falls between CR and LF or
// past the end.
struct PositionCase {
    const char* where;
    int set;          // SelStart set to this
    int start;        // SelStart read back
    int line;         // GetLineFromChar(set)
    int lengthOfOne;  // SelLength after setSelLength(1)
    // The text selected by a length of 1. It is two characters long on a line end, since CR and LF
    // are selected together, and empty at the end of the text.
    const char* selOne;
};

// At the start, the middle, on the CR, on the LF, at the end and past it.
const PositionCase kPositionCases[] = {
    {"start", 0, 0, 0, 1, "a"},
    {"middle", 5, 5, 1, 1, "d"},
    {"on CR", 2, 2, 0, 2, "\r\n"},
    {"on LF", 3, 2, 0, 2, "\r\n"},
    {"second CR", 7, 7, 1, 2, "\r\n"},
    {"last line", 9, 9, 2, 1, "f"},
    {"end", 10, 10, 2, 0, ""},
    {"past end", 15, 10, 2, 0, ""},
};

} // namespace

TEST(RichTextBox, PositionsCountLineEndsAsTwo)
{
    RichTextBox box;
    box.setText(kThreeLines);
    ASSERT_EQ(box.Text(), kThreeLines);
    ASSERT_EQ(box.TextLength(), 10);
    for (const PositionCase& c : kPositionCases) {
        SCOPED_TRACE(c.where);
        // Setting the start also drops the selection left by the previous case, so the length must
        // read 0 here. A request of 3, on the LF, moves back to the CR at 2, and 15 is cut to the
        // text length, 10.
        box.setSelStart(c.set);
        EXPECT_EQ(box.SelStart(), c.start);
        EXPECT_EQ(box.SelLength(), 0);
        EXPECT_EQ(box.GetLineFromChar(c.set), c.line);
        // Asking for one character on a line end must take the whole pair. From start 2 the length
        // becomes 2 and the text CR LF; half a line end can't be selected.
        box.setSelLength(1);
        EXPECT_EQ(box.SelStart(), c.start);
        EXPECT_EQ(box.SelLength(), c.lengthOfOne);
        EXPECT_EQ(box.SelText(), QString::fromLatin1(c.selOne));
    }
}

TEST(RichTextBox, FindAndSpanUseTheSameArithmetic)
{
    RichTextBox box;
    box.setText(kThreeLines);
    EXPECT_EQ(box.Find("c"), 4);
    EXPECT_EQ(box.Find("f"), 9);
    // The previous search left "f" selected at 9, yet this match starts at 6, so a search given no
    // start is not limited to the text after the selection. The pattern also spans a line end,
    // which counts as two of the four characters selected.
    EXPECT_EQ(box.Find("e\r\nf"), 6);
    EXPECT_EQ(box.SelStart(), 6);
    EXPECT_EQ(box.SelLength(), 4);
    EXPECT_EQ(box.SelText(), "e\r\nf");

    // Forward over everything but a line end: the rest of the line.
    box.setSelStart(4);
    // The last argument turns the set round: the selection grows over characters that are not in
    // it. From 4 it takes c, d and e and stops before the CR at 7, giving length 3.
    box.Span("\r\n", true, true);
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_EQ(box.SelLength(), 3);
    EXPECT_EQ(box.SelText(), "cde");
    // Forward over the set itself, from the end of a selection.
    box.setSelStart(0);
    box.setSelLength(1);
    // The span goes on from the selection's end at 1, but the start stays at 0, so the "a" already
    // selected remains part of the result.
    box.Span("ab\r\n");
    EXPECT_EQ(box.SelText(), "ab\r\n");
    // Backward from the start of the selection.
    box.setSelStart(6);
    // Going back from 6 it takes d at 5 and c at 4, then stops at the LF at 3, which is not in the
    // set. The start moves to 4 and the old start becomes the end.
    box.Span("cd", false);
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_EQ(box.SelLength(), 2);
    // At the end nothing more to span.
    box.setSelStart(10);
    box.Span("x", true, true);
    EXPECT_EQ(box.SelStart(), 10);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST(RichTextBox, FindWholeWordCaseAndLimits)
{
    RichTextBox box;
    // mdef at 0, MDEF at 8, MDEFX at 16, XMDEF at 23, Mdef_1 at 30.
    box.setText("mdef x\r\nMDEF y\r\nMDEFX\r\nXMDEF\r\nMdef_1");
    // The end limit is exclusive and must leave room for the whole match: the one at 8 needs 12.
    // For whole words an underscore counts as a word character, so Mdef_1 is no match, just as
    // MDEFX and XMDEF are none. An empty pattern finds nothing, not position 0.
    struct {
        const char* what;
        int start, end, options, expected;
    } const cases[] = {
        {"MDEF", 0, -1, rtfWholeWord, 0},
        {"MDEF", 1, -1, rtfWholeWord, 8},
        {"MDEF", 9, -1, rtfWholeWord, -1},
        {"MDEF", 0, -1, rtfWholeWord | rtfMatchCase, 8},
        {"mdef", 1, -1, rtfMatchCase, -1},
        {"MDEF", 9, -1, 0, 16},
        {"MDEF", 17, -1, 0, 24},
        {"MDEF", 1, 11, 0, -1},   // the match at 8 would end past 11
        {"MDEF", 1, 12, 0, 8},
        {"MDEF", 40, -1, 0, -1},  // start past the end
        {"", 0, -1, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2 to %3 options %4").arg(c.what).arg(c.start).arg(c.end).arg(c.options)
                         .toStdString());
        // A known caret before each search shows whether a failed one leaves the selection alone.
        box.setSelStart(2);
        const int found = box.Find(c.what, c.start, c.end, c.options);
        EXPECT_EQ(found, c.expected);
        if (found >= 0) {
            EXPECT_EQ(box.SelStart(), found);
            EXPECT_EQ(box.SelLength(), 4);
        } else {
            EXPECT_EQ(box.SelStart(), 2);
        }
    }
    box.setSelStart(2);
    // With this option the position is still returned, but the selection stays where it was.
    EXPECT_EQ(box.Find("MDEF", 1, -1, rtfNoHighlight), 8);
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST(RichTextBox, SettingTextRaisesChangeOnceBeforeReturning)
{
    RichTextBox box;
    int changes = 0;
    int acted = 0;
    bool ignoreTextChange = false;
    QString seen;
    // The handler reads the text while the signal is being raised, so the box must already give
    // the new text at that moment and not a cached old one.
    QObject::connect(&box, &RichTextBox::Change, [&] {
        ++changes;
        seen = box.Text();
        if (!ignoreTextChange)
            ++acted;
    });
    box.setText("BTN S1 /P a\r\nBTN S2 b");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, "BTN S1 /P a\r\nBTN S2 b");
    EXPECT_EQ(acted, 1);

    // The editor's guard: the event still comes, its handler does nothing.
    ignoreTextChange = true;
    // Three writes follow: the whole RTF, the inserted X and the colour. Moving the selection is
    // not a change, so the count goes from 1 to 4, while the guard keeps the acted count at 1.
    box.setTextRTF(box.TextRTF());
    box.setSelStart(3);
    box.setSelText("X");
    box.setSelStart(0);
    box.setSelLength(3);
    box.setSelColor(Qt::red);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(acted, 1);
    ignoreTextChange = false;

    // Setting the same text again is a write too.
    box.setText(box.Text());
    EXPECT_EQ(changes, 5);
    // A setter that changes nothing raises nothing.
    box.setSelStart(0);
    // Nothing is selected, so putting in an empty text removes nothing and adds nothing. The
    // indent is set to the value it already has.
    box.setSelText("");
    box.setSelIndent(box.SelIndent());
    EXPECT_EQ(changes, 5);
}

TEST(RichTextBox, ChangeHandlerThatSetsTheIndentOfAnEmptyBoxDoesNotLoop)
{
    RichTextBox box;
    int changes = 0;
    // The handler changes the box from inside its own signal. Setting the indent may raise Change
    // once more, but then the indent is already 20 and setting it again raises nothing, which ends
    // the recursion. Hence at most two calls.
    QObject::connect(&box, &RichTextBox::Change, [&] {
        ++changes;
        if (box.TextLength() == 0)
            box.setSelIndent(20);
    });
    box.setText("");
    EXPECT_EQ(box.SelIndent(), 20);
    EXPECT_LE(changes, 2);
}

TEST(RichTextBox, SelectionFormatsReadAndSet)
{
    RichTextBox box;
    QFont font("DejaVu Sans", 10);
    box.setFont(font);
    box.setText("BTN S1 a\r\nRem note");
    box.setSelStart(0);
    box.setSelLength(3);
    box.setSelColor(QColor(0, 0, 255));
    box.setSelBold(true);
    box.setSelFontSize(14);
    box.setSelFontName("DejaVu Serif");
    // The first line has 8 characters and its line end 2, so "Rem" starts at 10. The indent set
    // below belongs to the whole paragraph, although three characters are selected; the first
    // paragraph must keep 0.
    box.setSelStart(10);
    box.setSelLength(3);
    box.setSelItalic(true);
    box.setSelUnderline(true);
    box.setSelIndent(20);

    box.setSelStart(1);
    box.setSelLength(1);
    EXPECT_EQ(box.SelColor(), QColor(0, 0, 255));
    EXPECT_TRUE(box.SelBold());
    EXPECT_EQ(box.SelFontSize(), 14);
    EXPECT_EQ(box.SelFontName(), "DejaVu Serif");
    EXPECT_EQ(box.SelIndent(), 0);
    // The S right behind the formatted word and its blank must still have the box's own font and
    // black, which shows that the formats stopped at the end of the selection.
    box.setSelStart(4);
    box.setSelLength(1);
    EXPECT_EQ(box.SelColor(), QColor(Qt::black));
    EXPECT_FALSE(box.SelBold());
    EXPECT_EQ(box.SelFontSize(), 10);
    EXPECT_EQ(box.SelFontName(), "DejaVu Sans");
    box.setSelStart(11);
    box.setSelLength(1);
    EXPECT_TRUE(box.SelItalic());
    EXPECT_TRUE(box.SelUnderline());
    EXPECT_EQ(box.SelIndent(), 20);

    // At a caret the colour is the typing colour: the character before it.
    box.setSelStart(2);
    EXPECT_EQ(box.SelColor(), QColor(0, 0, 255));
    // With no selection this recolours no existing text. It sets the colour for what is inserted
    // next, so the Z must come out red and not the blue of its neighbour.
    box.setSelColor(Qt::red);
    box.setSelText("Z");
    box.setSelStart(2);
    box.setSelLength(1);
    EXPECT_EQ(box.SelText(), "Z");
    EXPECT_EQ(box.SelColor(), QColor(Qt::red));
}

TEST(RichTextBox, RtfRoundTripKeepsTextColoursBoldFontAndIndent)
{
    RichTextBox box;
    box.setFont(QFont("DejaVu Sans Mono", 10));
    // The text holds what RTF has to escape or encode: braces, a backslash, a tab, accented and
    // currency characters and a Chinese one. The empty paragraph must survive as well.
    box.setText("BTN S1 /P a\r\n\tRem {braces} \\ and é€ and \u4e2d\r\n\r\nlast");
    box.setSelStart(0);
    box.setSelLength(3);
    box.setSelColor(QColor(0, 0, 255));
    box.setSelStart(4);
    box.setSelLength(2);
    box.setSelColor(QColor(255, 0, 0));
    box.setSelBold(true);
    box.setSelStart(0);
    box.setSelLength(box.TextLength());
    box.setSelIndent(20);

    RichTextBox copy;
    copy.setTextRTF(box.TextRTF());
    ASSERT_EQ(copy.Text(), box.Text());
    // Single characters are compared, so a format run that starts or ends one place off is
    // noticed. On a line end the selection covers the CR LF pair, and its format is compared too.
    for (int pos = 0; pos < box.TextLength(); ++pos) {
        SCOPED_TRACE(pos);
        for (RichTextBox* b : {&box, &copy}) {
            b->setSelStart(pos);
            b->setSelLength(1);
        }
        EXPECT_EQ(copy.SelColor(), box.SelColor());
        EXPECT_EQ(copy.SelBold(), box.SelBold());
        EXPECT_EQ(copy.SelFontName(), box.SelFontName());
        EXPECT_EQ(copy.SelFontSize(), box.SelFontSize());
        EXPECT_EQ(copy.SelIndent(), 20);
    }
    // Writing what was read must give the same RTF again, so repeated saving and loading does not
    // drift.
    EXPECT_EQ(copy.TextRTF(), box.TextRTF());
}

TEST(RichTextBox, SelRtfCarriesAPieceIntoAnotherBox)
{
    RichTextBox source;
    source.setText("one\r\ntwo\r\nthree");
    source.setSelStart(5);
    source.setSelLength(3);
    source.setSelColor(Qt::red);
    // The piece begins and ends with a line end. Put between A and B it must split them into
    // separate paragraphs, and the caret ends behind it at 1 + 7 = 8.
    source.setSelStart(3);
    source.setSelLength(7);  // CR LF two CR LF
    const QString piece = source.SelRTF();

    RichTextBox target;
    target.setText("AB");
    target.setSelStart(1);
    target.setSelRTF(piece);
    EXPECT_EQ(target.Text(), "A\r\ntwo\r\nB");
    EXPECT_EQ(target.SelStart(), 8);
    target.setSelStart(3);
    target.setSelLength(1);
    EXPECT_EQ(target.SelColor(), QColor(Qt::red));

    // Text that is not RTF goes in as plain text.
    target.setSelStart(0);
    target.setSelRTF("plain\r\n");
    EXPECT_TRUE(target.Text().startsWith("plain\r\nA"));

    // The clipboard carries the rich text from one box to another.
    source.setSelStart(3);
    source.setSelLength(7);
    // Copy and paste go through the editor widget, as the user's own commands do, so this checks
    // that the clipboard carries the colours and that a paste raises a single Change.
    source.editor()->copy();
    RichTextBox pasted;
    pasted.setText("AB");
    pasted.setSelStart(1);
    int changes = 0;
    QObject::connect(&pasted, &RichTextBox::Change, [&] { ++changes; });
    pasted.editor()->paste();
    EXPECT_EQ(pasted.Text(), "A\r\ntwo\r\nB");
    EXPECT_EQ(changes, 1);
    pasted.setSelStart(3);
    pasted.setSelLength(1);
    EXPECT_EQ(pasted.SelColor(), QColor(Qt::red));
}

// Each way rich text leaves a box and comes into another keeps a last line end, and its absence: the whole
// text through TextRTF and through an RTF file, a selection through SelRTF and through the clipboard.
TEST(RichTextBox, EveryRichPathKeepsTheLastLineEndOrItsAbsence)
{
    TempFolder dir;
    // The texts end with no line end, one and two; one is nothing but a line end, which makes two
    // empty paragraphs. A reader or writer that adds or drops a closing paragraph mark fails on at
    // least one of them.
    const char* const texts[] = {"BTN S1", "BTN S1\r\n", "BTN S1\r\n\r\n", "\r\n", "Rem a\r\nBTN S1"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const QString text = QString::fromLatin1(t);
        RichTextBox box;
        box.setText(text);
        box.setSelStart(0);
        box.setSelLength(box.TextLength());
        box.setSelColor(Qt::red);

        RichTextBox whole;
        whole.setTextRTF(box.TextRTF());
        EXPECT_EQ(whole.Text(), text);
        ASSERT_TRUE(box.SaveFile(dir.file(QStringLiteral("t.rtf"))));
        RichTextBox loaded;
        ASSERT_TRUE(loaded.LoadFile(dir.file(QStringLiteral("t.rtf"))));
        EXPECT_EQ(loaded.Text(), text);

        box.setSelStart(0);
        box.setSelLength(box.TextLength());
        RichTextBox spliced;
        spliced.setText(QStringLiteral("XY"));
        spliced.setSelStart(1);
        spliced.setSelRTF(box.SelRTF());
        // The Y behind the piece shows whether its last line end survived: for "BTN S1" it must
        // stay on the same line, for "BTN S1" with CR LF it must start the next.
        EXPECT_EQ(spliced.Text(), QStringLiteral("X") + text + QStringLiteral("Y"));
        EXPECT_EQ(spliced.SelStart(), 1 + text.size());

        box.editor()->copy();
        RichTextBox pasted;
        pasted.setText(QStringLiteral("XY"));
        pasted.setSelStart(1);
        pasted.editor()->paste();
        EXPECT_EQ(pasted.Text(), QStringLiteral("X") + text + QStringLiteral("Y"));
    }
}

TEST(RichTextBox, PlainAndRtfFiles)
{
    TempFolder dir;
    RichTextBox box;
    // A no-break space (0xA0) stays one: Qt's plain-text views would turn it into a blank.
    const QByteArray lf("BTN S1 \xe9\x80\xa0\nRem\n");
    // The bytes E9, 80 and A0 are read as Windows-1252, one byte for each character, and are not
    // valid UTF-8. The file's bare LFs become CR LF in the text, and saving writes CR LF.
    ASSERT_TRUE(box.LoadFile(dir.write("a.b50", lf), rtfText));
    EXPECT_EQ(box.Text(), QString::fromUtf8("BTN S1 é€\u00a0\r\nRem\r\n"));
    box.setSelStart(7);
    box.setSelLength(3);
    EXPECT_EQ(box.SelText(), QString::fromUtf8("é€\u00a0"));
    ASSERT_TRUE(box.SaveFile(dir.file("out.b50"), rtfText));
    EXPECT_EQ(dir.read("out.b50"), QByteArray("BTN S1 \xe9\x80\xa0\r\nRem\r\n"));

    box.setSelStart(0);
    box.setSelLength(3);
    box.setSelColor(Qt::blue);
    ASSERT_TRUE(box.SaveFile(dir.file("a.rtf")));
    RichTextBox copy;
    ASSERT_TRUE(copy.LoadFile(dir.file("a.rtf")));
    EXPECT_EQ(copy.Text(), box.Text());
    copy.setSelStart(1);
    copy.setSelLength(1);
    EXPECT_EQ(copy.SelColor(), QColor(Qt::blue));

    // A plain file is no RTF, and a missing file is no file: the box keeps its text.
    EXPECT_FALSE(copy.LoadFile(dir.file("a.b50"), rtfRTF));
    EXPECT_FALSE(copy.fileError().isEmpty());
    EXPECT_FALSE(copy.LoadFile(dir.file("missing.rtf"), rtfRTF));
    EXPECT_FALSE(copy.LoadFile(dir.file("missing.b50"), rtfText));
    EXPECT_EQ(copy.Text(), box.Text());
    EXPECT_FALSE(copy.SaveFile(dir.file("no/such/folder/x.rtf")));
}

TEST(RichTextBox, KeyHandlersCanSwallowKeysAndLockedStopsTyping)
{
    RichTextBox box;
    QPlainTextEdit* edit = box.editor();
    QString pressed;
    // Accepting the event is how a handler swallows a key. Done at key-down it also stops the key
    // press, so q never reaches the second handler.
    QObject::connect(&box, &RichTextBox::KeyDown, [&](QKeyEvent* e) {
        if (e->key() == Qt::Key_Q)
            e->accept();
    });
    QObject::connect(&box, &RichTextBox::KeyPress, [&](QKeyEvent* e) {
        // The text is recorded before x is accepted, so x appears among the pressed keys but not
        // in the box.
        pressed += e->text();
        if (e->text() == "x")
            e->accept();
    });
    QTest::keyClicks(edit, "aqxb");
    EXPECT_EQ(box.Text(), "ab");
    EXPECT_EQ(pressed, "axb");  // q was swallowed at key-down

    // Insert toggles overwriting, as in the rich-edit control.
    box.setSelStart(0);
    QTest::keyClick(edit, Qt::Key_Insert);
    // Overwriting turns "ab" into "Ab". After the second Insert the typed "a" is put in between,
    // which gives "Aab".
    QTest::keyClicks(edit, "A");
    QTest::keyClick(edit, Qt::Key_Insert);
    QTest::keyClicks(edit, "a");
    EXPECT_EQ(box.Text(), "Aab");
    box.setText("ab");
    box.setSelStart(2);

    // Shift+Enter makes a new line like Enter.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(box.Text(), "ab\r\n");

    box.setLocked(true);
    QTest::keyClicks(edit, "zz");
    EXPECT_EQ(box.Text(), "ab\r\n");
    // The lock stops the user's typing only; code can still write through the setters.
    box.setSelText("c");
    EXPECT_EQ(box.Text(), "ab\r\nc");
    EXPECT_TRUE(box.Locked());
}

TEST(RichTextBox, TextFollowsEveryEdit)
{
    // Text is cached between changes; every kind of change must refresh it.
    RichTextBox box;
    box.setText("abc\r\ndef");
    EXPECT_EQ(box.Text(), "abc\r\ndef");
    // The two characters from 3 are the line end, a single character in the Qt document. Removing
    // it joins the lines.
    box.setSelStart(3);
    box.setSelLength(2);
    box.setSelText("");
    EXPECT_EQ(box.Text(), "abcdef");
    QTest::keyClick(box.editor(), Qt::Key_Return);
    EXPECT_EQ(box.Text(), "abc\r\ndef");
    // Undo is called on the editor, past the box's own setters, so the cached text must follow the
    // document's changes too.
    box.editor()->undo();
    EXPECT_EQ(box.Text(), "abcdef");
    box.setSelStart(6);
    box.setSelText("\r\n\r\n");
    EXPECT_EQ(box.Text(), "abcdef\r\n\r\n");
    EXPECT_EQ(box.TextLength(), 10);
    EXPECT_EQ(box.SelStart(), 10);
    EXPECT_EQ(box.GetLineFromChar(10), 2);
}

TEST(RichTextBox, TextAndPositionsStayRightThroughRandomEdits)
{
    RichTextBox box;
    QPlainTextEdit* edit = box.editor();
    // The fixed seed repeats the same edits in each run, so a failing step number can be
    // reproduced.
    QRandomGenerator rng(4242);
    const QStringList pieces = {"a", "BTN ", "\r\n", "x\r\ny", "\r\n\r\n", "", "Rem é", "\t", "\n", "\r", "a\u00a0b"};
    // The expected text is built from the document without the box's help. The raw text is used
    // because Qt's plain text would turn no-break spaces into blanks, and one of the pieces
    // contains one.
    auto expected = [&] {
        return edit->document()->toRawText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    };
    box.setText("start\r\nof the\r\ntext");
    for (int step = 0; step < 1500; ++step) {
        SCOPED_TRACE(step);
        const int length = box.TextLength();
        // The upper bound is exclusive, so the position runs from 0 to the text length inclusive.
        // It may fall on an LF, and the length set next may reach past the end.
        const int p = int(rng.bounded(length + 1));
        box.setSelStart(p);
        box.setSelLength(int(rng.bounded(6)));
        switch (rng.bounded(12)) {
        case 0: box.setSelText(pieces[int(rng.bounded(int(pieces.size())))]); break;
        case 1: box.setSelColor(QColor::fromRgb(rng.generate() & 0xFFFFFF)); break;
        case 2: QTest::keyClick(edit, Qt::Key_Return); break;
        case 3: QTest::keyClick(edit, Qt::Key_Backspace); break;
        case 4: QTest::keyClick(edit, Qt::Key_Delete); break;
        case 5: QTest::keyClicks(edit, "ab c"); break;
        case 6: edit->undo(); break;
        case 7: edit->redo(); break;
        case 8: box.setSelRTF(box.SelRTF()); break;
        case 9: box.setSelIndent(int(rng.bounded(3)) * 20); break;
        case 10: {
            // This edits the document through a separate cursor, bypassing both the box and the
            // editor's own caret. The character count includes the final paragraph mark, so the
            // highest position drawn is the end of the text.
            QTextCursor c(edit->document());
            c.setPosition(int(rng.bounded(edit->document()->characterCount())));
            c.insertText("q\nr");
            break;
        }
        // The two remaining draws come here. One time in four the whole text is replaced through
        // the editor; otherwise the selection turns bold, a change of format that must leave the
        // text alone.
        default:
            if (rng.bounded(4) == 0)
                edit->setPlainText("one\ntwo");
            else
                box.setSelBold(true);
            break;
        }
        const QString text = box.Text();
        // A failure ends the test at once, since later steps build on this state and would only
        // repeat the error.
        ASSERT_EQ(text, expected());
        ASSERT_EQ(box.TextLength(), text.size());
        const int q = int(rng.bounded(int(text.size()) + 1));
        box.setSelStart(q);
        // A position on an LF moves back by one to its CR. Its line is still the one it ends,
        // because only LFs before the position are counted.
        const bool onLf = q > 0 && q < text.size() && text[q] == u'\n';
        ASSERT_EQ(box.SelStart(), onLf ? q - 1 : q);
        ASSERT_EQ(box.GetLineFromChar(q), int(QStringView(text).left(q).count(u'\n')));
    }
}

TEST(RichTextBox, ABoxDeletedWithTheFocusCallsNoHandlerOnItsWayOut)
{
    QWidget window;
    auto* box = new RichTextBox(&window);
    window.show();
    window.activateWindow();
    // Without an active window the box can't get the keyboard focus, and the deletion below would
    // then test nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    ASSERT_TRUE(box->editor()->hasFocus());
    bool deleting = false;
    int lateCalls = 0;
    // The handlers use the test's local variables and count only calls made while the box is being
    // destroyed, not the ordinary ones before.
    auto late = [&] { lateCalls += deleting ? 1 : 0; };
    QObject::connect(box, &RichTextBox::LostFocus, late);
    QObject::connect(box, &RichTextBox::SelChange, late);
    QObject::connect(box, &RichTextBox::Change, late);
    deleting = true;
    // Deleting a focused widget makes Qt take the focus away during destruction, which could raise
    // signals from a half-destroyed box. The box also leaves its parent's child list here, so the
    // window does not delete it again.
    delete box;
    EXPECT_EQ(lateCalls, 0);
}

#include "document/Document.h"
#include "document/DocumentSet.h"
#include "platform/Rtf.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// The set reaches each document by its kind, and each knows its kind.
TEST(DocumentSet, ReachesEachDocumentByKind)
{
    DocumentSet set;
    for (DocKind kind : kBothDocuments) {
        EXPECT_EQ(set[kind].kind(), kind);
        EXPECT_EQ(set[kind].fileState(), -1);
        EXPECT_TRUE(set[kind].takeUndo());
    }
    EXPECT_NE(&set[DocKind::Joystick], &set[DocKind::Macro]);
}

// The state signals come once per real change, not for a value written again.
TEST(Document, SignalsFileAndStateChanges)
{
    Document doc(DocKind::Macro);
    QSignalSpy modified(&doc, &Document::modifiedChanged);
    QSignalSpy file(&doc, &Document::fileChanged);
    QSignalSpy text(&doc, &Document::textChanged);
    doc.setFileState(1);
    doc.setFileState(1);
    doc.setFileState(0);
    ASSERT_EQ(modified.size(), 2);
    EXPECT_EQ(modified.at(1).at(0).toInt(), 0);
    doc.setFile(QStringLiteral("/games/a.m50"), QStringLiteral("a.m50"));
    doc.setFile(QStringLiteral("/games/a.m50"), QStringLiteral("a.m50"));
    doc.setFileName(QStringLiteral("b.m50"));
    EXPECT_EQ(file.size(), 2);
    EXPECT_EQ(doc.filePath(), QStringLiteral("/games/a.m50"));
    EXPECT_EQ(doc.fileName(), QStringLiteral("b.m50"));
    doc.text().setText(QStringLiteral("BTN S1 a"));
    EXPECT_EQ(text.size(), 1);
}

// Without any view, a snapshot holds the text, its colours and the caret, and restoring it brings back
// exactly that text after later edits.
TEST(Document, SnapshotRestoresTextAndColoursWithoutAView)
{
    Document doc(DocKind::Joystick);
    RichText& t = doc.text();
    t.setText(QStringLiteral("BTN S1 a\r\nBTN S2 b"));
    t.setSelStart(0);
    t.setSelLength(3);
    t.setSelColor(Qt::blue);
    t.setSelStart(12);
    const TextSnapshot before = doc.snapshot();
    EXPECT_EQ(before.caret(), 12);
    EXPECT_EQ(before.plainText(), QStringLiteral("BTN S1 a\r\nBTN S2 b"));

    t.setSelStart(0);
    t.setSelLength(8);
    t.setSelText(QStringLiteral("Rem gone"));
    EXPECT_EQ(t.Text(), QStringLiteral("Rem gone\r\nBTN S2 b"));
    EXPECT_FALSE(doc.snapshot().sameContent(before));

    doc.restore(before);
    EXPECT_EQ(t.Text(), QStringLiteral("BTN S1 a\r\nBTN S2 b"));
    t.setSelStart(0);
    t.setSelLength(3);
    EXPECT_EQ(t.SelColor(), QColor(Qt::blue));
    EXPECT_TRUE(doc.snapshot().sameContent(before));
}

// Without a view: recorded changes make steps, Undo and Redo bring back each step's text and caret and
// stop at the ends, and a cleared history keeps the present text alone with the caret at the start.
TEST(Document, HistoryMovesThroughRecordedStepsWithoutAView)
{
    Document doc(DocKind::Macro);
    RichText& t = doc.text();
    doc.clearHistory();
    EXPECT_EQ(doc.undoHistory().count(), 1);
    EXPECT_FALSE(doc.undo());

    t.setText(QStringLiteral("BTN S1 a"));
    t.setSelStart(8);
    EXPECT_TRUE(doc.recordChange(10));
    doc.setTakeUndo(true);
    t.setSelText(QStringLiteral(" b"));
    EXPECT_TRUE(doc.recordChange(10));
    EXPECT_EQ(doc.fileState(), 1);
    EXPECT_EQ(doc.undoHistory().count(), 3);

    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(t.Text(), QStringLiteral("BTN S1 a"));
    EXPECT_EQ(doc.undoHistory().current().caret(), 8);
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(t.Text(), QString());
    EXPECT_FALSE(doc.undo());
    EXPECT_EQ(t.Text(), QString());
    ASSERT_TRUE(doc.redo());
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(t.Text(), QStringLiteral("BTN S1 a b"));
    EXPECT_FALSE(doc.redo());

    // The colouring runs rewrite the state shown and keep its caret; the layout refresh takes the caret.
    t.setSelStart(2);
    doc.storeCurrentSnapshot(false);
    EXPECT_EQ(doc.undoHistory().current().caret(), 10);
    doc.storeCurrentSnapshot(true);
    EXPECT_EQ(doc.undoHistory().current().caret(), 2);
    EXPECT_EQ(doc.undoHistory().count(), 3);

    doc.setTakeUndo(false);
    doc.clearHistory();
    EXPECT_TRUE(doc.takeUndo());
    ASSERT_EQ(doc.undoHistory().count(), 1);
    EXPECT_EQ(doc.undoHistory().current().plainText(), QStringLiteral("BTN S1 a b"));
    EXPECT_EQ(doc.undoHistory().current().caret(), 0);
    EXPECT_FALSE(doc.undo());

    doc.setTakeUndo(false);
    doc.resetHistory();
    EXPECT_TRUE(doc.takeUndo());
    ASSERT_EQ(doc.undoHistory().count(), 1);
    EXPECT_EQ(doc.undoHistory().current().plainText(), QString());
}

// Undo gives the caret where the undone change began, Redo the caret the state was recorded with, and
// neither leaves anything selected. A tool's change begins where the person had the caret: a second tool
// elsewhere does not move where the Redo of the first goes, and at a definition the macro list showed the
// Undo marks it again without selecting it, so a letter typed next goes in at its start.
TEST(Document, UndoGoesWhereTheChangeBeganAndRedoToTheRecordedCaret)
{
    Document doc(DocKind::Joystick);
    RichText& t = doc.text();
    t.setText(QStringLiteral("Rem Test stick\r\nUSE TQS\r\nBTN S1 FIRE\r\nBTN S2 LOOK\r\nRATE 12"));
    doc.clearHistory();
    // Typed as the editor records typing: each change with where it began, re-armed after it.
    const auto typeAt = [&](int caret, const QString& text) {
        (void)doc.takeChangeStart(); // what came before, which the editor takes at every change
        t.setSelStart(caret);
        t.setSelText(text);
        doc.recordChange(10, doc.takeChangeStart());
        doc.setTakeUndo(true);
    };
    typeAt(14, QStringLiteral("abc"));
    typeAt(39, QStringLiteral(" xyz"));
    ASSERT_EQ(t.Text(), QStringLiteral("Rem Test stickabc\r\nUSE TQS\r\nBTN S1 FIRE xyz\r\nBTN S2 LOOK\r\nRATE 12"));

    struct Move {
        bool undo;
        int caret;
    };
    const auto move = [](Document& d, const Move& m) {
        ASSERT_TRUE(m.undo ? d.undo() : d.redo());
        d.restoreSnapshotCaret(m.undo);
        EXPECT_EQ(d.text().SelStart(), m.caret) << (m.undo ? "undo" : "redo");
        EXPECT_EQ(d.text().SelLength(), 0);
        EXPECT_EQ(d.insertPos(), m.caret);
    };
    // Undo to the end of FIRE, then to the end of line 1; Redo to after abc, then after xyz.
    for (const Move& m : {Move{true, 39}, Move{true, 14}, Move{false, 17}, Move{false, 43}, Move{true, 39}})
        move(doc, m);

    // Two tools, " /P " at the end of line 2 and " /R " at the end of line 4, each begun at the person's caret.
    Document stick(DocKind::Joystick);
    RichText& s = stick.text();
    s.setText(QStringLiteral("Rem Test stick\r\nUSE TQS\r\nBTN S1 FIRE\r\nBTN S2 LOOK\r\nRATE 12"));
    stick.clearHistory();
    const auto toolAt = [&](int caret, const QString& text) {
        s.setSelStart(caret);
        stick.beginToolChange();
        s.setSelText(text);
        (void)stick.takeChangeStart();
        ASSERT_TRUE(stick.recordChange(10));
        stick.setTakeUndo(true);
    };
    toolAt(23, QStringLiteral(" /P "));
    toolAt(53, QStringLiteral(" /R "));
    // Undo to where /R began, then to where /P began; Redo to after /P, not to where /R began.
    for (const Move& m : {Move{true, 53}, Move{true, 23}, Move{false, 27}})
        move(stick, m);
    EXPECT_EQ(s.Text(), QStringLiteral("Rem Test stick\r\nUSE TQS /P \r\nBTN S1 FIRE\r\nBTN S2 LOOK\r\nRATE 12"));

    // The definition shown on line 2 when a tool began.
    Document macros(DocKind::Macro);
    RichText& m = macros.text();
    m.setText(QStringLiteral("Brakes = b\r\nFIRE = SPC\r\nGUN = g"));
    macros.clearHistory();
    m.setSelStart(12);
    m.setSelLength(10);
    macros.markShownSelection();
    macros.beginToolChange();
    m.setSelStart(22);
    m.setSelText(QStringLiteral("\r\n/P "));
    (void)macros.takeChangeStart();
    ASSERT_TRUE(macros.recordChange(10));
    move(macros, {true, 12});
    EXPECT_TRUE(macros.shownDefinitionStands());
    move(macros, {false, 27});
    EXPECT_FALSE(macros.shownDefinitionStands());
    move(macros, {true, 12});
    ASSERT_TRUE(macros.shownDefinitionStands());
    m.setSelText(QStringLiteral("JV"));
    EXPECT_EQ(m.Text(), QStringLiteral("Brakes = b\r\nJVFIRE = SPC\r\nGUN = g"));
    EXPECT_FALSE(macros.shownDefinitionStands());
}

// Whether a typed blank arms a step depends on the document's own text: not into an empty text, but
// into a text with a history of one snapshot it does.
TEST(Document, KeyPressArmsByTheDocumentsText)
{
    Document doc(DocKind::Joystick);
    ASSERT_TRUE(doc.takeUndo());
    doc.keyPress(' ');
    EXPECT_FALSE(doc.takeUndo());
    doc.text().setText(QStringLiteral("a"));
    doc.keyPress(' ');
    EXPECT_TRUE(doc.takeUndo());
}

namespace {

// Rich text of `lines` paragraphs as coloured copies hold them: a bold blue keyword, plain text and a
// green remark, every seventh paragraph empty, the layout indent on each.
Rtf::Document colouredLines(int lines)
{
    Rtf::Document rich;
    Rtf::CharFormat plain;
    plain.font = QStringLiteral("Courier New");
    plain.pointSize = 10;
    plain.color = Qt::black;
    Rtf::CharFormat keyword = plain;
    keyword.color = Qt::blue;
    keyword.bold = true;
    Rtf::CharFormat remark = plain;
    remark.color = QColor(0, 128, 0);
    const int p = rich.formatIndex(plain);
    const int k = rich.formatIndex(keyword);
    const int r = rich.formatIndex(remark);
    rich.paragraphs[0].indentTwips = 300;
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            rich.newParagraph(300);
        if (i % 7 == 3)
            continue;
        rich.append(QStringLiteral("BTN"), k);
        rich.append(QStringLiteral(" S%1 /P a ").arg(i), p);
        rich.append(QStringLiteral("Rem %1").arg(i), r);
    }
    return rich;
}

// One paragraph of runs given as (text, format) in formats given in order.
Rtf::Document oneLine(const QList<Rtf::CharFormat>& formats, const QList<Rtf::Run>& runs)
{
    Rtf::Document rich;
    rich.formats = formats;
    rich.paragraphs[0].runs = runs;
    return rich;
}

// Paragraphs of runs given as (text, format) in formats given in order.
Rtf::Document paragraphs(const QList<Rtf::CharFormat>& formats, const QList<QList<Rtf::Run>>& runs)
{
    Rtf::Document rich;
    rich.formats = formats;
    rich.paragraphs.clear();
    for (const QList<Rtf::Run>& r : runs)
        rich.paragraphs.append(Rtf::Paragraph{0, r});
    return rich;
}

} // namespace

// A whole text replaced by rich text read from a file gives the history the snapshot that reading the
// text back would give, without reading it back; rich text whose paragraphs do not add up to the
// document's (a paragraph mark inside a run) is read back instead.
TEST(Document, SnapshotAfterRichTextEqualsTheTextReadBack)
{
    Rtf::CharFormat automatic; // no colour: black in the document, as an explicit black is
    Rtf::CharFormat black;
    black.color = Qt::black;
    Rtf::CharFormat red;
    red.color = Qt::red;
    red.italic = true;
    const struct {
        const char* name;
        Rtf::Document rich;
        bool taken;
    } cases[] = {
        {"thousands of coloured lines", colouredLines(1500), true},
        {"a few coloured lines", colouredLines(9), true},
        {"automatic colour beside black", oneLine({automatic, black, red}, {{0, "BTN"}, {1, " S1"}, {2, " x"}, {0, "y"}}), true},
        {"a run of a format it lacks", oneLine({red}, {{0, "BTN"}, {4, "lost"}, {0, " S1"}}), true},
        {"paragraphs opening with a run of a format they lack", paragraphs({red, black}, {{{9, "lost"}, {0, "BTN"}}, {{1, "x"}}, {}, {{7, "gone"}, {1, " S1"}}, {{0, ""}, {1, "y"}}}), true},
        {"an empty first paragraph", paragraphs({red, black}, {{}, {{1, "BTN"}, {0, " S1"}}, {}}), true},
        {"no text", Rtf::Document(), true},
        {"a paragraph mark inside a run", oneLine({red}, {{0, QStringLiteral("BTN") + QChar(QChar::ParagraphSeparator) + "S1"}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc(DocKind::Joystick);
        doc.text().setText(QStringLiteral("old text\r\nto replace"));
        (void)doc.snapshot();
        const int readsBefore = doc.snapshotFullReads();
        doc.setTextRich(c.rich);
        const TextSnapshot taken = doc.snapshot();
        EXPECT_EQ(doc.snapshotFullReads() - readsBefore, c.taken ? 0 : 1);

        DocumentMirror reader;
        reader.attach(&doc.text());
        const TextSnapshot readBack = reader.capture(0);
        EXPECT_EQ(taken.plainText(), readBack.plainText());
        EXPECT_EQ(taken.lineCount(), readBack.lineCount());
        EXPECT_TRUE(taken.sameContent(readBack));

        // Restoring the taken snapshot over other text brings the same document back.
        doc.text().setText(QStringLiteral("other"));
        doc.restore(taken);
        EXPECT_TRUE(reader.capture(0).sameContent(readBack));
    }
}

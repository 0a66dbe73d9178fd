#include "document/Document.h"
#include "document/DocumentSet.h"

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

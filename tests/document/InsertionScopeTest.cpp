#include "document/DocumentSet.h"
#include "document/Insertion.h"
#include "settings/AppState.h"

#include <gtest/gtest.h>

namespace {

constexpr int kUndoMax = 10;

InsertionPlan statement()
{
    InsertionPlan plan;
    plan.text = QStringLiteral("USE TQS");
    plan.lineStart = true;
    plan.pieces = {{QStringLiteral("USE "), Token::Keyword, PieceMethod::Coloured},
                   {QStringLiteral("TQS"), Token::Operand, PieceMethod::Black}};
    plan.lineEnd = true;
    return plan;
}

} // namespace

// Everything between opening and closing is one change: the change handlers are told to stay idle while
// it is open, the document is marked once, and one undo step leads back to the state before it.
TEST(InsertionScope, SeveralPiecesAreOneModificationAndOneUndoStep)
{
    DocumentSet set;
    Document& doc = set[DocKind::Macro];
    doc.text().setText(QStringLiteral("FIRE=SPC"));
    doc.text().setSelStart(8);
    doc.setFileState(0);
    const TextSnapshot before = doc.snapshot();
    const int count = doc.undoHistory().count();
    ColourScheme colours;
    colours.InsertWithColour = 1;
    {
        Insertion insertion(set, DocKind::Macro, kUndoMax);
        EXPECT_EQ(set.IgnoreTextChange, 1);
        EXPECT_EQ(doc.undoHistory().at(1).plainText(), before.plainText());
        // That state keeps the caret it was recorded with; the caret of this moment goes beside the step.
        EXPECT_EQ(doc.undoHistory().at(1).caret(), 0);
        InsertionRules::apply(insertion.document(), statement(), colours);
        InsertionRules::apply(insertion.document(), statement(), colours);
        EXPECT_EQ(doc.fileState(), 0);
    }
    EXPECT_EQ(set.IgnoreTextChange, 0);
    EXPECT_EQ(doc.fileState(), 1);
    EXPECT_EQ(doc.text().Text(), QStringLiteral("FIRE=SPC\r\nUSE TQS\r\nUSE TQS\r\n"));
    ASSERT_EQ(doc.undoHistory().count(), count + 1);
    EXPECT_EQ(doc.undoHistory().at(1).plainText(), doc.text().Text());
    ASSERT_TRUE(doc.undo());
    doc.restoreSnapshotCaret(true);
    EXPECT_EQ(doc.text().Text(), before.plainText());
    EXPECT_EQ(doc.text().SelStart(), 8);
}

// A protected document takes nothing, is not marked and records nothing; closing early closes once.
TEST(InsertionScope, AProtectedDocumentIsNeitherMarkedNorRecorded)
{
    DocumentSet set;
    Document& doc = set[DocKind::Joystick];
    doc.text().setText(QStringLiteral("BTN S1 a"));
    doc.setFileState(0);
    doc.setProtected(true);
    const int count = doc.undoHistory().count();
    Insertion insertion(set, DocKind::Joystick, kUndoMax);
    InsertionRules::apply(insertion.document(), statement(), ColourScheme());
    EXPECT_FALSE(insertion.close());
    EXPECT_FALSE(insertion.close());
    EXPECT_EQ(set.IgnoreTextChange, 0);
    EXPECT_EQ(doc.text().Text(), QStringLiteral("BTN S1 a"));
    EXPECT_EQ(doc.fileState(), 0);
    EXPECT_EQ(doc.undoHistory().count(), count);
}

// The step an insertion opens goes back to the caret of the moment it was opened (where the person clicked),
// also when an Undo went back before it and the state shown is not the newest; its Redo gives the caret the
// insertion left.
TEST(InsertionScope, ItsUndoGivesBackTheCaretItWasOpenedAt)
{
    const QString text = QStringLiteral("FIRE=SPC\r\nJUMP=J\r\nDUCK=D");
    ColourScheme colours;
    colours.InsertWithColour = 1;
    for (const bool undoneBefore : {false, true}) {
        SCOPED_TRACE(undoneBefore ? "after an insertion undone elsewhere" : "first insertion");
        DocumentSet set;
        Document& doc = set[DocKind::Joystick];
        doc.text().setText(text);
        doc.clearHistory();
        const auto insertAt = [&](int caret) {
            doc.text().setSelStart(caret);
            Insertion insertion(set, DocKind::Joystick, kUndoMax);
            InsertionRules::apply(insertion.document(), statement(), colours);
        };
        if (undoneBefore) {
            insertAt(8);
            ASSERT_TRUE(doc.undo());
            doc.restoreSnapshotCaret(true);
        }
        insertAt(16);
        const QString inserted = doc.text().Text();
        ASSERT_EQ(inserted, QStringLiteral("FIRE=SPC\r\nJUMP=J\r\nUSE TQS\r\n\r\nDUCK=D"));
        ASSERT_TRUE(doc.undo());
        doc.restoreSnapshotCaret(true);
        EXPECT_EQ(doc.text().Text(), text);
        EXPECT_EQ(doc.text().SelStart(), 16);
        ASSERT_TRUE(doc.redo());
        doc.restoreSnapshotCaret(false);
        EXPECT_EQ(doc.text().Text(), inserted);
        EXPECT_EQ(doc.text().SelStart(), 27);
        EXPECT_EQ(doc.text().SelLength(), 0);
    }
}

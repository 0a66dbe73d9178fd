#include "platform/RichText.h"
#include "platform/RichTextBox.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kThreeLines = QStringLiteral("ab\r\ncde\r\nf");

} // namespace

// Without a view the text keeps its own selection, and every write raises one Change.
TEST(RichText, WorksWithoutAView)
{
    RichText text;
    QSignalSpy changes(&text, &RichText::Change);
    text.setText(kThreeLines);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(text.Text(), kThreeLines);
    text.setSelStart(4);
    text.setSelLength(3);
    EXPECT_EQ(text.SelText(), QStringLiteral("cde"));
    text.setSelText(QStringLiteral("x\r\ny"));
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(text.Text(), QStringLiteral("ab\r\nx\r\ny\r\nf"));
    EXPECT_EQ(text.SelStart(), 8);
    EXPECT_EQ(text.GetLineFromChar(8), 2);

    text.setSelStart(0);
    text.setSelLength(2);
    text.setSelColor(Qt::red);
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(text.SelColor(), QColor(Qt::red));
    EXPECT_EQ(text.Find(QStringLiteral("Y"), 0, -1, 0), 7);
    EXPECT_EQ(text.SelText(), QStringLiteral("y"));
}

// The whole text read between writes follows each of them, also where no view lays the text out.
TEST(RichText, TextReadBetweenWritesWithoutAViewFollowsThem)
{
    RichText text;
    text.setText(QStringLiteral("BTN S1"));
    ASSERT_EQ(text.Text(), QStringLiteral("BTN S1"));
    text.setSelStart(6);
    text.setSelText(QStringLiteral(" X"));
    EXPECT_EQ(text.Text(), QStringLiteral("BTN S1 X"));
    text.setSelStart(3);
    text.setSelLength(3);
    text.setSelText(QStringLiteral("\r\n"));
    EXPECT_EQ(text.Text(), QStringLiteral("BTN\r\n X"));
    EXPECT_EQ(text.TextLength(), int(text.Text().size()));
}

// Appending writes at the end wherever the caret was, in the colour given (else as typing there would),
// leaves the caret after it, and raises one Change; with and without a view.
TEST(RichText, AppendWritesAtTheEndInItsColourAndLeavesTheCaretAfterIt)
{
    RichTextBox box;
    for (RichText* text : {new RichText(&box), &box.richText()}) {
        QSignalSpy changes(text, &RichText::Change);
        text->setText(QStringLiteral("ab\r\n"));
        text->setSelStart(0);
        text->setSelLength(1);
        text->append(QStringLiteral("Keycode: 65\r\n"), Qt::red);
        text->append(QStringLiteral(" a\r\n"));
        EXPECT_EQ(changes.size(), 3);
        EXPECT_EQ(text->Text(), QStringLiteral("ab\r\nKeycode: 65\r\n a\r\n"));
        EXPECT_EQ(text->SelStart(), text->TextLength());
        EXPECT_EQ(text->SelLength(), 0);
        for (int at : {4, 15}) {
            text->setSelStart(at);
            text->setSelLength(1);
            EXPECT_EQ(text->SelColor(), QColor(Qt::red)) << at;
        }
        text->setSelStart(0);
        text->setSelLength(1);
        EXPECT_EQ(text->SelColor(), QColor(Qt::black));
    }
}

// A box bound to a text shows it: the text's selection is the box's caret, and what is typed into the
// box changes the text and raises the text's Change and the box's.
TEST(RichText, BoundBoxSharesTextAndSelection)
{
    RichText text;
    text.setText(kThreeLines);
    text.setSelStart(5);
    RichTextBox box;
    box.setGeometry(0, 0, 300, 200);
    box.setRichText(text);
    EXPECT_EQ(&box.richText(), &text);
    EXPECT_EQ(box.editor()->document(), text.document());
    EXPECT_EQ(box.SelStart(), 5);  // the selection the text had before the box showed it

    QSignalSpy selections(&box, &RichTextBox::SelChange);
    text.setSelStart(2);
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(box.editor()->textCursor().position(), 2);
    EXPECT_EQ(selections.size(), 1);

    QSignalSpy textChanges(&text, &RichText::Change);
    QSignalSpy boxChanges(&box, &RichTextBox::Change);
    QTest::keyClicks(box.editor(), QStringLiteral("Z"));
    EXPECT_EQ(text.Text(), QStringLiteral("abZ\r\ncde\r\nf"));
    EXPECT_EQ(text.SelStart(), 3);
    EXPECT_EQ(textChanges.size(), 1);
    EXPECT_EQ(boxChanges.size(), 1);
}

// A box that goes leaves the text its selection; a text that goes leaves the box its own text.
TEST(RichText, BoxAndTextOutliveEachOther)
{
    RichText text;
    text.setText(kThreeLines);
    {
        RichTextBox box;
        box.setRichText(text);
        box.setSelStart(4);
        box.setSelLength(2);
    }
    EXPECT_EQ(text.view(), nullptr);
    EXPECT_EQ(text.SelText(), QStringLiteral("cd"));

    RichTextBox box;
    QSignalSpy boxChanges(&box, &RichTextBox::Change);
    {
        auto gone = std::make_unique<RichText>();
        box.setRichText(*gone);
        gone->setText(QStringLiteral("gone"));
    }
    EXPECT_EQ(boxChanges.size(), 1);
    EXPECT_NE(box.editor()->document(), nullptr);
    box.setText(QStringLiteral("own"));
    EXPECT_EQ(box.Text(), QStringLiteral("own"));
    EXPECT_EQ(box.richText().Text(), QStringLiteral("own"));
    EXPECT_EQ(boxChanges.size(), 2);
}

#include "platform/RichTextBox.h"
#include "platform/Rtf.h"

#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Rich text of paragraphs written "text|colour|indent": "BTN S1|red|300", "Rem" (black, no indent).
QString richText(std::initializer_list<const char*> paragraphs)
{
    Rtf::Document d;
    bool first = true;
    for (const char* p : paragraphs) {
        const QStringList parts = QString::fromLatin1(p).split(u'|');
        const int indent = parts.size() > 2 ? parts[2].toInt() : 0;
        if (first)
            d.paragraphs.first().indentTwips = indent;
        else
            d.newParagraph(indent);
        first = false;
        Rtf::CharFormat f;
        f.font = QStringLiteral("Arial");
        f.pointSize = 10;
        if (parts.size() > 1 && !parts[1].isEmpty())
            f.color = QColor(parts[1]);
        if (!parts[0].isEmpty())
            d.append(parts[0], d.formatIndex(f));
    }
    return Rtf::write(d);
}

// Where the document reported its one change, in the box's own positions after the write.
struct Changed {
    int position = -1;
    int removed = 0;
    int added = 0;
};

} // namespace

TEST(RichTextBoxSplice, CopyTakesTextColoursAndIndentsInOneChange)
{
    RichTextBox source;
    source.setTextRTF(richText({"BTN S1|blue|300", "Rem x|gray|0", "|black|300"}));
    source.setSelStart(4);
    RichTextBox scratch;
    scratch.setText(QStringLiteral("old\r\ntext"));
    QSignalSpy changes(&scratch, &RichTextBox::Change);
    scratch.copyDocument(source);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(scratch.TextRTF(), source.TextRTF());
    EXPECT_EQ(scratch.Text(), QStringLiteral("BTN S1\r\nRem x\r\n"));
    EXPECT_EQ(scratch.SelStart(), 0);
    // The copy is the scratch box's own: writing into it leaves the source alone.
    scratch.setSelText(QStringLiteral("Z"));
    EXPECT_EQ(source.Text(), QStringLiteral("BTN S1\r\nRem x\r\n"));
}

TEST(RichTextBoxSplice, WriteBackRewritesOnlyTheParagraphsThatDiffer)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> before;
        std::initializer_list<const char*> after;
        Changed changed; // Qt positions of the one change
    };
    const Case cases[] = {
        {"one line in the middle", {"aa", "bb", "cc"}, {"aa", "bX", "cc"}, {3, 2, 2}},
        {"a colour only", {"aa", "bb", "cc"}, {"aa", "bb|red", "cc"}, {3, 2, 2}},
        {"an indent only", {"aa", "bb", "cc"}, {"aa", "bb||300", "cc"}, {3, 2, 2}},
        {"lines put in", {"aa", "cc"}, {"aa", "b1|red", "b2", "cc"}, {2, 0, 6}},
        // At the start the first alike paragraph takes its mark along: it counts as rewritten, "dd" not.
        {"lines put in at the start", {"cc|blue|300", "dd"}, {"a1", "a2|red", "cc|blue|300", "dd"}, {0, 3, 9}},
        {"lines put in at the end", {"aa", "bb"}, {"aa", "bb", "c1", "c2|red"}, {5, 0, 6}},
        {"lines taken out", {"aa", "b1", "b2", "cc"}, {"aa", "cc"}, {2, 6, 0}},
        {"the first lines taken out", {"a1", "a2", "cc|blue|300", "dd"}, {"cc|blue|300", "dd"}, {0, 9, 3}},
        {"the last lines taken out", {"aa", "b1", "b2"}, {"aa"}, {2, 6, 0}},
        {"all replaced", {"aa", "bb"}, {"xx|red"}, {0, 5, 2}},
        {"emptied", {"aa", "bb"}, {""}, {0, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RichTextBox doc;
        doc.setTextRTF(richText(c.before));
        RichTextBox scratch;
        scratch.setTextRTF(richText(c.after));
        QSignalSpy changes(&doc, &RichTextBox::Change);
        QSignalSpy ranges(doc.editor()->document(), &QTextDocument::contentsChange);
        doc.writeChangedParagraphs(scratch);
        EXPECT_EQ(doc.TextRTF(), scratch.TextRTF());
        EXPECT_EQ(doc.Text(), scratch.Text());
        EXPECT_EQ(changes.count(), 1);
        ASSERT_EQ(ranges.count(), 1);
        // The range Qt reports may reach one character further for a paragraph mark it re-formats; it
        // never reaches the paragraphs that stayed alike.
        const int from = ranges[0][0].toInt();
        const int removed = ranges[0][1].toInt();
        const int added = ranges[0][2].toInt();
        EXPECT_GE(from, c.changed.position - 1);
        EXPECT_LE(from, c.changed.position);
        EXPECT_LE(from + removed, c.changed.position + c.changed.removed + 1);
        EXPECT_LE(from + added, c.changed.position + c.changed.added + 1);
    }
}

TEST(RichTextBoxSplice, WriteBackOfTheSameTextChangesNothing)
{
    RichTextBox doc;
    doc.setTextRTF(richText({"aa|red|300", "bb"}));
    RichTextBox scratch;
    scratch.copyDocument(doc);
    QSignalSpy changes(&doc, &RichTextBox::Change);
    doc.writeChangedParagraphs(scratch);
    EXPECT_EQ(changes.count(), 0);
}

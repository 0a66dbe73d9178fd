/*
 * Checks that a DocumentMirror stays equal to the rich text it is attached to through random
 * edits, that restoring a captured snapshot brings back text, colours and indents, and that a
 * LineList survives having ranges replaced. The mirror tests change the text or its QTextDocument
 * and then compare the mirror with a second one attached just then, which has had no edits to
 * follow. The random generators have fixed seeds, so the same edits are drawn on every run.
 */
#include "document/TextSnapshot.h"
#include "platform/RichText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <random>

namespace {

// The text as the user sees it, written out without the mirror's help: every paragraph's indent and mark
// colour, and every run's text, colour and weight.
QString dump(const RichText& text)
{
    QString out;
    const TextRuns& runs = text.runs();
    int n = 0;
    for (QTextBlock b = text.document()->begin(); b.isValid(); b = b.next(), ++n) {
        const TextRuns::Paragraph& p = runs.paragraph(n);
        out += QStringLiteral("[%1|%2]").arg(b.blockFormat().leftMargin()).arg(runs.format(p.mark).foreground().color().name());
        // A run's start is the sum of the lengths before it: in the first filled line, BTN S0 /P X
        // Y, the runs are 7, 3 and 3 characters long and begin at 0, 7 and 10.
        int at = 0;
        for (const TextRuns::Run& r : p.runs) {
            const QTextCharFormat& f = runs.format(r.format);
            out += QStringLiteral("{%1:%2:%3}").arg(b.text().mid(at, r.length), f.foreground().color().name()).arg(f.fontWeight());
            at += r.length;
        }
        out += QLatin1Char('\n');
    }
    return out;
}

QTextCharFormat coloured(const QColor& c, bool bold = false)
{
    QTextCharFormat f;
    f.setForeground(c);
    if (bold)
        f.setFontWeight(QFont::Bold);
    return f;
}

void fillColoured(RichText& text, int lines)
{
    text.rewrite([&](RichText::Writer& w) {
        QTextBlockFormat indent;
        indent.setLeftMargin(20);
        for (int i = 0; i < lines; ++i) {
            if (i > 0)
                w.paragraph(indent, w.format(coloured(Qt::black)));
            else
                w.firstParagraph(indent, w.format(coloured(Qt::black)));
            w.text(QStringLiteral("BTN S%1 ").arg(i), w.format(coloured(Qt::blue)));
            w.text(QStringLiteral("/P "), w.format(coloured(Qt::red, true)));
            w.text(QStringLiteral("X Y"), w.format(coloured(Qt::black)));
        }
    });
}

// One random edit of the kinds an editor makes: typing, deleting, new lines, colouring, indenting,
// grouped edits, the document's own undo, and replacing everything; some through the text, some made on
// its document from outside as the user's keys make them.
void randomEdit(RichText& text, std::mt19937& rng)
{
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const QColor colours[] = {Qt::black, Qt::blue, Qt::red, Qt::darkGreen};
    QTextDocument& doc = *text.document();
    // Qt counts the closing paragraph separator as a character, so one less is the last position a
    // cursor can take, 0 in an empty document.
    const int size = doc.characterCount() - 1;
    QTextCursor c(&doc);
    c.setPosition(pick(size + 1));
    text.setSelStart(pick(text.TextLength() + 1));
    switch (pick(9)) {
    case 0:
        text.setSelColor(colours[pick(4)]);
        text.setSelText(QStringLiteral("ab"));
        break;
    case 1: c.insertText(QStringLiteral("x\ny\nz")); break;
    // The end is clamped because a cursor cannot go past the document: with size 100 and the
    // cursor at 90, a draw of 25 selects up to 100 and removes 10 characters.
    case 2: c.setPosition(std::min(size, c.position() + pick(40)), QTextCursor::KeepAnchor); c.removeSelectedText(); break;
    case 3: c.insertBlock(); break;
    case 4:
        text.setSelLength(pick(30));
        text.setSelColor(colours[pick(4)]);
        text.setSelBold(pick(2) == 1);
        break;
    case 5: text.setSelIndent(pick(3) * 10); break;
    case 6:
        // One edit block changes two places, the cursor's and the very start, so the mirror has to
        // follow a grouped change whose parts may lie far apart.
        c.beginEditBlock();
        c.deletePreviousChar();
        c.insertText(QStringLiteral("q"));
        c.movePosition(QTextCursor::Start);
        c.insertText(QStringLiteral("start "));
        c.endEditBlock();
        break;
    case 7: doc.undo(); break;
    case 8:
        if (pick(8) == 0)
            text.setText(QStringLiteral("fresh\r\ntext"));
        else
            c.deletePreviousChar();
        break;
    }
}

// A coloured text of `lines` paragraphs and the mirror that follows it.
struct Mirrored {
    RichText text;
    // Declared after the text so that it is destroyed first, while the text it is attached to
    // still exists.
    DocumentMirror mirror;
    explicit Mirrored(int lines)
    {
        fillColoured(text, lines);
        mirror.attach(&text);
    }
};

} // namespace

TEST(DocumentMirror, FollowsEveryKindOfEdit)
{
    Mirrored m(40);
    RichText& text = m.text;
    DocumentMirror& mirror = m.mirror;
    std::mt19937 rng(7);
    for (int i = 0; i < 600; ++i) {
        randomEdit(text, rng);
        // A new mirror reads the document as it now stands, so a change the followed one missed
        // shows up at the very edit that caused it.
        DocumentMirror fresh;
        fresh.attach(&text);
        ASSERT_TRUE(mirror.capture(0).sameContent(fresh.capture(0))) << "after edit " << i;
        ASSERT_EQ(mirror.capture(0).plainText(), text.Text());
    }
    // Edits were followed paragraph by paragraph, not by reading the document again.
    EXPECT_LT(mirror.fullReads(), 10);
}

TEST(DocumentMirror, RestoresTextColoursAndIndentExactly)
{
    Mirrored m(30);
    RichText& text = m.text;
    DocumentMirror& mirror = m.mirror;
    std::mt19937 rng(11);
    std::vector<std::pair<TextSnapshot, QString>> kept;
    for (int i = 0; i < 200; ++i) {
        randomEdit(text, rng);
        if (i % 10 == 0)
            kept.emplace_back(mirror.capture(i), dump(text));
    }
    // Out of order, a restore has to move both forwards and backwards between states that lie many
    // edits apart.
    std::shuffle(kept.begin(), kept.end(), rng);
    for (const auto& [snapshot, expected] : kept) {
        mirror.restore(snapshot);
        ASSERT_EQ(dump(text), expected);
        DocumentMirror fresh;
        fresh.attach(&text);
        EXPECT_TRUE(fresh.capture(0).sameContent(snapshot));
        EXPECT_TRUE(mirror.capture(0).sameContent(snapshot));
    }
}

TEST(DocumentMirror, RestoreRewritesOnlyTheParagraphsThatDiffer)
{
    Mirrored m(1000);
    QTextDocument& doc = *m.text.document();
    DocumentMirror& mirror = m.mirror;
    const TextSnapshot before = mirror.capture(0);
    QTextCursor c(doc.findBlockByNumber(500));
    c.insertText(QStringLiteral("typed"));
    // Without a reported change the position stays -1, where there is no block, and the check on
    // block 500 fails. Connecting after the typing keeps that edit out of the record.
    int from = -1, added = -1;
    QObject::connect(&doc, &QTextDocument::contentsChange, [&](int pos, int, int add) {
        from = pos;
        added = add;
    });
    mirror.restore(before);
    EXPECT_NEAR(doc.findBlock(from).blockNumber(), 500, 1);
    // A paragraph here, BTN S500 /P X Y, is 15 characters and a separator, so the limit leaves
    // room for two rewritten paragraphs but not three.
    EXPECT_LT(added, 40);
    EXPECT_TRUE(mirror.capture(0).sameContent(before));
}

TEST(DocumentMirror, EmptySnapshotEmptiesTheDocument)
{
    Mirrored m(3);
    QTextDocument& doc = *m.text.document();
    DocumentMirror& mirror = m.mirror;
    mirror.restore(TextSnapshot());
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_EQ(doc.blockCount(), 1);
    EXPECT_TRUE(mirror.capture(0).isEmpty());
    EXPECT_TRUE(mirror.capture(0).sameContent(TextSnapshot()));
}

TEST(LineList, ReplacingRangesMatchesAPlainList)
{
    auto line = [](int n) {
        auto* l = new SnapshotLine;
        l->text = QString::number(n);
        return SnapshotLinePtr(l);
    };
    QList<SnapshotLinePtr> expected;
    for (int i = 0; i < 1000; ++i)
        expected.append(line(i));
    LineList lines;
    lines.assign(expected);
    std::mt19937 rng(3);
    int next = 1000;
    for (int round = 0; round < 2000; ++round) {
        const qsizetype first = rng() % (expected.size() + 1);
        // The count is cut to what is left after the start: from 990 in a list of 1000, a draw of
        // 250 removes 10. A start equal to the size removes nothing and makes the replacement an
        // append.
        const qsizetype count = std::min<qsizetype>(rng() % (round % 50 == 0 ? 400 : 4), expected.size() - first);
        QList<SnapshotLinePtr> with;
        for (unsigned k = rng() % (round % 70 == 0 ? 500 : 4); k > 0; --k)
            with.append(line(next++));
        const LineList before = lines;
        const QList<SnapshotLinePtr> beforeFlat = before.flat();
        lines.replace(first, count, with);
        expected.remove(first, count);
        for (qsizetype k = 0; k < with.size(); ++k)
            expected.insert(first + k, with[k]);
        ASSERT_EQ(lines.size(), expected.size());
        ASSERT_EQ(lines.flat(), expected) << "round " << round;
        // A copy taken before is untouched by the change.
        ASSERT_EQ(before.flat(), beforeFlat);
        // An emptied list gets the same single line back in both lists, so they still match in the
        // next round.
        if (expected.isEmpty())
            expected.append(line(next++)), lines.replace(0, 0, {expected.first()});
    }
    // Chunks stay bounded, so copying the list stays cheap.
    EXPECT_LE(lines.chunkCount(), expected.size() / 32 + 2);
}

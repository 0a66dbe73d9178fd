// The box as the user sees it: what it paints, where a click puts the caret, how it wraps. Checked on
// rendered pixels of the real widget, not only on the document model.
#include "platform/RichTextBox.h"
#include "support/Pixels.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kIndent = 20;

const QString kLongLine = QStringLiteral("BTN S1 /P KPENTER /R ESC ").repeated(7) + QStringLiteral("end");
const QString kText = QStringLiteral("BTN one\r\nBTN two\r\n") + kLongLine + QStringLiteral("\r\nlast");

// A shown box of that size in a plain font.
struct ShownBox {
    RichTextBox box;
    explicit ShownBox(QSize size, const QString& text)
    {
        box.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        box.resize(size);
        box.setText(text);
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    QPlainTextEdit* edit() const { return box.editor(); }
    QImage shot() const { return edit()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The caret's rectangle at a Qt position, in viewport pixels.
    QRect caretAt(int qtPos) const
    {
        QTextCursor c(edit()->document());
        c.setPosition(qtPos);
        return edit()->cursorRect(c);
    }
    void indentAll(int pixels)
    {
        box.setSelStart(0);
        box.setSelLength(box.TextLength());
        box.setSelIndent(pixels);
        box.setSelStart(0);
    }
};

using Pixels::countIn;
using Pixels::isInk;
using Pixels::isRed;

// Leftmost ink column in the rows [top, bottom] of the rectangle, or -1.
int leftmostInk(const QImage& img, const QRect& r, int top, int bottom)
{
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = top; y <= bottom; ++y)
            if (isInk(img.pixel(x, y)))
                return x;
    return -1;
}

} // namespace

// An indented box paints exactly what a box without indent and that much narrower paints, moved right by
// the indent: every line of every paragraph, a wrapped one's too, starts at the indent and wraps at the
// same place.
TEST(RichTextBoxLayout, IndentShowsOnEveryLineAndWrapsInTheWidthLeft)
{
    ShownBox indented(QSize(340, 300), kText);
    ShownBox plain(QSize(340 - kIndent, 300), kText);
    indented.indentAll(kIndent);
    plain.indentAll(0);
    // Text only: a blinking caret in one of them is no difference.
    indented.edit()->clearFocus();
    plain.edit()->clearFocus();
    QApplication::processEvents();

    const QTextBlock longBlock = indented.edit()->document()->findBlockByNumber(2);
    indented.edit()->document()->documentLayout()->blockBoundingRect(longBlock);
    ASSERT_GE(longBlock.layout()->lineCount(), 3) << "the long line must wrap";
    const QTextBlock plainLong = plain.edit()->document()->findBlockByNumber(2);
    plain.edit()->document()->documentLayout()->blockBoundingRect(plainLong);
    EXPECT_EQ(longBlock.layout()->lineCount(), plainLong.layout()->lineCount());

    const QImage a = indented.shot();
    const QImage b = plain.shot();
    ASSERT_EQ(a.height(), b.height());
    ASSERT_EQ(a.width() - b.width(), kIndent);
    EXPECT_GT(countIn(a, a.rect(), isInk), 500);
    int differing = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            differing += a.pixel(x + kIndent, y) != b.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    // Nothing is painted in the indent.
    EXPECT_EQ(countIn(a, QRect(0, 0, kIndent + 4, a.height()), isInk), 0);
}

// A click on a line's first character puts the caret at the line's start (in the box's CR LF
// arithmetic), also on the continuation of a wrapped line and in the indent beside a line.
TEST(RichTextBoxLayout, ClickAtALinesFirstCharacterGivesItsStart)
{
    ShownBox s(QSize(340, 300), kText);
    s.indentAll(kIndent);
    QApplication::processEvents();
    QTextDocument* doc = s.edit()->document();
    const QTextBlock longBlock = doc->findBlockByNumber(2);
    s.edit()->document()->documentLayout()->blockBoundingRect(longBlock);
    ASSERT_GE(longBlock.layout()->lineCount(), 2);
    const int secondLine = longBlock.position() + longBlock.layout()->lineAt(1).textStart();

    struct Case {
        int qtPos;
        int boxPos;
    };
    const Case cases[] = {
        {0, 0},
        {8, 9},                                      // "BTN two"
        {16, 18},                                    // the long line
        {secondLine, secondLine + 2},                // its second display line
        {doc->lastBlock().position(), int(kText.size()) - 4}, // "last"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxPos);
        const QRect caret = s.caretAt(c.qtPos);
        EXPECT_NEAR(caret.left(), doc->documentMargin() + kIndent, 1.5);
        s.box.setSelStart(3);
        QTest::mouseClick(s.edit()->viewport(), Qt::LeftButton, {}, QPoint(caret.left() + 1, caret.center().y()));
        EXPECT_EQ(s.box.SelStart(), c.boxPos);
        EXPECT_EQ(s.box.SelLength(), 0);
        s.box.setSelStart(3);
        QTest::mouseClick(s.edit()->viewport(), Qt::LeftButton, {}, QPoint(3, caret.center().y()));
        EXPECT_EQ(s.box.SelStart(), c.boxPos);
    }
    // Inside a line the caret lands between the characters clicked between.
    const QRect fifth = s.caretAt(5);
    QTest::mouseClick(s.edit()->viewport(), Qt::LeftButton, {}, QPoint(fifth.left() + 1, fifth.center().y()));
    EXPECT_EQ(s.box.SelStart(), 5);
}

// Bold, italic, underline and colour show in the painted text, each on its own word only.
TEST(RichTextBoxLayout, CharacterFormatsShow)
{
    // Each look is a word written twice: plain, then with the look.
    const QString text = QStringLiteral("bold bold IIII IIII under under red red");
    ShownBox s(QSize(520, 120), text);
    s.indentAll(kIndent);
    auto format = [&](int start, int length, const std::function<void()>& set) {
        s.box.setSelStart(start);
        s.box.setSelLength(length);
        set();
    };
    format(5, 4, [&] { s.box.setSelBold(true); });
    format(15, 4, [&] { s.box.setSelItalic(true); });
    format(26, 5, [&] { s.box.setSelUnderline(true); });
    format(36, 3, [&] { s.box.setSelColor(QColor(220, 0, 0)); });
    s.box.setSelStart(0);
    QApplication::processEvents();
    const QImage img = s.shot();
    // A word's box: from the caret before it to the caret after it, the line's height.
    auto word = [&](int start, int length) {
        const QRect from = s.caretAt(start);
        const QRect to = s.caretAt(start + length);
        return QRect(QPoint(from.left(), from.top()), QPoint(to.left() - 1, from.bottom()));
    };

    const QRect plainBold = word(0, 4), bold = word(5, 4);
    EXPECT_GT(countIn(img, bold, isInk), countIn(img, plainBold, isInk) * 6 / 5);

    // Upright letters start at the same column at the top and the bottom; slanted ones lean right.
    const QRect upright = word(10, 4), slanted = word(15, 4);
    auto lean = [&](const QRect& r) {
        const int third = r.height() / 3;
        return leftmostInk(img, r, r.top(), r.top() + third) - leftmostInk(img, r, r.bottom() - third, r.bottom());
    };
    EXPECT_EQ(lean(upright), 0);
    EXPECT_GE(lean(slanted), 1);

    // An underline is a row of ink under the whole word.
    auto underlined = [&](const QRect& r) {
        for (int y = r.center().y(); y <= r.bottom(); ++y)
            if (countIn(img, QRect(r.left() + 1, y, r.width() - 2, 1), isInk) >= r.width() - 2)
                return true;
        return false;
    };
    EXPECT_FALSE(underlined(word(20, 5)));
    EXPECT_TRUE(underlined(word(26, 5)));

    EXPECT_EQ(countIn(img, word(32, 3), isRed), 0);
    EXPECT_GT(countIn(img, word(36, 3), isRed), 10);
    EXPECT_EQ(countIn(img, word(0, 31), isRed), 0);
}

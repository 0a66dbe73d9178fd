// The runs as the user sees them: colours, bold, italic, underline, the indent, a paragraph scrolled
// into view and a selection, checked on the rendered pixels of the real widget.
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "support/Pixels.h"
#include "support/UserInput.h"

#include <QImage>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kIndent = 30;

using Pixels::countIn;
using Pixels::isBlue;
using Pixels::isInk;
using Pixels::isRed;

Rtf::CharFormat plainFormat()
{
    Rtf::CharFormat f;
    f.font = QStringLiteral("DejaVu Sans");
    f.pointSize = 24;
    f.color = Qt::black;
    return f;
}

// "line 0 " to "line <count - 1> ", one line ending in a red word.
Rtf::Document numberedLines(int count, int marked, const QString& word)
{
    Rtf::Document rich;
    const Rtf::CharFormat plain = plainFormat();
    Rtf::CharFormat red = plain;
    red.color = QColor(255, 0, 0);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            rich.newParagraph(0);
        rich.append(QStringLiteral("line %1 ").arg(i), rich.formatIndex(plain));
        if (i == marked)
            rich.append(word, rich.formatIndex(red));
    }
    return rich;
}

struct Shown {
    RichTextBox box;
    explicit Shown(const Rtf::Document& rich, QSize size = QSize(700, 300))
    {
        box.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
        box.resize(size);
        box.setTextRTF(Rtf::write(rich));
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
        QApplication::processEvents();
    }
    QPlainTextEdit* edit() const { return box.editor(); }
    QImage shot() const { return edit()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The rectangle a stretch of one line takes, from Qt positions, in viewport pixels.
    QRect stretch(int from, int to) const
    {
        QTextCursor c(edit()->document());
        c.setPosition(from);
        const QRect a = edit()->cursorRect(c);
        c.setPosition(to);
        const QRect b = edit()->cursorRect(c);
        return QRect(QPoint(a.left() + 1, a.top()), QPoint(b.left() - 1, a.bottom()));
    }
};

// The widest run of ink in one row of the rectangle, as a share of its width.
double widestInkRow(const QImage& img, const QRect& r)
{
    int widest = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int run = 0;
        for (int x = r.left(); x <= r.right(); ++x) {
            run = isInk(img.pixel(x, y)) ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    return double(widest) / r.width();
}

// How many pixels differ between two rectangles of one size.
int differing(const QImage& img, const QRect& a, const QRect& b)
{
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            n += isInk(img.pixel(a.left() + x, a.top() + y)) != isInk(img.pixel(b.left() + x, b.top() + y)) ? 1 : 0;
    return n;
}

} // namespace

TEST(RichTextRunsRealWindow, ColouredBoldItalicAndUnderlinedWordsAndTheIndentArePainted)
{
    // Line one formatted and indented, line two the same words plain at no indent.
    Rtf::Document rich;
    const Rtf::CharFormat plain = plainFormat();
    Rtf::CharFormat blue = plain;
    blue.color = QColor(0, 0, 255);
    Rtf::CharFormat bold = plain;
    bold.bold = true;
    Rtf::CharFormat italic = plain;
    italic.italic = true;
    Rtf::CharFormat under = plain;
    under.underline = true;
    rich.paragraphs.first().indentTwips = kIndent * 15;
    const QStringList words{QStringLiteral("MMM"), QStringLiteral("HHH"), QStringLiteral("lIl"), QStringLiteral("mmm")};
    const QList<Rtf::CharFormat> formats{blue, bold, italic, under};
    for (int i = 0; i < words.size(); ++i) {
        if (i > 0)
            rich.append(QStringLiteral(" "), rich.formatIndex(plain));
        rich.append(words[i], rich.formatIndex(formats[i]));
    }
    rich.newParagraph(0);
    rich.append(words.join(u' '), rich.formatIndex(plain));
    Shown s(rich);
    const QImage img = s.shot();
    const int second = s.edit()->document()->findBlockByNumber(1).position();
    auto word = [&](int line, int i) {
        const int from = (line == 0 ? 0 : second) + i * 4;
        return s.stretch(from, from + 3);
    };

    EXPECT_GT(countIn(img, word(0, 0), isBlue), 20);
    EXPECT_EQ(countIn(img, word(1, 0), isBlue), 0);
    EXPECT_GT(countIn(img, word(0, 1), isInk), countIn(img, word(1, 1), isInk) * 6 / 5);
    // The italic word is not painted as the same word upright.
    EXPECT_GT(differing(img, word(0, 2), word(1, 2)), countIn(img, word(1, 2), isInk) / 3);
    EXPECT_GT(widestInkRow(img, word(0, 3)), 0.8);
    EXPECT_LT(widestInkRow(img, word(1, 3)), 0.5);

    // The indent: line one's ink starts beyond it, line two's at the margin.
    const QRect lineOne = s.stretch(0, 0).united(word(0, 3));
    const QRect lineTwo = s.stretch(second, second).united(word(1, 3));
    auto leftmostInk = [&](const QRect& r) {
        for (int x = 0; x < img.width(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (isInk(img.pixel(x, y)))
                    return x;
        return -1;
    };
    EXPECT_GE(leftmostInk(lineOne), kIndent);
    EXPECT_LT(leftmostInk(lineTwo), kIndent / 2);
}

TEST(RichTextRunsRealWindow, AParagraphScrolledIntoViewIsPaintedInItsColours)
{
    Shown s(numberedLines(300, 250, QStringLiteral("MARKED")));
    EXPECT_EQ(countIn(s.shot(), s.shot().rect(), isRed), 0);
    s.box.setSelStart(s.box.Text().indexOf(QStringLiteral("MARKED")));
    s.edit()->ensureCursorVisible();
    QApplication::processEvents();
    EXPECT_GT(countIn(s.shot(), s.shot().rect(), isRed), 50);
}

TEST(RichTextRunsRealWindow, ASelectionOverColouredTextIsHighlightedAndTheRestKeepsItsColour)
{
    Rtf::Document rich;
    const Rtf::CharFormat plain = plainFormat();
    Rtf::CharFormat blue = plain;
    blue.color = QColor(0, 0, 255);
    rich.append(QStringLiteral("MMMMMM"), rich.formatIndex(blue));
    rich.append(QStringLiteral(" plain"), rich.formatIndex(plain));
    Shown s(rich);
    s.box.setSelStart(0);
    s.box.setSelLength(3);
    QApplication::processEvents();
    const QImage img = s.shot();
    const QColor highlight = s.edit()->viewport()->palette().color(QPalette::Active, QPalette::Highlight);
    auto isHighlight = [&](QRgb p) {
        return std::abs(qRed(p) - highlight.red()) < 12 && std::abs(qGreen(p) - highlight.green()) < 12
            && std::abs(qBlue(p) - highlight.blue()) < 12;
    };
    const QRect selected = s.stretch(0, 3);
    const QRect rest = s.stretch(3, 6);
    EXPECT_GT(countIn(img, selected, isHighlight), selected.width() * selected.height() / 3);
    EXPECT_EQ(countIn(img, rest, isHighlight), 0);
    EXPECT_GT(countIn(img, rest, isBlue), 20);
}

namespace {

// Collects what the viewport paints.
struct PaintedRegion : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace

// A key inside a coloured word of a long text: the letter takes the word's colour, and only the line it
// went into is painted again, not the whole view.
TEST(RichTextRunsRealWindow, AKeyRepaintsOnlyItsLineAndTheLetterTakesTheRunsColour)
{
    Shown s(numberedLines(400, 3, QStringLiteral("RRR")));
    ASSERT_TRUE(UserInput::activate(&s.box));
    s.edit()->setFocus();
    UserInput::parkPointer();
    const int wordAt = s.box.Text().indexOf(QStringLiteral("RRR"));
    s.box.setSelStart(wordAt + 1);
    QTest::qWait(50);
    const int start = s.edit()->document()->findBlockByNumber(3).position();
    const QRect line = s.stretch(start, start + 1);
    ASSERT_GT(countIn(s.shot(), s.stretch(start + 7, start + 10), isRed), 20);

    PaintedRegion painted;
    s.edit()->viewport()->installEventFilter(&painted);
    for (const auto& [spec, text] : {std::pair{QStringLiteral("W"), QStringLiteral("line 3 RWRR")},
                                     std::pair{QStringLiteral("BackSpace"), QStringLiteral("line 3 RRR")}}) {
        SCOPED_TRACE(spec.toStdString());
        painted.region = QRegion();
        ASSERT_TRUE(UserInput::keys(spec));
        ASSERT_TRUE(UserInput::waitFor([&] { return s.box.Text().contains(text) && !painted.region.isEmpty(); }));
        QTest::qWait(50);
        const QRect box = painted.region.boundingRect();
        EXPECT_GE(box.top(), line.top() - 2);
        EXPECT_LE(box.bottom(), line.bottom() + 2);
    }
    // Typed again into the red word, the letter is painted red.
    ASSERT_TRUE(UserInput::keys(QStringLiteral("W")));
    ASSERT_TRUE(UserInput::waitFor([&] { return s.box.Text().contains(QStringLiteral("RWRR")); }));
    QTest::qWait(50);
    EXPECT_GT(countIn(s.shot(), s.stretch(start + 8, start + 9), isRed), 20);
}

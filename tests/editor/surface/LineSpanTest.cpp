/*
 * Checks how a text with CR LF breaks is divided into lines, looked up by position or by number,
 * and which picture and tool tip stand for a document's saved state. A line's length includes its
 * break, so start plus length is where the next line begins.
 */
#include "editor/surface/LineSpan.h"
#include "editor/surface/SavedStateIcon.h"

#include <gtest/gtest.h>

namespace {
const QString kText = QStringLiteral("ab\r\ncde\r\nf"); // lines at 0, 4 and 9
// The text is 8 characters long, so position 8 lies after the last break, on an empty third line.
const QString kEndsWithBreak = QStringLiteral("ab\r\ncd\r\n");
} // namespace

// Position 4 gives start 4 and length 5, for "cde" and its two break characters. Position 99 is
// treated as the end of the text, 10, and so gives the last line.
TEST(LineSpan, LineAtAPosition)
{
    struct Case {
        const char* name;
        const QString& text;
        int pos, start, length, line;
    };
    const Case cases[] = {
        {"start", kText, 0, 0, 4, 0},
        {"middle of the first line", kText, 1, 0, 4, 0},
        {"on the CR", kText, 2, 0, 4, 0},
        {"on the LF", kText, 3, 0, 4, 0},
        {"start of the second line", kText, 4, 4, 5, 1},
        {"last line without a break runs to the end", kText, 9, 9, 1, 2},
        {"end of the text", kText, 10, 9, 1, 2},
        {"empty line after a final break", kEndsWithBreak, 8, 8, 0, 2},
        {"past the end is the end", kText, 99, 9, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineSpan s = lineSpanAt(c.text, c.pos);
        EXPECT_EQ(s.start, c.start);
        EXPECT_EQ(s.length, c.length);
        EXPECT_EQ(s.line, c.line);
    }
}

// Numbers count from 1, while the line in the result counts from 0. Zero, negative numbers and
// numbers past the last line give no span, so start and length are mere fillers in those rows.
TEST(LineSpan, LineByNumber)
{
    struct Case {
        int number;
        bool found;
        int start, length;
    };
    const Case cases[] = {{0, false, 0, 0}, {-2, false, 0, 0}, {1, true, 0, 4},
                          {2, true, 4, 5}, {3, true, 9, 1}, {4, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto s = lineSpanOfNumber(kText, c.number);
        ASSERT_EQ(s.has_value(), c.found);
        if (s) {
            EXPECT_EQ(s->start, c.start);
            EXPECT_EQ(s->length, c.length);
            EXPECT_EQ(s->line, c.number - 1);
        }
    }
    EXPECT_EQ(lineCount(kText), 3);
    EXPECT_EQ(lineCount(kEndsWithBreak), 3);
    // An empty text still has one line, just as a final break opens one more.
    EXPECT_EQ(lineCount(QString()), 1);
    EXPECT_EQ(lineSpanOfNumber(kEndsWithBreak, 3)->length, 0);
}

TEST(SavedStateIcon, PictureAndToolTipByState)
{
    struct Case {
        int state, picture;
        const char* tip;
    };
    const Case cases[] = {{-1, 1, "untitled.b50 has no text and isn't saved"},
                          {0, 2, "untitled.b50 is saved"},
                          {1, 3, "untitled.b50 has been modified and isn't saved"}};
    for (const Case& c : cases) {
        const auto look = savedStateLook(c.state, QStringLiteral("untitled.b50"));
        // The test has to stop here if there is no look, because the next lines dereference it.
        ASSERT_TRUE(look.has_value());
        EXPECT_EQ(look->picture, c.picture);
        EXPECT_EQ(look->toolTip, QString::fromLatin1(c.tip));
        EXPECT_FALSE(savedStatePicture(c.picture).isNull());
    }
    EXPECT_FALSE(savedStateLook(2, QStringLiteral("x")).has_value());
    EXPECT_TRUE(savedStatePicture(4).isNull());
    // The three pictures differ from each other.
    const QImage one = savedStatePicture(1).pixmap(16, 15).toImage();
    // QIcon has no comparison of its own, so the icons are drawn into images, which compare by
    // their pixels. Drawing a QPixmap needs a QGuiApplication in the test program.
    EXPECT_NE(one, savedStatePicture(2).pixmap(16, 15).toImage());
    EXPECT_NE(savedStatePicture(2).pixmap(16, 15).toImage(), savedStatePicture(3).pixmap(16, 15).toImage());
}

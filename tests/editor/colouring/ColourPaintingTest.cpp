// A coloured text goes into a box two ways: painted range by range over the text the box holds (a shown
// document), or written anew piece by piece (a document filled when first used). Both must leave the same
// document, and what the run works out for the copy and the snapshots must be what the box then holds.
#include "editor/colouring/ColourPainting.h"
#include "platform/RichTextBox.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"
#include "support/DocumentContent.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Colouring;

namespace {

ColourScheme scheme()
{
    ColourScheme s;
    s.BTNColour = 0x0000FF;
    s.SlashColour = 0x00FF00;
    s.RAWColour = 0xFF0000;
    s.MiscellaneousColour = 0x008080;
    s.RemStatements = 0x808080;
    s.TextFontName = QStringLiteral("DejaVu Sans Mono");
    s.TextFontSize = 11;
    return s;
}

} // namespace

TEST(ColourPainting, WritingLeavesWhatPaintingLeaves)
{
    using S = ColourSetting;
    const struct {
        const char* name;
        QString text;
        std::vector<ColourRun> runs;
    } cases[] = {
        {"no runs", "BTN S1\r\nplain", {}},
        {"a run at the very start", "BTN S1 /P a\r\nx", {{0, 3, S::BTNColour}, {7, 2, S::SlashColour}}},
        {"a run over a line end", "Rem a\r\nb c", {{0, 8, S::RemStatements}}},
        {"a run ending on the CR", "a Rem\r\nb", {{2, 4, S::RemStatements}}},
        {"a run on the LF alone", "ab\r\ncd", {{3, 1, S::RAWColour}}},
        {"a run from the LF on", "ab\r\ncd", {{3, 2, S::RAWColour}}},
        {"empty lines and runs beside them", "\r\n\r\nRAW (1E)\r\n\r\n",
         {{0, 2, S::MiscellaneousColour}, {4, 3, S::RAWColour}, {8, 4, S::SlashColour}}},
        {"neighbouring runs and one over three lines", "DEF A1 BTN\r\nx\r\ny /P",
         {{0, 3, S::MiscellaneousColour}, {3, 1, S::SlashColour}, {7, 12, S::BTNColour}}},
        {"a final line end coloured", "USE 2\r\n", {{4, 3, S::MiscellaneousColour}}},
        {"beyond ASCII and tabs", "BTN\t\u00e9\r\nRem \u20ac", {{0, 3, S::BTNColour}, {6, 5, S::RemStatements}}},
    };
    const ColourScheme s = scheme();
    BaseFormat base = baseFormatOf(s);
    for (bool bold : {false, true}) {
        base.bold = bold;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bold ? ", bold" : ""));
            const ColouredText coloured(c.text, c.runs, s, base);
            // The first paragraph's own character format, which neither way changes, is one no run gives.
            QTextCharFormat odd;
            odd.setFontUnderline(true);
            RichTextBox painted;
            // The text as setText gives it, but for the first paragraph's mark.
            painted.richText().rewrite([&](RichText::Writer& w) {
                QTextCharFormat black;
                black.setForeground(QBrush(Qt::black));
                w.firstParagraph(QTextBlockFormat(), w.format(odd));
                w.text(QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), w.format(black));
            });
            painted.setSelIndent(35);
            coloured.paint(painted);
            RichTextBox written;
            written.setText(QStringLiteral("the old text\r\nwith two lines"));
            written.setSelIndent(35);
            written.richText().rewrite([&](RichText::Writer& w) { coloured.write(w, odd); });

            EXPECT_EQ(written.Text(), c.text);
            EXPECT_EQ(documentContent(written.richText()), documentContent(painted.richText()));
            EXPECT_EQ(written.SelStart(), 0);
            EXPECT_EQ(painted.SelStart(), 0);
            EXPECT_EQ(painted.SelLength(), 0);
            const PaintedText worked = coloured.written(painted.richText());
            ASSERT_TRUE(worked.valid);
            EXPECT_EQ(worked.rtf, TextFile::encode1252(painted.TextRTF()));
            EXPECT_EQ(worked.rtf, TextFile::encode1252(written.TextRTF()));
        }
    }
}

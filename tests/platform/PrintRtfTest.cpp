/*
 * Prints a rich text box to a PDF and checks the result from two sides: what the print job
 * recorded (page count, lines per page) and what the written file holds. PrintRTF takes either a
 * bare printer or a PrintJob; the tests that need a header or the job's own counts make the job
 * themselves. Failures come back through the LastError argument, whose tag stays empty on success,
 * so the tests read the tag after the call.
 */
#include "platform/PrintRtf.h"
#include "platform/RichTextBox.h"
#include "support/TempFolder.h"

#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Margins are passed in units of 1440 to the inch.
constexpr int kInch = 1440;

// Counts the page objects in the raw PDF text. The page tree's own node has the type /Pages, and
// the lookahead for "s" keeps it out of the count.
int pdfPages(const QByteArray& pdf)
{
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// A box of `lines` lines, each one character in a font so large that exactly one line fits on a page
// between one-inch margins (a line is well over half and well under the whole of the printable height).
void fillHuge(RichTextBox& box, int lines, double points)
{
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text.append(QString(QChar(u'A' + i)));
    box.setText(text.join("\r\n"));
    box.setSelStart(0);
    box.setSelLength(box.TextLength());
    // The size applies to the selection, so the text has to be set and wholly selected before this
    // call.
    box.setSelFontSize(points);
}

// Holds the printer together with the folder its output goes to, so the PDF exists as long as the
// test looks at it and tests don't share a file.
struct PdfPrinter {
    TempFolder dir;
    QPrinter printer{QPrinter::HighResolution};
    PdfPrinter()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(dir.file("out.pdf"));
    }
    int pages() const { return pdfPages(dir.read("out.pdf")); }
};

} // namespace

TEST(PrintRtf, ThreePagesEachLaterOneStartingWithTheBlankLine)
{
    RichTextBox box;
    fillHuge(box, 3, 400);
    PdfPrinter pdf;
    LastError error;
    {
        PrintJob job(pdf.printer);
        // The caller's header, as the print commands write it.
        job.printLine("");
        job.setBold(true);
        job.printLine("viper.b50");
        job.setBold(false);
        job.printLine("");
        PrintRTF(box, job, kInch, kInch, kInch, kInch, error);
        ASSERT_EQ(job.pageCount(), 3);
        // The header lines stand on the first page ahead of the blank line that begins the box's
        // text; the later pages have that blank line alone.
        EXPECT_EQ(job.pageLines()[0], QStringList({"", "viper.b50", "", " "}));
        EXPECT_EQ(job.pageLines()[1], QStringList({" "}));
        EXPECT_EQ(job.pageLines()[2], QStringList({" "}));
    }
    EXPECT_TRUE(error.LastErrorTag.isEmpty());
    EXPECT_EQ(pdf.pages(), 3);
}

// An empty box still prints a page, rather than none or a failure.
TEST(PrintRtf, EmptyBoxAndShortTextGiveOnePage)
{
    for (const char* text : {"", "BTN S1 /P a\r\nRem short"}) {
        SCOPED_TRACE(text);
        RichTextBox box;
        box.setText(text);
        PdfPrinter pdf;
        LastError error;
        PrintRTF(box, pdf.printer, kInch, kInch, kInch, kInch, error);
        EXPECT_TRUE(error.LastErrorTag.isEmpty());
        EXPECT_EQ(pdf.pages(), 1);
    }
}

TEST(PrintRtf, ALineTallerThanThePageStopsWithTheFailureRecorded)
{
    RichTextBox box;
    // A4 is about 842 points high, which leaves 698 between one-inch margins. A 1200-point line
    // can't fit there, while the 400-point lines of the three-page test fit once but not twice.
    // The page already begun is kept, hence the count of one below.
    fillHuge(box, 2, 1200);
    PdfPrinter pdf;
    LastError error;
    PrintJob job(pdf.printer);
    PrintRTF(box, job, kInch, kInch, kInch, kInch, error);
    EXPECT_EQ(error.LastErrorTag, "PrintRTF");
    EXPECT_EQ(job.pageCount(), 1);
    EXPECT_EQ(pdf.pages(), 1);
}

TEST(PrintRtf, NoRoomOrNoPrinterIsARecordedFailure)
{
    RichTextBox box;
    box.setText("x");
    {
        PdfPrinter pdf;
        LastError error;
        // The two 20-inch margins add up to 40 inches, more than either side of an A4 sheet (8.27
        // by 11.69), so no printable area is left.
        PrintRTF(box, pdf.printer, 20 * kInch, kInch, 20 * kInch, kInch, error);
        EXPECT_EQ(error.LastErrorTag, "PrintRTF");
    }
    {
        PdfPrinter pdf;
        // The folder doesn't exist, so the printer can't open its output and the job never gets a
        // first page.
        pdf.printer.setOutputFileName(pdf.dir.file("no/such/folder/out.pdf"));
        LastError error;
        PrintJob job(pdf.printer);
        PrintRTF(box, job, kInch, kInch, kInch, kInch, error);
        EXPECT_EQ(error.LastErrorTag, "PrintRTF");
        EXPECT_EQ(job.pageCount(), 0);
    }
}

namespace {

// The PDF's page content streams inflated, joined: where its drawing operators stand.
QByteArray pageContents(const QByteArray& pdf)
{
    QByteArray out;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        // Steps over "stream\n", seven characters, to the first byte of the data.
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0)
            break;
        // qUncompress takes zlib data after a four-byte size hint.
        const QByteArray inflated = qUncompress(QByteArray("\x00\x10\x00\x00", 4) + pdf.mid(at, end - at));
        // BT is the PDF operator that begins a text object. Data that doesn't inflate comes back
        // empty from qUncompress and is dropped by the same check.
        if (inflated.contains("BT"))
            out += inflated;
        at = end;
    }
    return out;
}

} // namespace

TEST(PrintRtf, ColouredRunsArePrintedInTheirColours)
{
    // Text drawn in red: the red fill colour set, then a text object.
    const QRegularExpression redText(QStringLiteral("1 0 0 scn\\s*(/\\w+ gs\\s*)?BT"));
    RichTextBox box;
    box.setText(QStringLiteral("BTN S1\r\nRem plain"));
    {
        PdfPrinter pdf;
        LastError error;
        PrintRTF(box, pdf.printer, kInch, kInch, kInch, kInch, error);
        const QString contents = QString::fromLatin1(pageContents(pdf.dir.read("out.pdf")));
        // Without this check the next one would also pass on contents that hold no text at all.
        ASSERT_TRUE(contents.contains(QStringLiteral("BT")));
        EXPECT_FALSE(contents.contains(redText));
    }
    box.setSelStart(0);
    // Colours "BTN", the first three characters. The same box is then printed again, so the colour
    // is the one difference between the two runs.
    box.setSelLength(3);
    box.setSelColor(QColor(255, 0, 0));
    {
        PdfPrinter pdf;
        LastError error;
        PrintRTF(box, pdf.printer, kInch, kInch, kInch, kInch, error);
        EXPECT_TRUE(error.LastErrorTag.isEmpty());
        EXPECT_TRUE(QString::fromLatin1(pageContents(pdf.dir.read("out.pdf"))).contains(redText));
    }
}

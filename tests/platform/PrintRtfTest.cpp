#include "platform/PrintRtf.h"
#include "platform/RichTextBox.h"
#include "support/TempFolder.h"

#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr int kInch = 1440;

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
    box.setSelFontSize(points);
}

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
        EXPECT_EQ(job.pageLines()[0], QStringList({"", "viper.b50", "", " "}));
        EXPECT_EQ(job.pageLines()[1], QStringList({" "}));
        EXPECT_EQ(job.pageLines()[2], QStringList({" "}));
    }
    EXPECT_TRUE(error.LastErrorTag.isEmpty());
    EXPECT_EQ(pdf.pages(), 3);
}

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
        PrintRTF(box, pdf.printer, 20 * kInch, kInch, 20 * kInch, kInch, error);
        EXPECT_EQ(error.LastErrorTag, "PrintRTF");
    }
    {
        PdfPrinter pdf;
        pdf.printer.setOutputFileName(pdf.dir.file("no/such/folder/out.pdf"));
        LastError error;
        PrintJob job(pdf.printer);
        PrintRTF(box, job, kInch, kInch, kInch, kInch, error);
        EXPECT_EQ(error.LastErrorTag, "PrintRTF");
        EXPECT_EQ(job.pageCount(), 0);
    }
}

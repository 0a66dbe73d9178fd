/*
 * Prints a three-line document with a header into a PDF in a temporary folder. The job's own
 * record gives the header lines and page count, and the PDF is then read back as a second check.
 */
#include "editor/documents/DocumentPrinting.h"
#include "platform/LastError.h"
#include "platform/PrintRtf.h"
#include "platform/RichTextBox.h"
#include "support/TempFolder.h"

#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

int pdfPages(const QByteArray& pdf)
{
    // The lookahead skips the page-tree node: "/Type /Page" counts, "/Type /Pages" doesn't.
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

TEST(Printing, HeaderOnTheFirstPageThenTheDocumentOnThreePages)
{
    RichTextBox box;
    // Three lines in a font so large that one line fills a page between one-inch margins.
    box.setText("A\r\nB\r\nC");
    box.setSelStart(0);
    box.setSelLength(box.TextLength());
    box.setSelFontSize(400);

    TempFolder dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(dir.file("out.pdf"));
    LastError error;
    const QDate date(2026, 3, 14);
    {
        PrintJob job(printer);
        EXPECT_TRUE(printWithHeader(box, job, "viper.b50", date, error, "mnuFilePrintJoystick_Click"));
        // Three one-line pages make 3, so the header adds no page. The assert also guards the
        // index below.
        ASSERT_EQ(job.pageCount(), 3);
        EXPECT_EQ(job.pageLines()[0], QStringList({"", "viper.b50", datePrintedLine(date), "", " "}));
    }
    EXPECT_TRUE(datePrintedLine(date).startsWith("Date printed: "));
    EXPECT_TRUE(error.LastErrorTag.isEmpty());
    EXPECT_EQ(pdfPages(dir.read("out.pdf")), 3);
}

} // namespace

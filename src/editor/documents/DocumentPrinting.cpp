/*
 * Prints a bold header and then the document's rich text through the print job, reporting a
 * failure in the caller's record.
 */
#include "editor/documents/DocumentPrinting.h"

#include "platform/LastError.h"
#include "platform/PrintRtf.h"

#include <QLocale>

namespace {
constexpr int kOneInch = 1440; // twips
}

QString datePrintedLine(const QDate& date)
{
    return QStringLiteral("Date printed: ") + QLocale::system().toString(date, QLocale::ShortFormat);
}

bool printWithHeader(RichTextBox& box, PrintJob& job, const QString& caption, const QDate& date, LastError& error,
                     const QString& tag)
{
    // Once one line fails, && skips the header lines after it.
    bool ok = job.printLine(QString());
    job.setBold(true);
    ok = ok && job.printLine(caption) && job.printLine(datePrintedLine(date));
    job.setBold(false);
    ok = ok && job.printLine(QString());
    if (!ok) {
        recordError(error, tag, 482, QStringLiteral("The printer cannot be printed on"));
        job.endDoc();
        return false;
    }
    // A fresh record keeps an old tag in `error` from being taken for a failure of this print.
    LastError printing;
    PrintRTF(box, job, kOneInch, kOneInch, kOneInch, kOneInch, printing);
    if (!printing.LastErrorTag.isEmpty()) {
        error = printing;
        return false;
    }
    return true;
}

#pragma once

#include <QDate>
#include <QString>

class PrintJob;
class RichTextBox;
struct LastError;

// Printing a document under its header; it runs without the editor window.

// "Date printed: " and the date in the system's short form.
QString datePrintedLine(const QDate& date);
// Prints the header (an empty line, the caption and the date line in bold, an empty line) and then the
// box's text with one-inch margins, and ends the job. False when the printer failed; the failure is
// recorded in `error` (under `tag` when the header failed) and the job is ended.
bool printWithHeader(RichTextBox& box, PrintJob& job, const QString& caption, const QDate& date, LastError& error,
                     const QString& tag);

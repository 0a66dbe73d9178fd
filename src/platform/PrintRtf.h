#pragma once

#include "platform/LastError.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QStringList>

class QPrinter;
class RichTextBox;

// One print job on a printer, as the print commands use it: lines of text at the top of a page (with a
// bold switch), new pages, and the end of the document. The painter opens on the first output.
class PrintJob {
public:
    explicit PrintJob(QPrinter& printer);
    ~PrintJob();  // ends the document when it is still open
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    QPrinter& printer() { return m_printer; }
    // The painter on the printer, opened when needed; null when the printer cannot be painted on.
    QPainter* painter();

    void setBold(bool on);
    // Prints one line at the current line and moves down one line. False when the printer fails.
    bool printLine(const QString& text);
    bool newPage();
    // Ends the document: the job goes to the printer.
    bool endDoc();

    int pageCount() const { return int(m_pages.size()); }
    // The lines printed on each page, in order.
    const QList<QStringList>& pageLines() const { return m_pages; }

private:
    QPrinter& m_printer;
    QPainter m_painter;
    QFont m_font;
    double m_y = 0;
    bool m_ended = false;
    QList<QStringList> m_pages;
};

// Prints the box's rich text page by page inside the margins (twips, measured from the paper's edges),
// after one line holding a blank on every page, and ends the job. Stops, recording the failure under
// "PrintRTF", when a page takes nothing (a line taller than the page) or the printer fails.
void PrintRTF(RichTextBox& box, PrintJob& job, int left, double top, double right, double bottom, LastError& error);
void PrintRTF(RichTextBox& box, QPrinter& printer, int left, double top, double right, double bottom,
              LastError& error);

/*
 * Prints a rich text document through a job that opens its painter on first output and records the
 * plain lines of each page. The document is laid out at screen resolution, its lines are measured,
 * and each page takes as many whole lines as fit, scaled to the printer. Plain lines and rich text
 * share one painter, but the rich text is placed by the margins alone and does not move the job's
 * line position.
 */
#include "platform/PrintRtf.h"

#include "platform/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QTextLayout>

#include <memory>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr float kPrinterError = 482;  // the number of a printer failure
const QString kTag = QStringLiteral("PrintRTF");

// The resolution a document is laid out at when it has no paint device of its own.
double layoutDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

// One laid-out line of the document, in layout units.
struct Line {
    double top;
    double bottom;
};

QList<Line> linesOf(QTextDocument& doc)
{
    QList<Line> lines;
    doc.size();  // lays the whole document out
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const double y = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // A line's y counts from its block's top, so the block's position is added to place it
            // in the document.
            lines.append(Line{y + line.y(), y + line.y() + line.height()});
        }
    }
    return lines;
}

} // namespace

PrintJob::PrintJob(QPrinter& printer) : m_printer(printer), m_font(QGuiApplication::font())
{
    m_font.setPointSize(10);
}

PrintJob::~PrintJob()
{
    if (m_painter.isActive())
        m_painter.end();
}

QPainter* PrintJob::painter()
{
    if (m_painter.isActive())
        return &m_painter;
    // An ended job stays closed; without the m_ended test a later call would begin a second
    // document.
    if (m_ended || !m_painter.begin(&m_printer))
        return nullptr;
    m_pages.append(QStringList());
    m_y = 0;
    return &m_painter;
}

void PrintJob::setBold(bool on)
{
    m_font.setBold(on);
}

bool PrintJob::printLine(const QString& text)
{
    QPainter* p = painter();
    if (!p)
        return false;
    // Metrics and font are both resolved for the printer, so the line spacing matches the glyphs
    // drawn.
    const QFontMetricsF metrics(m_font, &m_printer);
    p->setFont(QFont(m_font, &m_printer));
    p->setPen(Qt::black);
    p->drawText(QPointF(0, m_y + metrics.ascent()), text);
    m_y += metrics.lineSpacing();
    m_pages.last().append(text);
    return true;
}

bool PrintJob::newPage()
{
    // On a fresh job painter() opens page one first, so that page stays blank and pageCount()
    // becomes 2.
    if (!painter() || !m_printer.newPage())
        return false;
    m_pages.append(QStringList());
    m_y = 0;
    return true;
}

bool PrintJob::endDoc()
{
    m_ended = true;
    return m_painter.isActive() ? m_painter.end() : true;
}

void PrintRTF(RichTextBox& box, PrintJob& job, int left, double top, double right, double bottom, LastError& error)
{
    auto fail = [&](const QString& description) {
        recordError(error, kTag, kPrinterError, description);
        job.endDoc();
    };
    if (!job.printLine(QStringLiteral(" "))) {
        fail(QStringLiteral("The printer cannot be printed on"));
        return;
    }
    QPrinter& printer = job.printer();
    QPainter* painter = job.painter();

    // The drawing rectangle in the painter's coordinates, whose origin is the printable area's corner.
    const double res = printer.resolution();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const double offsetX = printable.left() - paper.left();
    const double offsetY = printable.top() - paper.top();
    auto device = [res](double twips) { return twips * res / kTwipsPerInch; };
    // At 600 dpi a left margin of 1440 twips is 600 dots; with the printable area starting 100
    // dots in, drawing starts at x = 500.
    const QRectF draw(QPointF(device(left) - offsetX, device(top) - offsetY),
                      QPointF(paper.width() - device(right) - offsetX, paper.height() - device(bottom) - offsetY));
    if (draw.width() <= 0 || draw.height() <= 0) {
        fail(QStringLiteral("The margins leave no room on the page"));
        return;
    }

    // Lay the text out at the screen's resolution and scale it onto the printer.
    const double scale = res / layoutDpi();
    std::unique_ptr<QTextDocument> doc = box.richText().formattedCopy();
    // The margins are already in the drawing rectangle; the document's own would add to them.
    doc->setDocumentMargin(0);
    QTextOption option = doc->defaultTextOption();
    // A word wider than the page breaks inside itself, as the clip would cut off whatever ran past
    // the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    doc->setTextWidth(draw.width() / scale);
    const QList<Line> lines = linesOf(*doc);
    const double pageHeight = draw.height() / scale;

    qsizetype next = 0;
    while (next < lines.size()) {
        const double pageTop = lines[next].top;
        // With a page height of 100 and line bottoms at 40, 80 and 120, two lines go here and the
        // third starts the next page.
        qsizetype end = next;
        while (end < lines.size() && lines[end].bottom - pageTop <= pageHeight)
            ++end;
        if (end == next) {
            // Nothing fits: a new page would take nothing either.
            fail(QStringLiteral("A line of the text does not fit on a page"));
            return;
        }
        const double height = lines[end - 1].bottom - pageTop;
        // The scaling and clip must be undone before printLine draws on the next page in printer
        // dots.
        painter->save();
        painter->translate(draw.topLeft());
        painter->scale(scale, scale);
        // Clipped at the last whole line's bottom, or part of the next line could show here and
        // again overleaf.
        painter->setClipRect(QRectF(0, 0, doc->textWidth(), height));
        painter->translate(0, -pageTop);
        doc->drawContents(painter, QRectF(0, pageTop, doc->textWidth(), height));
        painter->restore();
        next = end;
        if (next < lines.size() && !(job.newPage() && job.printLine(QStringLiteral(" ")))) {
            fail(QStringLiteral("The printer cannot start a new page"));
            return;
        }
    }
    if (!job.endDoc())
        recordError(error, kTag, kPrinterError, QStringLiteral("The printer did not take the document"));
}

void PrintRTF(RichTextBox& box, QPrinter& printer, int left, double top, double right, double bottom, LastError& error)
{
    PrintJob job(printer);
    PrintRTF(box, job, left, top, right, bottom, error);
}

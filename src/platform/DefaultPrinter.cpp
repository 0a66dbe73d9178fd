/*
 * Picks the printer for a printout, with a PDF file as the fallback. printer() makes its own
 * QPrinter once and keeps it, so what the dialog changes on it in setUp or printerFor still holds
 * for the next printout. A given printer takes precedence without discarding that one.
 */
#include "platform/DefaultPrinter.h"

#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

DefaultPrinter::DefaultPrinter() = default;
// Defined here because unique_ptr needs the complete QPrinter, which the header only declares.
DefaultPrinter::~DefaultPrinter() = default;

bool DefaultPrinter::installed() const { return m_given || !QPrinterInfo::availablePrinters().isEmpty(); }

bool DefaultPrinter::canPrint() const
{
#if QT_CONFIG(printdialog)
    return true;
#else
    return installed();
#endif
}

QPrinter* DefaultPrinter::printer()
{
    if (m_given)
        return m_given;
    if (!m_own) {
        const QPrinterInfo system = QPrinterInfo::defaultPrinter();
        m_own = std::make_unique<QPrinter>(system, QPrinter::HighResolution);
        // printerFor recognises this case by the output format and then asks for a file.
        if (system.isNull())
            m_own->setOutputFormat(QPrinter::PdfFormat);
    }
    return m_own.get();
}

QPrinter* DefaultPrinter::printerFor(Prompts& prompts, const QString& document)
{
    if (!canPrint())
        return nullptr;
    QPrinter* p = printer();
    // A given printer stands for an installed one and prints where it was told.
    if (m_given || p->outputFormat() == QPrinter::NativeFormat)
        return p;
    // The file is offered in the folder of the last one, named after the document.
    const QString last = p->outputFileName();
    // The home folder at first; after "/tmp/a.pdf", "/tmp".
    const QString folder = last.isEmpty() ? QDir::homePath() : QFileInfo(last).absolutePath();
    p->setDocName(document);
    p->setOutputFileName(QDir(folder).filePath(document + QStringLiteral(".pdf")));
    return prompts.printerSetup(*p) ? p : nullptr;
}

bool DefaultPrinter::setUp(Prompts& prompts)
{
    return canPrint() && prompts.printerSetup(*printer());
}

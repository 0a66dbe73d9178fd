#include "platform/DefaultPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

DefaultPrinter::DefaultPrinter() = default;
DefaultPrinter::~DefaultPrinter() = default;

QPrinter* DefaultPrinter::printer()
{
    if (m_given)
        return m_given;
    if (!m_own)
        m_own = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    return m_own.get();
}

int DefaultPrinter::printerCount() const { return m_given ? 1 : int(QPrinterInfo::availablePrinters().size()); }

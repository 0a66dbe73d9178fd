#pragma once

#include <QString>

#include <memory>

class Prompts;
class QPrinter;

// The printer a window prints on: the system's default one, made when first needed, unless one was given
// instead (tests give a PDF printer). Without an installed printer the printout goes to a PDF file the user
// names in the print dialog, as a desktop's own PDF printer would take it.
class DefaultPrinter {
public:
    DefaultPrinter();
    ~DefaultPrinter();
    DefaultPrinter(const DefaultPrinter&) = delete;
    DefaultPrinter& operator=(const DefaultPrinter&) = delete;

    // Not owned; nullptr goes back to the system's printer.
    void setPrinter(QPrinter* given) { m_given = given; }
    // Whether anything can be printed: a printer given or installed, or the print dialog's PDF file output.
    bool canPrint() const;
    // The printer to print `document` on now: the given or the installed default one as it is set up; with
    // no printer installed, the print dialog first, its PDF file output chosen and the file named after the
    // document. Nullptr when the dialog was cancelled or nothing can print.
    QPrinter* printerFor(Prompts& prompts, const QString& document);
    // Printer set-up: the print dialog on the printer printing uses. False when cancelled.
    bool setUp(Prompts& prompts);

private:
    bool installed() const;
    QPrinter* printer();

    QPrinter* m_given = nullptr;
    std::unique_ptr<QPrinter> m_own;
};

#pragma once

#include <memory>

class QPrinter;

// The printer a window prints on without asking: the system's default one, made when first needed,
// unless one was given instead (tests give a PDF printer).
class DefaultPrinter {
public:
    DefaultPrinter();
    ~DefaultPrinter();
    DefaultPrinter(const DefaultPrinter&) = delete;
    DefaultPrinter& operator=(const DefaultPrinter&) = delete;

    // Not owned; nullptr goes back to the system's printer.
    void setPrinter(QPrinter* given) { m_given = given; }
    QPrinter* printer();
    // How many printers there are to print on: 1 with a given printer, else the system's count.
    int printerCount() const;

private:
    QPrinter* m_given = nullptr;
    std::unique_ptr<QPrinter> m_own;
};

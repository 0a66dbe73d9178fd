#pragma once

#include <QString>

// Opens a document or folder with the program the desktop associates with it, or a web address in the
// browser.
class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // A local path or a web address ("http://", "https://", "mailto:"). False when the desktop could
    // not open it.
    virtual bool open(const QString& pathOrAddress) = 0;
};

class QtDesktopOpener : public DesktopOpener {
public:
    bool open(const QString& pathOrAddress) override;
};

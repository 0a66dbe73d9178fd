#pragma once

#include "platform/DesktopOpener.h"

#include <QStringList>

// Keeps every path or address it is asked to open and answers `result`.
class RecordingDesktopOpener : public DesktopOpener {
public:
    bool open(const QString& pathOrAddress) override
    {
        opened << pathOrAddress;
        return result;
    }

    QStringList opened;
    bool result = true;
};

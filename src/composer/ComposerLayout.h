#pragma once

// How the Composer lays out its controls: places in twips, as its window's size is; the narrow rows in
// a point less than the desktop's font; members of a control array named "Name(index)".
#include "platform/Twips.h"

#include <QFont>
#include <QString>
#include <QWidget>

namespace Composer {

inline void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(Twips::rect(left, top, width, height));
}

inline QFont compactFont(QFont f)
{
    if (f.pointSizeF() > 8)
        f.setPointSizeF(f.pointSizeF() - 1);
    return f;
}

inline QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace Composer

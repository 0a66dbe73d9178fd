#pragma once

// How the Composer lays out its controls: places in twips, as its window's size is; the narrow rows in
// a point less than the desktop's font; members of a control array named "Name(index)".
#include "platform/Twips.h"

#include <QFont>
#include <QString>
#include <QWidget>

namespace Composer {

using Twips::indexed;
using Twips::placeTwips;

inline QFont compactFont(QFont f)
{
    if (f.pointSizeF() > 8)
        f.setPointSizeF(f.pointSizeF() - 1);
    return f;
}

} // namespace Composer

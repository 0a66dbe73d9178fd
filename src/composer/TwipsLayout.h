#pragma once

#include "platform/Twips.h"

#include <QWidget>

namespace Composer {

// The Composer's pages are laid out in twips, as its window's size is.
inline void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(Twips::rect(left, top, width, height));
}

} // namespace Composer

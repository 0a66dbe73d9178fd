#pragma once

#include <QWidget>

// Makes a top-level window top-most (above every window that is not) or not, as its "Keep on top" option
// says, without taking it off the screen: it stays where it is, the same window, active and with the
// keyboard when it had them. The window's flag follows, so showing it again later keeps the state. On X11
// the desktop's state (_NET_WM_STATE_ABOVE) of a shown window changes through its window manager, which
// keeps such windows in a layer of their own; a window manager without the desktop's hints (twm) knows no
// such state, and there the flag is all there is.
void setTopMost(QWidget* window, bool on);

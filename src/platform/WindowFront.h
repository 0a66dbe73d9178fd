#pragma once

#include <QWidget>

// Shows a tool window in normal state and asks for it in front with the keyboard: requests a window
// manager may refuse (raising, activation).
inline void showNormalInFront(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

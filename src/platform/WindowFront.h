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

// Makes a window top-most or not. Changing the flag hides a shown window: it comes back where it was.
inline void setStaysOnTop(QWidget* window, bool on)
{
    if (bool(window->windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    const bool shown = window->isVisible();
    const QPoint at = window->pos();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->move(at);
    if (shown)
        window->show();
}

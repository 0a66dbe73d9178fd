#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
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

// Shows a child window of the frame in normal state, active and in front of the others.
inline void showSubWindowInFront(QMdiSubWindow* sub)
{
    if (sub->isMinimized())
        sub->showNormal();
    else
        sub->show();
    if (QMdiArea* area = sub->mdiArea())
        area->setActiveSubWindow(sub);
    sub->raise();
}

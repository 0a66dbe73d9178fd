#pragma once

// The frame's child windows in front. Who gets the keyboard among the program's top-level windows is
// platform/desktop/DesktopKeyboard.h's.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

// Tells a real change of the frame's active child from the area announcing the same child again, which it
// does each time the program becomes active through any of its windows (a tool window clicked, the
// program come back to from another one). Fed every child the area announces, none skipped.
class ActiveChildChange {
public:
    // Records `now` as the active child; true when it is not the one that was active before.
    bool changedTo(QMdiSubWindow* now)
    {
        const bool changed = now != m_before;
        m_before = now;
        return changed;
    }

private:
    QPointer<QMdiSubWindow> m_before;
};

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

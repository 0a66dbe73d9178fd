#pragma once

#include <QApplication>
#include <QWidget>

// Key preview for a window that watches the application's events: a key reaches its first receiver (the
// focus widget, or the window itself) and then the parents that ignore it, so the window looks at it
// once, at the first, and only while it is the active window.
inline bool atFirstKeyReceiver(const QObject* watched, const QWidget* window)
{
    auto* w = qobject_cast<const QWidget*>(watched);
    if (!w || w->window() != window || !window->isActiveWindow())
        return false;
    const QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    return w == first;
}

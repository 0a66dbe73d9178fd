/*
 * Holds tool windows through weak pointers, one per kind, and closes, unloads or minimises them by
 * kind.
 */
#include "settings/ToolWindowRegistry.h"

#include <QMdiSubWindow>

namespace {

// What the user sees of a window: the frame's window around it when it lives in the frame.
QWidget* shownWindow(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()); sub && sub->widget() == window)
        return sub;
    return window;
}

} // namespace

void ToolWindowRegistry::setUnloaded(ToolWindow which, const QWidget* window)
{
    QPointer<QWidget>& flag = m_windows[index(which)];
    if (flag == window)
        flag = nullptr;
}

void ToolWindowRegistry::close(ToolWindow which)
{
    if (QWidget* w = loaded(which))
        shownWindow(w)->close();
}

void ToolWindowRegistry::unload(std::span<const ToolWindow> which)
{
    for (ToolWindow kind : which) {
        // Closing may destroy the window; the QPointer then reads null instead of dangling.
        QPointer<QWidget> window = loaded(kind);
        if (!window)
            continue;
        shownWindow(window)->close();
        // Still visible after close() means that the window refused. deleteLater() waits for the
        // event loop, so the flag is cleared here for loaded() to give null at once.
        if (window && window->isVisible()) {
            window->hide();
            window->deleteLater();
            setUnloaded(kind, window);
        }
    }
}

void ToolWindowRegistry::minimise(std::span<const ToolWindow> which)
{
    for (ToolWindow kind : which)
        if (QWidget* w = loaded(kind))
            w->showMinimized();
}

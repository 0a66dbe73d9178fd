#include "platform/CloseHold.h"

#include <QCloseEvent>
#include <QMetaObject>

CloseHold::CloseHold(const QList<QWidget*>& windows)
{
    for (QWidget* w : windows) {
        if (!w || m_windows.contains(w))
            continue;
        m_windows << w;
        w->installEventFilter(this);
    }
}

CloseHold::~CloseHold()
{
    for (const QPointer<QWidget>& w : m_windows)
        if (w)
            w->removeEventFilter(this);
    for (const QPointer<QWidget>& w : m_held) {
        if (!w)
            continue;
        // Posted, so that it runs after the command that held it, whatever that command still does on
        // its way out; a window closed meanwhile by other means is not closed twice.
        QWidget* window = w;
        QMetaObject::invokeMethod(
            window,
            [window] {
                if (window->isVisible())
                    window->close();
            },
            Qt::QueuedConnection);
    }
}

bool CloseHold::held(const QWidget* window) const
{
    for (const QPointer<QWidget>& w : m_held)
        if (w == window)
            return true;
    return false;
}

bool CloseHold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    auto* window = qobject_cast<QWidget*>(watched);
    if (!held(window))
        m_held << window;
    event->ignore();
    return true;
}

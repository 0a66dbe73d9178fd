#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Key preview for a window that watches the application's events: a key reaches its first receiver (the
// focus widget, or the window itself) and then the parents that ignore it, so the window looks at it
// once, at the first, and only while it is the active window and enabled: a window disabled while a command
// waits (a download) takes no key, as none of its controls does.
inline bool atFirstKeyReceiver(const QObject* watched, const QWidget* window)
{
    auto* w = qobject_cast<const QWidget*>(watched);
    if (!w || w->window() != window || !window->isActiveWindow() || !window->isEnabled())
        return false;
    const QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    return w == first;
}

// Each key press looked at once. A command that a key runs can take the focus away (a download disables
// the windows) before the key has gone on to the parents of its first receiver: the window itself then
// looks like the first receiver, and one press would count twice. The window system stamps every press
// with its time, so the same stamp, key and kind is the same press seen again. Presses made in code carry
// no stamp and are always new.
class KeyPressLooks {
public:
    // Whether the window has not looked at this press (or its shortcut override) before; notes it.
    bool firstLook(const QKeyEvent* e)
    {
        if (e->timestamp() == 0)
            return true;
        const Look now{int(e->type()), e->key(), e->timestamp()};
        if (now == m_last)
            return false;
        m_last = now;
        return true;
    }

private:
    struct Look {
        int type = 0;
        int key = 0;
        quint64 stamp = 0;
        bool operator==(const Look&) const = default;
    };
    Look m_last;
};

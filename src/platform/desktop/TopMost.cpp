#include "platform/desktop/TopMost.h"

#include "platform/desktop/DesktopX11.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

// The desktop's request to add or remove the above state of a managed window, as a normal application
// (source 1) sends it.
void askAbove(unsigned long window, bool on)
{
    askWindowManager(window, "_NET_WM_STATE", {on ? 1 : 0, x11Atom("_NET_WM_STATE_ABOVE"), 0, 1});
}

} // namespace

void setTopMost(QWidget* window, bool on)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    QWindow* handle = window->windowHandle();
    if (!handle) {
        // Nothing on the screen yet: the flag is read when the window is made.
        window->setWindowFlags(flags);
        return;
    }
    // QWidget::setWindowFlags would destroy the shown window and make a new one, hidden: the window manager
    // then gives the keyboard to another window, and the next key goes astray. The widget's flag and the
    // platform window's change in place instead. Qt's xcb window then makes its X window anew only at its
    // next showing, while it is off the screen anyway, with the state written before it is mapped: so the
    // X window's id is read from the platform window, never kept.
    window->overrideWindowFlags(flags);
    handle->setFlags(flags);
    if (!window->isVisible())
        return;
    // Qt asks for the change too, in the older form (no source); this is the desktop's own request.
    askAbove(handle->winId(), on);
    // Top-most is above every window that is not, from now on; without the desktop's hints only a raise
    // shows it.
    if (on)
        window->raise();
}

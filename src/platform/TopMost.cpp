#include "platform/TopMost.h"

#include "platform/X11Display.h"

#include <QGuiApplication>
#include <QWindow>

#include <X11/Xlib.h>

namespace {

// The desktop's request to add or remove the above state of a managed window, sent to the root window for
// its window manager, as a normal application (source 1) sends it.
void askAbove(Display* dpy, unsigned long window, bool on)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, Window(window), &attributes))
        return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(window);
    e.xclient.message_type = XInternAtom(dpy, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0; // add, remove
    e.xclient.data.l[1] = long(XInternAtom(dpy, "_NET_WM_STATE_ABOVE", False));
    e.xclient.data.l[2] = 0;
    e.xclient.data.l[3] = 1;
    XSendEvent(dpy, attributes.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(dpy);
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
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (Display* dpy = x11Display())
            askAbove(dpy, handle->winId(), on);
    // Top-most is above every window that is not, from now on; without the desktop's hints only a raise
    // shows it.
    if (on)
        window->raise();
}

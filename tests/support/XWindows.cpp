#include "support/XWindows.h"

#include <X11/Xlib.h>

namespace XWindows {

namespace {

// A window that went meanwhile is not an error worth ending the test for.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

bool viewable(unsigned long window)
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    const auto previous = XSetErrorHandler(ignoreErrors);
    XWindowAttributes attributes{};
    const bool known = XGetWindowAttributes(dpy, Window(window), &attributes) != 0;
    XSync(dpy, False);
    XSetErrorHandler(previous);
    XCloseDisplay(dpy);
    return known && attributes.map_state == IsViewable;
}

bool askToClose(unsigned long window)
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(window);
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const auto previous = XSetErrorHandler(ignoreErrors);
    const bool sent = XSendEvent(dpy, Window(window), False, NoEventMask, &e) != 0;
    XSync(dpy, False);
    XSetErrorHandler(previous);
    XCloseDisplay(dpy);
    return sent;
}

bool iconify(unsigned long window)
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    const Status sent = XIconifyWindow(dpy, Window(window), DefaultScreen(dpy));
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return sent != 0;
}

bool map(unsigned long window)
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    XMapRaised(dpy, Window(window));
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return true;
}

} // namespace XWindows

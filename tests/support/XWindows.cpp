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

} // namespace XWindows

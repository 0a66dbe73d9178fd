/*
 * Reaches the X server through Qt's display for atoms and window manager messages, and through a
 * second connection for the server's time. Those functions start from xcbDisplay and give 0 or
 * false when it is null. The second connection opens at the first time request and is kept until
 * the application goes down.
 */
#include "platform/X11Display.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

Display* x11Display()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

Display* xcbDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb") ? x11Display() : nullptr; }

long x11Atom(const char* name)
{
    Display* dpy = xcbDisplay();
    return dpy ? long(XInternAtom(dpy, name, False)) : 0;
}

bool askWindowManager(unsigned long window, const char* type, const std::array<long, 4>& data)
{
    Display* dpy = xcbDisplay();
    XWindowAttributes attributes{};
    if (!dpy || !XGetWindowAttributes(dpy, Window(window), &attributes))
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(window);
    e.xclient.message_type = XInternAtom(dpy, type, False);
    e.xclient.format = 32;
    for (size_t i = 0; i < data.size(); ++i)
        e.xclient.data.l[i] = data[i];
    // These two masks select the root window's listener that manages windows.
    XSendEvent(dpy, attributes.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(dpy);
    return true;
}

unsigned long x11ServerTime()
{
    Display* dpy = xcbDisplay();
    if (!dpy)
        return 0;
    // A property changed on a window of that connection comes back stamped with the server's time.
    static Display* side = nullptr;
    static Window probe = 0;
    static Atom stamp = 0;
    if (!side) {
        side = XOpenDisplay(DisplayString(dpy));
        if (!side)
            return 0;
        probe = XCreateSimpleWindow(side, DefaultRootWindow(side), -10, -10, 1, 1, 0, 0, 0);
        XSelectInput(side, probe, PropertyChangeMask);
        stamp = XInternAtom(side, "_TARVIK_SERVER_TIME", False);
        qAddPostRoutine([] {
            XCloseDisplay(side);
            side = nullptr;
        });
    }
    // Appending zero bytes leaves the property as it was, yet the server still reports a change.
    XChangeProperty(side, probe, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent e{};
    // Sends the buffered request and blocks until the server's event arrives, so each call costs a
    // round trip.
    XWindowEvent(side, probe, PropertyChangeMask, &e);
    return e.xproperty.time;
}

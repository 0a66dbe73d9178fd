#include "platform/X11Display.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <X11/Xlib.h>

Display* x11Display()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

namespace {

Display* xcbDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb") ? x11Display() : nullptr; }

} // namespace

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
    XSendEvent(dpy, attributes.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(dpy);
    return true;
}

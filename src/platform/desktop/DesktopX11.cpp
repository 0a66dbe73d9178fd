#include "platform/desktop/DesktopX11.h"

#include <QGuiApplication>
#include <QWindow>
#include <qguiapplication_platform.h>

// Xlib's and xcb's names clash with Qt's (Expose, FocusIn): they come after Qt's.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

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

unsigned long x11RootWindow()
{
    Display* dpy = x11Display();
    return dpy ? DefaultRootWindow(dpy) : 0;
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

bool windowManagerTakesActivation()
{
    Display* dpy = xcbDisplay();
    if (!dpy)
        return false;
    const Atom supported = XInternAtom(dpy, "_NET_SUPPORTED", False);
    const Atom activeWindow = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // A window manager names a few hundred hints at most.
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), supported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                           &after, &data) != Success)
        return false;
    bool takes = false;
    if (data && type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const unsigned long*>(data);
        takes = std::find(atoms, atoms + count, activeWindow) != atoms + count;
    }
    if (data)
        XFree(data);
    return takes;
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
    XChangeProperty(side, probe, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent e{};
    XWindowEvent(side, probe, PropertyChangeMask, &e);
    return e.xproperty.time;
}

namespace {

// `window` and the windows it stands in, up to the root window's child; empty for a root window or a window
// the server no longer knows.
std::vector<Window> ancestors(Display* dpy, Window window)
{
    std::vector<Window> chain;
    for (Window w = window; w != None;) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(dpy, w, &root, &parent, &children, &count))
            return {};
        if (children)
            XFree(children);
        if (w == root)
            break;
        chain.push_back(w);
        w = parent == root ? None : parent;
    }
    return chain;
}

// The window with the X server's keyboard focus and the windows it stands in, up to the root window's child
// (a window manager's frame, or a window it does not frame); empty where the focus is in no window of a
// program: None, PointerRoot (the keyboard following the pointer) or the root window itself. Empty off X11.
std::vector<Window> focusAndAncestors(Display* dpy)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    if (focus == None || focus == PointerRoot)
        return {};
    return ancestors(dpy, focus);
}

bool contains(const std::vector<Window>& windows, unsigned long window)
{
    return std::find(windows.cbegin(), windows.cend(), Window(window)) != windows.cend();
}

// The top-level window of the program's that holds the focus in `chain` (the focus and the windows it stands
// in), or that a window manager's frame holding the focus holds (some window managers focus the frame while
// the window within takes no keyboard); 0 when none does.
unsigned long programWindowIn(Display* dpy, const std::vector<Window>& chain)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow* w : windows)
        if (w->handle() && contains(chain, w->winId())) {
            const QWindow* top = w;
            while (top->parent())
                top = top->parent();
            return top->winId();
        }
    const Window focus = chain.front();
    for (const QWindow* w : windows)
        if (w->handle() && w->isTopLevel() && contains(ancestors(dpy, Window(w->winId())), focus))
            return w->winId();
    return 0;
}

} // namespace

bool keyboardStillIn(unsigned long window)
{
    Display* dpy = xcbDisplay();
    if (!dpy)
        return true;
    const std::vector<Window> chain = focusAndAncestors(dpy);
    return chain.empty() || contains(chain, window);
}

bool anotherProgramHasKeyboard()
{
    Display* dpy = xcbDisplay();
    if (!dpy)
        return false;
    const std::vector<Window> chain = focusAndAncestors(dpy);
    return !chain.empty() && programWindowIn(dpy, chain) == 0;
}

bool keyboardInNoWindow()
{
    Display* dpy = xcbDisplay();
    return dpy && focusAndAncestors(dpy).empty();
}

unsigned long programWindowWithKeyboard()
{
    Display* dpy = xcbDisplay();
    if (!dpy)
        return 0;
    const std::vector<Window> chain = focusAndAncestors(dpy);
    return chain.empty() ? 0 : programWindowIn(dpy, chain);
}

void takeFocus(unsigned long window, unsigned long time)
{
    if (Display* dpy = xcbDisplay()) {
        XSetInputFocus(dpy, Window(window), RevertToParent, Time(time));
        XFlush(dpy);
    }
}

void watchRootFocus()
{
    Display* dpy = xcbDisplay();
    if (!dpy)
        return;
    // Qt's own events on the root window stay selected: the mask is this connection's alone, and replaced whole.
    const Window root = DefaultRootWindow(dpy);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, root, &attributes))
        return;
    XSelectInput(dpy, root, attributes.your_event_mask | FocusChangeMask);
    XFlush(dpy);
}

FocusMessage readFocusMessage(const void* xcbEvent)
{
    FocusMessage m;
    const auto* e = static_cast<const xcb_generic_event_t*>(xcbEvent);
    const uint8_t type = e->response_type & 0x7f;
    if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(xcbEvent);
        if (focus->event != xcb_window_t(x11RootWindow()))
            return m;
        m.window = focus->event;
        m.kind = type == XCB_FOCUS_IN && focus->mode == XCB_NOTIFY_MODE_NORMAL
                         && (focus->detail == XCB_NOTIFY_DETAIL_NONE || focus->detail == XCB_NOTIFY_DETAIL_POINTER_ROOT)
                     ? FocusMessage::KeyboardToNoWindow
                     : FocusMessage::RootFocus;
        return m;
    }
    if (type != XCB_CLIENT_MESSAGE)
        return m;
    const auto* message = static_cast<const xcb_client_message_event_t*>(xcbEvent);
    if (message->format != 32)
        return m;
    static const auto protocols = (unsigned long)x11Atom("WM_PROTOCOLS");
    static const auto takeFocus = (unsigned long)x11Atom("WM_TAKE_FOCUS");
    static const auto activeWindow = (unsigned long)x11Atom("_NET_ACTIVE_WINDOW");
    if (message->type == protocols && message->data.data32[0] == takeFocus) {
        m.kind = FocusMessage::Offer;
        m.time = message->data.data32[1];
    } else if (message->type == activeWindow) {
        m.kind = FocusMessage::ActivationRequest;
    }
    m.window = message->window;
    return m;
}

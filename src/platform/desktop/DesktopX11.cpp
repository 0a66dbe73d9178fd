#include "platform/desktop/DesktopX11.h"

#include "platform/LastError.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWindow>
#include <qguiapplication_platform.h>

// Xlib's and xcb's names clash with Qt's (Expose, FocusIn): they come after Qt's.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// For a connection's own error hook (XESetWireToError); its min and max macros would hide std's.
#include <X11/Xlibint.h>
#undef min
#undef max
#include <X11/extensions/XInput2.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

Display* qtX11Display()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

Display* qtDisplayShowingWindows() { return QGuiApplication::platformName() == QLatin1String("xcb") ? qtX11Display() : nullptr; }

long x11Atom(const char* name)
{
    Display* dpy = qtDisplayShowingWindows();
    return dpy ? long(XInternAtom(dpy, name, False)) : 0;
}

unsigned long x11RootWindow()
{
    Display* dpy = qtX11Display();
    return dpy ? DefaultRootWindow(dpy) : 0;
}

namespace {
// Sends a client message of `type` about `window` with `data` to `destination`, for the clients that select `mask`
// there (with no mask, to the client that made `destination`).
void sendClientMessage(Display* dpy, Window destination, long mask, unsigned long window, const char* type,
                       const std::array<long, 4>& data)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(window);
    e.xclient.message_type = XInternAtom(dpy, type, False);
    e.xclient.format = 32;
    for (size_t i = 0; i < data.size(); ++i)
        e.xclient.data.l[i] = data[i];
    XSendEvent(dpy, destination, False, mask, &e);
    XFlush(dpy);
}
} // namespace

bool askWindowManager(unsigned long window, const char* type, const std::array<long, 4>& data)
{
    Display* dpy = qtDisplayShowingWindows();
    if (!dpy || window == 0)
        return false;
    // To the program's root window, with nothing asked of the server first: a request made on facts just read goes
    // at once.
    sendClientMessage(dpy, DefaultRootWindow(dpy), SubstructureRedirectMask | SubstructureNotifyMask, window, type,
                      data);
    return true;
}

unsigned long mappedWindow(const void* xcbEvent)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(xcbEvent);
    if ((e->response_type & 0x7f) != XCB_MAP_NOTIFY)
        return 0;
    const auto* map = static_cast<const xcb_map_notify_event_t*>(xcbEvent);
    return map->window == map->event ? map->window : 0;
}

bool unmapWindow(unsigned long window)
{
    Display* dpy = qtDisplayShowingWindows();
    if (!dpy || window == 0)
        return false;
    XUnmapWindow(dpy, Window(window));
    XFlush(dpy);
    return true;
}

bool sendThroughServer(unsigned long window, const char* type, long value)
{
    Display* dpy = qtDisplayShowingWindows();
    if (!dpy || window == 0)
        return false;
    sendClientMessage(dpy, Window(window), NoEventMask, window, type, {value, 0, 0, 0});
    return true;
}

bool windowManagerTakesActivation()
{
    Display* dpy = qtDisplayShowingWindows();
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

namespace {

// The program's second connection to the server, apart from Qt's: what it reads there Qt never sees, and it
// reads it when it asks, however busy Qt's reading is. Another client may close it (`xkill`) or destroy its
// window; Xlib's handlers are the whole process's (Qt's drops every error, and ends the process on a lost
// connection), so this connection has its own, which only note the failure. The program then goes on without
// it, as on a server without XInput 2.1: no presses seen outside its windows, no time of the server's asked
// (requests go as of the server's time of their arrival), moments carried on the times of Qt's own events.
struct SideConnection {
    // Null where it could not be opened, and once it failed.
    Display* dpy = nullptr;
    Window probe = 0;
    Atom stamp = 0;
    // XInput's major opcode on this connection; 0 until the person's presses are watched.
    int xinput = 0;
    QPointer<QSocketNotifier> presses;
    // The probe's answers still to come: one asked for in vain (a server held by another client's grab) is read
    // later, and only the last one asked for is the time of now.
    int unanswered = 0;
    // An error on it, or its loss, seen inside Xlib, where it cannot be closed yet.
    bool failed = false;
    // The server's clock as this connection last read it (a probe's answer or a press), and the last press read.
    ServerMoment clock = 0;
    ServerMoment latestPress = 0;
};
// How long the server's answer to a probe is waited for.
constexpr int kProbeAnswerMs = 1000;

SideConnection*& sideConnection() { static SideConnection* connection = nullptr; return connection; }

// Xlib's calls on the side connection's error, in place of the process's handler (Qt's, which drops it: a probe
// that never comes back would be waited for without end); False keeps it from that handler.
Bool sideConnectionError(Display*, XErrorEvent*, xError*)
{
    if (SideConnection* c = sideConnection())
        c->failed = true;
    return False;
}

// The process's handler of a lost connection as it was before the side connection's came: Qt's, which ends the
// process.
XIOErrorHandler& processConnectionLost() { static XIOErrorHandler handler = nullptr; return handler; }

// Xlib's call when a connection is lost: the side connection's loss is noted; any other goes to the process's
// handler.
int connectionLost(Display* dpy)
{
    if (SideConnection* c = sideConnection(); c && c->dpy == dpy) {
        c->failed = true;
        return 0;
    }
    return processConnectionLost() ? processConnectionLost()(dpy) : _XDefaultIOError(dpy);
}

// Xlib's call after connectionLost has returned for the side connection, in place of its ending the process.
void sideConnectionLost(Display*, void*) {}

// Whether the side connection is there to ask; one that failed is closed now, outside Xlib, for good.
bool usable(SideConnection& c)
{
    if (c.failed && c.dpy) {
        if (c.presses) {
            c.presses->setEnabled(false);
            c.presses->deleteLater();
        }
        XCloseDisplay(c.dpy);
        c.dpy = nullptr;
        c.xinput = 0;
        logError(QStringLiteral("X server"), 0,
                 QStringLiteral("The program's own second connection to the X server failed or was closed; "
                                "the program goes on without it"));
    }
    return c.dpy != nullptr;
}

// The last press read in one of the program's windows on Qt's connection.
ServerMoment& latestProgramPress() { static ServerMoment moment = 0; return moment; }

SideConnection* side()
{
    SideConnection*& connection = sideConnection();
    Display* dpy = qtDisplayShowingWindows();
    if (!dpy)
        return nullptr;
    if (!connection) {
        connection = new SideConnection;
        qAddPostRoutine([] {
            SideConnection*& c = sideConnection();
            if (c->dpy)
                XCloseDisplay(c->dpy);
            delete c;
            c = nullptr;
        });
        Display* opened = XOpenDisplay(DisplayString(dpy));
        if (!opened)
            return connection;
        for (int code = 1; code < 256; ++code)
            XESetWireToError(opened, code, sideConnectionError);
        if (const XIOErrorHandler previous = XSetIOErrorHandler(connectionLost); previous != connectionLost)
            processConnectionLost() = previous;
        XSetIOErrorExitHandler(opened, sideConnectionLost, nullptr);
        connection->dpy = opened;
        connection->probe = XCreateSimpleWindow(opened, DefaultRootWindow(opened), -10, -10, 1, 1, 0, 0, 0);
        // Atoms are the server's: asked on Qt's connection, no answer waited for here. The window says whose
        // it is, for a person looking at the server's windows (xprop, xkill -id).
        const long pid = long(QCoreApplication::applicationPid());
        XChangeProperty(opened, connection->probe, Atom(x11Atom("_NET_WM_PID")), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
        XSelectInput(opened, connection->probe, PropertyChangeMask);
        connection->stamp = Atom(x11Atom("_TARVIK_SERVER_TIME"));
        XFlush(opened);
    }
    return connection;
}

// Reads the next event on the side connection, in the server's order: a press moves the latest press on, and
// every time read moves the connection's clock on. Answers the time of the probe's answer, 0 for anything else.
unsigned long readNext(SideConnection& c)
{
    XEvent e{};
    XNextEvent(c.dpy, &e);
    if (e.type == PropertyNotify && e.xproperty.window == c.probe && e.xproperty.atom == c.stamp) {
        c.clock = momentAfter(c.clock, e.xproperty.time);
        if (c.unanswered > 0)
            --c.unanswered;
        return e.xproperty.time;
    }
    XGenericEventCookie* cookie = &e.xcookie;
    if (cookie->type != GenericEvent || c.xinput == 0 || cookie->extension != c.xinput || !XGetEventData(c.dpy, cookie))
        return 0;
    if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawButtonPress || cookie->evtype == XI_RawTouchBegin) {
        // The last one sent is the latest: no comparison of times, which would fail across a long idle.
        c.clock = momentAfter(c.clock, static_cast<const XIRawEvent*>(cookie->data)->time);
        c.latestPress = c.clock;
    }
    XFreeEventData(c.dpy, cookie);
    return 0;
}

// Reads every event waiting on the side connection, without waiting for more.
void readPresses(SideConnection& c)
{
    while (usable(c) && XPending(c.dpy) > 0)
        readNext(c);
    usable(c);
}

// Asks the server for its time and reads up to its answer, every press before it included; 0 when the
// connection is gone or the answer does not come in time.
unsigned long readServerTime(SideConnection& c)
{
    if (!usable(c))
        return 0;
    // A property changed on a window of that connection comes back stamped with the server's time.
    XChangeProperty(c.dpy, c.probe, c.stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    ++c.unanswered;
    const QDeadlineTimer deadline(kProbeAnswerMs);
    for (;;) {
        // XPending sends the request, and reads what has come without waiting.
        while (usable(c) && XPending(c.dpy) > 0)
            if (const unsigned long time = readNext(c); time != 0 && c.unanswered == 0)
                return time;
        if (!usable(c) || deadline.hasExpired())
            return 0;
        pollfd answer{ConnectionNumber(c.dpy), POLLIN, 0};
        ::poll(&answer, 1, int(std::max<qint64>(1, deadline.remainingTime())));
    }
}

} // namespace

unsigned long x11ServerTime()
{
    SideConnection* c = side();
    return c ? readServerTime(*c) : 0;
}

bool laterThan(unsigned long a, unsigned long b) { return int32_t(uint32_t(a) - uint32_t(b)) > 0; }

ServerMoment momentAfter(ServerMoment last, unsigned long time)
{
    constexpr ServerMoment kWrap = ServerMoment(1) << 32;
    const ServerMoment lower = uint32_t(time);
    ServerMoment upper = last & ~(kWrap - 1);
    if (last != 0 && lower < (last & (kWrap - 1)))
        upper += kWrap;
    return upper | lower;
}

ServerMoment momentNear(ServerMoment reference, unsigned long time)
{
    constexpr ServerMoment kWrap = ServerMoment(1) << 32;
    const ServerMoment moment = (reference & ~(kWrap - 1)) | uint32_t(time);
    if (moment > reference && moment - reference > kWrap / 2 && moment >= kWrap)
        return moment - kWrap;
    if (moment < reference && reference - moment > kWrap / 2)
        return moment + kWrap;
    return moment;
}

ServerMoment momentOf(unsigned long time)
{
    SideConnection* c = side();
    if (!c || time == 0)
        return 0;
    readServerTime(*c);
    const ServerMoment moment = momentNear(c->clock, time);
    // Without the side connection the clock goes on with Qt's events, which come in the server's order.
    if (!usable(*c) && moment > c->clock)
        c->clock = moment;
    return moment;
}

void noteProgramPress(ServerMoment moment)
{
    if (moment != 0)
        latestProgramPress() = moment;
}

bool pressesWatched()
{
    SideConnection* c = side();
    return c && usable(*c) && c->xinput != 0;
}

void watchPresses()
{
    SideConnection* c = side();
    if (!c || !usable(*c) || c->xinput)
        return;
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 1;
    // Raw events reach a root window's selection whatever grab is on (XInput 2.1 and later).
    if (!XQueryExtension(c->dpy, "XInputExtension", &opcode, &event, &error)
        || XIQueryVersion(c->dpy, &major, &minor) != Success || (major == 2 && minor < 1) || !usable(*c))
        return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawTouchBegin);
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(c->dpy, DefaultRootWindow(c->dpy), &mask, 1);
    XFlush(c->dpy);
    c->xinput = opcode;
    // Read as they come, so that nothing piles up while the program asks nothing for hours; the connection's
    // end is read so too.
    auto* notifier = new QSocketNotifier(ConnectionNumber(c->dpy), QSocketNotifier::Read, QCoreApplication::instance());
    c->presses = notifier;
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        if (SideConnection* c = side())
            readPresses(*c);
    });
}

ServerMoment latestPress()
{
    SideConnection* c = side();
    if (!c)
        return 0;
    // Every press the server took before the time read is read once the time is back.
    readServerTime(*c);
    return std::max(c->latestPress, latestProgramPress());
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

// The windows that window managers' frames put the program's windows in, most recent last: once a window of
// the program's has left a frame (a dialog closed: the window manager takes it out, then destroys the frame)
// the keyboard may stay in that emptied frame for a moment, which is no other program's.
std::vector<Window>& framesOfOurs() { static std::vector<Window> frames; return frames; }
constexpr std::size_t kFramesKept = 64;

bool inFrameOfOurs(const std::vector<Window>& chain)
{
    const std::vector<Window>& frames = framesOfOurs();
    return std::any_of(chain.cbegin(), chain.cend(),
                       [&](Window w) { return std::find(frames.cbegin(), frames.cend(), w) != frames.cend(); });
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
    Display* dpy = qtDisplayShowingWindows();
    if (!dpy)
        return true;
    const std::vector<Window> chain = focusAndAncestors(dpy);
    return chain.empty() || contains(chain, window);
}

KeyboardHolder keyboardHolder()
{
    KeyboardHolder holder;
    Display* dpy = qtDisplayShowingWindows();
    if (!dpy)
        return holder;
    const std::vector<Window> chain = focusAndAncestors(dpy);
    if (chain.empty()) {
        holder.place = KeyboardHolder::NoWindow;
        return holder;
    }
    holder.window = programWindowIn(dpy, chain);
    holder.place = holder.window ? KeyboardHolder::Program
                   : inFrameOfOurs(chain) ? KeyboardHolder::NoWindow
                                          : KeyboardHolder::OtherProgram;
    holder.inWindow = holder.window && contains(chain, holder.window);
    return holder;
}

namespace {

// Whether `window` or a window within it, down to `depth` levels, is a top-level window of a program's that a window
// manager manages (WM_STATE set on it): a frame holds one, a window manager's own icon or menu none.
bool holdsManagedWindow(Display* dpy, Window window, int depth)
{
    static const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, window, wmState, 0, 0, False, AnyPropertyType, &type, &format, &count, &after, &data)
        == Success) {
        if (data)
            XFree(data);
        if (type != None)
            return true;
    }
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int n = 0;
    if (depth == 0 || !XQueryTree(dpy, window, &root, &parent, &children, &n))
        return false;
    bool holds = false;
    for (unsigned int i = 0; i < n && !holds; ++i)
        holds = holdsManagedWindow(dpy, children[i], depth - 1);
    if (children)
        XFree(children);
    return holds;
}

// The root window's child under the pointer, and where the pointer is on the root window; nullopt on another screen.
std::optional<std::pair<Window, PointerPlace>> pointerQuery(Display* dpy)
{
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rootX, &rootY, &x, &y, &buttons))
        return std::nullopt;
    return std::make_pair(child, PointerPlace{rootX, rootY});
}

} // namespace

bool pointerOverAnotherProgram()
{
    Display* dpy = qtDisplayShowingWindows();
    if (!dpy)
        return false;
    const auto query = pointerQuery(dpy);
    if (!query)
        return true; // on another screen
    const Window child = query->first;
    if (child == None)
        return false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const bool ours = std::any_of(windows.cbegin(), windows.cend(), [&](const QWindow* w) {
        return w->handle() && w->isVisible() && contains(ancestors(dpy, Window(w->winId())), child);
    });
    // A frame holds its window two levels down at most (twm: frame, then the client), some managers three.
    return !ours && holdsManagedWindow(dpy, child, 3);
}

std::optional<PointerPlace> pointerPlace()
{
    Display* dpy = qtDisplayShowingWindows();
    const auto query = dpy ? pointerQuery(dpy) : std::nullopt;
    return query ? std::optional(query->second) : std::nullopt;
}

bool pointerOverDesktop()
{
    Display* dpy = qtDisplayShowingWindows();
    const auto query = dpy ? pointerQuery(dpy) : std::nullopt;
    return query && query->first == None;
}

bool keyboardUnderPointer()
{
    Display* dpy = qtDisplayShowingWindows();
    if (!dpy)
        return false;
    const std::vector<Window> chain = focusAndAncestors(dpy);
    const auto query = chain.empty() ? std::nullopt : pointerQuery(dpy);
    return query && query->first != None && chain.back() == query->first;
}

unsigned long programWindowWithKeyboard()
{
    Display* dpy = qtDisplayShowingWindows();
    if (!dpy)
        return 0;
    const std::vector<Window> chain = focusAndAncestors(dpy);
    return chain.empty() ? 0 : programWindowIn(dpy, chain);
}

void takeFocus(unsigned long window, unsigned long time)
{
    if (Display* dpy = qtDisplayShowingWindows()) {
        XSetInputFocus(dpy, Window(window), RevertToParent, Time(time));
        XFlush(dpy);
    }
}

void watchRootFocus()
{
    Display* dpy = qtDisplayShowingWindows();
    if (!dpy)
        return;
    // Qt's own events on the root window stay selected: the mask is this connection's alone, and replaced whole.
    const Window root = DefaultRootWindow(dpy);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, root, &attributes))
        return;
    XSelectInput(dpy, root, attributes.your_event_mask | FocusChangeMask | PropertyChangeMask);
    XFlush(dpy);
}

namespace {

// The head of an XInput 2 device event as xcb hands it over: xcb's generic event, then the event's own fields.
struct XiDeviceEventHead {
    uint8_t responseType;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t eventType;
    uint16_t device;
    uint32_t time;
    uint32_t detail;
    uint32_t root;
    uint32_t event;
    uint32_t child;
    // xcb puts the sequence number's upper half here, past the 32 bytes of the wire's head.
    uint32_t fullSequence;
    // 16.16 fixed point.
    int32_t rootX;
    int32_t rootY;
};

// XInput's major opcode on Qt's connection; 0 where the server has none.
int qtXinputOpcode()
{
    static const int opcode = [] {
        int major = 0;
        int event = 0;
        int error = 0;
        Display* dpy = qtDisplayShowingWindows();
        return dpy && XQueryExtension(dpy, "XInputExtension", &major, &event, &error) ? major : 0;
    }();
    return opcode;
}

// The pointer crossing into (`in`) or out of `window`, of `mode` and `detail` as the core events name them.
FocusMessage crossing(bool in, uint8_t mode, uint8_t detail, unsigned long window)
{
    FocusMessage m;
    if (mode == XCB_NOTIFY_MODE_NORMAL && detail != XCB_NOTIFY_DETAIL_INFERIOR && window != x11RootWindow()) {
        m.kind = in ? FocusMessage::PointerIn : FocusMessage::PointerOut;
        m.window = window;
    }
    return m;
}

} // namespace

void noteFrame(const void* xcbEvent)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(xcbEvent);
    if ((e->response_type & 0x7f) != XCB_REPARENT_NOTIFY)
        return;
    const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(xcbEvent);
    if (reparent->parent == xcb_window_t(x11RootWindow()) || reparent->window != reparent->event)
        return;
    std::vector<Window>& frames = framesOfOurs();
    if (std::find(frames.cbegin(), frames.cend(), Window(reparent->parent)) != frames.cend())
        return;
    if (frames.size() == kFramesKept)
        frames.erase(frames.begin());
    frames.push_back(Window(reparent->parent));
}

FocusMessage readFocusMessage(const void* xcbEvent)
{
    FocusMessage m;
    const auto* e = static_cast<const xcb_generic_event_t*>(xcbEvent);
    const uint8_t type = e->response_type & 0x7f;
    if (type == XCB_KEY_PRESS || type == XCB_BUTTON_PRESS) {
        const auto* press = static_cast<const xcb_key_press_event_t*>(xcbEvent);
        m.kind = FocusMessage::Press;
        m.window = press->event;
        m.time = press->time;
        m.pointer = {press->root_x, press->root_y};
        m.key = type == XCB_KEY_PRESS;
        return m;
    }
    if (type == XCB_GE_GENERIC) {
        const auto* xi = static_cast<const XiDeviceEventHead*>(xcbEvent);
        if (xi->extension == qtXinputOpcode() && qtXinputOpcode() != 0
            && (xi->eventType == XI_ButtonPress || xi->eventType == XI_TouchBegin || xi->eventType == XI_KeyPress)) {
            m.kind = FocusMessage::Press;
            m.window = xi->event;
            m.time = xi->time;
            m.pointer = {xi->rootX >> 16, xi->rootY >> 16};
            m.key = xi->eventType == XI_KeyPress;
        } else if (xi->extension == qtXinputOpcode() && qtXinputOpcode() != 0
                   && (xi->eventType == XI_Enter || xi->eventType == XI_Leave)) {
            // A crossing's head has the source device, then the mode and the detail as bytes 18 and 19.
            const auto* bytes = static_cast<const uint8_t*>(xcbEvent);
            m = crossing(xi->eventType == XI_Enter, bytes[18], bytes[19], xi->event);
        }
        return m;
    }
    if (type == XCB_ENTER_NOTIFY || type == XCB_LEAVE_NOTIFY) {
        const auto* cross = static_cast<const xcb_enter_notify_event_t*>(xcbEvent);
        return crossing(type == XCB_ENTER_NOTIFY, cross->mode, cross->detail, cross->event);
    }
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(xcbEvent);
        static const auto activeWindow = (unsigned long)x11Atom("_NET_ACTIVE_WINDOW");
        if (property->window == xcb_window_t(x11RootWindow()) && property->atom == activeWindow) {
            m.kind = FocusMessage::ActiveWindowChanged;
            m.window = property->window;
            m.time = property->time;
        }
        return m;
    }
    if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(xcbEvent);
        if (focus->event != xcb_window_t(x11RootWindow())) {
            if ((focus->mode == XCB_NOTIFY_MODE_NORMAL || focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED)
                && (focus->detail == XCB_NOTIFY_DETAIL_ANCESTOR || focus->detail == XCB_NOTIFY_DETAIL_INFERIOR
                    || focus->detail == XCB_NOTIFY_DETAIL_NONLINEAR)) {
                m.kind = type == XCB_FOCUS_IN ? FocusMessage::KeyboardIn : FocusMessage::KeyboardOut;
                m.window = focus->event;
            }
            return m;
        }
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
    static const auto deleteWindow = (unsigned long)x11Atom("WM_DELETE_WINDOW");
    static const auto activeWindow = (unsigned long)x11Atom("_NET_ACTIVE_WINDOW");
    static const auto deadline = (unsigned long)x11Atom(kKeyboardDeadline);
    if (message->type == deadline) {
        m.kind = FocusMessage::KeyboardDeadline;
        m.source = long(message->data.data32[0]);
    } else if (message->type == protocols && message->data.data32[0] == takeFocus) {
        m.kind = FocusMessage::Offer;
        m.time = message->data.data32[1];
    } else if (message->type == protocols && message->data.data32[0] == deleteWindow) {
        m.kind = FocusMessage::CloseRequest;
        m.time = message->data.data32[1];
    } else if (message->type == activeWindow) {
        m.kind = FocusMessage::ActivationRequest;
        m.source = long(message->data.data32[0]);
        m.time = message->data.data32[1];
    }
    m.window = message->window;
    return m;
}

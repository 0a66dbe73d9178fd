/*
 * Looks at and acts on windows, focus, stacking and the keyboard through short-lived Xlib
 * connections of its own, so an answer is the server's view and not what the toolkit believes.
 * Public calls open a display, do their work and close it again; when it cannot be opened they
 * return false, zero, an empty list or nullopt. Many swap Xlib's error handler meanwhile, which is
 * one per process, so the swaps must nest and be undone in reverse order. ServerHold differs: it
 * keeps its connection on a second thread, and requests from other connections wait until it lets
 * go.
 */
#include "support/XWindows.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace XWindows {

namespace {

// A window that went meanwhile is not an error worth ending the test for.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// One connection with errors ignored for its lifetime. The handler is replaced even when the
// display did not open, so callers check dpy and the destructor restores the handler either way.
struct Connection {
    Display* dpy = XOpenDisplay(nullptr);
    XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    ~Connection()
    {
        if (dpy) {
            // Errors arrive asynchronously. The sync brings in those of requests still under way
            // while ignoreErrors is in place; restored earlier, the previous handler would get
            // them.
            XSync(dpy, False);
            XCloseDisplay(dpy);
        }
        XSetErrorHandler(previous);
    }
};

// The children come in stacking order, bottom first, which stackedFromBottom relies on. When the
// query fails the list is empty and the parent is 0, which ends the climb in frameOf.
std::vector<Window> children(Display* dpy, Window w, Window* parent = nullptr)
{
    Window root = 0;
    Window up = 0;
    Window* list = nullptr;
    unsigned count = 0;
    std::vector<Window> out;
    if (XQueryTree(dpy, w, &root, &up, &list, &count)) {
        out.assign(list, list + count);
        if (list)
            XFree(list);
    }
    if (parent)
        *parent = up;
    return out;
}

// Depth first, a window before its children: the first viewable window with exactly this name
// wins. One that has the name but is not viewable is passed over, though its children are still
// searched.
Window findIn(Display* dpy, Window w, const QByteArray& name)
{
    char* found = nullptr;
    if (XFetchName(dpy, w, &found) && found) {
        const bool same = name == found;
        XFree(found);
        XWindowAttributes a{};
        if (same && XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable)
            return w;
    }
    for (const Window child : children(dpy, w))
        if (const Window hit = findIn(dpy, child, name))
            return hit;
    return 0;
}

// The 32-bit items of a property of `window`; nullopt when the window has no such property.
std::optional<std::vector<unsigned long>> property32(Display* dpy, Window window, const char* name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most the first 1024 items are read. A property of
    // another type or format counts as missing, while an existing empty one gives an empty vector.
    if (XGetWindowProperty(dpy, window, XInternAtom(dpy, name, False), 0, 1024, False, type, &actualType, &format,
                           &count, &after, &data)
            != Success
        || actualType != type || format != 32) {
        if (data)
            XFree(data);
        return std::nullopt;
    }
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    // The items are unsigned long, 8 bytes each on 64-bit Linux, although the format says 32;
    // reading them as 32-bit integers would give wrong values.
    std::vector<unsigned long> out(items, items + count);
    XFree(data);
    return out;
}

// The window's ancestor that is a child of the root window: the window manager's frame around it.
Window frameOf(Display* dpy, Window w)
{
    const Window root = DefaultRootWindow(dpy);
    // Climbs until the parent is the root. For a client inside a frame that gives the frame; for a
    // window no manager has reparented, or one that is gone, it gives the window itself.
    for (;;) {
        Window parent = 0;
        children(dpy, w, &parent);
        if (!parent || parent == root)
            return w;
        w = parent;
    }
}

bool isViewable(Display* dpy, Window w)
{
    XWindowAttributes a{};
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

std::optional<QRect> onScreen(Display* dpy, Window w)
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy, w, &a))
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes hold a position relative to the parent, which for a framed window is the
    // frame, so the window's own origin is translated to root coordinates instead.
    if (!XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child))
        return std::nullopt;
    return QRect(x, y, a.width, a.height);
}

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
    // IsViewable needs the window and all its ancestors mapped, so a mapped window inside an
    // unmapped frame gives false.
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
    // With no event mask the server delivers the message to the client that created the window.
    // True means it was sent, not that the window closed: the client decides that when it reads
    // the message.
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
    // This sends a WM_CHANGE_STATE message to the root window, so a window manager has to act on
    // it; the result tells only that the message went out.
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
    // A window manager normally gets this as a request to carry out itself, so the window may not
    // be mapped yet on return.
    XMapRaised(dpy, Window(window));
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return true;
}

unsigned long findByName(const QString& name)
{
    Connection c;
    return c.dpy ? findIn(c.dpy, DefaultRootWindow(c.dpy), name.toLatin1()) : 0;
}

unsigned long findByProperty(long pid, const char* property)
{
    Connection c;
    if (!c.dpy)
        return 0;
    // Only direct children of the root are looked at, so a client window that was reparented into
    // a frame is not reached here.
    for (const Window w : children(c.dpy, DefaultRootWindow(c.dpy))) {
        const auto owner = property32(c.dpy, w, "_NET_WM_PID", XA_CARDINAL);
        if (!owner || owner->size() != 1 || long(owner->front()) != pid)
            continue;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // A length of 0 fetches no data: the returned type alone tells whether the property
        // exists, since it stays None for a missing one.
        const bool has = XGetWindowProperty(c.dpy, w, XInternAtom(c.dpy, property, False), 0, 0, False, AnyPropertyType,
                                            &type, &format, &count, &after, &data)
                             == Success
                         && type != None;
        if (data)
            XFree(data);
        if (has)
            return w;
    }
    return 0;
}

namespace {
// Does `away` to the window from a connection of the test's own: true when the server knew the window before and
// knows it no more after.
bool takeAway(unsigned long window, int (*away)(Display*, XID))
{
    Connection c;
    XWindowAttributes attributes{};
    if (!c.dpy || !XGetWindowAttributes(c.dpy, Window(window), &attributes))
        return false;
    away(c.dpy, Window(window));
    // The sync makes sure the server has handled the request before the second query, which is
    // expected to fail; its error goes to ignoreErrors.
    XSync(c.dpy, False);
    return !XGetWindowAttributes(c.dpy, Window(window), &attributes);
}
} // namespace

bool destroy(unsigned long window) { return takeAway(window, XDestroyWindow); }

// This cuts off the client that created the window, so normally its other windows go with it.
bool killClientOf(unsigned long window) { return takeAway(window, XKillClient); }

std::optional<Placement> placement(unsigned long window)
{
    Connection c;
    if (!c.dpy)
        return std::nullopt;
    // Both rectangles are in root coordinates. A borderless client at 5,25 inside a frame at
    // 100,100 gives an inner origin of 105,125; without a frame the two rectangles are equal.
    const Window top = frameOf(c.dpy, Window(window));
    const std::optional<QRect> inner = onScreen(c.dpy, Window(window));
    const std::optional<QRect> outer = onScreen(c.dpy, top);
    if (!inner || !outer)
        return std::nullopt;
    return Placement{*inner, *outer};
}

std::optional<AutoRepeat> autoRepeat()
{
    Connection c;
    if (!c.dpy)
        return std::nullopt;
    XKeyboardState state{};
    XGetKeyboardControl(c.dpy, &state);
    AutoRepeat r;
    r.on = state.global_auto_repeat == AutoRepeatModeOn;
    unsigned delay = 0;
    unsigned interval = 0;
    // If this query fails, delay and interval keep the values AutoRepeat starts with, while the on
    // flag is still valid.
    if (XkbGetAutoRepeatRate(c.dpy, XkbUseCoreKbd, &delay, &interval)) {
        r.delayMs = int(delay);
        r.intervalMs = int(interval);
    }
    return r;
}

bool autoRepeatOn()
{
    Connection c;
    if (!c.dpy)
        return false;
    // The request is only buffered here; the sync in Connection's destructor sends it. The setting
    // belongs to the server and outlasts this connection.
    XAutoRepeatOn(c.dpy);
    return true;
}

unsigned long inputFocus()
{
    Connection c;
    if (!c.dpy)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(c.dpy, &focus, &revert);
    // None is already 0, so 0 stands for no focus window, for focus following the pointer and for
    // an unreachable server alike.
    return focus == PointerRoot ? 0 : focus;
}

bool keyboardToDesktop()
{
    Connection c;
    if (!c.dpy)
        return false;
    XSetInputFocus(c.dpy, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(c.dpy, False);
    return true;
}

bool keyboardTo(unsigned long window)
{
    Connection c;
    if (!c.dpy)
        return false;
    // Sets the focus directly, without asking the window manager. The server refuses a window that
    // is not viewable, and that error is ignored, so true does not prove the focus moved;
    // inputFocus tells.
    XSetInputFocus(c.dpy, Window(window), RevertToParent, CurrentTime);
    XSync(c.dpy, False);
    return true;
}

bool askActivation(unsigned long window, long source)
{
    Connection c;
    if (!c.dpy)
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(window);
    e.xclient.message_type = XInternAtom(c.dpy, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = source;
    e.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the substructure masks because a window manager listens there. It may
    // decline, so true means only that the request was sent.
    return XSendEvent(c.dpy, DefaultRootWindow(c.dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e) != 0;
}

std::optional<unsigned long> activeWindow()
{
    Connection c;
    if (!c.dpy)
        return std::nullopt;
    const auto items = property32(c.dpy, DefaultRootWindow(c.dpy), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (!items)
        return std::nullopt;
    // An empty property or a stored 0 means no window is active, while nullopt means the root has
    // no such property or the server was not reached.
    return items->empty() ? 0 : items->front();
}

long windowManagerPid()
{
    Connection c;
    if (!c.dpy)
        return 0;
    // The root property names a window that the window manager itself owns, and the process id is
    // read from that one. A missing step gives 0.
    const auto check = property32(c.dpy, DefaultRootWindow(c.dpy), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (!check || check->size() != 1)
        return 0;
    const auto pid = property32(c.dpy, Window(check->front()), "_NET_WM_PID", XA_CARDINAL);
    return pid && pid->size() == 1 ? long(pid->front()) : 0;
}

bool windowManagerRoundTrip()
{
    Connection c;
    if (!c.dpy)
        return false;
    const Window root = DefaultRootWindow(c.dpy);
    // The probe is never mapped, so nothing appears on the screen. It starts 1 wide, so a later
    // width of 2 can only come from the resize below.
    const Window probe = XCreateSimpleWindow(c.dpy, root, -10, -10, 1, 1, 0, 0, 0);
    const bool hints = property32(c.dpy, root, "_NET_SUPPORTED", XA_ATOM).has_value();
    const Atom extents = XInternAtom(c.dpy, "_NET_FRAME_EXTENTS", False);
    if (hints) {
        // Events are selected before the request is sent; the other way round a quick answer could
        // be missed. The manager answers by setting _NET_FRAME_EXTENTS on the probe, even though
        // it is unmapped.
        XSelectInput(c.dpy, probe, PropertyChangeMask);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = probe;
        e.xclient.message_type = XInternAtom(c.dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
        e.xclient.format = 32;
        XSendEvent(c.dpy, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
        // No desktop hints (twm): a window manager still takes every request to configure a window of the root
        // window's in turn, one of a window it does not manage too, and carries that one out as asked.
        XSelectInput(c.dpy, probe, StructureNotifyMask);
        XResizeWindow(c.dpy, probe, 2, 2);
    }
    XFlush(c.dpy);
    bool answered = false;
    // Polls without blocking, up to 1500 rounds of 10 ms, about 15 seconds. The inner loop drops
    // events that are not the answer.
    for (int i = 0; i < 1500 && !answered; ++i) {
        XEvent got{};
        while (!answered && XCheckWindowEvent(c.dpy, probe, hints ? PropertyChangeMask : StructureNotifyMask, &got))
            answered = hints ? got.xproperty.atom == extents : got.type == ConfigureNotify && got.xconfigure.width == 2;
        if (!answered)
            usleep(10000);
    }
    XDestroyWindow(c.dpy, probe);
    return answered;
}

namespace {

// Whether `window` or a window within it, down to `depth` levels, is viewable and carries WM_STATE: a client
// window a window manager manages.
bool showsManagedWindow(Display* dpy, Window window, int depth)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    if (property32(dpy, window, "WM_STATE", XInternAtom(dpy, "WM_STATE", False)))
        return true;
    if (depth == 0)
        return false;
    const std::vector<Window> within = children(dpy, window);
    return std::any_of(within.cbegin(), within.cend(), [&](Window w) { return showsManagedWindow(dpy, w, depth - 1); });
}

} // namespace

bool nothingGoneUnderPointer()
{
    Connection c;
    if (!c.dpy)
        return false;
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(c.dpy, DefaultRootWindow(c.dpy), &root, &child, &rootX, &rootY, &x, &y, &buttons))
        return false;
    // The child is the root's child under the pointer, often a frame. Bare root counts as true;
    // otherwise a managed window must show in it or up to three levels below. A frame left without
    // its client gives false, as does a pop-up without WM_STATE.
    return child == None || showsManagedWindow(c.dpy, child, 3);
}

QStringList netWmState(unsigned long window)
{
    Connection c;
    QStringList out;
    if (!c.dpy)
        return out;
    for (const unsigned long atom : property32(c.dpy, Window(window), "_NET_WM_STATE", XA_ATOM).value_or(std::vector<unsigned long>{})) {
        if (char* name = XGetAtomName(c.dpy, Atom(atom))) {
            out << QString::fromLatin1(name);
            XFree(name);
        }
    }
    return out;
}

std::vector<unsigned long> stackedFromBottom(const std::vector<unsigned long>& windows)
{
    Connection c;
    if (!c.dpy)
        return {};
    const Window root = DefaultRootWindow(c.dpy);
    const std::optional<std::vector<unsigned long>> clients = property32(c.dpy, root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    // The two orders hold different windows: the manager's list has the clients, the root's
    // children are the frames. So without a list each window is looked up by its frame.
    const bool byFrames = !clients || clients->empty();
    std::vector<unsigned long> order;
    if (byFrames)
        for (const Window w : children(c.dpy, root))
            order.push_back(w);
    else
        order = *clients;
    std::vector<std::pair<std::size_t, unsigned long>> found;
    for (const unsigned long w : windows) {
        // Windows not viewable or not in the order are left out, so the result can be shorter than
        // the input.
        if (!isViewable(c.dpy, Window(w)))
            continue;
        const unsigned long key = byFrames ? frameOf(c.dpy, Window(w)) : w;
        const auto at = std::find(order.begin(), order.end(), key);
        if (at != order.end())
            found.emplace_back(std::size_t(at - order.begin()), w);
    }
    // Sorts by position in the order: windows A at 5 and B at 2 come out as B, A.
    std::sort(found.begin(), found.end());
    std::vector<unsigned long> out;
    for (const auto& [index, w] : found)
        out.push_back(w);
    return out;
}

// The hold runs on a thread of its own: the test's own thread may wait on the server meanwhile.
struct ServerHold::Holder {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool ended = false;
    bool releasing = false;
    std::thread thread;
};

ServerHold::ServerHold(int ms) : m_holder(new Holder)
{
    Holder* h = m_holder;
    h->thread = std::thread([h, ms] {
        Display* dpy = XOpenDisplay(nullptr);
        std::unique_lock lock(h->mutex);
        if (dpy) {
            XGrabServer(dpy);
            // The sync waits until the grab is in force, so held never becomes true too early.
            XSync(dpy, False);
            h->held = true;
            h->changed.notify_all();
            // Waiting gives up the mutex, which lets the constructor, held, ended and release in.
            // The hold ends after ms or at release, whichever comes first.
            h->changed.wait_for(lock, std::chrono::milliseconds(ms), [h] { return h->releasing; });
            // Ended before the server lets go: whatever the server answers others after it, comes after this.
            h->ended = true;
            XUngrabServer(dpy);
            XCloseDisplay(dpy);
        }
        h->held = false;
        h->ended = true;
        h->changed.notify_all();
    });
    std::unique_lock lock(h->mutex);
    // Waiting for ended too keeps this from hanging when no display opens, or when a very short
    // hold is over before this thread wakes.
    h->changed.wait(lock, [h] { return h->held || h->ended; });
}

ServerHold::~ServerHold()
{
    release();
    // The thread uses the holder until its last step, so it must be joined before the delete.
    m_holder->thread.join();
    delete m_holder;
}

bool ServerHold::held() const
{
    std::lock_guard lock(m_holder->mutex);
    return m_holder->held;
}

bool ServerHold::ended() const
{
    std::lock_guard lock(m_holder->mutex);
    return m_holder->ended;
}

void ServerHold::release()
{
    std::lock_guard lock(m_holder->mutex);
    // Only asks for the end and does not wait for it: held can still be true just after this
    // returns. Repeated calls do no harm.
    m_holder->releasing = true;
    m_holder->changed.notify_all();
}

} // namespace XWindows

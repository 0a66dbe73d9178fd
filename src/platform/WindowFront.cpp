#include "platform/WindowFront.h"

#include "platform/AppEventFilter.h"
#include "platform/X11Display.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace {
void askActivation(unsigned long window, unsigned long time, unsigned long active);
bool keyboardStillIn(unsigned long window);
bool keyboardIn(unsigned long window);
bool anotherProgramHasKeyboard();
} // namespace

void giveKeyboard(QWidget* control)
{
    if (!control)
        return;
    QWidget* window = control->window();
    QWidget* target = control == window && window->focusWidget() ? window->focusWidget() : control;
    // A window not on the screen yet would take the request when it comes, whatever has the keyboard then.
    const QWindow* handle = window->windowHandle();
    const bool onScreen = window->isVisible() && !window->isMinimized() && handle && handle->isExposed();
    const QWidget* modal = QApplication::activeModalWidget();
    if (onScreen && (!modal || modal == window)) {
        // The X server's time is read before the server is asked who has the keyboard: a click on another
        // program after the question is later than the request, and the window manager or the server drops
        // the request. Qt's idea of its focus window is no answer: it is what the program last read, and
        // while it was busy the person may have gone to another program, whose keyboard is not ours to take.
        const unsigned long now = x11ServerTime();
        if (!anotherProgramHasKeyboard()) {
            window->activateWindow();
            // Qt's own request is stamped with the time of the last event it read, which a window manager
            // that weighs requests against the person's last action (xfwm4, metacity) refuses once the
            // person has clicked on its frame since; and when the keyboard is in a window of this one's own
            // (its dialog, the find window) Qt sets the focus itself, which the server drops when the window
            // manager has just moved it later. The desktop's request, stamped with the time read above, is
            // answered by the window manager.
            if (!keyboardIn(handle->winId())) {
                const QWindow* focus = QGuiApplication::focusWindow();
                askActivation(handle->winId(), now, focus ? focus->winId() : 0);
            }
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

void raiseActivatedWindow(QWidget* window)
{
    if (window && keyboardStillIn(window->winId()))
        window->raise();
}

namespace {

// Remembers, for each modal dialog shown, the control that had the keyboard before it; gives it back when
// the dialog hides. A window manager iconifying the dialog with its frame, or showing another desktop, hides
// and shows it too (spontaneously): that is no closing, and the dialog's own control is no control to
// come back to.
class KeyboardReturn final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isModal()) {
                if (type == QEvent::Show)
                    m_before.insert(w, {QApplication::focusWidget(), w->parentWidget()});
                else
                    handBack(m_before.take(w));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Before {
        QPointer<QWidget> control;
        QPointer<QWidget> parent;
    };

    // The control recorded, or when none is left to come back to (the dialog came up while no window of
    // ours was active yet, the one before it in a chain of dialogs just gone), the control that last had
    // the focus in the window the dialog belongs to.
    static void handBack(const Before& before)
    {
        QWidget* control = before.control;
        if ((!control || !control->isVisible()) && before.parent)
            control = before.parent->window()->focusWidget();
        if (control && control->isVisible())
            giveKeyboard(control);
    }

    QHash<QObject*, Before> m_before;
};

} // namespace

void returnKeyboardAfterDialogs() { appEventFilter<KeyboardReturn>(); }

namespace {

// The desktop's request to activate a managed window, as a normal application (source 1) sends it, stamped
// `time`; `active` is the window of ours that has the keyboard (0: none). A window manager without the
// desktop's hints (twm) takes no such request: Qt's own focus change stands.
void askActivation(unsigned long window, unsigned long time, unsigned long active)
{
    askWindowManager(window, "_NET_ACTIVE_WINDOW", {1, long(time), long(active), 0});
}

// What a window manager's client message to one of the program's windows says about the keyboard.
struct FocusMessage {
    enum Kind { Other, Offer, ActivationRequest } kind = Other;
    unsigned long window = 0;
    unsigned long time = 0;
};
// Xlib's and xcb's names clash with Qt's: what needs them is below, after their headers.
FocusMessage readFocusMessage(const void* xcbEvent);
void takeFocus(unsigned long window, unsigned long time);

QWindow* programWindow(unsigned long id)
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const auto found = std::find_if(windows.cbegin(), windows.cend(),
                                    [id](const QWindow* w) { return w->handle() && w->winId() == id; });
    return found == windows.cend() ? nullptr : *found;
}

class KeyboardOffers final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const FocusMessage m = readFocusMessage(message);
        // A request to the window manager to activate a window (ours sent to the root window reach us too)
        // is no activation: Qt would count the window as active whether the window manager then moves the
        // keyboard or refuses, and the program's idea of its active window would part from the X server's
        // (typed keys going to the window Qt thinks inactive). The activation comes as the focus itself.
        if (m.kind == FocusMessage::ActivationRequest)
            return programWindow(m.window) != nullptr;
        QWindow* w = m.kind == FocusMessage::Offer ? programWindow(m.window) : nullptr;
        if (!w)
            return false;
        // An offer stamped with no time (CurrentTime, as some window managers send them) is never dropped by
        // the server, however late it is read: it is taken only while no other program has the keyboard,
        // with the server's time read before that is asked, and kept from Qt otherwise.
        unsigned long time = m.time;
        if (time == 0) {
            time = x11ServerTime();
            if (anotherProgramHasKeyboard())
                return true;
        }
        const Qt::WindowType type = w->type();
        // While a modal dialog is up Qt answers the offer itself (it sends the keyboard on to the dialog); taking
        // it here too would pull the keyboard back to the dialog from a window the person has since gone to.
        if (w->isExposed() && !(w->flags() & Qt::WindowDoesNotAcceptFocus) && type != Qt::Popup
            && type != Qt::ToolTip && !QGuiApplication::modalWindow())
            takeFocus(m.window, time);
        return false; // Qt sees the offer too
    }
};

} // namespace

void followWindowManagerKeyboard()
{
    static KeyboardOffers* installed = nullptr;
    if (!installed && QGuiApplication::platformName() == QLatin1String("xcb") && QCoreApplication::instance()) {
        installed = new KeyboardOffers;
        QCoreApplication::instance()->installNativeEventFilter(installed);
    }
}

// Xlib's and xcb's names clash with Qt's (Expose, FocusIn): they come last.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <vector>

namespace {

FocusMessage readFocusMessage(const void* xcbEvent)
{
    FocusMessage m;
    const auto* e = static_cast<const xcb_generic_event_t*>(xcbEvent);
    if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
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

// Whether the X server's keyboard focus is in `window` or a window within it.
bool keyboardIn(unsigned long window)
{
    Display* dpy = xcbDisplay();
    return dpy && contains(focusAndAncestors(dpy), window);
}

// The same, and true where the server names no program's window (the keyboard following the pointer) and off
// X11.
bool keyboardStillIn(unsigned long window)
{
    Display* dpy = xcbDisplay();
    if (!dpy)
        return true;
    const std::vector<Window> chain = focusAndAncestors(dpy);
    return chain.empty() || contains(chain, window);
}

// Whether another program has the X server's keyboard: the focus is in a window that is neither one of the
// program's nor a window manager's frame around one of them. False off X11.
bool anotherProgramHasKeyboard()
{
    Display* dpy = xcbDisplay();
    if (!dpy)
        return false;
    const std::vector<Window> chain = focusAndAncestors(dpy);
    if (chain.empty())
        return false;
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow* w : windows)
        if (w->handle() && contains(chain, w->winId()))
            return false;
    // The focus on a frame (some window managers focus it while the window it holds takes no keyboard):
    // the frame holds a window of ours.
    const Window focus = chain.front();
    for (const QWindow* w : windows)
        if (w->handle() && w->isTopLevel() && contains(ancestors(dpy, Window(w->winId())), focus))
            return false;
    return true;
}

// With the window manager's time: a request stamped earlier than the server's last change of focus (an offer
// overtaken by the person's next click) is dropped by the server.
void takeFocus(unsigned long window, unsigned long time)
{
    if (Display* dpy = x11Display()) {
        XSetInputFocus(dpy, Window(window), RevertToParent, Time(time));
        XFlush(dpy);
    }
}

} // namespace

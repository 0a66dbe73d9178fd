#include "platform/desktop/DesktopKeyboard.h"

#include "platform/AppEventFilter.h"
#include "platform/TopMost.h"
#include "platform/desktop/DesktopX11.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The desktop's request to activate a managed window, as a normal application (source 1) sends it, stamped
// `time`; `active` is the window of ours that has the keyboard (0: none). A window manager without the
// desktop's hints (twm) takes no such request: Qt's own focus change stands.
void askActivation(unsigned long window, unsigned long time, unsigned long active)
{
    askWindowManager(window, "_NET_ACTIVE_WINDOW", {1, long(time), long(active), 0});
}

// The window the program last asked to activate in handing the keyboard back, until its activation comes.
QPointer<QWidget>& handedTo()
{
    static QPointer<QWidget> window;
    return window;
}

// The window a hand-back asked the keyboard for, until the program reads an activation of one of its windows,
// asks the keyboard for another window (a tool shown, a dialog coming up, another hand-back) or the person
// presses a key or a button: when the keyboard goes to no window meanwhile under a window manager that takes
// no activation requests (twm), the request was overtaken by a change of focus the program had not read, and
// the window gets the keyboard again. Stale after a few seconds, whatever happened.
struct HandBackInFlight {
    QPointer<QWidget> window;
    QElapsedTimer since;
};
HandBackInFlight& inFlight()
{
    static HandBackInFlight handBack;
    return handBack;
}
constexpr int kInFlightMs = 5000;

// Sets the server's keyboard focus on `handle` as of `now`, from no window, where no window manager takes
// activation requests (twm).
void takeKeyboardFromNowhere(const QWindow* handle, unsigned long now)
{
    if (!(handle->flags() & Qt::WindowDoesNotAcceptFocus))
        takeFocus(handle->winId(), now);
}

// The keyboard has gone to no window: back to the window of a hand-back still in flight. A window manager that
// takes activation requests moves the keyboard through no window on its own way between windows, and is
// answered by the hand-back's own request.
void retakeHandBack()
{
    const QPointer<QWidget> window = std::exchange(inFlight().window, nullptr);
    if (!window || inFlight().since.hasExpired(kInFlightMs) || windowManagerTakesActivation())
        return;
    const QWindow* handle = window->windowHandle();
    const QWidget* modal = QApplication::activeModalWidget();
    if (!window->isVisible() || window->isMinimized() || !handle || !handle->isExposed() || (modal && modal != window)
        || QApplication::activePopupWidget())
        return;
    takeKeyboardFromNowhere(handle, x11ServerTime());
}

// The top-level widget of the program's window that has the X server's keyboard; null where none has.
QWidget* windowWithServerKeyboard()
{
    const unsigned long id = programWindowWithKeyboard();
    if (id == 0)
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.cbegin(), windows.cend(),
                                    [id](const QWidget* w) { return w->internalWinId() == WId(id); });
    return found == windows.cend() ? nullptr : *found;
}

} // namespace

// ---- Giving the keyboard ----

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
    inFlight().window = nullptr;
    if (onScreen && (!modal || modal == window)) {
        // The X server's time is read before the server is asked who has the keyboard: a click on another
        // program after the question is later than the request, and the window manager or the server drops
        // the request. Qt's idea of its focus window is no answer: it is what the program last read, and
        // while it was busy the person may have gone to another program, whose keyboard is not ours to take.
        const unsigned long now = x11ServerTime();
        if (!anotherProgramHasKeyboard()) {
            if (!window->isActiveWindow()) {
                handedTo() = window;
                inFlight().window = window;
                inFlight().since.start();
            }
            window->activateWindow();
            // Qt's own request is stamped with the time of the last event it read, which a window manager
            // that weighs requests against the person's last action (xfwm4, metacity) refuses once the
            // person has clicked on its frame since; and when the keyboard is in a window of this one's own
            // (its dialog, the find window) Qt sets the focus itself, which the server drops when the window
            // manager has just moved it later. The desktop's request, stamped with the time read above, is
            // answered by the window manager. It passes the keyboard on from another window of the program.
            // Where no window manager takes such requests (twm), Qt's own request is all there is, and the
            // server drops it when the keyboard has gone to the bare desktop since that last event (the
            // pointer moved onto it, the window manager sending it there after a dialog): from there the
            // focus is set at the time read above. Between windows of the program Qt's request stands, so
            // that a later request of the program's, stamped as Qt stamps it, is not overtaken.
            const QWindow* focus = QGuiApplication::focusWindow();
            if (windowManagerTakesActivation()) {
                if (focus && focus != handle)
                    askActivation(handle->winId(), now, focus->winId());
            } else if (keyboardInNoWindow()) {
                takeKeyboardFromNowhere(handle, now);
            }
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

void showInFront(QWidget* window)
{
    inFlight().window = nullptr;
    window->show();
    window->raise();
    window->activateWindow();
}

void showNormalInFront(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    showInFront(window);
}

void activateOnHover(QWidget* window)
{
    if (!window->isActiveWindow()) {
        inFlight().window = nullptr;
        window->activateWindow();
    }
}

void raiseActivatedWindow(QWidget* window)
{
    if (window && keyboardStillIn(window->winId()))
        window->raise();
}

// ---- The tool window that hands the keyboard back ----

BroughtForward::BroughtForward(const QWidget* besides) : m_besides(besides)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != besides) {
            if (w->isVisible())
                m_shownBefore.insert(w);
            for (const QMdiSubWindow* child : w->findChildren<QMdiSubWindow*>())
                if (child->isVisible())
                    m_shownBefore.insert(child);
            w->installEventFilter(this);
        }
}

QList<QPointer<QWidget>> BroughtForward::windows() const
{
    QList<QPointer<QWidget>> out = m_raised;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_besides && w->isVisible() && !out.contains(w) && (!m_shownBefore.contains(w) || childShown(w)))
            out.append(w);
    return out;
}

bool BroughtForward::childShown(const QWidget* frame) const
{
    const QList<QMdiSubWindow*> children = frame->findChildren<QMdiSubWindow*>();
    return std::any_of(children.cbegin(), children.cend(),
                       [this](const QMdiSubWindow* c) { return c->isVisible() && !m_shownBefore.contains(c); });
}

bool BroughtForward::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ZOrderChange && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && !m_raised.contains(w))
            m_raised.append(w);
    }
    return false;
}

void handBackAfterDeactivation(QWidget* tool, const QList<QPointer<QWidget>>& broughtForward,
                               const std::function<void()>& handBack)
{
    QTimer::singleShot(0, tool, [tool, forward = &broughtForward, handBack] {
        if (QApplication::activeModalWidget() || tool->isActiveWindow())
            return;
        // Qt names the active window once it has read the activation; on a busy desktop that may come later
        // than this, and the X server already knows which window of the program the person went to.
        QWidget* active = QApplication::activeWindow();
        if (!active)
            active = windowWithServerKeyboard();
        if (!active || forward->contains(active))
            return;
        handBack();
    });
}

bool activatedByHandBack(const QWidget* window)
{
    if (!window || handedTo() != window)
        return false;
    handedTo() = nullptr;
    return true;
}

// ---- Application-wide ----

QWidget* askingWindow(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow()) {
        const Qt::WindowType type = active->windowType();
        if (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)
            return active;
    }
    return fallback;
}

namespace {

// The desktop's root window as a new window object a dialog can be transient for; null off X11.
QWindow* rootWindow()
{
    const unsigned long root = x11RootWindow();
    return root ? QWindow::fromWinId(WId(root)) : nullptr;
}

// A dialog transient for one window is stacked by the desktop's window managers with that window and its
// own dialogs only: a window of ours that stands apart from them (a tool window, top-most ones above all)
// may stay over it. Transient for the root window it belongs to the whole program (the window group), and
// every window manager keeps it above each window of the group, in the group's highest layer, also when one
// of them is clicked. With no window apart from its owner's it stays its owner's, as a window manager may
// treat a dialog of the group otherwise (openbox does not iconify it).
class ModalsInSight {
public:
    void see(QObject* watched, QEvent* event)
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isModal() && w->windowHandle())
                bringUp(w);
        } else if (type == QEvent::ShowToParent && watched->isWidgetType()) {
            // Shown and mapped: where the dialog stands, put there by itself (its own show handling may have
            // moved it) or by Qt, over the window it belongs to.
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isModal())
                m_placed.insert(w, w->geometry().topLeft());
        } else if (type == QEvent::Expose && m_mapping.contains(watched)) {
            // Mapped: in front with the keyboard, as a window manager without the desktop's hints (twm) does
            // not give it to a dialog that comes up under the pointer.
            if (static_cast<QWindow*>(watched)->isExposed())
                if (QPointer<QWidget> dialog = m_mapping.take(watched); dialog && dialog->isVisible()) {
                    if (m_madeTopMost.contains(dialog))
                        setTopMost(dialog, true);
                    dialog->raise();
                    inFlight().window = nullptr;
                    dialog->activateWindow();
                }
        } else if (type == QEvent::Move && event->spontaneous() && m_placed.contains(watched)) {
            keepPlace(static_cast<QWidget*>(watched), m_placed.take(watched));
        } else if (type == QEvent::Hide || type == QEvent::Destroy) {
            m_placed.remove(watched);
            if (m_madeTopMost.remove(watched) && type == QEvent::Hide)
                setTopMost(static_cast<QWidget*>(watched), false);
            delete m_roots.take(watched).data();
            if (watched->isWidgetType())
                if (QWindow* handle = static_cast<QWidget*>(watched)->windowHandle())
                    m_mapping.remove(handle);
        }
    }

private:
    void bringUp(QWidget* dialog)
    {
        m_mapping.insert(dialog->windowHandle(), dialog);
        const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        if (owner && standsApart(dialog, owner))
            if (QWindow* root = rootWindow()) {
                dialog->windowHandle()->setTransientParent(root);
                m_roots.insert(dialog, root);
            }
        // Some window managers (xfwm4) keep a dialog of the group in the layer of the group's windows that
        // stand on their own, under a top-most dialog of the frame's (Find): once mapped it is top-most too,
        // while it is up.
        // A dialog of no window of the program (the Launcher's, whose window stays hidden) may open beside
        // another program's top-most windows, the editor's tool windows, which it sees only through the X
        // server: it is top-most too, while it is up.
        if (!dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && (!owner || apart(dialog, owner, onTop)))
            m_madeTopMost.insert(dialog);
    }

    // Whether a window of the program that is not the owner's own could stand over the dialog: a tool
    // window of its own on the screen (Kestro, the Composer), a top-most one even when it is the owner's
    // (Find: a window manager keeps a dialog in its owner's layer, under the top-most ones), or the frame
    // when a tool window owns the dialog. A dialog opened from another modal one stays that one's, above it
    // with it.
    static bool standsApart(const QWidget* dialog, const QWidget* owner)
    {
        return apart(dialog, owner, [](const QWidget* w) { return w->windowType() == Qt::Window || onTop(w); });
    }

    static bool onTop(const QWidget* w)
    {
        const Qt::WindowType type = w->windowType();
        return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && type != Qt::Popup && type != Qt::ToolTip;
    }
    // Whether another window of the program on the screen, not the dialog's owner, is one `kind` takes.
    template <class Kind>
    static bool apart(const QWidget* dialog, const QWidget* owner, Kind kind)
    {
        if (owner->isModal() && owner->isVisible())
            return false;
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(), [&](const QWidget* w) {
            return w != dialog && w != owner && w->isVisible() && !w->isMinimized() && kind(w);
        });
    }

    // A window manager that places a dialog of no single window itself (metacity: in a corner) is answered
    // once: the dialog goes back where it was shown, over the window it belongs to or where it put itself.
    static void keepPlace(QWidget* dialog, QPoint wanted)
    {
        const QPoint off = dialog->geometry().topLeft() - wanted;
        if (off.manhattanLength() > 32)
            dialog->move(dialog->pos() - off);
    }

    QHash<QObject*, QPoint> m_placed;
    // The dialogs made top-most while they are up.
    QSet<QObject*> m_madeTopMost;
    // The root window each dialog of the group is transient for, while it is up: a window of the program's
    // list of windows, and none of its own.
    QHash<QObject*, QPointer<QWindow>> m_roots;
    // The window of each dialog shown and not yet on the screen, and the dialog.
    QHash<QObject*, QPointer<QWidget>> m_mapping;
};

// Remembers, for each modal dialog shown, the control that had the keyboard before it; gives it back when
// the dialog hides. A window manager iconifying the dialog with its frame, or showing another desktop, hides
// and shows it too (spontaneously): that is no closing, and the dialog's own control is no control to
// come back to.
class KeyboardReturn {
public:
    void see(QObject* watched, QEvent* event)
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

// The policy's one filter on the application: a dialog comes up in sight before the control it will hand
// the keyboard back to is recorded, and the hand-back when it goes follows its leaving.
class DialogsFilter final : public QObject {
public:
    using QObject::QObject;
    std::optional<KeyboardReturn> keyboardReturn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The program has read an activation, or the person acts: a hand-back in flight has landed or is past.
        const QEvent::Type type = event->type();
        if ((type == QEvent::WindowActivate && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            || ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && event->spontaneous()))
            inFlight().window = nullptr;
        m_inSight.see(watched, event);
        if (keyboardReturn)
            keyboardReturn->see(watched, event);
        return QObject::eventFilter(watched, event);
    }

private:
    ModalsInSight m_inSight;
};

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
        // The focus events on the root window are the program's own watch, none of Qt's.
        if (m.kind == FocusMessage::KeyboardToNoWindow)
            retakeHandBack();
        if (m.kind == FocusMessage::KeyboardToNoWindow || m.kind == FocusMessage::RootFocus)
            return true;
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
        watchRootFocus();
    }
}

void keepModalsInSight() { appEventFilter<DialogsFilter>(); }

void returnKeyboardAfterDialogs()
{
    if (DialogsFilter* filter = appEventFilter<DialogsFilter>(); filter && !filter->keyboardReturn)
        filter->keyboardReturn.emplace();
}

#include "platform/desktop/DesktopKeyboard.h"

#include "platform/AppEventFilter.h"
#include "platform/desktop/TopMost.h"
#include "platform/desktop/DesktopX11.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The desktop's request to activate a managed window, as a normal application (source 1) sends it, stamped
// `time`; `active` is the window of ours that has the keyboard (0: none). A window manager without the
// desktop's hints (twm) takes no such request.
void askActivation(unsigned long window, unsigned long time, unsigned long active)
{
    askWindowManager(window, "_NET_ACTIVE_WINDOW", {1, long(time), long(active), 0});
}

// The program's last act toward the person, as an X time: its last key or button press read, a window manager's
// offer of the keyboard to one of its windows (a click on a frame brings no other time), the close box of one of
// its windows, a task bar's request to activate one. 0 until the first. With it, where the pointer stood at the
// last press in the program's windows or on a close box of theirs: an offer is no place of the person's, for a
// window manager whose keyboard follows the pointer (twm) offers a window as the pointer goes onto it and as the
// window comes out from under the pointer alike.
struct LastAct {
    unsigned long time = 0;
    std::optional<PointerPlace> pressedAt;
};
LastAct& last()
{
    static LastAct act;
    return act;
}
unsigned long lastAct() { return last().time; }

void noteAct(unsigned long time, std::optional<PointerPlace> pressedAt = std::nullopt)
{
    if (time == 0)
        time = x11ServerTime();
    if (time != 0 && (last().time == 0 || laterThan(time, last().time)))
        last().time = time;
    if (pressedAt)
        last().pressedAt = pressedAt;
}

// The person's last press read in one of the program's windows (a click into one, or a key in the one that has the
// keyboard), and what the program did since that moves the keyboard: the windows it asked the keyboard for (its
// own requests, and Qt's, which reach it as the window manager's requests reach every program watching the root
// window), and whether it showed a window.
struct LastClick {
    QPointer<QWindow> window;
    unsigned long time = 0;
    QSet<unsigned long> askedSince;
    bool shownSince = false;
    // The window manager's putting the keyboard back answered since (answerPutBack).
    int putBacks = 0;
};
constexpr int kMaxPutBacks = 3;
LastClick& lastClick()
{
    static LastClick click;
    return click;
}

void noteClick(QWindow* window, unsigned long time)
{
    LastClick& click = lastClick();
    // A press comes twice, as the core event and as XInput 2's: one click.
    if (click.window == window && click.time == time)
        return;
    click = LastClick{window, time, {}, false, 0};
}

// The window manager's moving the keyboard back, with no press since, to the window of the program's it came from
// as the person clicked another: the window it went to, and the press it followed.
struct PutBack {
    unsigned long window = 0;
    unsigned long pressTime = 0;
    // The activation of `window` that followed has been answered for (activatedByHandBack).
    bool activationRead = false;
};
PutBack& putBack()
{
    static PutBack back;
    return back;
}

// Whether the person has pressed a key or a button anywhere on the desktop later than the X time `mark` (0: ever).
bool pressedSince(unsigned long mark)
{
    const unsigned long press = latestPress();
    return press != 0 && (mark == 0 || laterThan(press, mark));
}

// Where the keyboard follows the pointer (twm): whether the window manager gave it to the program's window that
// has it only because that window came out from under a pointer resting where the person left it (a dialog or a
// window over it gone): the pointer is over that window, where it stood at the person's last press there.
bool uncoveredUnderPointer(const KeyboardHolder& holder)
{
    return holder.place == KeyboardHolder::Program && last().pressedAt && pointerPlace() == last().pressedAt
           && pointerOver(holder.window);
}

// The one decision before the program asks for the keyboard on its own (every hand-back, Hide, the download's
// end, the retake, hover, an offer stamped with no time), on the server's facts of this moment: a program busy
// until now has read none of what the person did meanwhile. The keyboard is asked for while it is in one of the
// program's windows or in none, or in another program's window the person did not go to (no press anywhere
// since the program's last act: a window manager's fallback put it there). Where no window manager takes
// activation requests (twm) the keyboard follows the pointer: it is taken from no window only while the pointer
// is over none of another program's windows (over the program's own, the bare desktop, a window manager's icon),
// and never from another program's window.
bool mayAskKeyboard()
{
    switch (keyboardHolder().place) {
    case KeyboardHolder::Program:
        return true;
    case KeyboardHolder::NoWindow:
        return windowManagerTakesActivation() || !pointerOverAnotherProgram();
    case KeyboardHolder::OtherProgram:
        return windowManagerTakesActivation() && !pressedSince(lastAct());
    }
    return false;
}

// The window the program's own last activation request was for, and when: the window manager's offer of the
// keyboard that answers it is no act of the person's.
struct OwnRequest {
    unsigned long window = 0;
    QElapsedTimer since;
};
OwnRequest& ownRequest()
{
    static OwnRequest request;
    return request;
}
constexpr int kAnswerMs = 1000;
// How long a window manager may take to restore a window it was asked to, before the program maps it itself.
constexpr int kRestoreAskMs = 500;

// The server's time at which the program last set the keyboard focus itself, where no window manager takes
// activation requests (0: never).
unsigned long& ownFocusTime()
{
    static unsigned long time = 0;
    return time;
}

// Sets the server's keyboard focus on `handle` as of `now`, where no window manager takes activation requests.
void setKeyboardFocus(const QWindow* handle, unsigned long now)
{
    if (handle->flags() & Qt::WindowDoesNotAcceptFocus)
        return;
    takeFocus(handle->winId(), now);
    if (now != 0 && (ownFocusTime() == 0 || laterThan(now, ownFocusTime())))
        ownFocusTime() = now;
}

// Asks for the keyboard for `window`, once mayAskKeyboard() allowed it, stamped with the server's time read now,
// after that decision: a request stamped earlier is refused by a window manager that weighs it against the
// person's last action (metacity), and Qt's own stamp is the time of the last event the program read. Where no
// window manager takes activation requests (twm), the focus is set at that time from no window, and from the
// window twm gave it to as that window came out from under the resting pointer (twm stamps that with the moment
// the window over it went, which a request stamped with the last event read would not overtake); from any other
// window of the program's Qt's request stands, so that the person's move of the pointer onto it while the program
// was busy, and a later request of the program's stamped as Qt stamps it, are not overtaken; it is stamped no
// earlier than the program's own last setting of the focus, which would overtake it otherwise.
void askKeyboard(QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!handle || !qtDisplayShowingWindows()) {
        window->activateWindow();
        return;
    }
    lastClick().askedSince.insert(handle->winId());
    const KeyboardHolder holder = keyboardHolder();
    const unsigned long now = x11ServerTime();
    if (windowManagerTakesActivation()) {
        if (holder.window == handle->winId() && holder.inWindow)
            return;
        ownRequest().window = handle->winId();
        ownRequest().since.start();
        askActivation(handle->winId(), now, holder.window);
    } else if (holder.place == KeyboardHolder::NoWindow
               || (holder.window != handle->winId() && uncoveredUnderPointer(holder))) {
        setKeyboardFocus(handle, now);
    } else {
        window->activateWindow();
        // Qt stamps its request with the last event it read, which may be older than the program's own last
        // setting of the focus at the server's time: the server would drop the later request for the earlier.
        // Stamped with that setting's time as well, it still loses to any move of the person's since.
        if (ownFocusTime() != 0)
            setKeyboardFocus(handle, ownFocusTime());
    }
}

// The window the program last handed the keyboard back to, until the program reads an activation of another of
// its windows, a press comes since the hand-back (the person acting, not the hand-back landing), or a few seconds
// pass: the activation of that window itself is left for the window to read (activatedByHandBack).
struct HandedTo {
    QPointer<QWidget> window;
    QElapsedTimer since;
    unsigned long pressMark = 0;
};
HandedTo& handedTo()
{
    static HandedTo handBack;
    return handBack;
}

// The window a hand-back asked the keyboard for, until the program reads an activation of another of its windows,
// asks the keyboard for another window (a tool shown, a dialog coming up, another hand-back) or the person
// presses a key or a button: when the keyboard goes to no window meanwhile under a window manager that takes
// no activation requests (twm) while the pointer rests where it was at the hand-back, the person moved nothing:
// the request was overtaken by a change of focus the program had not read, or the window manager sent the
// keyboard to no window after the request landed (twm does as the frame of a window that had it goes), and the
// window gets the keyboard again. Stale after a few seconds, whatever happened.
struct HandBackInFlight {
    QPointer<QWidget> window;
    QElapsedTimer since;
    std::optional<PointerPlace> pointerAt;
    int retaken = 0;
};
HandBackInFlight& inFlight()
{
    static HandBackInFlight handBack;
    return handBack;
}
constexpr int kInFlightMs = 5000;
// A window manager that keeps sending the keyboard to no window is left to it after this many retakes.
constexpr int kMaxRetakes = 2;

// Whether a window of this type only passes over the others (a menu, a list that drops down, a tip) and never
// holds the keyboard as a window of its own.
bool passingWindow(Qt::WindowType type) { return type == Qt::Popup || type == Qt::ToolTip; }

// Whether `window` is on the screen to take the keyboard: shown, not minimised, exposed, with no other modal
// dialog up.
bool canTakeKeyboard(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    const QWidget* modal = QApplication::activeModalWidget();
    return window->isVisible() && !window->isMinimized() && handle && handle->isExposed()
           && (!modal || modal == window);
}

// A hand-back asked again for a moment when the keyboard lands elsewhere with no press since: some window
// managers move it once more after a window goes (xfwm4 falling back to a window kept above, openbox focusing a
// frame before the window within). Never once the person has pressed anything, nor after the program has asked
// the keyboard for another window or shown one.
class HandBackWatch final : public QObject {
public:
    static HandBackWatch& instance()
    {
        static auto* watch = new HandBackWatch;
        return *watch;
    }

    // Where no window manager takes activation requests (twm) the keyboard follows the pointer, a move the
    // person makes without a press: there the watch lasts while the pointer rests, and undoes only the window
    // manager's giving the keyboard to a window that came out from under it; the keyboard gone to no window is
    // the retake's.
    void start(QWidget* window)
    {
        if (!qtDisplayShowingWindows())
            return;
        m_window = window;
        m_pressMark = latestPress();
        m_since.start();
        m_asked = 0;
        m_timer.start();
    }

    void stop()
    {
        m_window = nullptr;
        m_timer.stop();
    }

private:
    HandBackWatch()
    {
        m_timer.setInterval(kTickMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
    }

    void look()
    {
        QWidget* window = m_window;
        if (!window || m_since.hasExpired(kWatchMs) || !canTakeKeyboard(window) || QApplication::activePopupWidget()
            || pressedSince(m_pressMark)) {
            stop();
            return;
        }
        // A window a command opened meanwhile has stopped the watch; any other move is the window manager's own
        // (xfwm4 falling back to the top window, another of the program's kept above among them), and undone.
        // Where the keyboard follows the pointer, only a window uncovered under it.
        const KeyboardHolder holder = keyboardHolder();
        if (holder.place == KeyboardHolder::Program && holder.window == window->winId() && holder.inWindow)
            return;
        if (!windowManagerTakesActivation() && (holder.window == window->winId() || !uncoveredUnderPointer(holder)))
            return;
        // Two window managers' moves at most; a window manager that keeps taking it back is left to it.
        if (m_asked < kMaxAsks && mayAskKeyboard()) {
            ++m_asked;
            askKeyboard(window);
        }
    }

    static constexpr int kTickMs = 40;
    static constexpr int kWatchMs = 500;
    static constexpr int kMaxAsks = 3;
    QPointer<QWidget> m_window;
    QElapsedTimer m_since;
    unsigned long m_pressMark = 0;
    int m_asked = 0;
    QTimer m_timer;
};

// How many times the program has asked for the keyboard on its own: a hand-back after a dialog, waiting for the
// code that showed the dialog to go on, is dropped once that code has asked again.
unsigned& keyboardRequests()
{
    static unsigned count = 0;
    return count;
}

// The program asks the keyboard for another window, or shows one: a hand-back's retake and its watch are past.
void supersedeHandBack()
{
    inFlight().window = nullptr;
    HandBackWatch::instance().stop();
    ++keyboardRequests();
}

// The keyboard has gone to no window: back to the window of a hand-back still in flight. A window manager that
// takes activation requests moves the keyboard through no window on its own way between windows, and is
// answered by the hand-back's own request.
void retakeHandBack()
{
    HandBackInFlight& handBack = inFlight();
    if (!handBack.window || handBack.since.hasExpired(kInFlightMs) || windowManagerTakesActivation()) {
        handBack.window = nullptr;
        return;
    }
    // A report read late, of a move the hand-back has already undone, leaves the claim for the next.
    if (keyboardHolder().place != KeyboardHolder::NoWindow)
        return;
    // The pointer moved since: where the keyboard follows it, the person took it there.
    if (pointerPlace() != handBack.pointerAt || ++handBack.retaken > kMaxRetakes) {
        handBack.window = nullptr;
        return;
    }
    if (canTakeKeyboard(handBack.window) && !QApplication::activePopupWidget() && mayAskKeyboard())
        askKeyboard(handBack.window);
}

// The program's top-level widget whose X window is `id`; null for none.
QWidget* topLevelWidget(unsigned long id)
{
    if (id == 0)
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.cbegin(), windows.cend(),
                                    [id](const QWidget* w) { return w->internalWinId() == WId(id); });
    return found == windows.cend() ? nullptr : *found;
}

// The top-level widget of the program's window that has the X server's keyboard; null where none has.
QWidget* windowWithServerKeyboard() { return topLevelWidget(programWindowWithKeyboard()); }

} // namespace

// ---- Giving the keyboard ----

void giveKeyboard(QWidget* control)
{
    if (!control)
        return;
    QWidget* window = control->window();
    QWidget* target = control == window && window->focusWidget() ? window->focusWidget() : control;
    supersedeHandBack();
    // A window not on the screen yet would take the request when it comes, whatever has the keyboard then. Qt's
    // idea of its focus window is no answer to where the keyboard is: it is what the program last read, and
    // while it was busy the person may have gone to another program, whose keyboard is not ours to take.
    if (canTakeKeyboard(window) && mayAskKeyboard()) {
        if (!window->isActiveWindow()) {
            handedTo().window = window;
            handedTo().since.start();
            handedTo().pressMark = latestPress();
            inFlight().window = window;
            inFlight().since.start();
            inFlight().pointerAt = pointerPlace();
            inFlight().retaken = 0;
        }
        askKeyboard(window);
        HandBackWatch::instance().start(window);
    }
    target->setFocus(Qt::OtherFocusReason);
}

void showInFront(QWidget* window)
{
    supersedeHandBack();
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
    if (window->isActiveWindow())
        return;
    // Between the program's windows only, as the server has the keyboard now: Qt's active window is stale
    // while the program is busy, and the pointer passing over a window takes no keyboard from another program.
    const KeyboardHolder holder = keyboardHolder();
    const QWindow* handle = window->windowHandle();
    if (holder.place != KeyboardHolder::Program || !handle || (holder.window == handle->winId() && holder.inWindow))
        return;
    supersedeHandBack();
    askKeyboard(window);
}

unsigned long pressMark() { return latestPress(); }

bool personActedSince(unsigned long mark)
{
    const unsigned long press = latestPress();
    return !windowManagerTakesActivation() || press == 0 || mark == 0 || laterThan(press, mark);
}

bool pressedElsewhereSinceLastAct()
{
    return keyboardHolder().place != KeyboardHolder::Program && pressedSince(lastAct());
}

void restoreWithoutKeyboard(QWidget* window, Qt::WindowStates state)
{
    supersedeHandBack();
    if (!window->isMinimized() || !window->windowHandle() || !qtDisplayShowingWindows()) {
        window->setWindowState(state);
        return;
    }
    if (windowManagerTakesActivation()) {
        // Taken off the desktop's hidden state, the window is restored by the window managers that honour the
        // request (openbox, xfwm4) without the keyboard, which they give a window mapped again.
        askWindowManager(window->winId(), "_NET_WM_STATE", {0, x11Atom("_NET_WM_STATE_HIDDEN"), 0, 1});
        QElapsedTimer waited;
        waited.start();
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!window->isMinimized() || waited.hasExpired(kRestoreAskMs))
                loop.quit();
        });
        poll.start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!window->isMinimized()) {
            window->setWindowState(state);
            return;
        }
    }
    window->setWindowState(state);
    // Where the keyboard follows the pointer (twm), a window mapped under it would take it: it goes under the
    // window the person is at.
    if (!windowManagerTakesActivation())
        window->lower();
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
        // than this, and the X server already knows which window of the program the person went to, or that
        // they have come back to the tool meanwhile.
        QWidget* const withServerKeyboard = windowWithServerKeyboard();
        if (withServerKeyboard == tool)
            return;
        QWidget* active = QApplication::activeWindow();
        if (!active)
            active = withServerKeyboard;
        if (!active || forward->contains(active))
            return;
        handBack();
    });
}

bool keyboardLeftTheProgram() { return !QApplication::activeWindow() && !windowWithServerKeyboard(); }

bool activatedByHandBack(const QWidget* window)
{
    if (PutBack& back = putBack();
        window && back.window != 0 && !back.activationRead && window->internalWinId() == WId(back.window)) {
        back.activationRead = true;
        return !pressedSince(back.pressTime);
    }
    HandedTo& h = handedTo();
    if (!window || h.window != window)
        return false;
    h.window = nullptr;
    return !h.since.hasExpired(kInFlightMs) && !pressedSince(h.pressMark);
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
                    supersedeHandBack();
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
        return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !passingWindow(w->windowType());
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
// come back to. The control takes the focus in its window at once, for the code that showed the dialog to find
// it there; its window is asked for once that code has gone on, unless it asked for the keyboard itself
// meanwhile (a command whose message comes on its way to the window it brings forward: the analyser's "No
// joystick detected"): two requests in a row race in the window manager, and the first one's activation, read
// late, looked like the person coming back to the window the command was given in.
class KeyboardReturn {
public:
    void see(QObject* watched, QEvent* event)
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isModal()) {
                if (type == QEvent::Show)
                    m_before.insert(w, {QApplication::focusWidget(), w->parentWidget(),
                                        QThread::currentThread()->loopLevel()});
                else
                    handBack(m_before.take(w));
            }
        }
    }

private:
    struct Before {
        QPointer<QWidget> control;
        QPointer<QWidget> parent;
        // The event loops running as the dialog was shown: one more runs the dialog while it is up.
        int loopLevel = 0;
    };

    // The control recorded, or when none is left to come back to (the dialog came up while no window of
    // ours was active yet, the one before it in a chain of dialogs just gone), the control that last had
    // the focus in the window the dialog belongs to.
    static void handBack(const Before& before)
    {
        QWidget* control = before.control;
        if ((!control || !control->isVisible()) && before.parent)
            control = before.parent->window()->focusWidget();
        if (!control || !control->isVisible())
            return;
        control->setFocus(Qt::OtherFocusReason);
        askOnceGoneOn(control->window(), keyboardRequests(), before.loopLevel, 0);
    }

    // Asks the keyboard for `window` once the code that showed the dialog has gone on. The dialog's own event
    // loop, ending, still runs the calls queued as the dialog hid, and what they queue in turn, before that code
    // has had its turn; a timer started meanwhile fires once that loop has returned.
    static void askOnceGoneOn(QWidget* window, unsigned asked, int loopLevel, int turns)
    {
        auto* timer = new QTimer(window);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, window,
                         [timer, window = QPointer<QWidget>(window), asked, loopLevel, turns] {
                             timer->deleteLater();
                             if (!window || !window->isVisible() || keyboardRequests() != asked)
                                 return;
                             if (QThread::currentThread()->loopLevel() > loopLevel && turns < kMaxTurns) {
                                 askOnceGoneOn(window, asked, loopLevel, turns + 1);
                                 return;
                             }
                             // The window's control that has the focus now: the code after the dialog may have
                             // moved it on.
                             giveKeyboard(window);
                         });
        timer->start(turns < kQuickTurns ? 0 : kTurnMs);
    }
    // A loop that runs on after its dialog has gone (no dialog's own) is waited for a few turns, then a while,
    // then no longer.
    static constexpr int kQuickTurns = 20;
    static constexpr int kTurnMs = 10;
    static constexpr int kMaxTurns = 70;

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
        // The program has read an activation of another of its windows, or the person acts: a hand-back in
        // flight is past (the window handed to being activated is the hand-back landing, which a window manager
        // may still undo). Another window of the program activated ends the last hand-back's claim on an
        // activation; the window handed to reads its own first.
        const QEvent::Type type = event->type();
        const bool window = watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
        if ((type == QEvent::WindowActivate && window && inFlight().window != watched)
            || ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && event->spontaneous()))
            inFlight().window = nullptr;
        if (type == QEvent::WindowActivate && window && handedTo().window != watched)
            handedTo().window = nullptr;
        // A window of the program coming on the screen takes the keyboard as the window manager gives it.
        if (type == QEvent::Show && window && !event->spontaneous()) {
            HandBackWatch::instance().stop();
            if (!passingWindow(static_cast<QWidget*>(watched)->windowType()))
                lastClick().shownSince = true;
        }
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

// Whether the keyboard coming to the program's window `window` (`offer`: the window manager's offer of it) is the
// window manager putting it back where it was before the person's last click, into another window of the
// program's: nothing pressed anywhere since, the program asked no keyboard for `window` and showed no window
// since, and the window clicked can still take the keyboard. xfwm4 does so now and then a moment after the click,
// stamped later than it, and the program's own request for the window clicked, answering the offer of the click,
// is then dropped by the X server. Such a move is no act of the person's: the window clicked is asked for again,
// with the server's time of now (a few times at most for one click), and the put-back's offer is kept from Qt.
// Where the keyboard follows the pointer (twm) the person moves it without a press, and a window manager's move
// is theirs.
bool answerPutBack(unsigned long window, bool offer)
{
    LastClick& click = lastClick();
    PutBack& back = putBack();
    if (offer && back.window == window && back.pressTime == click.time && !click.askedSince.contains(window)
        && !pressedSince(click.time))
        return true;
    if (!click.window || !click.window->handle() || click.window->winId() == window || click.shownSince
        || click.askedSince.contains(window) || click.putBacks >= kMaxPutBacks || !programWindow(window))
        return false;
    QWidget* clicked = topLevelWidget(click.window->winId());
    if (!clicked || passingWindow(clicked->windowType()) || clicked->testAttribute(Qt::WA_ShowWithoutActivating)
        || (click.window->flags() & Qt::WindowDoesNotAcceptFocus) || !canTakeKeyboard(clicked)
        || QApplication::activePopupWidget() || pressedSince(click.time) || !windowManagerTakesActivation()
        || !mayAskKeyboard())
        return false;
    back = PutBack{window, click.time, false};
    ++click.putBacks;
    askKeyboard(clicked);
    return true;
}

class KeyboardOffers final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        noteFrame(message);
        const FocusMessage m = readFocusMessage(message);
        if (m.kind == FocusMessage::Press) {
            noteAct(m.time, m.pointer);
            if (QWindow* w = programWindow(m.window))
                noteClick(w, m.time);
        }
        if (m.kind == FocusMessage::CloseRequest)
            noteAct(m.time, pointerPlace());
        if (m.kind == FocusMessage::ActivationRequest && m.source == 2 && programWindow(m.window))
            noteAct(m.time);
        if (m.kind == FocusMessage::ActivationRequest && m.source == 1)
            lastClick().askedSince.insert(m.window);
        if (m.kind == FocusMessage::KeyboardIn) {
            answerPutBack(m.window, false);
            return false;
        }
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
        if (answerPutBack(m.window, true))
            return true;
        // An offer answering the program's own request is no act of the person's.
        if (m.time != 0 && !(ownRequest().window == m.window && !ownRequest().since.hasExpired(kAnswerMs)))
            noteAct(m.time);
        // An offer stamped with no time (CurrentTime, as some window managers send them) is never dropped by
        // the server, however late it is read: it is taken only as the program's own requests are, with the
        // server's time read after that decision, and kept from Qt otherwise.
        unsigned long time = m.time;
        if (time == 0) {
            if (!mayAskKeyboard())
                return true;
            time = x11ServerTime();
        }
        // While a modal dialog is up Qt answers the offer itself (it sends the keyboard on to the dialog); taking
        // it here too would pull the keyboard back to the dialog from a window the person has since gone to.
        if (w->isExposed() && !(w->flags() & Qt::WindowDoesNotAcceptFocus) && !passingWindow(w->type())
            && !QGuiApplication::modalWindow())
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
        watchPresses();
    }
}

void keepModalsInSight() { appEventFilter<DialogsFilter>(); }

void returnKeyboardAfterDialogs()
{
    if (DialogsFilter* filter = appEventFilter<DialogsFilter>(); filter && !filter->keyboardReturn)
        filter->keyboardReturn.emplace();
}

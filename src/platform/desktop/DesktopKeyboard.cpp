#include "platform/desktop/DesktopKeyboard.h"

#include "platform/AppEventFilter.h"
#include "platform/desktop/DesktopX11.h"
#include "platform/desktop/KeyboardDecision.h"
#include "platform/desktop/TopMost.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>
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

// The keyboard's moves as the program reads them, its checks and its own requests, each with the X server's time as
// it was read: QT_LOGGING_RULES="tarvik.keyboard=true" shows them. Tests read it to act at a given step.
Q_LOGGING_CATEGORY(lcKeyboard, "tarvik.keyboard", QtWarningMsg)

// `what` about `window`, with a time and a number of its own, the server's time and where the keyboard is.
void logKeyboard(const char* what, unsigned long window, unsigned long long time = 0, long long detail = 0)
{
    if (!lcKeyboard().isDebugEnabled())
        return;
    const KeyboardHolder holder = keyboardHolder();
    const char* place = holder.place == KeyboardHolder::Program    ? "the program's"
                        : holder.place == KeyboardHolder::NoWindow ? "no window"
                                                                   : "another program's";
    qCDebug(lcKeyboard).noquote()
        << QStringLiteral("server %1: %2 0x%3 time %4 (%5); the keyboard in %6 0x%7%8")
               .arg(x11ServerTime()).arg(QLatin1String(what)).arg(window, 0, 16).arg(time).arg(detail)
               .arg(QLatin1String(place)).arg(holder.window, 0, 16)
               .arg(holder.inWindow || !holder.window ? "" : " (its frame)");
}

// The desktop's request to activate a managed window, as a normal application (source 1) sends it, stamped
// `time`; `active` is the window of ours that has the keyboard (0: none). A window manager without the
// desktop's hints (twm) takes no such request.
void askActivation(unsigned long window, unsigned long time, unsigned long active)
{
    askWindowManager(window, "_NET_ACTIVE_WINDOW", {1, long(time), long(active), 0});
    logKeyboard("asked the activation of", window, time);
}

// An event of the person's the program read: its moment, and where the pointer stood then (a press carries it; for
// a close box, where it stood as the request was read).
using Mark = PersonMark;

// The last event of the person's read in the program's windows: a key or button press, or a close box. What the
// program does on its own next was made by it.
Mark& lastEvent() { static Mark mark; return mark; }

// The person's last press read in one of the program's windows (a click, or a key in the one with the keyboard), and
// what moved the keyboard since: the windows asked for (the program's own requests, Qt's and the other clients' that
// reach it), whether the program showed a window, and the put-backs answered since (answerPutBack).
struct LastClick {
    QPointer<QWindow> window;
    unsigned long time = 0;
    // Its moment, taken as it was read, with the pointer's place, and whether it was a button's (a click, not a key).
    Mark mark;
    bool button = false;
    // The program's window the keyboard was in as the press came (0: none of the program's).
    unsigned long before = 0;
    // The window pressed in has had the keyboard, or been offered it, since.
    bool pressedHadIt = false;
    QSet<unsigned long> askedSince;
    bool shownSince = false;
    // The window the keyboard was put back in, and how many times; whether that window's activation that followed
    // has been answered for (activatedByHandBack).
    unsigned long putBackTo = 0;
    int putBacks = 0;
    bool putBackActivationRead = false;
};
constexpr int kMaxPutBacks = 3;
LastClick& lastClick() { static LastClick click; return click; }

// A press read in the program's `window`, with the keyboard in the program's window `keyboardIn` as it came.
void noteClick(QWindow* window, unsigned long time, const Mark& mark, bool button, unsigned long keyboardIn)
{
    LastClick& click = lastClick();
    // A press comes twice, as the core event and as XInput 2's: one press.
    if (click.window == window && click.time == time)
        return;
    click = LastClick{window, time, mark, button, keyboardIn};
}

// What teaches the program that the keyboard follows the pointer (`taught`): the pointer entering one of its windows
// (`entered`; the latest press then), then the keyboard's next move into it from another window, nothing pressed,
// asked for, shown, hidden, restored or raised between, the pointer still in it, and no put-back. An entry just after
// a window came, went, changed or was raised (`screenChanged`) is a window coming under the pointer: no lesson.
struct PointerTeaching {
    unsigned long entered = 0;
    ServerMoment press = 0;
    QElapsedTimer screenChanged;
    bool taught = false;
};
PointerTeaching& teaching() { static PointerTeaching t; return t; }
constexpr int kScreenSettleMs = 300;

void noteKeyboardFollowed(unsigned long window)
{
    PointerTeaching& t = teaching();
    const LastClick& click = lastClick();
    const bool movedBack = click.button && click.before == window && click.window && click.window->handle()
                           && click.window->winId() != window
                           && momentOf(x11ServerTime()) <= click.mark.moment + kPutBackMs;
    if (std::exchange(t.entered, 0) == window && !(latestPress() > t.press) && !movedBack && !t.taught) {
        t.taught = true;
        logKeyboard("saw the keyboard follow the pointer into", window);
    }
}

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

// The facts of this moment for the one check (KeyboardDecision.h), for the window `meant` (0: none in particular)
// and the person's event `mark`.
KeyboardFacts factsNow(const Mark& mark, unsigned long meant, bool first)
{
    const KeyboardHolder holder = keyboardHolder();
    KeyboardFacts facts;
    facts.place = holder.place;
    facts.inWindowMeant = meant != 0 && holder.place == KeyboardHolder::Program && holder.window == meant
                          && holder.inWindow;
    facts.first = first;
    facts.followsPointer = !windowManagerTakesActivation();
    facts.pointerTaught = teaching().taught;
    facts.pressesWatched = pressesWatched();
    facts.latestPress = latestPress();
    facts.mark = mark.moment;
    facts.pointerMoved = mark.pointer && pointerPlace() != mark.pointer;
    // Where the keyboard follows the pointer (twm), the keyboard in no window with the pointer over the bare
    // desktop went there with it.
    facts.keyboardUnderPointer = keyboardUnderPointer()
                                 || (facts.followsPointer && holder.place == KeyboardHolder::NoWindow && pointerOverDesktop());
    facts.pointerOverAnotherProgram = holder.place == KeyboardHolder::NoWindow && pointerOverAnotherProgram();
    return facts;
}

// The window the program's own last activation request was for, and when: the window manager's offer of the
// keyboard that answers it is no act of the person's.
struct OwnRequest {
    unsigned long window = 0;
    QElapsedTimer since;
};
OwnRequest& ownRequest() { static OwnRequest request; return request; }
constexpr int kAnswerMs = 1000;
// How long a window manager may take to restore a window it was asked to, before the program maps it itself.
constexpr int kRestoreAskMs = 500;

// The server's time at which the program last set the keyboard focus itself, where no window manager takes
// activation requests (0: never).
unsigned long& ownFocusTime() { static unsigned long time = 0; return time; }

// Sets the server's keyboard focus on `handle` as of `now`, where no window manager takes activation requests.
void setKeyboardFocus(const QWindow* handle, unsigned long now)
{
    if (handle->flags() & Qt::WindowDoesNotAcceptFocus)
        return;
    takeFocus(handle->winId(), now);
    logKeyboard("set the focus on", handle->winId(), now);
    if (now != 0 && (ownFocusTime() == 0 || laterThan(now, ownFocusTime())))
        ownFocusTime() = now;
}

// The server's time to stamp a request for the keyboard with, made as of the person's event `asOf`; none when they
// have pressed something since. The time is read first, then the presses up to it: a click the check came too early
// to see (the program held, busy or stopped) stops the request; a later press is later than the stamp, which
// metacity, xfwm4 and the X server weigh. openbox weighs no stamp: the reading of the presses stops it.
std::optional<unsigned long> requestStamp(ServerMoment asOf)
{
    const unsigned long now = x11ServerTime();
    if (latestPress() > asOf)
        return std::nullopt;
    return now;
}

// Asks for the keyboard for `window`, once the check allowed it, as of the person's event `asOf`: false, with
// nothing asked, when they have pressed something since. An activation request is stamped with the server's time
// as it goes (requestStamp; metacity refuses Qt's, the last event read). Under twm the focus is set at that time
// from no window and from a window of the program's under the resting pointer (twm's own move would overtake an
// older stamp); from another window Qt's request stands, no earlier than the program's own last focus, so a move
// of the pointer while it was busy is not overtaken. `refused` (xfwm4 following the mouse left a request
// unanswered, the keyboard still in the program): the focus is set too.
bool askKeyboard(QWidget* window, ServerMoment asOf, bool refused = false)
{
    const QWindow* handle = window->windowHandle();
    if (!handle || !qtDisplayShowingWindows()) {
        window->activateWindow();
        return true;
    }
    const KeyboardHolder holder = keyboardHolder();
    const bool takesActivation = windowManagerTakesActivation();
    const std::optional<unsigned long> stamp = requestStamp(asOf);
    if (!stamp) {
        logKeyboard("sees a press before asking for", handle->winId(), asOf);
        return false;
    }
    const unsigned long now = *stamp;
    lastClick().askedSince.insert(handle->winId());
    teaching().entered = 0;
    if (takesActivation) {
        if (holder.window == handle->winId() && holder.inWindow)
            return true;
        ownRequest().window = handle->winId();
        ownRequest().since.start();
        askActivation(handle->winId(), now, holder.window);
        if (refused && holder.place == KeyboardHolder::Program)
            setKeyboardFocus(handle, now);
    } else if (holder.place == KeyboardHolder::NoWindow
               || (holder.place == KeyboardHolder::Program && holder.window != handle->winId()
                   && keyboardUnderPointer())) {
        setKeyboardFocus(handle, now);
    } else {
        window->activateWindow();
        if (ownFocusTime() != 0)
            setKeyboardFocus(handle, ownFocusTime());
    }
    return true;
}

// The program's one intent to hand the keyboard on its own: the window meant, the person's event that made it,
// and a deadline. While it stands and the person has not acted since that event, the keyboard goes to the window
// meant wherever a window manager moves it; the program's own next request, a window of the program shown, an
// outside program started or the person's act ends it.
struct Intent {
    QPointer<QWidget> window;
    Mark mark;
    // The number of the program's request it is (keyboardRequests).
    unsigned number = 0;
    // The requests made for it; and of those, the ones made against a window manager's move elsewhere (the
    // keyboard in another window, or on the frame of the window meant), which kMaxAsks bounds.
    int requests = 0;
    int movesAsked = 0;
    // A look is due (lookAgainLater): while the keyboard is in no window the program asks no sooner.
    bool lookDue = false;
    // The intent's activation of the window meant has been answered for (activatedByHandBack).
    bool activationRead = false;
};
Intent& intent()
{
    static Intent current;
    return current;
}
// An intent stands this long, counted in the server's order of events: once the time is up the program sends
// itself a note through the X server, and the intent ends as that note is read, after every move of the keyboard
// the server made before it (a busy program reads them late, and still weighs them).
constexpr int kIntentMs = 1000;
// A window manager that keeps moving the keyboard elsewhere is left to it after this many requests.
constexpr int kMaxAsks = 4;
// A window manager that moves the keyboard through a window's frame first may send no more events: a look this
// long after each request. While the keyboard is in no window (a window going, the window manager not done with it
// yet: a busy one reads the program's requests late), the program asks once a look, however many events say so
// meanwhile; the intent's deadline bounds those requests.
constexpr int kLookAgainMs = 150;

// How many times the program has asked for the keyboard on its own or shown a window (its intents among them): a
// hand-back after a dialog, waiting for the code that showed the dialog to go on, is dropped once that code has
// asked again.
unsigned& keyboardRequests()
{
    static unsigned count = 0;
    return count;
}

void endIntent() { intent().window = nullptr; }

// The program asks the keyboard for another window, or shows one: the intent is past.
void supersedeIntent()
{
    endIntent();
    teaching().entered = 0;
    ++keyboardRequests();
}

void lookAgainLater();

// The one check, run as the intent is made and on every move of the keyboard the program reads.
void checkIntent(bool first = false)
{
    Intent& i = intent();
    QWidget* window = i.window;
    if (!window)
        return;
    if (!canTakeKeyboard(window) || QApplication::activePopupWidget()
        || !qtDisplayShowingWindows()) {
        endIntent();
        return;
    }
    const KeyboardFacts facts = factsNow(i.mark, window->winId(), first);
    const KeyboardStep step = decideKeyboard(facts);
    logKeyboard(step == KeyboardStep::Stay  ? "the check stays with"
                : step == KeyboardStep::Ask ? "the check asks for"
                                            : "the check leaves",
                window->winId(), facts.mark, (long long)(facts.latestPress - facts.mark));
    switch (step) {
    case KeyboardStep::Stay:
        return;
    case KeyboardStep::Leave:
        endIntent();
        return;
    case KeyboardStep::Ask:
        if (facts.place == KeyboardHolder::NoWindow) {
            if (i.lookDue)
                return;
        } else if (i.movesAsked++ >= kMaxAsks) {
            endIntent();
            return;
        }
        ++i.requests;
        if (!askKeyboard(window, i.mark.moment, i.requests > 1)) {
            endIntent();
            return;
        }
        lookAgainLater();
        return;
    }
}

void lookAgainLater()
{
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        t->setInterval(kLookAgainMs);
        QObject::connect(t, &QTimer::timeout, [] {
            intent().lookDue = false;
            checkIntent();
        });
        return t;
    }();
    intent().lookDue = true;
    timer->start();
}

// Hands `window` the keyboard on the program's own, as of the person's event `mark`.
void makeIntent(QWidget* window, const Mark& mark)
{
    supersedeIntent();
    Intent& i = intent();
    i.window = window;
    i.mark = mark;
    i.requests = 0;
    i.movesAsked = 0;
    i.lookDue = false;
    i.activationRead = false;
    i.number = keyboardRequests();
    if (!qtDisplayShowingWindows()) {
        // Off X11 there is no one else to weigh: the window is asked for, and that is all.
        endIntent();
        window->activateWindow();
        return;
    }
    QTimer::singleShot(kIntentMs, window, [window, number = i.number] {
        if (intent().window == window && intent().number == number
            && !sendThroughServer(window->winId(), kKeyboardDeadline, long(number)))
            endIntent();
    });
    checkIntent(true);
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

// Gives `control` the keyboard as of the person's event `mark` (giveKeyboard).
void giveKeyboardAsOf(QWidget* control, const Mark& mark)
{
    if (!control)
        return;
    QWidget* window = control->window();
    QWidget* target = control == window && window->focusWidget() ? window->focusWidget() : control;
    // A window not on the screen yet would take the request when it comes, whatever has the keyboard then.
    if (canTakeKeyboard(window))
        makeIntent(window, mark);
    else
        supersedeIntent();
    target->setFocus(Qt::OtherFocusReason);
}

} // namespace

// ---- Giving the keyboard ----

namespace {
// The act a hand-back of the program's is made as of, where it is not the person's last event in the program's
// windows (handBackAfterDeactivation): null for that event.
const Mark*& handingAsOf() { static const Mark* mark = nullptr; return mark; }
} // namespace

void giveKeyboard(QWidget* control) { giveKeyboardAsOf(control, handingAsOf() ? *handingAsOf() : lastEvent()); }

void showInFront(QWidget* window)
{
    supersedeIntent();
    if (window->windowHandle())
        lastClick().askedSince.insert(window->windowHandle()->winId());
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
    supersedeIntent();
    askKeyboard(window, latestPress());
}

PersonMark personMark()
{
    if (!qtDisplayShowingWindows())
        return {};
    return {latestPress(), pointerPlace()};
}

bool personActedSince(const PersonMark& mark)
{
    return !qtDisplayShowingWindows() || personActed(factsNow(mark, 0, false));
}

bool personBrought(const QWidget* window)
{
    if (!qtDisplayShowingWindows() || !window || !window->windowHandle())
        return true;
    const LastClick& click = lastClick();
    const unsigned long id = window->windowHandle()->winId();
    return click.askedSince.contains(id) || (click.window && click.window->handle() && click.window->winId() == id)
           || personActedSince(lastEvent());
}

unsigned keyboardRequestCount() { return keyboardRequests(); }

void endKeyboardIntent() { supersedeIntent(); }

void restoreWithoutKeyboard(QWidget* window, Qt::WindowStates state)
{
    supersedeIntent();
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
    // Made as of the person's leaving, read now, not as this runs: a press since (Alt+Tab back) is theirs, and a
    // move of the pointer into the window they went to (twm) is that leaving, not an act since.
    QTimer::singleShot(0, tool, [tool, forward = &broughtForward, handBack, left = personMark()] {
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
        handingAsOf() = &left;
        handBack();
        handingAsOf() = nullptr;
    });
}

bool keyboardLeftTheProgram() { return !QApplication::activeWindow() && !windowWithServerKeyboard(); }

bool activatedByHandBack(const QWidget* window)
{
    if (!window)
        return false;
    if (LastClick& click = lastClick();
        click.putBackTo != 0 && !click.putBackActivationRead && window->internalWinId() == WId(click.putBackTo)) {
        click.putBackActivationRead = true;
        return !personActedSince(click.mark);
    }
    Intent& i = intent();
    if (i.window != window || i.activationRead)
        return false;
    i.activationRead = true;
    return !personActedSince(i.mark);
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

// A dialog transient for one window is stacked with that window and its own dialogs only: a window of ours that
// stands apart (a tool window, top-most ones) may stay over it. Transient for the root window it belongs to the whole
// program (the window group), kept above each of its windows in the group's highest layer, also when one is clicked.
// With no window apart from its owner's it stays its owner's (openbox does not iconify a dialog of the group).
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
                    supersedeIntent();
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
        // xfwm4 keeps a dialog in the layer of the windows that stand on their own, under a top-most window of the
        // program's (Find), even its owner: once mapped it is top-most too, while it is up. So is a dialog of no
        // window of the program (the Launcher's) beside another program's top-most windows (the editor's tools).
        if (!dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && (!owner || besideOneOnTop(dialog, owner)))
            m_madeTopMost.insert(dialog);
    }

    // Whether a top-most window of the program's is on the screen, the dialog's owner among them. A dialog opened
    // from another modal one stays that one's, above it with it.
    static bool besideOneOnTop(const QWidget* dialog, const QWidget* owner)
    {
        if (owner->isModal() && owner->isVisible())
            return false;
        return (onTop(owner) && owner->isVisible() && !owner->isMinimized()) || apart(dialog, owner, onTop);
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

// Remembers, for each modal dialog shown, the control that had the keyboard before it; gives it back when the
// dialog hides (not spontaneously: an iconified frame or another desktop is no closing). The control takes the focus
// in its window at once, for the code that showed the dialog; its window is asked for once that code has gone on,
// unless it asked for the keyboard itself meanwhile (the analyser's "No joystick detected" on its way): two requests
// in a row race in the window manager, and the first one's late activation looked like the person coming back.
class KeyboardReturn {
public:
    void see(QObject* watched, QEvent* event)
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isModal()) {
                if (type == QEvent::Show)
                    m_before.insert(w, {controlThePersonWasIn(w), w->parentWidget(),
                                        QThread::currentThread()->loopLevel()});
                else
                    handBack(m_before.take(w), lastEvent());
            }
        }
    }

private:
    // The control the person was in as `dialog` came: the one with the focus, unless their last press, which the
    // dialog answers, was in another window of the program's that Qt has not read the activation of yet (twm
    // gives the keyboard to the window the pointer enters, and the click there may be read first): that window's.
    static QWidget* controlThePersonWasIn(const QWidget* dialog)
    {
        QWidget* control = QApplication::focusWidget();
        const LastClick& click = lastClick();
        QWidget* pressed = click.window && click.window->handle() && click.mark.moment == lastEvent().moment
                               ? topLevelWidget(click.window->winId())
                               : nullptr;
        if (!pressed || pressed == dialog || passingWindow(pressed->windowType()) || !pressed->isVisible()
            || (control && control->window() == pressed))
            return control;
        return pressed->focusWidget() ? pressed->focusWidget() : pressed;
    }

    struct Before {
        QPointer<QWidget> control;
        QPointer<QWidget> parent;
        // The event loops running as the dialog was shown: one more runs the dialog while it is up.
        int loopLevel = 0;
    };

    // The control recorded, or when none is left to come back to (the dialog came up while no window of
    // ours was active yet, the one before it in a chain of dialogs just gone), the control that last had
    // the focus in the window the dialog belongs to.
    // `closed`: the person's event that closed the dialog (its button, a key, its close box), which the hand-back
    // is made as of.
    static void handBack(const Before& before, const Mark& closed)
    {
        QWidget* control = before.control;
        if ((!control || !control->isVisible()) && before.parent)
            control = before.parent->window()->focusWidget();
        if (!control || !control->isVisible())
            return;
        control->setFocus(Qt::OtherFocusReason);
        askOnceGoneOn(control->window(), keyboardRequests(), before.loopLevel, 0, closed);
    }

    // Asks the keyboard for `window` once the code that showed the dialog has gone on. The dialog's own event
    // loop, ending, still runs the calls queued as the dialog hid, and what they queue in turn, before that code
    // has had its turn; a timer started meanwhile fires once that loop has returned.
    static void askOnceGoneOn(QWidget* window, unsigned asked, int loopLevel, int turns, const Mark& closed)
    {
        auto* timer = new QTimer(window);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, window,
                         [timer, window = QPointer<QWidget>(window), asked, loopLevel, turns, closed] {
                             timer->deleteLater();
                             if (!window || !window->isVisible() || keyboardRequests() != asked)
                                 return;
                             if (QThread::currentThread()->loopLevel() > loopLevel && turns < kMaxTurns) {
                                 askOnceGoneOn(window, asked, loopLevel, turns + 1, closed);
                                 return;
                             }
                             // The window's control that has the focus now: the code after the dialog may have
                             // moved it on.
                             giveKeyboardAsOf(window, closed);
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
        // The person's press ends the intent; a window of the program coming on the screen takes the keyboard as
        // the window manager gives it, and ends it too. An activation read is a move of the keyboard to weigh.
        const QEvent::Type type = event->type();
        const bool window = watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
        if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && event->spontaneous())
            endIntent();
        if (type == QEvent::Show && window && !event->spontaneous()
            && !passingWindow(static_cast<QWidget*>(watched)->windowType())) {
            endIntent();
            lastClick().shownSince = true;
        }
        if (type == QEvent::WindowActivate && window)
            checkIntent();
        if ((window || watched->isWindowType()) && (type == QEvent::Show || type == QEvent::Hide
            || type == QEvent::Expose || type == QEvent::WindowStateChange || type == QEvent::ZOrderChange)) {
            teaching().entered = 0;
            teaching().screenChanged.start();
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

// The keyboard came to, or was offered to, the program's `window`: if the person's last press was in it, it has had
// the keyboard since.
void notePressedHadIt(unsigned long window)
{
    LastClick& click = lastClick();
    if (click.window && click.window->handle() && click.window->winId() == window)
        click.pressedHadIt = true;
}

// Whether the keyboard coming to the program's window `window` (`offer`: the window manager's offer of it) is the
// window manager putting it back where it was before the person's last click (windowManagerPutBack), and the window
// clicked can still take it. xfwm4 does so now and then, stamped later than the click, and the X server drops the
// program's answer to the click's offer. The window clicked is asked for again at the server's time of now (a few
// times at most for one click), and the put-back's offer is kept from Qt.
bool answerPutBack(unsigned long window, bool offer)
{
    LastClick& click = lastClick();
    if (offer && click.putBackTo == window && !click.askedSince.contains(window) && !personActedSince(click.mark))
        return true;
    if (!click.window || !click.window->handle() || window != click.before || click.putBacks >= kMaxPutBacks
        || !programWindow(window))
        return false;
    QWidget* clicked = topLevelWidget(click.window->winId());
    if (!clicked || passingWindow(clicked->windowType()) || clicked->testAttribute(Qt::WA_ShowWithoutActivating)
        || (click.window->flags() & Qt::WindowDoesNotAcceptFocus) || !canTakeKeyboard(clicked)
        || QApplication::activePopupWidget())
        return false;
    PutBackFacts facts;
    facts.asOfClick = factsNow(click.mark, click.window->winId(), true);
    facts.lastPressClicked = click.button;
    facts.now = momentOf(x11ServerTime());
    facts.toWindowBefore = click.window->winId() != window;
    facts.clickedHadIt = click.pressedHadIt;
    facts.askedOrShownSince = click.shownSince || click.askedSince.contains(window);
    if (!windowManagerPutBack(facts))
        return false;
    click.putBackTo = window;
    click.putBackActivationRead = false;
    ++click.putBacks;
    supersedeIntent();
    askKeyboard(clicked, click.mark.moment);
    return true;
}

class KeyboardOffers final : public QAbstractNativeEventFilter {
    // FocusMessage::Kind's names, in its order, for the log.
    static constexpr const char* kMessageNames[] = {
        "other",      "offer",       "activation request", "close request", "press",    "keyboard to no window",
        "root focus", "keyboard in", "keyboard out",       "active window", "deadline", "pointer in", "pointer out"};

public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        noteFrame(message);
        const FocusMessage m = readFocusMessage(message);
        if (m.kind != FocusMessage::Other)
            logKeyboard(kMessageNames[m.kind], m.window, m.time, m.source);
        switch (m.kind) {
        case FocusMessage::Press:
            teaching().entered = 0;
            lastEvent() = {momentOf(m.time), m.pointer};
            noteProgramPress(lastEvent().moment);
            if (QWindow* w = programWindow(m.window))
                noteClick(w, m.time, lastEvent(), !m.key, m_keyboardIn);
            return false;
        case FocusMessage::CloseRequest:
            // A request stamped with no time is as of its reading.
            lastEvent() = {momentOf(m.time != 0 ? m.time : x11ServerTime()), pointerPlace()};
            return false;
        case FocusMessage::ActivationRequest:
            // A window asked for (the program's own requests, and another client's that reach the program) is no
            // window the window manager puts the keyboard back in. A request of the program's own for another window
            // than the intent's (Qt's, made by code that shows or brings forward a window of its choosing) ends the
            // intent.
            lastClick().askedSince.insert(m.window);
            teaching().entered = 0;
            if (m.source == 1) {
                const bool ours = ownRequest().window == m.window && !ownRequest().since.hasExpired(kAnswerMs);
                if (!ours && programWindow(m.window) && intent().window
                    && intent().window->internalWinId() != WId(m.window))
                    endIntent();
            }
            // A request to the window manager to activate a window (ours sent to the root window reach us too)
            // is no activation: Qt would count the window as active whether the window manager then moves the
            // keyboard or refuses, and the program's idea of its active window would part from the X server's
            // (typed keys going to the window Qt thinks inactive). The activation comes as the focus itself.
            return programWindow(m.window) != nullptr;
        case FocusMessage::KeyboardIn:
            noteKeyboardFollowed(m.window);
            noteKeyboardIn(m.window);
            if (!answerPutBack(m.window, false))
                checkIntent();
            return false;
        case FocusMessage::KeyboardOut:
            if (m.window == m_keyboardIn)
                m_keyboardIn = 0;
            checkIntent();
            return false;
        case FocusMessage::ActiveWindowChanged:
            checkIntent();
            return false;
        case FocusMessage::KeyboardToNoWindow:
        case FocusMessage::RootFocus:
            // The focus events on the root window are the program's own watch, none of Qt's: a move from no window
            // (a fallback) teaches nothing.
            teaching().entered = 0;
            checkIntent();
            return true;
        case FocusMessage::Offer:
            return answerOffer(m);
        case FocusMessage::KeyboardDeadline:
            if (intent().window && intent().number == unsigned(m.source))
                endIntent();
            return true;
        case FocusMessage::PointerIn:
            if (PointerTeaching& t = teaching(); programWindow(m.window)
                && (!t.screenChanged.isValid() || t.screenChanged.hasExpired(kScreenSettleMs))) {
                t.entered = m.window;
                t.press = latestPress();
            }
            return false;
        case FocusMessage::PointerOut:
            if (m.window == teaching().entered)
                teaching().entered = 0;
            return false;
        case FocusMessage::Other:
            return false;
        }
        return false;
    }

private:
    // The keyboard has come to the program's window `window`, as read in the server's order.
    void noteKeyboardIn(unsigned long window)
    {
        m_keyboardIn = programWindow(window) ? window : 0;
        notePressedHadIt(window);
    }

    // A window manager's offer of the keyboard to one of the program's windows (WM_TAKE_FOCUS); true to keep it
    // from Qt.
    bool answerOffer(const FocusMessage& m)
    {
        QWindow* w = programWindow(m.window);
        if (!w)
            return false;
        notePressedHadIt(m.window);
        if (answerPutBack(m.window, true))
            return true;
        // An offer stamped with no time (CurrentTime, as some window managers send them) is never dropped by
        // the server, however late it is read: it is taken only as the program's own requests are, stamped as
        // they are (requestStamp), and kept from Qt otherwise.
        unsigned long time = m.time;
        if (time == 0) {
            const std::optional<unsigned long> stamp =
                decideKeyboard(factsNow(lastEvent(), m.window, true)) == KeyboardStep::Leave
                    ? std::nullopt
                    : requestStamp(lastEvent().moment);
            if (!stamp)
                return true;
            time = *stamp;
        }
        // While a modal dialog is up Qt answers the offer itself (it sends the keyboard on to the dialog); taking
        // it here too would pull the keyboard back to the dialog from a window the person has since gone to.
        if (w->isExposed() && !(w->flags() & Qt::WindowDoesNotAcceptFocus) && !passingWindow(w->type())
            && !QGuiApplication::modalWindow()) {
            takeFocus(m.window, time);
            logKeyboard("took the offer for", m.window, time);
        }
        return false; // Qt sees the offer too
    }

    // The program's window the keyboard is in, as read in the server's order (0: none of the program's).
    unsigned long m_keyboardIn = 0;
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

namespace {

// Watches one tool window for handKeyboardBackOnClose: the control to go back to is the one the person was in as
// the tool was asked for. A tool that comes up after a message it shows as it loads ("No joystick detected") finds
// no window of the program's with the keyboard, or a window manager's fallback (xfwm4: a window kept above): the
// control its showing finds is taken only where none was recorded (shown again after it hid) or that one has gone.
class BackOnClose final : public QObject {
public:
    explicit BackOnClose(QWidget* tool) : QObject(tool), m_tool(tool), m_before(controlOutside())
    {
        tool->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window manager iconifying the window, or showing another desktop, hides and shows it spontaneously:
        // no closing. Its close box's request is spontaneous too.
        if (watched != m_tool || (event->spontaneous() && event->type() != QEvent::Close))
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!m_before || !m_before->isVisible())
                m_before = controlOutside();
            break;
        case QEvent::Close:
            m_hadKeyboard = m_tool->isActiveWindow();
            break;
        case QEvent::Hide:
            if (m_hadKeyboard || m_tool->isActiveWindow()) {
                QWidget* control = m_before;
                if ((!control || !control->isVisible()) && m_tool->parentWidget())
                    control = m_tool->parentWidget()->window()->focusWidget();
                if (!control && m_tool->parentWidget())
                    control = m_tool->parentWidget()->window();
                if (control && control->isVisible())
                    giveKeyboardAsOf(control, lastEvent());
            }
            m_hadKeyboard = false;
            m_before = nullptr;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The control with the keyboard now, in a window of the program's on the screen other than the tool; null for
    // none.
    QWidget* controlOutside() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() != m_tool && focus->isVisible() ? focus : nullptr;
    }

    QWidget* m_tool;
    QPointer<QWidget> m_before;
    bool m_hadKeyboard = false;
};

} // namespace

void handKeyboardBackOnClose(QWidget* tool)
{
    if (tool && !tool->findChild<BackOnClose*>(QString(), Qt::FindDirectChildrenOnly))
        new BackOnClose(tool);
}

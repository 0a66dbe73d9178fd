#include "platform/desktop/TerminateSignal.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QWindow>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// ---- what the handlers share with the event loop (only lock-free values, set and read whole) ----------

// The write end of the pair whose read end the event loop watches; -1 when nothing is installed.
volatile sig_atomic_t g_quitWake = -1;
volatile sig_atomic_t g_closeWake = -1;
// A request to close has been made by a signal and not yet answered.
volatile sig_atomic_t g_requested = 0;
// The program is asking its closing questions.
volatile sig_atomic_t g_asking = 0;
// When the first closing question came on the screen (CLOCK_MONOTONIC, ns); 0 while none is up.
std::atomic<std::int64_t> g_questionShownAt{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "read in a signal handler");

constexpr std::int64_t kInsistAfterNs = 500'000'000;

bool g_quitRequested = false;

// clock_gettime is async-signal-safe.
std::int64_t monotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void wake(int fd)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
}

// Only what is safe in a signal handler: one write, errno kept.
void onQuitSignal(int)
{
    const int saved = errno;
    wake(g_quitWake);
    errno = saved;
}

// Every signal up to the answer is the one request; only SIGTERM or SIGINT with a question on the screen
// long enough for a person to have seen it ends the program, by the signal's default action (blocked while
// this handler runs, it is taken on the way out).
void onCloseSignal(int signal)
{
    const int saved = errno;
    if (signal != SIGHUP) {
        const std::int64_t shown = g_questionShownAt.load(std::memory_order_relaxed);
        if (shown > 0 && monotonicNs() - shown >= kInsistAfterNs) {
            struct sigaction fallback = {};
            fallback.sa_handler = SIG_DFL;
            sigemptyset(&fallback.sa_mask);
            ::sigaction(signal, &fallback, nullptr);
            ::raise(signal);
            errno = saved;
            return;
        }
    }
    if (!g_requested && !g_asking) {
        g_requested = 1;
        wake(g_closeWake);
    }
    errno = saved;
}

// A pair of connected sockets, both ends non-blocking and closed on exec; false when none can be made.
bool makeWakePair(int (&fds)[2])
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) == 0)
        return true;
    fds[0] = fds[1] = -1;
    return false;
}

// Puts `action` in for the signal unless the program was started with the signal ignored (SIGHUP under nohup,
// SIGINT in a background job): that stays ignored. What was there goes into `before`. True when put in.
bool installUnlessIgnored(int signal, const struct sigaction& action, struct sigaction& before)
{
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
        return false;
    return ::sigaction(signal, &action, nullptr) == 0;
}

void drain(int fd)
{
    char buffer[16];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

// Each modal dialog that is up closes as by its Cancel, which ends its own event loop.
void cancelModalDialogs()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QList<QPointer<QDialog>> dialogs;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal())
            dialogs << d;
    for (const QPointer<QDialog>& d : dialogs)
        if (d)
            d->reject();
}

// ---- the closing questions on the screen ---------------------------------------------------------------

// Keeps the time the first modal window that was not already shown comes on the screen while the questions
// are asked (a Preferences dialog that was up before is no question, its repaint no showing).
class QuestionShownWatch : public QObject {
public:
    QuestionShownWatch()
    {
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->isExposed())
                m_before.insert(w);
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || g_questionShownAt.load(std::memory_order_relaxed) != 0)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && window->isTopLevel() && window->modality() != Qt::NonModal && window->isExposed()
            && !m_before.contains(window))
            g_questionShownAt.store(monotonicNs(), std::memory_order_relaxed);
        return false;
    }

private:
    QSet<QWindow*> m_before;
};

int g_askingDepth = 0;
QuestionShownWatch* g_watch = nullptr;

// ---- the one set of handlers for closing ---------------------------------------------------------------

struct CloseWatch {
    int fds[2] = {-1, -1};
    QPointer<QSocketNotifier> notifier;
    std::function<void()> askToClose;
    struct Saved {
        int signal;
        struct sigaction before;
        bool replaced;
    };
    Saved saved[3] = {{SIGTERM, {}, false}, {SIGHUP, {}, false}, {SIGINT, {}, false}};
};

CloseWatch* g_close = nullptr;

} // namespace

bool terminateRequested() { return g_quitRequested; }

void quitOnTerminateSignal()
{
    QCoreApplication* app = QCoreApplication::instance();
    static int fds[2] = {-1, -1};
    if (!app || fds[0] >= 0 || !makeWakePair(fds))
        return;
    auto* notifier = new QSocketNotifier(fds[1], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        drain(fds[1]);
        g_quitRequested = true;
        cancelModalDialogs();
        QCoreApplication::quit();
    });
    g_quitWake = fds[0];
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    struct sigaction before = {};
    for (const int s : {SIGINT, SIGHUP})
        installUnlessIgnored(s, action, before);
}

CloseOnTerminateSignals::CloseOnTerminateSignals(std::function<void()> askToClose)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_close)
        return;
    auto* watch = new CloseWatch;
    if (!makeWakePair(watch->fds)) {
        delete watch;
        return;
    }
    watch->askToClose = std::move(askToClose);
    const int readEnd = watch->fds[1];
    watch->notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, app);
    QObject::connect(watch->notifier, &QSocketNotifier::activated, app, [watch, readEnd] {
        drain(readEnd);
        // The questions already up (Exit's, a log-out's) answer this request; they end it as they close.
        if (g_asking)
            return;
        watch->askToClose();
        // Answered: kept, the next signal asks again (ended, there is no next).
        g_requested = 0;
    });
    g_requested = 0;
    g_closeWake = watch->fds[0];
    g_close = watch;

    struct sigaction action = {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    // One handler at a time: a burst of signals is taken one after the other, never one inside another.
    for (const int s : {SIGTERM, SIGHUP, SIGINT})
        sigaddset(&action.sa_mask, s);
    action.sa_flags = SA_RESTART;
    for (CloseWatch::Saved& s : watch->saved)
        s.replaced = installUnlessIgnored(s.signal, action, s.before);
    m_installed = true;
}

CloseOnTerminateSignals::~CloseOnTerminateSignals()
{
    CloseWatch* watch = g_close;
    if (!m_installed || !watch)
        return;
    for (const CloseWatch::Saved& s : watch->saved)
        if (s.replaced)
            ::sigaction(s.signal, &s.before, nullptr);
    g_closeWake = -1;
    g_close = nullptr;
    delete watch->notifier.data();
    ::close(watch->fds[0]);
    ::close(watch->fds[1]);
    delete watch;
}

ClosingQuestions::ClosingQuestions()
{
    if (g_askingDepth++ > 0)
        return;
    g_questionShownAt.store(0, std::memory_order_relaxed);
    if (QCoreApplication::instance())
        g_watch = new QuestionShownWatch;
    g_asking = 1;
}

ClosingQuestions::~ClosingQuestions()
{
    if (--g_askingDepth > 0)
        return;
    delete g_watch;
    g_watch = nullptr;
    // Answered: a signal from now on is a new request. One that came just now was part of this one.
    g_questionShownAt.store(0, std::memory_order_relaxed);
    g_requested = 0;
    g_asking = 0;
}

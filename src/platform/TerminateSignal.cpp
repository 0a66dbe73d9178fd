#include "platform/TerminateSignal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The write end, for the handlers; the read end is watched on the event loop.
int g_wake[2] = {-1, -1};
bool g_requested = false;
// Set by a handler when a close request is being answered: the next signal ends the program.
volatile sig_atomic_t g_answering = 0;
bool g_endOnSecond = false;

// Only what is safe in a signal handler: one write, errno kept; or the default action of the signal.
void onSignal(int signal)
{
    if (g_endOnSecond && g_answering) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    g_answering = 1;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_wake[0], &byte, 1);
    errno = saved;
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

// The one way in for both forms: the `watched` signals wake the event loop, which runs `onRequest`. False when it
// was installed before or cannot be.
template <typename OnRequest>
bool watchSignals(std::initializer_list<int> watched, bool keepIgnored, OnRequest onRequest)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_wake[0] >= 0)
        return false;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wake) != 0) {
        g_wake[0] = g_wake[1] = -1;
        return false;
    }
    auto* notifier = new QSocketNotifier(g_wake[1], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [onRequest] {
        char buffer[16];
        while (::read(g_wake[1], buffer, sizeof buffer) > 0) {
        }
        onRequest();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : watched) {
        struct sigaction before = {};
        if (keepIgnored && ::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    return true;
}

} // namespace

bool terminateRequested() { return g_requested; }

void quitOnTerminateSignal()
{
    watchSignals({SIGTERM}, false, [] {
        g_requested = true;
        cancelModalDialogs();
        QCoreApplication::quit();
    });
}

void closeOnTerminateSignals(std::function<void()> askToClose)
{
    if (g_wake[0] >= 0)
        return;
    g_endOnSecond = true;
    if (!watchSignals({SIGTERM, SIGHUP, SIGINT}, true, [askToClose] {
            g_requested = true;
            askToClose();
            // Still running: the person kept the program, and the next signal asks again.
            g_answering = 0;
        }))
        g_endOnSecond = false;
}

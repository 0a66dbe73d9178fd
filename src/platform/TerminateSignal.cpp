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

// The write end, for the handler; the read end is watched on the event loop.
int g_wake[2] = {-1, -1};
bool g_requested = false;

// Only what is safe in a signal handler: one write, errno kept.
void onTerminate(int)
{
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

} // namespace

bool terminateRequested() { return g_requested; }

void quitOnTerminateSignal()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_wake[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wake) != 0) {
        g_wake[0] = g_wake[1] = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(g_wake[1], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char buffer[16];
        while (::read(g_wake[1], buffer, sizeof buffer) > 0) {
        }
        g_requested = true;
        cancelModalDialogs();
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

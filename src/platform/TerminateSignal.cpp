#include "platform/TerminateSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The write end, for the handler; the read end is watched on the event loop.
int g_wake[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno kept.
void onTerminate(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_wake[0], &byte, 1);
    errno = saved;
}

} // namespace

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
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

#include "platform/desktop/SessionLoss.h"

#include "platform/LastError.h"

#include <X11/ICE/ICElib.h>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The failing write itself returns EPIPE; the signal has nothing left to say.
void onBrokenPipe(int) {}

// Called by the session library inside its read or write, once for the connection, when the manager's end
// has gone. The library marks the connection dead itself and writes nothing more to it. What stays is the
// socket under the notifier Qt set on it, readable for ever at the end of the stream: it becomes the read
// end of a pipe whose write end is kept open, which is never readable and never hung up. The connection
// and Qt's notifier stay as they are: freeing the connection here would leave Qt holding it.
void onSessionLost(IceConn connection)
{
    const int fd = IceConnectionNumber(connection);
    int quiet[2];
    if (fd >= 0 && ::pipe2(quiet, O_CLOEXEC) == 0) {
        if (::dup3(quiet[0], fd, O_CLOEXEC) < 0)
            ::close(quiet[1]);
        ::close(quiet[0]);
        // quiet[1] stays open for the rest of the run: with no writer left the pipe would read as ended.
    }
    logError(QStringLiteral("Session"), 0,
             QStringLiteral("The connection to the session manager was lost; the program goes on without it"));
}

} // namespace

void keepRunningWhenSessionManagerGoes()
{
    IceSetIOErrorHandler(onSessionLost);
    struct sigaction action = {};
    action.sa_handler = onBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

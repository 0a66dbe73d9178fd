#include "platform/files/FileSizeSignal.h"

#include <csignal>

namespace {
// The failing write itself returns EFBIG; the signal has nothing left to say.
void onFileSizeExceeded(int) {}
} // namespace

void writesPastSizeLimitFail()
{
    struct sigaction action = {};
    action.sa_handler = onFileSizeExceeded;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);
}

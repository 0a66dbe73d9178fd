// Loaded with LD_PRELOAD: fsync and fdatasync fail with the error number in TARVIK_SYNC_ERRNO, as a network
// disk, a quota or a disk in user space may refuse the data only at the sync. Without it they pass through.
#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>

namespace {
int failure()
{
    const char* e = std::getenv("TARVIK_SYNC_ERRNO");
    return e ? std::atoi(e) : 0;
}

int passOn(const char* name, int fd)
{
    using Sync = int (*)(int);
    const auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, name));
    return real ? real(fd) : 0;
}
} // namespace

extern "C" int fsync(int fd)
{
    if (const int e = failure()) {
        errno = e;
        return -1;
    }
    return passOn("fsync", fd);
}

extern "C" int fdatasync(int fd)
{
    if (const int e = failure()) {
        errno = e;
        return -1;
    }
    return passOn("fdatasync", fd);
}

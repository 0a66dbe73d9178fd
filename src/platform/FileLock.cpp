/*
 * Locks between processes with flock on a named file, which is created on demand and removed on
 * release. lock() polls until it holds the file that the path still names, and close() sets m_fd
 * to -1, which unlock() takes as nothing held.
 */
#include "platform/FileLock.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FileLock::Result FileLock::lock(const QString& path, int timeoutMs)
{
    unlock();
    m_path = QFile::encodeName(path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        m_fd = ::open(m_path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return Result::Unavailable;
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            // Worked out before close(), which may change errno.
            const bool busy = errno == EWOULDBLOCK || errno == EINTR;
            if (!busy || waited.elapsed() >= timeoutMs) {
                close();
                return busy ? Result::HeldElsewhere : Result::Unavailable;
            }
            ::usleep(1000);
        }
        // The holder before us removes the file as it lets go; a lock on that removed file is no lock.
        struct stat held, named;
        if (::fstat(m_fd, &held) == 0 && ::stat(m_path.constData(), &named) == 0 && held.st_ino == named.st_ino
            && held.st_dev == named.st_dev)
            return Result::Locked;
        close();
    }
}

void FileLock::unlock()
{
    if (m_fd < 0)
        return;
    ::unlink(m_path.constData());
    // Closed after the unlink: with the lock released first, another process could take it and
    // then lose its file.
    close();
}

void FileLock::close()
{
    ::close(m_fd); // releases the lock
    m_fd = -1;
}

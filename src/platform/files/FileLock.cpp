#include "platform/files/FileLock.h"

#include "platform/files/DiskFile.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FileLock::Result FileLock::lock(const QString& path, int timeoutMs)
{
    unlock();
    m_path = QFile::encodeName(path);
    m_error.clear();
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Never waiting on the open (a FIFO put there would hold the program up before any window), and only
        // a regular file is a lock: flock on a device or a FIFO says nothing about the other program.
        m_fd = ::open(m_path.constData(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        const int openError = errno;
        struct stat st;
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (m_fd >= 0)
                ::close(m_fd); // not ours to remove
            m_fd = -1;
            // What stands there, in the reader's words ("it is a named pipe, not a regular file"), else the
            // system's reason.
            m_error = DiskFile::checkPath(path).reason;
            if (m_error.isEmpty())
                m_error = QString::fromLocal8Bit(std::strerror(openError));
            return Result::Unavailable;
        }
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            const int lockError = errno;
            const bool busy = lockError == EWOULDBLOCK || lockError == EINTR;
            if (!busy)
                m_error = QString::fromLocal8Bit(std::strerror(lockError));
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
    close();
}

void FileLock::close()
{
    ::close(m_fd); // releases the lock
    m_fd = -1;
}

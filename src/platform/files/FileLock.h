#pragma once

#include <QByteArray>
#include <QString>

// An advisory lock (flock) on a lock file, removed again when released. The system drops the lock when
// its holder ends, so a crash never leaves a stale lock; taking it writes nothing to the disk. Two locks
// of one file exclude each other also within one process.
class FileLock {
public:
    FileLock() = default;
    ~FileLock() { unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Result { Locked, HeldElsewhere, Unavailable };
    // Waits up to timeoutMs for another holder to let go (0: does not wait). Unavailable when the lock
    // file cannot be made at all, or something other than a regular file stands at its path (the open never
    // waits); error() then says why.
    Result lock(const QString& path, int timeoutMs);
    bool held() const { return m_fd >= 0; }
    const QString& error() const { return m_error; }
    void unlock();

private:
    void close();

    QByteArray m_path;
    int m_fd = -1;
    QString m_error;
};

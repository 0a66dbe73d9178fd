/*
 * Takes a file's identity, size and times from a single stat, so that two stamps tell whether it
 * changed in between.
 */
#include "platform/files/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace {

constexpr time_t kTimeTick = 2;

bool same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

} // namespace

std::optional<FileStamp> FileStamp::of(const QString& path)
{
    struct stat st {};
    // Any failure of stat gives nothing, not only a missing file.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

timespec FileStamp::now()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t;
}

bool FileStamp::settledAt(const timespec& time) const
{
    // Compares whole seconds only: times of 100 count as settled at 103, not yet at 102.
    return modified.tv_sec + kTimeTick < time.tv_sec && changed.tv_sec + kTimeTick < time.tv_sec;
}

bool FileStamp::operator==(const FileStamp& o) const
{
    return device == o.device && inode == o.inode && size == o.size && same(modified, o.modified)
        && same(changed, o.changed);
}

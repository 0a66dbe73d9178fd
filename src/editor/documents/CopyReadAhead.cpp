#include "editor/documents/CopyReadAhead.h"

#include "platform/files/FileStamp.h"
#include "platform/files/DiskFile.h"

#include <future>

namespace {

struct Read {
    std::optional<Rtf::Document> document;
    std::optional<FileStamp> stamp; // set only when the file stood still around the read and had settled
};

// On the worker: touches no object of the program.
Read readStamped(const QString& path)
{
    const timespec now = FileStamp::now();
    const std::optional<FileStamp> before = FileStamp::of(path);
    Read read{CopyReadAhead::readNow(path), std::nullopt};
    if (const std::optional<FileStamp> after = FileStamp::of(path); before && after && *before == *after
        && before->settledAt(now))
        read.stamp = before;
    return read;
}

struct Pending {
    QString path;
    std::future<Read> read;
};

std::optional<Pending>& pendingRead()
{
    static std::optional<Pending> p;
    return p;
}

} // namespace

void CopyReadAhead::start(const QString& path)
{
    if (path.isEmpty())
        return;
    pendingRead() = Pending{path, std::async(std::launch::async, readStamped, path)};
}

std::optional<Rtf::Document> CopyReadAhead::take(const QString& path, bool* ahead)
{
    if (ahead)
        *ahead = false;
    std::optional<Pending>& p = pendingRead();
    if (p && p->path == path) {
        Read read = p->read.get();
        p.reset();
        if (read.stamp && FileStamp::of(path) == read.stamp) {
            if (ahead)
                *ahead = true;
            return std::move(read.document);
        }
    }
    return readNow(path);
}

std::optional<Rtf::Document> CopyReadAhead::readNow(const QString& path)
{
    // By the one reader: a copy that is a FIFO or a device is no copy, and never holds the opening up.
    const std::optional<QByteArray> bytes = DiskFile::readBytes(path, DiskFile::FileKind::Document);
    if (!bytes)
        return std::nullopt;
    return Rtf::read(*bytes);
}

bool CopyReadAhead::pending(const QString& path)
{
    const std::optional<Pending>& p = pendingRead();
    return p && p->path == path;
}

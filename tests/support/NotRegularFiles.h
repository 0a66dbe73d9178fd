#pragma once

// Paths a person may pick that name no regular file: a FIFO nobody writes to (its open would wait), a
// device that reads without end through a link, a folder, a socket; and a link to a regular file, which
// is one. Made in a folder of the test's own.
#include "support/TempFolder.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

struct SpecialPath {
    const char* kind;
    QString path;
    bool regular;       // a link followed to a regular file
    const char* reason; // why a reader refuses it, in the words of its message; null for the link
};

// The paths, named "<kind>.b50" so that every open command takes them by their name; the link to a
// regular file names "target.b50", which holds `text`.
inline std::vector<SpecialPath> makeSpecialPaths(const TempFolder& dir, const QByteArray& text = "BTN S1 /P KEY1\r\n")
{
    std::vector<SpecialPath> paths;
    const QString fifo = dir.file(QStringLiteral("fifo.b50"));
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0)
        paths.push_back({"a FIFO", fifo, false, "it is a named pipe, not a regular file"});
    const QString zero = dir.file(QStringLiteral("zero.b50"));
    if (QFile::link(QStringLiteral("/dev/zero"), zero))
        paths.push_back({"/dev/zero through a link", zero, false, "it is a device, not a regular file"});
    const QString folder = dir.file(QStringLiteral("folder.b50"));
    if (QDir().mkpath(folder))
        paths.push_back({"a folder", folder, false, "it is a folder, not a regular file"});
    const QString socketPath = dir.file(QStringLiteral("socket.b50"));
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    if (s >= 0 && size_t(name.size()) < sizeof address.sun_path) {
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        if (::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            paths.push_back({"a socket", socketPath, false, "it is a socket, not a regular file"});
    }
    if (s >= 0)
        ::close(s);
    const QString target = dir.write(QStringLiteral("target.b50"), text);
    const QString link = dir.file(QStringLiteral("link.b50"));
    if (QFile::link(target, link))
        paths.push_back({"a link to a regular file", link, true, nullptr});
    return paths;
}

// One thing a path can be made that no reader takes as a settings file, with the reason a reader gives for it:
// no regular file, or a sparse one far past the bound of a settings file.
struct NotAFile {
    const char* kind;
    const char* reason;
};
inline const NotAFile kNotAFile[] = {
    {"a FIFO", "it is a named pipe, not a regular file"},
    {"/dev/zero through a link", "it is a device, not a regular file"},
    {"a folder", "it is a folder, not a regular file"},
    {"a sparse file of 2 GB", "it is 2 GB (2147483648 bytes), more than the 1 MB a settings file may be"},
};
inline constexpr qint64 kSparseSize = qint64(2) * 1024 * 1024 * 1024;

// A sparse file of kSparseSize at the path: past the bound of every kind of file, and made in no time.
inline bool makeSparse(const QString& path)
{
    QFile sparse(path);
    return sparse.open(QIODevice::WriteOnly) && sparse.resize(kSparseSize);
}

// Makes the path into it (the path must not exist); false when it cannot be made.
inline bool makeNotAFile(const NotAFile& what, const QString& path)
{
    if (what.reason == kNotAFile[0].reason)
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (what.reason == kNotAFile[1].reason)
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (what.reason == kNotAFile[3].reason)
        return makeSparse(path);
    return QDir().mkpath(path);
}

// Whether the path is still what makeNotAFile made of it: nothing was written in its place.
inline bool stillNotAFile(const NotAFile& what, const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (what.reason == kNotAFile[0].reason)
        return S_ISFIFO(st.st_mode);
    if (what.reason == kNotAFile[1].reason)
        return S_ISLNK(st.st_mode) && QFile::symLinkTarget(path) == QStringLiteral("/dev/zero");
    if (what.reason == kNotAFile[3].reason)
        return S_ISREG(st.st_mode) && st.st_size == kSparseSize && st.st_blocks == 0;
    return S_ISDIR(st.st_mode) && QDir(path).isEmpty();
}

// Takes away what makeNotAFile made at the path, for a path outside the test's own folders.
inline void removeNotAFile(const QString& path)
{
    if (!QFile::remove(path))
        QDir().rmdir(path);
}

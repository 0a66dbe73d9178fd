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
    bool regular; // a link followed to a regular file
};

// The paths, named "<kind>.b50" so that every open command takes them by their name; the link to a
// regular file names "target.b50", which holds `text`.
inline std::vector<SpecialPath> makeSpecialPaths(const TempFolder& dir, const QByteArray& text = "BTN S1 /P KEY1\r\n")
{
    std::vector<SpecialPath> paths;
    const QString fifo = dir.file(QStringLiteral("fifo.b50"));
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0)
        paths.push_back({"a FIFO", fifo, false});
    const QString zero = dir.file(QStringLiteral("zero.b50"));
    if (QFile::link(QStringLiteral("/dev/zero"), zero))
        paths.push_back({"/dev/zero through a link", zero, false});
    const QString folder = dir.file(QStringLiteral("folder.b50"));
    if (QDir().mkpath(folder))
        paths.push_back({"a folder", folder, false});
    const QString socketPath = dir.file(QStringLiteral("socket.b50"));
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    if (s >= 0 && size_t(name.size()) < sizeof address.sun_path) {
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        if (::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            paths.push_back({"a socket", socketPath, false});
    }
    if (s >= 0)
        ::close(s);
    const QString target = dir.write(QStringLiteral("target.b50"), text);
    const QString link = dir.file(QStringLiteral("link.b50"));
    if (QFile::link(target, link))
        paths.push_back({"a link to a regular file", link, true});
    return paths;
}

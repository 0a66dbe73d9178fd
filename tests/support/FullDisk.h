#pragma once

// Disks that fill part-way through a write, for the tests of what a failed write leaves behind.
// - FileSizeLimit: this process's soft file-size limit lowered, SIGXFSZ ignored, so a write past the limit
//   stops there as on a full disk ("File too large"); no privileges needed. Both are restored at the end;
//   nothing else may write files while it stands.
// - SmallDisk: a real full disk, a tmpfs of a few kilobytes mounted on a temporary folder ("No space left
//   on device"); only where the tests may mount (as root). unavailable() says why not; it is unmounted at
//   the end.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        m_ok = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        if (m_ok) {
            rlimit lowered = m_old;
            lowered.rlim_cur = rlim_t(bytes);
            m_ok = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        }
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set.
    bool active() const { return m_ok; }
    // Restores the limit and the signal's handling before the end of the scope.
    void lift()
    {
        if (m_ok)
            setrlimit(RLIMIT_FSIZE, &m_old);
        m_ok = false;
        if (m_oldHandler != SIG_ERR)
            std::signal(SIGXFSZ, m_oldHandler);
        m_oldHandler = SIG_ERR;
    }

    // The reason the system gives for a write past the limit.
    static QString reason() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

private:
    rlimit m_old{};
    bool m_ok = false;
    void (*m_oldHandler)(int) = SIG_ERR;
};

class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = 64 * 1024)
    {
        if (!m_dir.isValid()) {
            m_unavailable = QStringLiteral("no temporary folder to mount on");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
            != 0) {
            m_unavailable = QStringLiteral("mounting a tmpfs was refused: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted && ::umount(QFile::encodeName(m_dir.path()).constData()) != 0)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when the disk is there; else why it is not, for GTEST_SKIP.
    const QString& unavailable() const { return m_unavailable; }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // Fills the disk with a file of its own until only about `room` bytes are left.
    bool leaveRoom(qint64 room)
    {
        QFile filler(file(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024, 'f');
        while (freeBytes() > room + block.size())
            if (filler.write(block) != block.size())
                return false;
        return true;
    }
    qint64 freeBytes() const { return QStorageInfo(path()).bytesAvailable(); }

    static QString reason() { return QString::fromLocal8Bit(std::strerror(ENOSPC)); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_unavailable;
};

// A settings file worth losing: `games` games and `favourites` favourites with their files, each path in a
// folder `folderLength` characters long (a longer folder makes a bigger file). Games are named "Game <n>",
// favourites "Favourite <n>".
inline QByteArray settingsWithLists(int games, int favourites, int folderLength)
{
    const QByteArray folder = "/home/pilot/" + QByteArray(folderLength, 'f');
    QByteArray ini = "[FileLocations]\r\nFirstTimeUsed=0\r\nB50LoadPath=/opt/tm/b50load\r\nJoyName=1\r\n[Games]\r\nGameArrayNum= "
        + QByteArray::number(games) + "\r\n";
    for (int n = 1; n <= games; ++n) {
        const QByteArray i = QByteArray::number(n);
        ini += "GameName" + i + "=Game " + i + "\r\nGamePath" + i + "=" + folder + "/game" + i + " -w\r\nGameDIRPath" + i + "="
            + folder + "\r\nGameJF" + i + "=" + folder + "/game" + i + ".b50\r\n";
    }
    ini += "[Favourites]\r\nFavArrayNum= " + QByteArray::number(favourites) + "\r\n";
    for (int n = 1; n <= favourites; ++n) {
        const QByteArray i = QByteArray::number(n);
        ini += "FavName" + i + "=Favourite " + i + "\r\nFavJFPath" + i + "=" + folder + "/fav" + i + ".b50\r\nFavMFPath" + i
            + "=" + folder + "/fav" + i + ".m50\r\n";
    }
    return ini;
}

// Lines of a joystick file, CR LF ended, up to at least `size` characters.
inline QString joystickLines(qsizetype size)
{
    QString text;
    for (int n = 1; text.size() < size; ++n)
        text += QStringLiteral("BTN S%1 /P KEY%1 /R DLY(%1) KEY%1\r\n").arg(n);
    return text;
}

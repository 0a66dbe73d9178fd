#include "platform/files/DiskFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DiskFile {

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Why a reader or writer takes nothing of this kind; empty for a regular file.
QString refusalOf(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a regular file");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a regular file");
    return QStringLiteral("it is not a regular file");
}

// Opens a regular file without waiting (O_NONBLOCK: a FIFO's open would wait for its other end) and looks
// at what was opened before a byte moves. The descriptor, or -1 with the reason in *why: what the path is
// when it is no regular file (a socket or a FIFO with no other end cannot even be opened), else the
// system's reason.
int openRegular(const QString& path, int flags, struct stat* st, QString* why)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int e = errno;
        struct stat at;
        const QString kind = ::stat(name.constData(), &at) == 0 ? refusalOf(at.st_mode) : QString();
        *why = kind.isEmpty() ? systemReason(e) : kind;
        return -1;
    }
    if (::fstat(fd, st) != 0) {
        *why = systemReason(errno);
        ::close(fd);
        return -1;
    }
    if (const QString kind = refusalOf(st->st_mode); !kind.isEmpty()) {
        *why = kind;
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

namespace {

struct KindBound {
    FileKind kind;
    const char* name; // as the refusal names it
    qint64 bytes;
};
constexpr qint64 kMB = 1024 * 1024;
constexpr KindBound kBounds[] = {
    {FileKind::Document, "a document", 16 * kMB},
    {FileKind::Settings, "a settings file", 1 * kMB},
    {FileKind::Picture, "a picture", 64 * kMB},
    {FileKind::HelpPage, "a help page", 4 * kMB},
    {FileKind::Sound, "a sound", 16 * kMB},
    {FileKind::Module, "a program module", 64 * kMB},
};

const KindBound& boundOf(FileKind kind)
{
    for (const KindBound& b : kBounds)
        if (b.kind == kind)
            return b;
    return kBounds[0];
}

// "16 MB", "2.5 GB": whole numbers without decimals.
QString sizeInWords(qint64 bytes)
{
    const bool giga = bytes >= 1024 * kMB;
    const double amount = double(bytes) / double(giga ? 1024 * kMB : kMB);
    const bool whole = bytes % (giga ? 1024 * kMB : kMB) == 0;
    return QString::number(amount, 'f', whole ? 0 : 1) + (giga ? QStringLiteral(" GB") : QStringLiteral(" MB"));
}

} // namespace

qint64 sizeBound(FileKind kind) { return boundOf(kind).bytes; }

QString whyTooBig(qint64 size, FileKind kind)
{
    const KindBound& b = boundOf(kind);
    if (size <= b.bytes)
        return QString();
    return QStringLiteral("it is %1 (%2 bytes), more than the %3 %4 may be")
        .arg(sizeInWords(size), QString::number(size), sizeInWords(b.bytes), QLatin1String(b.name));
}

PathCheck checkPath(const QString& path)
{
    struct stat st;
    if (path.isEmpty())
        return {PathCheck::Missing, QString()};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // A name under something that is no folder names nothing either.
        if (errno == ENOENT || errno == ENOTDIR)
            return {PathCheck::Missing, QString()};
        return {PathCheck::Refused, systemReason(errno)};
    }
    const QString why = refusalOf(st.st_mode);
    return why.isEmpty() ? PathCheck{PathCheck::Regular, QString()} : PathCheck{PathCheck::Refused, why};
}

bool isRegularFile(const QString& path) { return checkPath(path).kind == PathCheck::Regular; }

OpenFile::OpenFile(const QString& path)
{
    // Without O_NONBLOCK the open of a FIFO waits for a writer that may never come; a regular file reads
    // as usual with it. Whatever is not a regular file is refused before a byte is read.
    struct stat st;
    m_fd = openRegular(path, O_RDONLY, &st, &m_error);
    if (m_fd >= 0)
        m_size = qint64(st.st_size);
}

OpenFile::~OpenFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qsizetype OpenFile::readInto(char* into, qsizetype length, qint64 offset, QString* why) const
{
    qsizetype got = 0;
    while (m_fd >= 0 && got < length) {
        const ssize_t n = ::pread(m_fd, into + got, size_t(length - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (why)
                *why = systemReason(errno);
            return -1;
        }
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

QByteArray OpenFile::readAt(qint64 offset, qsizetype length) const
{
    QByteArray bytes(std::max<qsizetype>(length, 0), Qt::Uninitialized);
    bytes.truncate(std::max<qsizetype>(readInto(bytes.data(), bytes.size(), offset), 0));
    return bytes;
}

QString OpenFile::whyRefused(FileKind kind) const
{
    if (!isOpen())
        return m_error;
    return whyTooBig(m_size, kind);
}

std::optional<QByteArray> readBytes(const QString& path, FileKind kind, QString* error)
{
    const auto fail = [error](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const OpenFile file(path);
    if (!file.isOpen())
        return fail(file.error());
    // Refused by its size alone: a sparse file of a hundred gigabytes takes no time and no memory to refuse.
    if (const QString tooBig = whyTooBig(file.size(), kind); !tooBig.isEmpty())
        return fail(tooBig);
    // A size of 0 may be a file the system cannot size beforehand (/proc, some network file systems): it
    // is read to its end, a page past the limit telling a file too long for it. Reads of whole pages: some
    // such files take nothing else.
    const bool sized = file.size() > 0;
    const qsizetype limit = qsizetype(std::min<qint64>(kUnsizedReadLimit, sizeBound(kind)));
    const qsizetype want = sized ? qsizetype(file.size()) : limit + 4096;
    QByteArray bytes(sized ? want : qsizetype(64 * 1024), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < want) {
        if (got == bytes.size())
            bytes.resize(std::min(want, bytes.size() * 2));
        QString why;
        const qsizetype n = file.readInto(bytes.data() + got, bytes.size() - got, got, &why);
        if (n < 0)
            return fail(why);
        got += n;
        if (got < bytes.size())
            break; // cut short since the open: what is there is the file
    }
    if (!sized && got > limit)
        return fail(QStringLiteral("it gives no size and holds more than %1").arg(sizeInWords(limit)));
    bytes.truncate(got);
    return bytes;
}

namespace {
bool ownerMayWrite(const QFileInfo& info) { return (info.permissions() & QFileDevice::WriteOwner) && info.isWritable(); }
} // namespace

bool mayReplace(const QString& path, QString* why)
{
    const QFileInfo file(path);
    if (file.exists() && !ownerMayWrite(file)) {
        if (why)
            *why = path + QStringLiteral(" is read-only");
        return false;
    }
    const QFileInfo folder(file.absolutePath());
    if (folder.isDir() && !ownerMayWrite(folder)) {
        if (why)
            *why = QStringLiteral("the folder ") + folder.filePath() + QStringLiteral(" is read-only");
        return false;
    }
    return true;
}

namespace {

// The system's reason for the last failure on the file. A device whose error was reset (a failed commit
// resets it) says "Unknown error"; the errno of the failing call is the reason then.
QString reasonOf(const QFileDevice& f, int lastErrno)
{
    if (f.error() != QFileDevice::NoError && !f.errorString().isEmpty() && f.errorString() != QLatin1String("Unknown error"))
        return f.errorString();
    if (lastErrno != 0)
        return systemReason(lastErrno);
    return QStringLiteral("the disk took only part of the file");
}

// Writes every byte to a file opened unbuffered. A write the disk takes only part of returns the short
// count without an error; the next write, of the rest, fails with the reason (a full disk, a file-size
// limit), which goes to *error.
bool writeAll(QFileDevice& f, const QByteArray& bytes, QString* error)
{
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        errno = 0;
        const qint64 n = f.write(p, left);
        if (n <= 0) {
            if (error)
                *error = reasonOf(f, errno);
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Waits until the file's data is on the disk. A file system that cannot sync (EINVAL, ENOTSUP) is no
// failure: there is nothing more to wait for there.
bool syncToDisk(int fd, QString* error)
{
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    if (result == 0 || errno == EINVAL || errno == ENOTSUP)
        return true;
    if (error)
        *error = systemReason(errno);
    return false;
}

} // namespace

namespace {

// A target that is neither a regular file nor missing is refused before anything is opened or replaced:
// the rename would put a file in the place of a FIFO, a device or a socket.
bool mayWriteTo(const QString& path, QString* error)
{
    const PathCheck check = checkPath(path);
    if (check.kind == PathCheck::Refused) {
        if (error)
            *error = check.reason;
        return false;
    }
    return mayReplace(path, error);
}

} // namespace

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    if (!mayWriteTo(path, error))
        return false;
    QSaveFile f(path);
    // Unbuffered, so each write reaches the disk at once and tells how much it took: a buffered write
    // would report every byte taken and leave the short write to commit(), which puts the cut file in
    // place all the same.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (!writeAll(f, bytes, error)) {
        f.cancelWriting(); // the temporary file goes, the old file stays as it was
        return false;
    }
    // commit() syncs too, but goes on whatever the sync says; a network disk, a quota or a disk in user
    // space may refuse the data only there.
    if (!syncToDisk(f.handle(), error)) {
        f.cancelWriting();
        return false;
    }
    errno = 0;
    if (!f.commit()) {
        if (error)
            *error = reasonOf(f, errno);
        return false;
    }
    return true;
}

bool writeScratchBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    if (!mayWriteTo(path, error))
        return false;
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Opened without waiting and looked at before anything is cut: the path may have become a FIFO or a
    // device since it was checked.
    struct stat st;
    QString why;
    const int fd = openRegular(path, O_WRONLY | O_CREAT, &st, &why);
    if (fd < 0)
        return fail(why);
    if (::ftruncate(fd, 0) != 0) {
        const int e = errno;
        ::close(fd);
        return fail(systemReason(e));
    }
    QFile f;
    if (!f.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(f.errorString());
    }
    return writeAll(f, bytes, error);
}

QString locateOnDisk(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (info.isFile())
        return path;
    const QDir folder = info.dir();
    const QString wanted = info.fileName();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(n);
    return QString();
}


QString loadCheckedModule(const QString& path, QLibrary& library)
{
    // Looked at first as the one reader opens a file: the loader's own open would wait on a FIFO for good.
    if (const QString refused = OpenFile(path).whyRefused(FileKind::Module); !refused.isEmpty())
        return refused;
    library.setFileName(path);
    if (!library.load())
        return library.errorString();
    return QString();
}

} // namespace DiskFile

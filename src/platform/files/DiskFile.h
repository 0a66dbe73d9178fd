#pragma once

// The one reader and writer of the program's files: both programs read and write every file of theirs here.
// - Only a regular file (a link followed to one) is read or written; a FIFO, a device, a socket or a folder is
//   refused with what it is, in words. No open waits: a FIFO with no other end never holds the program up.
// - Each kind of file (FileKind) has a bound on its size, far above any real file of it; a file past it is
//   refused by its size alone, before a byte is read. A write replaces the file whole or leaves it as it was;
//   only a scratch copy nothing reads back is written in place.
// - Outside it: Qt's resources (":/..."), built into the program; folder listings (the file dialogs', and
//   where the program looks for a name in a folder); the programs the program runs (ProcessRunner), which
//   read what they read; a PDF printed to a file, which Qt's printer writes; the joystick's event devices,
//   devices by design, opened without waiting (Joystick); the lock files, opened without waiting and never
//   read (FileLock); the start sound, which the multimedia library's player opens by its path once the reader
//   has found it a regular file within the bound of a sound (Sound::playToEnd, SoundPlayer.cpp).
// - A new kind of file gets its value in FileKind and its bound in the table of bounds in DiskFile.cpp; its
//   reader gets a row in the table of every reader and writer (ReadersAndWritersTableTest).
#include <QByteArray>
#include <QString>
#include <optional>

class QLibrary;

namespace DiskFile {

// What a file is read as. Each kind has a bound on the size of a file read whole, far above any real file of
// it (controller files are a few kilobytes), so that a huge or sparse file picked by mistake is refused
// before a byte of it is read instead of filling the memory.
enum class FileKind {
    Document, // joystick and macro files, templates, coloured copies, the downloader's result
    Settings, // the ini files, Tm.cfg
    Picture,
    HelpPage, // help pages, quick-help topics, tips, web links
    Sound,
    Module, // the program's own loadable modules (the sound module)
};
// The bound of a kind in bytes.
qint64 sizeBound(FileKind kind);
// Why a file of this size is refused as this kind, with its size and the bound ("it is 2.0 GB (2147483648
// bytes), more than the 16 MB a document may be"); empty when it is within the bound.
QString whyTooBig(qint64 size, FileKind kind);

// Whether the path names a regular file, a link followed to what it names: the only kind the program
// opens as a document. A FIFO would block the open, a device read without end, a folder or socket not at all.
bool isRegularFile(const QString& path);
// What stands at a path, a link followed: nothing, a regular file, or something no reader or writer takes,
// with the reason in words for a message ("it is a named pipe, not a regular file", or the system's reason
// when the path cannot even be looked at, "Permission denied").
struct PathCheck {
    enum Kind { Missing, Regular, Refused } kind;
    QString reason; // empty unless Refused
};
PathCheck checkPath(const QString& path);

// The most a file whose size the system gives as 0 (/proc files, some network and user-space file systems)
// is read to: such a file is read to its end, and refused when it goes on past this or its kind's bound.
constexpr qsizetype kUnsizedReadLimit = 16 * 1024 * 1024;
// The file's bytes as they are; empty optional with the reason in *error when it cannot be read. Only a
// regular file is read and the open never waits. A file over its kind's bound is refused before a byte is
// read. A file with a size is read to at most that size (a file that grows meanwhile never reads on and on);
// one whose size is given as 0 is read to its end, up to kUnsizedReadLimit.
std::optional<QByteArray> readBytes(const QString& path, FileKind kind, QString* error = nullptr);

// A regular file opened for reading parts of it, whatever its size: a header read where the file is large.
// Opened as readBytes opens (never waiting, refusing what is no regular file).
class OpenFile {
public:
    explicit OpenFile(const QString& path);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    bool isOpen() const { return m_fd >= 0; }
    const QString& error() const { return m_error; } // why it did not open
    qint64 size() const { return m_size; }
    // Why the file is not taken as this kind: it did not open (no regular file), or it is past the kind's
    // bound. Empty when it is taken.
    QString whyRefused(FileKind kind) const;
    // Up to length bytes from the offset; shorter at the end of the file or on a failed read.
    QByteArray readAt(qint64 offset, qsizetype length) const;
    // Reads up to length bytes from the offset into the buffer: the count (short only at the end of the
    // file), or -1 with the system's reason in *why.
    qsizetype readInto(char* into, qsizetype length, qint64 offset, QString* why = nullptr) const;

private:
    int m_fd = -1;
    qint64 m_size = 0;
    QString m_error;
};

// Loads the program module at the path into `library` once it is looked at as a module's file is read: a
// regular file within the bound of a module (the loader's own open of a FIFO would wait for good). Why it was
// not loaded (what stands there, its size, or the loader's reason); empty once it is loaded.
QString loadCheckedModule(const QString& path, QLibrary& library);

// Finds a file on the disk: the path itself when it names a file, else the one file of its folder whose
// name matches without regard to case (files written for a case-blind file system name their partners
// in any case). Empty when there is none.
QString locateOnDisk(const QString& path);

// Whether a write may replace the file: an existing file and its folder must carry the owner's write
// permission (and be writable by this process). The rename of an atomic write would otherwise replace
// a read-only file, and root passes every access() test. False with the reason in *why.
bool mayReplace(const QString& path, QString* why = nullptr);
// Writes bytes through a temporary file and a rename, once mayReplace allows it, to a regular file or a new
// one (what checkPath refuses is refused with its reason, and nothing opened). Every content write of
// the two programs ends here. It counts only when every byte reached the file: on a full disk or past a
// file-size limit the temporary file goes, the old file stays byte for byte, and *error holds the system's
// reason ("No space left on device", "File too large").
bool writeBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Writes bytes the program itself never reads back (what an analysis read, for the user to look at) in place
// and without waiting for the disk to confirm them: a crash may leave the file short, and its next write mends
// it. A file mayReplace refuses is refused here too, and so is anything but a regular file or a new one: the
// open never waits (a FIFO with no reader). A write the disk takes only part of fails with the system's reason.
bool writeScratchBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace DiskFile

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// 8-bit text files as the controller's tools write them: Windows-1252, CR LF line ends.
namespace TextFile {

// Windows-1252 bytes to text. Every byte maps to one character, so every byte round-trips.
QString decode1252(const QByteArray& bytes);
// Text to Windows-1252 bytes; a character the code page cannot hold becomes '?'.
QByteArray encode1252(const QString& text);

// Bytes that are valid UTF-8 as UTF-8 (a leading byte-order mark kept as U+FEFF), any others as
// Windows-1252: files written on Windows before the program wrote UTF-8 still read right.
QString decodeUtf8Or1252(const QByteArray& bytes);

// The index of the first character Windows-1252 cannot hold (it would be written as '?'), or -1.
qsizetype firstUnencodable(const QString& text);
// The 1-based line of an index of the text; CR LF, LF and CR each end one line.
int lineOfIndex(const QString& text, qsizetype index);

// CR LF, LF or CR line ends all become CR LF.
QString toCrLf(const QString& text);
// Any line end becomes LF.
QString toLf(const QString& text);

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

// Reads a whole file; line ends come back as CR LF. Empty optional when the file cannot be read;
// the reason goes to *error when given.
std::optional<QString> read(const QString& path, FileKind kind, QString* error = nullptr);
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

// Finds a file on the disk: the path itself when it names a file, else the one file of its folder whose
// name matches without regard to case (files written for a case-blind file system name their partners
// in any case). Empty when there is none.
QString locateOnDisk(const QString& path);
// Writes the text with CR LF line ends through a temporary file and a rename, so a failed write
// leaves the old file whole. False on failure with the reason in *error.
bool write(const QString& path, const QString& text, QString* error = nullptr);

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
// Writes a copy the program itself never reads back (what an analysis read, for the user to look at) as
// write() would, but in place and without waiting for the disk to confirm it: a crash may leave it short,
// and its next write mends it. A file mayReplace refuses is refused here too, and so is anything but a
// regular file or a new one: the open never waits (a FIFO with no reader). A write the disk takes only
// part of fails with the system's reason.
bool writeScratch(const QString& path, const QString& text, QString* error = nullptr);

} // namespace TextFile

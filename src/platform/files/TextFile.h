#pragma once

#include "platform/files/DiskFile.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The text form of the controller's files, as its tools write them: Windows-1252, CR LF line ends. Their bytes
// are read and written by the one reader and writer (DiskFile.h), whose rules they follow.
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

// Reads a whole file as the one reader reads it (DiskFile::readBytes); line ends come back as CR LF. Empty
// optional when the file cannot be read; the reason goes to *error when given.
std::optional<QString> read(const QString& path, DiskFile::FileKind kind, QString* error = nullptr);
// Writes the text with CR LF line ends through a temporary file and a rename (DiskFile::writeBytes), so a
// failed write leaves the old file whole. False on failure with the reason in *error.
bool write(const QString& path, const QString& text, QString* error = nullptr);
// Writes a copy the program itself never reads back (what an analysis read, for the user to look at) as
// write() would, but in place and without waiting for the disk to confirm it (DiskFile::writeScratchBytes).
bool writeScratch(const QString& path, const QString& text, QString* error = nullptr);

} // namespace TextFile

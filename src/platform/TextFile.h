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

// CR LF, LF or CR line ends all become CR LF.
QString toCrLf(const QString& text);
// Any line end becomes LF.
QString toLf(const QString& text);

// Reads a whole file; line ends come back as CR LF. Empty optional when the file cannot be read;
// the reason goes to *error when given.
std::optional<QString> read(const QString& path, QString* error = nullptr);
// The file's bytes as they are; empty optional with the reason in *error when it cannot be read.
std::optional<QByteArray> readBytes(const QString& path, QString* error = nullptr);
// Writes the text with CR LF line ends through a temporary file and a rename, so a failed write
// leaves the old file whole. False on failure with the reason in *error.
bool write(const QString& path, const QString& text, QString* error = nullptr);

} // namespace TextFile

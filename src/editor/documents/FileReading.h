#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class Prompts;
class RichTextBox;

// Reading a file the user asked to open, by the editor's rule and in its words: a file that cannot be
// read, or that holds a NUL byte (a program, a picture, an archive: no text file), is refused with a
// message box. Every window that opens text files by the user's choice reads them here.

// Whether the path names a regular file (a link followed), the only kind opened as a document. When it does
// not, the user is told so with the true reason, naming the path, and false comes back: a path that names
// nothing could not be found; a folder, a FIFO, a device or a socket, or a path that may not be looked at,
// could not be read, and why.
bool regularFileOrSaySo(Prompts& prompts, const QString& path);

// The file's bytes, or nothing once the user has been told why the file was refused.
std::optional<QByteArray> readOpenedFile(Prompts& prompts, const QString& path);
// The file as text: Windows-1252, CR LF line ends. Nothing once the refusal was shown.
std::optional<QString> readOpenedText(Prompts& prompts, const QString& path);

// What a file holds, decided by its content: rich text when it begins "{\rtf", plain Windows-1252 text
// otherwise.
bool holdsRtf(const QByteArray& bytes);
// Loads a file into the box by its content: RTF as rich text, anything else as plain text in the box's
// font. A refused file leaves the box as it was; false then.
bool loadByContent(Prompts& prompts, const QString& path, RichTextBox& box);

/*
 * Reads files the user chose and explains each refusal in a message box, so callers only have to
 * stop when they get false or nothing. readOpenedFile() is the common gate for bytes;
 * readOpenedText() and loadByContent() build on it and add decoding. regularFileOrSaySo() is a
 * separate check of the path alone, which the readers here do not call themselves.
 */
#include "editor/documents/FileReading.h"

#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"

namespace {

const QString kCantOpen = QStringLiteral("Can't open file");

void sayUnreadable(Prompts& prompts, const QString& path, const QString& why)
{
    prompts.message(QStringLiteral("There's a problem here ... I couldn't read ") + path + QStringLiteral(" (") + why
                        + QStringLiteral("), so I haven't opened it."),
                    Prompts::OKOnly, Prompts::Exclamation, kCantOpen);
}

} // namespace

bool regularFileOrSaySo(Prompts& prompts, const QString& path)
{
    // Of the outcomes, only a refused path carries a reason to show; whatever is neither regular
    // nor refused is reported as not found.
    const DiskFile::PathCheck check = DiskFile::checkPath(path);
    if (check.kind == DiskFile::PathCheck::Regular)
        return true;
    if (check.kind == DiskFile::PathCheck::Refused) {
        sayUnreadable(prompts, path, check.reason);
        return false;
    }
    prompts.message(QStringLiteral("There's a problem here ... I couldn't find ") + path
                        + QStringLiteral(" which probably means you've deleted it or moved it. Sorry!"),
                    Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Can't find file"));
    return false;
}

std::optional<QByteArray> readOpenedFile(Prompts& prompts, const QString& path)
{
    QString error;
    std::optional<QByteArray> bytes = DiskFile::readBytes(path, DiskFile::FileKind::Document, &error);
    if (!bytes) {
        sayUnreadable(prompts, path, error);
        return std::nullopt;
    }
    // A NUL byte never occurs in a text file: this is a program, a picture or an archive.
    if (bytes->contains('\0')) {
        prompts.message(path + QStringLiteral(" doesn't look like a text file, so I haven't opened it."), Prompts::OKOnly,
                        Prompts::Exclamation, kCantOpen);
        return std::nullopt;
    }
    return bytes;
}

std::optional<QString> readOpenedText(Prompts& prompts, const QString& path)
{
    const std::optional<QByteArray> bytes = readOpenedFile(prompts, path);
    if (!bytes)
        return std::nullopt;
    // Decoding comes first, because the line ends are put right on text, not on bytes.
    return TextFile::toCrLf(TextFile::decode1252(*bytes));
}

// Only the very first bytes count, so a blank ahead of "{\rtf" makes the file plain text.
bool holdsRtf(const QByteArray& bytes) { return bytes.startsWith("{\\rtf"); }

bool loadByContent(Prompts& prompts, const QString& path, RichTextBox& box)
{
    // Read in full before the box is touched, which is why a refusal leaves its old content
    // standing.
    const std::optional<QByteArray> bytes = readOpenedFile(prompts, path);
    if (!bytes)
        return false;
    if (holdsRtf(*bytes))
        box.setTextRich(Rtf::read(*bytes));
    else
        box.setText(TextFile::toCrLf(TextFile::decode1252(*bytes)));
    return true;
}

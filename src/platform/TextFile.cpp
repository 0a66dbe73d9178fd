/*
 * Converts between Windows-1252 bytes on disk and QString text, settling line ends on the way.
 * read chains readBytes, decode1252 and toCrLf; write chains toCrLf and encode1252 and hands the
 * bytes to a QSaveFile. Both directions share kHigh, indexed by byte when decoding and searched by
 * character when encoding.
 */
#include "platform/TextFile.h"

#include <QFile>
#include <QSaveFile>

namespace {
// 0x80..0x9F of Windows-1252. The five holes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of
// the same number, as Windows does, so those bytes survive a read and a write.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

namespace TextFile {

QString decode1252(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Outside 0x80..0x9F the byte is already the Unicode number; inside, 0x80 takes kHigh[0],
        // U+20AC, and 0x9F takes kHigh[31], U+0178.
        d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

QByteArray encode1252(const QString& text)
{
    QByteArray out;
    out.resize(text.size());
    char* d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            d[i] = static_cast<char>(c);
            continue;
        }
        // Stays '?' without a match. The loop works on UTF-16 units, so a surrogate pair gives two
        // '?'.
        char mapped = '?';
        for (int k = 0; k < 32; ++k) {
            if (kHigh[k] == c) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        d[i] = mapped;
    }
    return out;
}

QString toCrLf(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            // A CR takes a following LF with it, so text that already has CR LF passes unchanged
            // and write can convert again what read returned.
            out += u"\r\n";
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

QString toLf(const QString& text)
{
    QString out = text;
    // Pairs go first; otherwise each would turn into two LFs.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

std::optional<QByteArray> readBytes(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    QByteArray bytes = f.readAll();
    // readAll returns whatever it got, so only the error state tells a broken read from a short or
    // empty file.
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    return bytes;
}

std::optional<QString> read(const QString& path, QString* error)
{
    const std::optional<QByteArray> bytes = readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return toCrLf(decode1252(*bytes));
}

bool write(const QString& path, const QString& text, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // The result is left to commit, which fails after a write error.
    f.write(encode1252(toCrLf(text)));
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace TextFile

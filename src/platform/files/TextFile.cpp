/*
 * Converts between Windows-1252 bytes and QString and evens out line ends, without keeping any
 * state between calls. Reading goes from bytes through decode1252 to toCrLf; both writers go the
 * other way, through toCrLf and then encode1252. The kHigh table serves both directions: decoding
 * indexes it, while encoding and the check behind firstUnencodable search it.
 */
#include "platform/files/TextFile.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace {
// 0x80..0x9F of Windows-1252. The five holes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of
// the same number, as Windows does, so those bytes survive a read and a write.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

namespace TextFile {

// Whether any byte has its high bit set, eight bytes at a time.
bool hasHighBytes(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        // Copied because p + i need not be aligned for a quint64.
        std::memcpy(&word, p + i, 8);
        seen |= word;
    }
    for (; i < n; ++i)
        seen |= uchar(p[i]);
    // The mask picks the top bit of each of the eight bytes, so byte order does not matter.
    return seen & 0x8080808080808080ULL;
}

QString decode1252(const QByteArray& bytes)
{
    // The code page is Latin-1 but for 0x80..0x9F: converted as Latin-1, those are mended after.
    QString out = QString::fromLatin1(bytes);
    // Null bytes give a null string; this makes it empty but not null.
    if (out.isNull())
        out.resize(0);
    if (!hasHighBytes(bytes))
        return out;
    QChar* d = out.data();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = d[i].unicode();
        // Byte 0x93 arrives as U+0093 and takes entry 0x13, U+201C.
        if (c >= 0x80 && c <= 0x9F)
            d[i] = QChar(kHigh[c - 0x80]);
    }
    return out;
}

QByteArray encode1252(const QString& text)
{
    QByteArray out;
    // One byte per UTF-16 unit, so a character stored as a surrogate pair comes out as two
    // question marks.
    out.resize(text.size());
    char* d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            d[i] = static_cast<char>(c);
            continue;
        }
        char mapped = '?';
        // U+20AC is found at k = 0 and becomes 0x80. U+0081 finds itself at k = 1, but U+0080 is
        // not in the table and becomes '?'.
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

QString decodeUtf8Or1252(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of holding it
    // back for a later call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // The conversion runs when the result is turned into a QString, so hasError() means something
    // only after this line.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decode1252(bytes);
}

namespace {
// Must accept exactly the characters encode1252 can map, or firstUnencodable would miss a loss or
// report a false one.
bool in1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    for (char16_t h : kHigh)
        if (h == c)
            return true;
    return false;
}
} // namespace

qsizetype firstUnencodable(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!in1252(text[i].unicode()))
            return i;
    return -1;
}

int lineOfIndex(const QString& text, qsizetype index)
{
    int line = 1;
    const qsizetype end = std::min(index, text.size());
    for (qsizetype i = 0; i < end; ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
            ++line;
    }
    return line;
}

QString toCrLf(const QString& text)
{
    const qsizetype n = text.size();
    const QChar* in = text.constData();
    // A lone CR or LF becomes CR LF: one character more each.
    qsizetype lone = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] == u'\r') {
            if (i + 1 < n && in[i + 1] == u'\n')
                ++i;
            else
                ++lone;
        } else if (in[i] == u'\n') {
            ++lone;
        }
    }
    if (lone == 0)
        return text;
    // The size is exact, so both loops must pair CR and LF alike: "a", LF, "b", CR, LF has five
    // characters and one lone end, which makes six.
    QString out(n + lone, Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = in[i];
        if (c == u'\r' || c == u'\n') {
            *o++ = u'\r';
            *o++ = u'\n';
            if (c == u'\r' && i + 1 < n && in[i + 1] == u'\n')
                ++i;
        } else {
            *o++ = c;
        }
    }
    return out;
}

QString toLf(const QString& text)
{
    QString out = text;
    // Pairs go first; otherwise each CR LF would end up as two LFs.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

std::optional<QString> read(const QString& path, DiskFile::FileKind kind, QString* error)
{
    const std::optional<QByteArray> bytes = DiskFile::readBytes(path, kind, error);
    if (!bytes)
        return std::nullopt;
    return toCrLf(decode1252(*bytes));
}

bool write(const QString& path, const QString& text, QString* error)
{
    // Encoding never fails: a character outside the code page is written as '?' and is not
    // reported through error.
    return DiskFile::writeBytes(path, encode1252(toCrLf(text)), error);
}

bool writeScratch(const QString& path, const QString& text, QString* error)
{
    return DiskFile::writeScratchBytes(path, encode1252(toCrLf(text)), error);
}

} // namespace TextFile

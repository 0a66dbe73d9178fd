/*
 * Reads and writes single entries of an ini file by working on its raw bytes. Each call loads the
 * file afresh, parse() cuts it into lines by byte offset, and locate() finds the heading and entry
 * lines wanted. A write does this while holding a lock file, splices the new entry in at the
 * offsets found, copies the bytes around it undecoded and replaces the file in one step. Failed
 * writes are recorded through fail(), while reads of an unreadable file quietly give the caller's
 * default.
 */
#include "platform/IniFile.h"

#include "platform/LastError.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace {

struct Line {
    qsizetype start = 0;  // byte offset of the line in the file
    qsizetype length = 0; // without its line end
    qsizetype end = 0;    // offset just past its line end
};

// The file split into lines, keeping the exact bytes.
struct Parsed {
    QByteArray bytes;
    std::vector<Line> lines;
};

// CR, LF and the pair CR LF each end one line. The bytes a, CR, LF, b give one line with start 0,
// length 1, end 3 and another with start 3, length 1, end 4. A line end that closes the file adds
// no empty line after it.
Parsed parse(QByteArray bytes)
{
    Parsed p;
    p.bytes = std::move(bytes);
    const qsizetype n = p.bytes.size();
    qsizetype i = 0;
    while (i < n) {
        Line l;
        l.start = i;
        while (i < n && p.bytes[i] != '\r' && p.bytes[i] != '\n')
            ++i;
        l.length = i - l.start;
        if (i < n && p.bytes[i] == '\r')
            ++i;
        if (i < n && p.bytes[i] == '\n')
            ++i;
        l.end = i;
        p.lines.push_back(l);
    }
    return p;
}

QString lineText(const Parsed& p, const Line& l)
{
    return TextFile::decode1252(p.bytes.mid(l.start, l.length));
}

// The section name when the line is a heading, else nothing.
std::optional<QString> sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    // An unclosed "[Main" still counts as the heading Main, and text after the first closing
    // bracket is ignored.
    const qsizetype close = t.indexOf(u']');
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

// Key and raw value of an entry line, else nothing.
std::optional<std::pair<QString, QString>> entryOf(const QString& line)
{
    // Only the first equals sign splits, so "a=b=c" is key a with value "b=c".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return std::make_pair(line.left(eq).trimmed(), line.mid(eq + 1));
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

struct Location {
    int sectionLine = -1;      // heading line, -1 when the section is missing
    int keyLine = -1;          // entry line, -1 when the key is missing
    int lastContentLine = -1;  // last non-blank line of the section (the heading when it has none)
};

Location locate(const Parsed& p, const QString& section, const QString& key)
{
    Location loc;
    bool inside = false;
    for (int i = 0; i < static_cast<int>(p.lines.size()); ++i) {
        const QString text = lineText(p, p.lines[i]);
        if (auto s = sectionOf(text)) {
            if (inside)
                break; // the first section of that name is the one that counts
            if (same(*s, section)) {
                inside = true;
                loc.sectionLine = i;
                loc.lastContentLine = i;
            }
            continue;
        }
        if (!inside)
            continue;
        // Blank lines do not move this mark, so a new key lands above the blank lines that part
        // the section from the next.
        if (!text.trimmed().isEmpty())
            loc.lastContentLine = i;
        // When a key occurs twice in the section, the first one counts, for reads and writes
        // alike.
        if (loc.keyLine < 0) {
            if (auto e = entryOf(text); e && same(e->first, key))
                loc.keyLine = i;
        }
    }
    return loc;
}

std::optional<QByteArray> readBytes(const QString& path)
{
    QFile f(path);
    // A missing file reads as empty so that the first write can create it. An unreadable one gives
    // nothing, which stops writeString() from replacing contents it could not see.
    if (!f.exists())
        return QByteArray();
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

bool hasBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

} // namespace

IniFile::IniFile(QString path, LastError* errors)
    : m_path(std::move(path))
    , m_errors(errors)
{
}

bool IniFile::fail(const QString& what) const
{
    if (m_errors)
        recordError(*m_errors, QStringLiteral("IniFile"), 0, what);
    return false;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const auto bytes = readBytes(m_path);
    if (!bytes)
        return def;
    const Parsed p = parse(*bytes);
    const Location loc = locate(p, section, key);
    if (loc.keyLine < 0)
        return def;
    // locate() sets keyLine only where entryOf() gave a pair, so there is one to dereference here.
    return entryOf(lineText(p, p.lines[loc.keyLine]))->second.trimmed();
}

int IniFile::readInt(const QString& section, const QString& key, int def) const
{
    const auto bytes = readBytes(m_path);
    if (!bytes)
        return def;
    const Parsed p = parse(*bytes);
    const Location loc = locate(p, section, key);
    if (loc.keyLine < 0)
        return def;
    const QString v = entryOf(lineText(p, p.lines[loc.keyLine]))->second.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) {
        negative = v[i] == u'-';
        ++i;
    }
    // Accumulate in unsigned 32 bits, as the platform call does; callers keep their low bits.
    quint32 n = 0;
    // Stops at the first character that is not an ASCII digit: "-12px" gives -12, and "4294967297"
    // wraps round to 1.
    for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i)
        n = n * 10u + static_cast<quint32>(v[i].unicode() - u'0');
    return static_cast<int>(negative ? 0u - n : n);
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    const auto bytes = readBytes(m_path);
    return bytes && locate(parse(*bytes), section, key).keyLine >= 0;
}

bool IniFile::hasSection(const QString& section) const
{
    const auto bytes = readBytes(m_path);
    // The empty key is only a filler, since the heading line alone decides the answer.
    return bytes && locate(parse(*bytes), section, QString()).sectionLine >= 0;
}

QString IniFile::blankForm(long long value)
{
    return value >= 0 ? QStringLiteral(" %1").arg(value) : QString::number(value);
}

bool IniFile::writeNumber(const QString& section, const QString& key, long long value, bool blank)
{
    return writeString(section, key, blank ? blankForm(value) : QString::number(value));
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    if (hasBreak(section) || hasBreak(key) || hasBreak(value))
        return fail(QStringLiteral("Refused to write %1 in [%2]: the value holds a line break").arg(key, section));
    if (section.isEmpty() || key.isEmpty())
        return fail(QStringLiteral("Refused to write an entry without a section or key name"));

    // Taken before the file is read and held until the function returns. Locking only around the
    // write would let another writer's entry, added after our read, be overwritten.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    // In milliseconds: a lock file older than 30 seconds counts as left behind and may be taken
    // over.
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(kLockTimeoutMs))
        return fail(QStringLiteral("The settings file %1 is locked").arg(m_path));

    const auto bytes = readBytes(m_path);
    if (!bytes)
        return fail(QStringLiteral("Cannot read %1").arg(m_path));
    Parsed p = parse(*bytes);

    // New lines follow the file's own line end; a new file gets CR LF.
    QByteArray eol = "\r\n";
    if (!p.lines.empty()) {
        const Line& first = p.lines.front();
        // The bytes between the first line's text and its end are its line end. They are empty
        // when the file is a single unended line.
        eol = p.bytes.mid(first.start + first.length, first.end - first.start - first.length);
        if (eol.isEmpty())
            eol = "\r\n";
    }

    const Location loc = locate(p, section, key);
    QByteArray out;
    if (loc.keyLine >= 0) {
        // Keep the key's own spelling and everything around the entry.
        const Line& l = p.lines[loc.keyLine];
        const QString text = lineText(p, l);
        const QString oldKey = text.left(text.indexOf(u'=')).trimmed();
        // The old line end lies outside the length, so it stays. Writing " 7" over "Width = 5"
        // gives "Width= 7".
        out = p.bytes.left(l.start) + TextFile::encode1252(oldKey + u'=' + value) + p.bytes.mid(l.start + l.length);
    } else if (loc.sectionLine >= 0) {
        const Line& l = p.lines[loc.lastContentLine];
        const QByteArray entry = TextFile::encode1252(key + u'=' + value);
        // Without a line end added first, "A=1" and a new "B=2" would run together as "A=1B=2".
        if (l.end == l.start + l.length) // the last line of the file has no line end yet
            out = p.bytes.left(l.end) + eol + entry + eol + p.bytes.mid(l.end);
        else
            out = p.bytes.left(l.end) + entry + eol + p.bytes.mid(l.end);
    } else {
        out = p.bytes;
        if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
            out += eol;
        out += TextFile::encode1252(u'[' + section + u']') + eol + TextFile::encode1252(key + u'=' + value) + eol;
    }

    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    // QSaveFile remembers a failed write, and commit() then returns false and leaves the old file
    // in place.
    f.write(out);
    if (!f.commit())
        return fail(f.errorString());
    return true;
}

#include "platform/files/IniFile.h"

#include "platform/files/FileLock.h"
#include "platform/files/FileStamp.h"
#include "platform/LastError.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace {

// One line of the file: its text, its own line end (empty for a last line without one), and what it is.
struct Line {
    enum Kind : quint8 { Other, Heading, Entry };
    QString text;
    QString eol;
    Kind kind = Other;
    bool blank = true;
    QString name; // the section of a heading, the key of an entry

    Line(QString t, QString e)
        : text(std::move(t)), eol(std::move(e))
    {
        classify();
    }

    void classify()
    {
        QString t = text.trimmed();
        if (t.startsWith(QChar(0xFEFF))) // a byte-order mark before the first heading
            t = t.mid(1).trimmed();
        blank = t.isEmpty();
        name.clear();
        kind = Other;
        if (t.startsWith(u'[')) {
            kind = Heading;
            const qsizetype close = t.indexOf(u']');
            name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
            return;
        }
        const qsizetype eq = text.indexOf(u'=');
        if (eq >= 0) {
            kind = Entry;
            name = text.left(eq).trimmed();
        }
    }

    QString value() const { return text.mid(text.indexOf(u'=') + 1); }
};

std::vector<Line> splitLines(const QString& text)
{
    std::vector<Line> lines;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        while (i < n && text[i] != u'\r' && text[i] != u'\n')
            ++i;
        const qsizetype length = i - start;
        if (i < n && text[i] == u'\r')
            ++i;
        if (i < n && text[i] == u'\n')
            ++i;
        lines.emplace_back(text.mid(start, length), text.mid(start + length, i - start - length));
    }
    return lines;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

struct Location {
    int sectionLine = -1;     // heading line, -1 when the section is missing
    int keyLine = -1;         // entry line, -1 when the key is missing
    int lastContentLine = -1; // last non-blank line of the section (the heading when it has none)
};

Location locate(const std::vector<Line>& lines, const QString& section, const QString& key)
{
    Location loc;
    bool inside = false;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const Line& l = lines[i];
        if (l.kind == Line::Heading) {
            if (inside)
                break; // the first section of that name is the one that counts
            if (same(l.name, section)) {
                inside = true;
                loc.sectionLine = i;
                loc.lastContentLine = i;
            }
            continue;
        }
        if (!inside)
            continue;
        if (!l.blank)
            loc.lastContentLine = i;
        if (loc.keyLine < 0 && l.kind == Line::Entry && same(l.name, key))
            loc.keyLine = i;
    }
    return loc;
}

// The file's lines; an absent file has none. Nothing, with the reason in *why, when something stands at
// the path that cannot be read as a file: by the one reader, so a FIFO never holds the program up and a
// device never reads on and on.
std::optional<std::vector<Line>> readLines(const QString& path, QString* why = nullptr)
{
    if (DiskFile::checkPath(path).kind == DiskFile::PathCheck::Missing)
        return std::vector<Line>();
    const std::optional<QByteArray> bytes = DiskFile::readBytes(path, DiskFile::FileKind::Settings, why);
    if (!bytes)
        return std::nullopt;
    return splitLines(TextFile::decodeUtf8Or1252(*bytes));
}

// The last parse of each settings file read outside a batch, kept while the file stays as it was parsed.
// The program reads its settings a hundred times at start; an unchanged file is parsed once.
struct ParsedFile {
    FileStamp stamp;
    std::shared_ptr<const std::vector<Line>> lines;
};
std::mutex g_parsedMutex;
std::map<QString, ParsedFile> g_parsed;

void forgetParse(const QString& path)
{
    std::lock_guard guard(g_parsedMutex);
    g_parsed.erase(path);
}

// The file's lines as they stand now, from the last parse when the file has not changed since; an absent
// file has none. Nothing when it exists but cannot be read.
std::shared_ptr<const std::vector<Line>> currentLines(const QString& path)
{
    const std::optional<FileStamp> before = FileStamp::of(path);
    if (before) {
        std::lock_guard guard(g_parsedMutex);
        const auto it = g_parsed.find(path);
        if (it != g_parsed.end() && it->second.stamp == *before)
            return it->second.lines;
    }
    const timespec now = FileStamp::now();
    auto lines = readLines(path);
    if (!lines)
        return nullptr;
    auto shared = std::make_shared<const std::vector<Line>>(std::move(*lines));
    // Kept only when the file stood still around the read and had settled before it.
    if (const std::optional<FileStamp> after = FileStamp::of(path); before && after && *after == *before && before->settledAt(now)) {
        std::lock_guard guard(g_parsedMutex);
        g_parsed[path] = ParsedFile{*before, shared};
    } else {
        forgetParse(path);
    }
    return shared;
}

bool hasBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

// Puts one entry into the lines, as the private-profile write does. False when the entry already read
// exactly so: the file is then left alone, and a menu that writes back what it read rewrites nothing.
bool put(std::vector<Line>& lines, const QString& section, const QString& key, const QString& value)
{
    // New lines follow the file's own line end; a new file gets CR LF.
    QString eol = QStringLiteral("\r\n");
    if (!lines.empty() && !lines.front().eol.isEmpty())
        eol = lines.front().eol;

    const Location loc = locate(lines, section, key);
    if (loc.keyLine >= 0) {
        // Keep the key's own spelling and everything around the entry.
        Line& l = lines[loc.keyLine];
        const QString text = l.text.left(l.text.indexOf(u'=')).trimmed() + u'=' + value;
        if (text == l.text)
            return false;
        l.text = text;
        l.classify();
    } else if (loc.sectionLine >= 0) {
        Line& l = lines[loc.lastContentLine];
        if (l.eol.isEmpty()) // the last line of the file has no line end yet
            l.eol = eol;
        lines.insert(lines.begin() + loc.lastContentLine + 1, Line(key + u'=' + value, eol));
    } else {
        if (!lines.empty() && lines.back().eol.isEmpty())
            lines.back().eol = eol;
        lines.emplace_back(u'[' + section + u']', eol);
        lines.emplace_back(key + u'=' + value, eol);
    }
    return true;
}

QByteArray joined(const std::vector<Line>& lines)
{
    QString text;
    for (const Line& l : lines)
        text += l.text + l.eol;
    return text.toUtf8();
}

} // namespace

// The lock both programs take around a read and rewrite is a FileLock on a file beside the settings file.

// The content of an open batch: read once under the lock, written once at its end.
struct IniFile::Content {
    std::vector<Line> lines;
    FileLock lock;
    bool usable = false; // the lock is held and the file was read
    bool changed = false;
    bool open = true;
};

IniFile::IniFile(QString path, LastError* errors)
    : m_path(std::move(path))
    , m_errors(errors)
{
}

bool IniFile::fail(const QString& what) const
{
    if (m_errors)
        recordError(*m_errors, QStringLiteral("IniFile"), 0, what);
    else
        logError(QStringLiteral("IniFile"), 0, what);
    return false;
}

namespace {

// The batches open in this program, by settings file: another IniFile of the same file (a routine
// called while a batch is open) joins the batch instead of waiting for the lock the batch holds.
std::mutex g_openMutex;
std::map<QString, std::weak_ptr<IniFile::Content>> g_open;

} // namespace

std::shared_ptr<IniFile::Content> IniFile::openBatch() const
{
    if (m_batch && m_batch->open)
        return m_batch;
    std::lock_guard guard(g_openMutex);
    const auto it = g_open.find(m_path);
    if (it == g_open.end())
        return nullptr;
    auto content = it->second.lock();
    return content && content->open ? content : nullptr;
}

IniFile::Content* IniFile::batch() const
{
    const auto content = openBatch();
    return content && content->usable ? content.get() : nullptr;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    auto find = [&](const std::vector<Line>& lines) -> std::optional<QString> {
        const Location loc = locate(lines, section, key);
        if (loc.keyLine < 0)
            return std::nullopt;
        return lines[loc.keyLine].value().trimmed();
    };
    if (const Content* b = batch())
        return find(b->lines);
    const auto lines = currentLines(m_path);
    return lines ? find(*lines) : std::nullopt;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    return value(section, key).value_or(def);
}

namespace {

// The signed decimal number at the start of a value, as the private-profile read gives it.
int leadingNumber(const QString& v)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) {
        negative = v[i] == u'-';
        ++i;
    }
    // Accumulate in unsigned 32 bits, as the platform call does; callers keep their low bits.
    quint32 n = 0;
    for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i)
        n = n * 10u + static_cast<quint32>(v[i].unicode() - u'0');
    return static_cast<int>(negative ? 0u - n : n);
}

// A key as the file matches it: without regard to case.
QString matchingKey(const QString& key) { return key.toCaseFolded(); }

} // namespace

int IniFile::readInt(const QString& section, const QString& key, int def) const
{
    const std::optional<QString> found = value(section, key);
    return found ? leadingNumber(*found) : def;
}

IniFile::Section IniFile::readSection(const QString& section) const
{
    Section out;
    const auto collect = [&](const std::vector<Line>& lines) {
        bool inside = false;
        for (const Line& l : lines) {
            if (l.kind == Line::Heading) {
                if (inside)
                    break; // the first section of that name is the one that counts
                inside = same(l.name, section);
            } else if (inside && l.kind == Line::Entry) {
                const QString key = matchingKey(l.name);
                if (!out.m_values.contains(key)) // the first entry of a key is the one that counts
                    out.m_values.insert(key, l.value().trimmed());
            }
        }
    };
    if (const Content* b = batch()) {
        collect(b->lines);
    } else if (const auto lines = currentLines(m_path)) {
        collect(*lines);
    }
    return out;
}

QString IniFile::Section::readString(const QString& key, const QString& def) const
{
    return m_values.value(matchingKey(key), def);
}

int IniFile::Section::readInt(const QString& key, int def) const
{
    const auto found = m_values.constFind(matchingKey(key));
    return found == m_values.cend() ? def : leadingNumber(*found);
}

bool IniFile::hasKey(const QString& section, const QString& key) const { return value(section, key).has_value(); }

bool IniFile::hasSection(const QString& section) const
{
    if (const Content* b = batch())
        return locate(b->lines, section, QString()).sectionLine >= 0;
    const auto lines = currentLines(m_path);
    return lines && locate(*lines, section, QString()).sectionLine >= 0;
}

QString IniFile::blankForm(long long value)
{
    return value >= 0 ? QStringLiteral(" %1").arg(value) : QString::number(value);
}

bool IniFile::writeNumber(const QString& section, const QString& key, long long value, bool blank)
{
    return writeString(section, key, blank ? blankForm(value) : QString::number(value));
}

bool IniFile::store(const Content& content)
{
    QString error;
    forgetParse(m_path);
    if (!DiskFile::writeBytes(m_path, joined(content.lines), &error))
        return fail(QStringLiteral("The settings file was not written: ") + error);
    return true;
}

bool IniFile::mayHold(const QString& section, const QString& key, const QString& value) const
{
    if (hasBreak(section) || hasBreak(key) || hasBreak(value))
        return fail(QStringLiteral("Refused to write %1 in [%2]: the value holds a line break").arg(key, section));
    return true;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    if (!mayHold(section, key, value))
        return false;
    if (section.isEmpty() || key.isEmpty())
        return fail(QStringLiteral("Refused to write an entry without a section or key name"));

    if (const auto open = openBatch()) {
        if (!open->usable)
            return false; // the batch could not start; that was recorded once
        if (put(open->lines, section, key, value))
            open->changed = true;
        return true;
    }
    Batch single(*this);
    if (!batch())
        return false;
    m_batch->changed = put(m_batch->lines, section, key, value);
    return single.commit();
}

namespace {
std::mutex g_heldMutex;
std::set<QString> g_held; // the settings files no write may reach in this run
} // namespace

QString IniFile::lockPath(const QString& path) { return path + QStringLiteral(".lock"); }

QString IniFile::whyUnreadable(const QString& path)
{
    QString why;
    return readLines(path, &why) ? QString() : why;
}

void IniFile::holdWrites(const QString& path)
{
    std::lock_guard guard(g_heldMutex);
    g_held.insert(path);
}

IniFile::Batch::Batch(IniFile& ini)
    : m_ini(ini)
{
    if (ini.openBatch()) {
        m_done = true; // nested: the outer batch does the writing
        return;
    }
    auto content = std::make_shared<Content>();
    ini.m_batch = content;
    {
        std::lock_guard guard(g_openMutex);
        g_open[ini.m_path] = content;
    }
    {
        std::lock_guard guard(g_heldMutex);
        if (g_held.count(ini.m_path)) {
            ini.fail(QStringLiteral("The settings file %1 was not written: it could not be read at the start").arg(ini.m_path));
            return;
        }
    }
    QString why;
    if (!DiskFile::mayReplace(ini.m_path, &why)) {
        // Checked before the lock, whose file would go into the same folder.
        ini.fail(QStringLiteral("The settings file was not written: ") + why);
        return;
    }
    const FileLock::Result locked = content->lock.lock(lockPath(ini.m_path), kLockTimeoutMs);
    if (locked == FileLock::Result::HeldElsewhere) {
        ini.fail(QStringLiteral("The settings file %1 is locked").arg(ini.m_path));
        return;
    }
    if (locked != FileLock::Result::Locked) {
        ini.fail(QStringLiteral("The settings file %1 was not written: its lock %2 cannot be taken (%3)")
                     .arg(ini.m_path, lockPath(ini.m_path), content->lock.error()));
        return;
    }
    auto lines = readLines(ini.m_path);
    if (!lines) {
        ini.fail(QStringLiteral("Cannot read %1").arg(ini.m_path));
        return;
    }
    content->lines = std::move(*lines);
    content->usable = true;
}

IniFile::Batch::~Batch() { commit(); }

bool IniFile::Batch::commit()
{
    if (m_done)
        return true;
    m_done = true;
    Content& c = *m_ini.m_batch;
    c.open = false;
    {
        std::lock_guard guard(g_openMutex);
        g_open.erase(m_ini.m_path);
    }
    const bool ok = c.usable && (!c.changed || m_ini.store(c));
    c.lock.unlock();
    m_ini.m_batch.reset();
    return ok;
}

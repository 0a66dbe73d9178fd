#include "editor/macros/MacroFile.h"

#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <vector>

namespace MacroFile {

namespace {

constexpr QChar kBlank = u' ';
constexpr QChar kVerticalBar = u'\u00BA'; // the box's ║ (0xBA) as Windows-1252 reads it

// The box rulers' first six characters: a tilde, ╔ or ╚ and four ═ (0xC9/0xC8, 0xCD), read as
// Windows-1252 they are É, È and Í.
const QString kBoxTop = QStringLiteral("~\u00C9\u00CD\u00CD\u00CD\u00CD");
const QString kBoxBottom = QStringLiteral("~\u00C8\u00CD\u00CD\u00CD\u00CD");
const QString kRemRuler = QStringLiteral("rem --");

QStringView trimmedBlanks(QStringView s)
{
    while (!s.isEmpty() && s.back() == kBlank)
        s.chop(1);
    while (!s.isEmpty() && s.front() == kBlank)
        s = s.mid(1);
    return s;
}

QStringView nameOf(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    return trimmedBlanks(QStringView(line).left(equals < 0 ? line.size() : equals));
}

QString remHeadingText(const QString& middle) { return trimmedBlanks(QStringView(middle).mid(3)).toString(); }

QString boxHeadingText(const QString& middle)
{
    QStringView text = QStringView(middle).mid(2);
    if (!text.isEmpty() && text.back() == kVerticalBar)
        text.chop(1);
    return trimmedBlanks(text).toString();
}

// A heading block: its rulers' first six characters, and how its middle line gives the heading text.
struct BlockForm {
    const QString& top;
    const QString& bottom;
    QString (*headingText)(const QString& middle);
};
const BlockForm kRemForm{kRemRuler, kRemRuler, remHeadingText};
const BlockForm kBoxForm{kBoxTop, kBoxBottom, boxHeadingText};

// Goes through the kept lines as the analysis reads them. onHeading(middleIndex, cleanedText) for each
// heading block, onDefinition(index) for each macro definition; either returns false to stop.
template <typename OnHeading, typename OnDefinition>
void walk(const QStringList& lines, OnHeading onHeading, OnDefinition onDefinition)
{
    const qsizetype n = lines.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString& line = lines[i];
        // A block needs a kept line after its closing ruler.
        const bool roomForBlock = i + 3 < n;
        // Rem lines and tilde lines are comments; either may open a heading block of its form.
        const BlockForm* form = isRemLine(line) ? &kRemForm : isTildeLine(line) ? &kBoxForm : nullptr;
        if (form) {
            if (roomForBlock && line.startsWith(form->top, Qt::CaseInsensitive)
                && lines[i + 2].startsWith(form->bottom, Qt::CaseInsensitive)) {
                if (!onHeading(i + 1, form->headingText(lines[i + 1])))
                    return;
                i += 2;
            }
            continue;
        }
        if (line.contains(u'=') && !onDefinition(i))
            return;
    }
}

} // namespace

bool isDropped(QStringView stripped)
{
    if (stripped.isEmpty() || stripped == u"~" || stripped == u"//")
        return true;
    if (stripped.compare(u"rem", Qt::CaseInsensitive) == 0)
        return true;
    return stripped.front() == u'~' && stripped.contains(u'=');
}

QStringList keptLines(const QString& text)
{
    QStringList kept;
    const QStringView all(text);
    qsizetype lineStart = 0;
    // Any of CR LF, LF or CR ends a line: the empty lines that splitting at either character makes are
    // dropped lines anyway.
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != u'\r' && all[i] != u'\n')
            continue;
        qsizetype start = lineStart;
        while (start < i && all[start] == kBlank)
            ++start;
        const QStringView stripped = all.sliced(start, i - start);
        lineStart = i + 1;
        if (!isDropped(stripped))
            kept.append(stripped.toString());
    }
    return kept;
}

std::optional<QStringList> readKeptLines(const QString& path, QString* error)
{
    const std::optional<QByteArray> bytes = DiskFile::readBytes(path, DiskFile::FileKind::Document, error);
    if (!bytes)
        return std::nullopt;
    return keptLines(TextFile::decode1252(*bytes));
}

bool isRemLine(const QString& line) { return line.startsWith(u"rem ", Qt::CaseInsensitive); }

bool isTildeLine(const QString& line) { return line.startsWith(u'~'); }

QString RemoveSpacesFromMacroName(const QString& line) { return nameOf(line).toString(); }

QString capitalised(const QString& text)
{
    if (text.isEmpty())
        return text;
    // One character for one: a folding that grows (ß) would not fit the code page.
    return text.front().toUpper() + text.mid(1).toLower();
}

Analysis analyse(QStringList& lines)
{
    Analysis a;
    a.lists.append(QStringList());
    walk(
        lines,
        [&](qsizetype middle, const QString& text) {
            lines[middle] = text;
            a.headings.append(capitalised(text));
            a.lists.append(QStringList());
            return true;
        },
        [&](qsizetype i) {
            const QString name = RemoveSpacesFromMacroName(lines[i]);
            a.lastName = name;
            a.lists.first().append(name);
            if (a.lists.size() > 1)
                a.lists.last().append(name);
            return true;
        });
    for (QStringList& list : a.lists)
        sortNames(list);
    return a;
}

int definitionLine(const QStringList& lines, const QString& name)
{
    int found = -1;
    walk(
        lines, [](qsizetype, const QString&) { return true; },
        [&](qsizetype i) {
            if (nameOf(lines[i]).compare(name, Qt::CaseInsensitive) != 0)
                return true;
            found = int(i);
            return false;
        });
    return found;
}

int definitionInText(QStringView text, QStringView line)
{
    const qsizetype n = text.size();
    qsizetype lineStart = 0;
    while (lineStart <= n) {
        qsizetype end = lineStart;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        qsizetype start = lineStart;
        while (start < end && text[start] == kBlank)
            ++start;
        if (end - start == line.size() && text.sliced(start, end - start).compare(line, Qt::CaseInsensitive) == 0)
            return int(start);
        // A CR LF is one line end.
        lineStart = end + (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
    }
    return -1;
}

void sortNames(QStringList& names)
{
    // One collation for every user: the lists read the same whatever the desktop's language. Each
    // name's key is made once, not at every comparison.
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        keys.emplace_back(collator.sortKey(names[i]), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto& key : keys)
        sorted.append(names[key.second]);
    names = std::move(sorted);
}

QStringList chooserEntries(const QStringList& headings)
{
    QStringList entries{QStringLiteral("All")};
    entries.append(headings);
    sortNames(entries);
    return entries;
}

} // namespace MacroFile

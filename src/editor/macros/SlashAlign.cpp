#include "editor/macros/SlashAlign.h"

#include <algorithm>

namespace SlashAlign {

namespace {

// 1-based place of a modifier's first occurrence, 0 when absent. Case matters: "/u" is no modifier.
int place(const QString& line, const char* modifier)
{
    return int(line.indexOf(QLatin1String(modifier))) + 1;
}

// The first of the modifiers the line holds, in the order given (not their order in the line).
int firstOf(const QString& line, std::initializer_list<const char*> modifiers)
{
    for (const char* m : modifiers)
        if (const int at = place(line, m))
            return at;
    return 0;
}

// The columns a run carries from line to line.
struct Columns {
    int upMiddleDown = 0;
    int inOut = 0;
    int pressRelease = 0;
    int toggle = 0;
};

// A line beginning with one of these takes its column from its partner in the last slash line, else from
// the stored column of its group.
struct Continuation {
    const char* begins;
    const char* partner;
    int Columns::*stored;
};
constexpr Continuation kContinuations[] = {
    {"/I", "/O", &Columns::inOut},
    {"/O", "/I", &Columns::inOut},
    {"/P", "/R", &Columns::pressRelease},
    {"/R", "/P", &Columns::pressRelease},
    {"/T", "/T", &Columns::toggle},
};

bool keptAsItIs(const QString& line)
{
    return line.startsWith(QLatin1String("rem"), Qt::CaseInsensitive) || line.startsWith(QLatin1Char('~'));
}

// Tabs become blanks, leading blanks go and runs of blanks shrink to one; trailing blanks stay one.
QString plain(const QString& line)
{
    QString out;
    out.reserve(line.size());
    for (QChar c : line) {
        if (c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        if (c == QLatin1Char(' ') && (out.isEmpty() || out.back() == QLatin1Char(' ')))
            continue;
        out.append(c);
    }
    return out;
}

QString blanks(int count)
{
    return QString(std::clamp(count, 0, kMostBlanks), QLatin1Char(' '));
}

} // namespace

QStringList alignLines(const QStringList& lines, int indentSpaces, bool indentAsWell)
{
    QStringList out;
    out.reserve(lines.size());
    Columns stored;
    QString lastSlashLine;
    const QString indent = indentAsWell ? blanks(indentSpaces) : QString();
    for (const QString& raw : lines) {
        if (keptAsItIs(raw)) {
            out.append(raw);
            continue;
        }
        QString line = plain(raw);
        int column = 0;
        if (line.startsWith(QLatin1String("btn"), Qt::CaseInsensitive)) {
            if (const int at = firstOf(line, {"/U", "/M", "/D"}))
                stored.upMiddleDown = at;
            if (const int at = firstOf(line, {"/I", "/O"}))
                stored.inOut = at;
            if (const int at = firstOf(line, {"/P", "/R"}))
                stored.pressRelease = at;
            if (const int at = place(line, "/T"))
                stored.toggle = at;
        } else if (firstOf(line, {"/U", "/M", "/D"})) {
            column = stored.upMiddleDown;
        }
        for (const Continuation& c : kContinuations) {
            if (line.startsWith(QLatin1String(c.begins))) {
                const int partner = place(lastSlashLine, c.partner);
                column = partner ? partner : stored.*c.stored;
                break;
            }
        }
        line.prepend(blanks(column - 1));
        if (line.contains(QLatin1Char('/')))
            lastSlashLine = line;
        out.append(indent + line);
    }
    return out;
}

QStringList splitLines(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QString joinLines(const QStringList& lines)
{
    QString out;
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size() + 2;
    out.reserve(size);
    for (const QString& l : lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

} // namespace SlashAlign

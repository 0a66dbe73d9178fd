/*
 * Finds lines and remark prefixes by position in a text, changing nothing itself. A selection
 * becomes a line range, the range becomes line start positions, and each start is tested for a
 * prefix to remove. All positions refer to the text as passed in, so removing one prefix shifts
 * the later ones unless the edits are applied from the end.
 */
#include "editor/macros/RemBlocks.h"

#include "editor/surface/LineSpan.h"

#include <algorithm>

namespace RemBlocks {

namespace {

// The end of the line that starts at `start`, before its line end.
int contentEnd(const QString& text, int start)
{
    const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
    if (lf < 0)
        return int(text.size());
    // The lf > start test keeps an empty line from looking at the character before its own start.
    return lf > start && text[lf - 1] == QLatin1Char('\r') ? int(lf) - 1 : int(lf);
}

// The start of the line after the one that starts at `start`; -1 on the last line.
int nextLine(const QString& text, int start)
{
    const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
    return lf < 0 ? -1 : int(lf) + 1;
}

} // namespace

LineRange coveredLines(const QString& text, int selStart, int selLength)
{
    const int first = lineSpanAt(text, selStart).line;
    if (selLength <= 0)
        return {first, first};
    const int lastChar = std::min(selStart + selLength, int(text.size())) - 1;
    return {first, std::max(first, lineSpanAt(text, std::max(lastChar, selStart)).line)};
}

QList<int> lineStarts(const QString& text, LineRange range)
{
    QList<int> starts;
    const std::optional<LineSpan> first = lineSpanOfNumber(text, range.first + 1);
    if (!first)
        return starts;
    starts.reserve(range.last - range.first + 1);
    int start = first->start;
    for (int line = range.first; line <= range.last && start >= 0; ++line) {
        starts.append(start);
        start = nextLine(text, start);
    }
    return starts;
}

QList<Removal> prefixRemovals(const QString& text, LineRange range)
{
    static const QString rem = QStringLiteral("rem");
    QList<Removal> out;
    for (int start : lineStarts(text, range)) {
        const QStringView line = QStringView(text).mid(start, contentEnd(text, start) - start);
        // "Rem x" loses 4 characters and "REM" alone loses 3; "remark" loses none.
        if (line.size() >= 4 && line.startsWith(rem, Qt::CaseInsensitive) && line[3] == QLatin1Char(' '))
            out.append({start, 4});
        else if (line.compare(rem, Qt::CaseInsensitive) == 0)
            out.append({start, 3});
    }
    return out;
}

} // namespace RemBlocks

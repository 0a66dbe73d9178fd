/*
 * Finds whole lines in a flat string by scanning for LF, either around a character position or for
 * a 1-based line number.
 */
#include "editor/surface/LineSpan.h"

#include <algorithm>

namespace {

// A line ends just after its LF; the CR before it belongs to the same line.
int endOfLine(const QString& text, int start)
{
    const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
    return lf < 0 ? static_cast<int>(text.size()) : static_cast<int>(lf) + 1;
}

} // namespace

LineSpan lineSpanAt(const QString& text, int pos)
{
    pos = std::clamp(pos, 0, static_cast<int>(text.size()));
    // Searching from pos - 1 keeps a position on an LF in the line it ends; finding none gives -1
    // + 1 = 0. Position 0 is taken apart because lastIndexOf reads a start of -1 as the last
    // character.
    const int start = pos == 0 ? 0 : static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), pos - 1)) + 1;
    const int line = static_cast<int>(std::count(text.cbegin(), text.cbegin() + start, QLatin1Char('\n')));
    return {start, endOfLine(text, start) - start, line};
}

std::optional<LineSpan> lineSpanOfNumber(const QString& text, int lineNumber)
{
    if (lineNumber < 1)
        return std::nullopt;
    int start = 0;
    for (int line = 1; line < lineNumber; ++line) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        if (lf < 0)
            return std::nullopt;
        start = static_cast<int>(lf) + 1;
    }
    return LineSpan{start, endOfLine(text, start) - start, lineNumber - 1};
}

int lineCount(const QString& text)
{
    return static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
}

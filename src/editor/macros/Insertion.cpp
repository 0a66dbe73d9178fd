#include "editor/macros/Insertion.h"

#include "editor/surface/LineSpan.h"

namespace Insertion {

std::optional<int> lineEndPosition(const QString& text, int caret, int selLength)
{
    if (text.isEmpty() || selLength != 0)
        return std::nullopt;
    const LineSpan span = lineSpanAt(text, caret);
    const int end = span.start + span.length;
    const bool lastLine = span.length == 0 || text[end - 1] != QLatin1Char('\n');
    // The first position on a later line; past the last line, one beyond the end of the text.
    const int next = lastLine ? end + 1 : end;
    if (next - span.start <= 2)
        return std::nullopt;
    if (lastLine)
        return end;
    // Before the line end that closes the line, CR LF or a lone LF.
    return end >= 2 && text[end - 2] == QLatin1Char('\r') ? end - 2 : end - 1;
}

bool blankDue(const QString& text, int caret)
{
    if (caret <= 0 || caret > text.size())
        return false;
    const QChar before = text[caret - 1];
    return before != QLatin1Char(' ') && before != QLatin1Char('\n');
}

bool blankDue(const QString& text, int caret, int selLength)
{
    return selLength == 0 && blankDue(text, caret);
}

} // namespace Insertion

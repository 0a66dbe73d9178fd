/*
 * Cuts one statement out of a text by searching for its head and then for the nearest keyword that
 * follows. Keywords are tried one by one over the rest of the text, and the smallest position
 * found ends the range.
 */
#include "editor/macros/StatementLookup.h"

#include "editor/commands/FindLogic.h"

#include <algorithm>

namespace StatementLookup {

namespace {

// The find options of the rich-text box.
constexpr int kWholeWord = 2;
constexpr int kMatchCase = 4;

// The keywords that begin the next statement, each searched with its own options.
struct Keyword {
    const char* word;
    int options;
};
// RNG alone must match in case, and PORTB alone may be found inside a longer word.
constexpr Keyword kKeywords[] = {
    {"BTN", kWholeWord},
    {"RNG", kWholeWord | kMatchCase},
    {"ANT", kWholeWord},
    {"MDEF", kWholeWord},
    {"JSX", kWholeWord},
    {"JSY", kWholeWord},
    {"PORTB", 0},
    {"USE", kWholeWord},
    {"RATE", kWholeWord},
    {"SWAPTG", kWholeWord},
    {"THR", kWholeWord},
    {"RDDR", kWholeWord},
};
static_assert(std::size(kKeywords) == 12);

constexpr int kPortBShift = 4;

} // namespace

std::optional<Range> definitionRange(const QString& text, const QString& head)
{
    const int length = int(text.size());
    const int at = FindLogic::findInText(text, head, 0, length, kWholeWord);
    if (at < 0)
        return std::nullopt;
    // Searching starts past the head, so a keyword within it cannot end its own statement.
    const int after = at + int(head.size());
    int end = length;
    for (const Keyword& k : kKeywords) {
        const int next = FindLogic::findInText(text, QLatin1String(k.word), after, length, k.options);
        if (next >= 0)
            end = std::min(end, next);
    }
    int start = at;
    // A head at 10 with its end at 30 gives start 6 and length 24; a head before position 4 is not
    // shifted.
    if (head.startsWith(QLatin1String("PortB")) && at - kPortBShift >= 0)
        start = at - kPortBShift;
    return Range{start, end - start};
}

} // namespace StatementLookup

/*
 * Turns typed go-to text into a line span, works out the find buttons' state, extends history
 * lists, and searches or replaces in plain strings. Nothing is remembered between calls: button
 * state goes in and comes back by value, while a history list is changed in place through the
 * caller's reference. lineToGoTo gets its number from lineNumberValue, and nextButtons reads its
 * answer from a constant table. findInText and replaceAll both search through findFrom, so a
 * single find and a replace-all follow the same matching rules.
 */
#include "editor/commands/FindLogic.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace FindLogic {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The box's idea of a word character, so that whole-word matches agree with its find.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

} // namespace

int lineNumberValue(const QString& typed)
{
    const int size = int(typed.size());
    int i = 0;
    while (i < size && (typed[i] == u' ' || typed[i] == u'\t'))
        ++i;
    const int from = i;
    if (i < size && (typed[i] == u'+' || typed[i] == u'-'))
        ++i;
    const int digitsFrom = i;
    while (i < size && isDigit(typed[i]))
        ++i;
    bool anyDigit = i > digitsFrom;
    if (i < size && typed[i] == u'.') {
        const int fractionFrom = ++i;
        while (i < size && isDigit(typed[i]))
            ++i;
        anyDigit = anyDigit || i > fractionFrom;
    }
    if (!anyDigit)
        return 0;
    int end = i;
    // An exponent counts only when digits follow it; "12e" reads as 12.
    if (i < size && (typed[i] == u'e' || typed[i] == u'E' || typed[i] == u'd' || typed[i] == u'D')) {
        int j = i + 1;
        if (j < size && (typed[j] == u'+' || typed[j] == u'-'))
            ++j;
        const int expFrom = j;
        while (j < size && isDigit(typed[j]))
            ++j;
        if (j > expFrom)
            end = j;
    }
    QString number = typed.mid(from, end - from);
    number.replace(u'd', u'e').replace(u'D', u'e');
    const double value = std::trunc(number.toDouble());
    if (!std::isfinite(value))
        return value < 0 ? INT_MIN : INT_MAX;
    // The clamp must come before the cast, since converting an out-of-range double to int is
    // undefined; "3e9" gives INT_MAX.
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

std::optional<LineSpan> lineToGoTo(const QString& text, const QString& typed)
{
    const int number = lineNumberValue(typed);
    // Lines count from 1, so the 0 returned for text without a number is refused here too.
    if (number < 1 || number > lineCount(text))
        return std::nullopt;
    return lineSpanOfNumber(text, number);
}

namespace {

enum class Caption { Keep, First, Next };
enum class Buttons { Keep, Enable, Disable, FollowCommand3 };

struct Transition {
    FindEvent event;
    Caption command1;
    Caption command3;
    Buttons replace;
};

constexpr Transition kTransitions[] = {
    {FindEvent::Loaded, Caption::First, Caption::First, Buttons::Disable},
    {FindEvent::FindTabMatch, Caption::Next, Caption::Keep, Buttons::Keep},
    {FindEvent::FindTabNoMatchFirst, Caption::Keep, Caption::Keep, Buttons::Keep},
    {FindEvent::FindTabNoMatchNext, Caption::First, Caption::Keep, Buttons::Keep},
    {FindEvent::ReplaceTabMatch, Caption::Keep, Caption::Next, Buttons::Enable},
    {FindEvent::ReplaceTabNoMatchFirst, Caption::Keep, Caption::Keep, Buttons::Keep},
    {FindEvent::ReplaceTabNoMatchNext, Caption::Keep, Caption::First, Buttons::Disable},
    {FindEvent::Replace, Caption::Keep, Caption::Keep, Buttons::Disable},
    {FindEvent::ReplaceAll, Caption::Keep, Caption::First, Buttons::Disable},
    {FindEvent::FindBoxChanged, Caption::First, Caption::Keep, Buttons::Keep},
    {FindEvent::ReplaceFindBoxChanged, Caption::Keep, Caption::First, Buttons::Keep},
    {FindEvent::SwitchToReplace, Caption::Keep, Caption::Keep, Buttons::FollowCommand3},
};

bool applied(Caption c, bool now)
{
    return c == Caption::Keep ? now : c == Caption::Next;
}

} // namespace

FindButtons nextButtons(FindButtons now, FindEvent event)
{
    const auto it = std::find_if(std::begin(kTransitions), std::end(kTransitions),
                                 [event](const Transition& t) { return t.event == event; });
    // An event without a row changes nothing, so a new FindEvent has no effect until it gets one.
    if (it == std::end(kTransitions))
        return now;
    FindButtons next;
    next.command1Next = applied(it->command1, now.command1Next);
    next.command3Next = applied(it->command3, now.command3Next);
    switch (it->replace) {
    case Buttons::Keep: next.replaceEnabled = now.replaceEnabled; break;
    case Buttons::Enable: next.replaceEnabled = true; break;
    case Buttons::Disable: next.replaceEnabled = false; break;
    // Reads the value just computed in next, so command3Next has to be assigned before this
    // switch.
    case Buttons::FollowCommand3: next.replaceEnabled = next.command3Next; break;
    }
    return next;
}

// A repeated text keeps its old place instead of moving to the end; "Cat" and "cat" are separate
// entries.
bool addToHistory(QStringList& history, const QString& text, bool allowEmpty)
{
    if ((text.isEmpty() && !allowEmpty) || history.contains(text, Qt::CaseSensitive))
        return false;
    history.append(text);
    return true;
}

namespace {

// A match of `what` in source[start, end) whose left neighbour, where the match starts at `start`, is
// `before` (nothing when null): the text in front of `start` may no longer be the source's.
int findFrom(const QString& source, const QString& what, int start, int end, int options, QChar before)
{
    const int n = int(what.size());
    // Without this, an empty search text would match everywhere and replaceAll would never
    // advance.
    if (n == 0)
        return -1;
    const int length = int(source.size());
    end = std::clamp(end, 0, length);
    const Qt::CaseSensitivity cs = (options & 4) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int from = std::max(0, start); from + n <= end;) {
        const int at = int(source.indexOf(what, from, cs));
        if (at < 0 || at + n > end)
            return -1;
        if (!(options & 2))
            return at;
        const QChar left = at > start ? source[at - 1] : before;
        const bool wordBefore = !left.isNull() && isWordChar(left);
        // Looks past `end` on purpose: searching only the first 3 characters of "cats" for the
        // whole word "cat" still fails.
        const bool wordAfter = at + n < length && isWordChar(source[at + n]);
        if (!wordBefore && !wordAfter)
            return at;
        // Advances by one, not by n, so overlapping candidates are tried: whole-word "a a" in "xa
        // a a" is refused at 1 and found at 3.
        from = at + 1;
    }
    return -1;
}

} // namespace

int findInText(const QString& text, const QString& what, int start, int end, int options)
{
    // A negative start would make findFrom read source[-1] for a match at 0.
    start = std::max(0, start);
    const QChar before = start > 0 && start <= text.size() ? text[start - 1] : QChar();
    return findFrom(text, what, start, end, options, before);
}

ReplaceAllResult replaceAll(const QString& text, const QString& what, const QString& with, int options)
{
    // The text is built as it goes rather than edited in place: the part after the search point is always
    // the original's, and only the character in front of it (for whole words) comes from what was built.
    ReplaceAllResult result;
    const int length = int(text.size());
    int source = 0;
    QString& out = result.text;
    out.reserve(length);
    for (;;) {
        // Replacing whole-word "-" by "x" in "--" gives "x-": the second dash now follows a word
        // character.
        const QChar before = out.isEmpty() ? QChar() : out.back();
        const int at = findFrom(text, what, source, length, options, before);
        if (at < 0)
            break;
        out.append(QStringView(text).mid(source, at - source));
        out.append(with);
        result.positions.append(at);
        // Continuing after the match in the original means replacement text is never searched: "a"
        // to "aa" ends.
        source = at + int(what.size());
        // Counts in the built text, unlike positions: "a b a" with "a" to "xyz" gives positions 0
        // and 4, caret 9.
        result.caret = int(out.size());
    }
    out.append(QStringView(text).mid(source));
    result.count = int(result.positions.size());
    return result;
}

} // namespace FindLogic

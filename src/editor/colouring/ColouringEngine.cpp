#include "editor/colouring/ColouringEngine.h"

#include <QString>

#include <algorithm>
#include <numeric>

namespace Colouring {
namespace {

constexpr char16_t kBlank = u' ';
constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool isLineEnd(QChar c) { return c == kCR || c == kLF; }

// ASCII case folding: the literals are ASCII, and no other character of the files' code page folds to
// an ASCII letter.
char16_t fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

QString foldedCopy(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < s.size(); ++i)
        d[i] = fold(s[i].unicode());
    return out;
}

// The next position at or after `from` of a character matching a predicate, for the monotonic cursors
// of one pass: a repeated search inside a stretch already known to hold no match costs nothing, so a
// pass over a text with no closing bracket or no line end stays linear.
template <typename Pred>
class NextOf {
public:
    NextOf(QStringView text, Pred pred) : m_text(text), m_pred(pred) {}
    int operator()(int from)
    {
        const int n = int(m_text.size());
        if (from >= m_lastFrom && from <= m_lastFound)
            return m_lastFound;
        int i = std::max(from, 0);
        while (i < n && !m_pred(m_text[i]))
            ++i;
        m_lastFrom = from;
        m_lastFound = i;
        return i; // n when there is none
    }

private:
    QStringView m_text;
    Pred m_pred;
    int m_lastFrom = -1;
    int m_lastFound = -2;
};

struct Span {
    int start;
    int end;
    ColourSetting colour;
};

// Paints the spans of one pass, the later span winning where two overlap.
void paint(std::vector<ColourSetting>& cells, const std::vector<Span>& spans)
{
    bool overlap = false;
    int maxEnd = 0;
    for (const Span& s : spans) {
        overlap = overlap || s.start < maxEnd;
        maxEnd = std::max(maxEnd, s.end);
    }
    if (!overlap) {
        for (const Span& s : spans)
            std::fill(cells.begin() + s.start, cells.begin() + s.end, s.colour);
        return;
    }
    // Paint backwards, each cell once: next[i] leads to the first unpainted cell at or after i.
    std::vector<int> next(maxEnd + 1);
    std::iota(next.begin(), next.end(), 0);
    auto find = [&next](int i) {
        while (next[i] != i) {
            next[i] = next[next[i]];
            i = next[i];
        }
        return i;
    };
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
        for (int i = find(it->start); i < it->end; i = find(i)) {
            cells[i] = it->colour;
            next[i] = i + 1;
        }
    }
}

class PassRunner {
public:
    PassRunner(QStringView text, PassObserver* observer) : m_text(text), m_n(int(text.size())), m_observer(observer) {}

    void run(const Pass& pass, std::vector<Span>& spans)
    {
        m_pass = &pass;
        m_spans = &spans;
        const bool matchCase = pass.options & MatchCase;
        if (!matchCase && m_folded.isNull())
            m_folded = foldedCopy(m_text);
        m_haystack = matchCase ? m_text : QStringView(m_folded);
        m_needle = matchCase ? QString::fromUtf16(pass.literal.data(), pass.literal.size())
                             : foldedCopy(QStringView(pass.literal.data(), pass.literal.size()));

        auto blank = NextOf(m_text, [](QChar c) { return c == kBlank; });
        auto lineEnd = NextOf(m_text, [](QChar c) { return isLineEnd(c); });
        auto closing = NextOf(m_text, [](QChar c) { return c == u')'; });
        auto capitalS = NextOf(m_text, [](QChar c) { return c == u'S'; });

        const int len = int(m_needle.size());
        int cursor = 0;
        for (;;) {
            const int m = find(cursor);
            if (m < 0)
                return;
            if (m_observer)
                m_observer->matchFound(m);
            const int after = m + len;
            switch (pass.tokenClass) {
            case TokenClass::BtnStatement:
            case TokenClass::DefStatement: {
                const int headEnd = std::min(after + 1, m_n);
                if (pass.condition == Condition::None || charIs(after, kBlank))
                    add(m, headEnd, pass.colour);
                cursor = headEnd;
                add(cursor, blank(cursor), pass.tailColour);
                break;
            }
            case TokenClass::SlashModifier: {
                // Each test that holds takes one more character (none past the end of the text).
                int end = m + 1;
                bool held = false;
                if (charIs(m - 1, kBlank) && !charIs(m + 1, u'/') && !charIs(m + 1, kBlank) && !charIsLineEnd(m + 1)) {
                    end = std::min(end + 1, m_n);
                    held = true;
                }
                if ((m == 0 || isLineEnd(m_text[m - 1])) && !charIs(m + 1, u'/')) {
                    end = std::min(end + 1, m_n);
                    held = true;
                }
                if (held)
                    add(m, end, pass.colour);
                cursor = end;
                break;
            }
            case TokenClass::BracketStatement: {
                add(m, after, pass.colour);
                cursor = after;
                // An opener without a closing bracket stays coloured alone; the search goes on after it.
                const int close = closing(after);
                if (close < m_n) {
                    add(close, close + 1, pass.colour);
                    cursor = close + 1;
                }
                break;
            }
            case TokenClass::CommandWord:
                if (conditionHolds(pass.condition, after))
                    add(m, after, pass.colour);
                cursor = after;
                break;
            case TokenClass::PortStatement: {
                const int s = capitalS(after);
                if (s >= m_n) {
                    add(m, m_n, pass.colour);
                    return;
                }
                add(m, s + 1, pass.colour);
                cursor = s + 1;
                if (cursor < m_n)
                    add(cursor, lineEnd(cursor + 1), pass.tailColour);
                break;
            }
            case TokenClass::Comment:
                add(m, after, pass.colour);
                cursor = after;
                add(cursor, lineEnd(cursor), pass.colour);
                break;
            }
        }
    }

private:
    bool charIs(int i, char16_t c) const { return i >= 0 && i < m_n && m_text[i] == c; }
    bool charIsLineEnd(int i) const { return i >= 0 && i < m_n && isLineEnd(m_text[i]); }

    bool conditionHolds(Condition c, int after) const
    {
        switch (c) {
        case Condition::None: return true;
        case Condition::Blank: return charIs(after, kBlank);
        case Condition::Bracket: return charIs(after, u'(') || charIs(after + 1, u'(');
        case Condition::BracketNext: return charIs(after, u'(');
        }
        return false;
    }

    // The first match at or after `from`, honouring the whole-word option: a match next to a letter,
    // a digit or "_" is no whole word.
    int find(int from) const
    {
        const bool wholeWord = m_pass->options & WholeWord;
        const qsizetype len = m_needle.size();
        while (from <= m_n - len) {
            // The first character by the fast single-character search, then the rest in place.
            const qsizetype m = m_haystack.indexOf(m_needle.front(), from, Qt::CaseSensitive);
            if (m < 0 || m > m_n - len)
                return -1;
            if (m_haystack.sliced(m + 1, len - 1) != QStringView(m_needle).sliced(1)) {
                from = int(m) + 1;
                continue;
            }
            if (!wholeWord || ((m == 0 || !isWordChar(m_text[m - 1])) && (m + len >= m_n || !isWordChar(m_text[m + len]))))
                return int(m);
            from = int(m) + 1;
        }
        return -1;
    }

    void add(int start, int end, ColourSetting colour)
    {
        if (end > start)
            m_spans->push_back({start, end, colour});
    }

    QStringView m_text;
    int m_n;
    PassObserver* m_observer;
    QString m_folded;
    QStringView m_haystack;
    QString m_needle;
    const Pass* m_pass = nullptr;
    std::vector<Span>* m_spans = nullptr;
};

} // namespace

std::vector<ColourSetting> colourSettings(QStringView text, std::span<const Pass> passes,
                                          PassObserver* observer)
{
    std::vector<ColourSetting> cells(text.size(), ColourSetting::Plain);
    PassRunner runner(text, observer);
    std::vector<Span> spans;
    for (int i = 0; i < int(passes.size()); ++i) {
        const Pass& pass = passes[i];
        if (!pass.made)
            continue;
        if (observer)
            observer->passStarting(i + 1, pass);
        spans.clear();
        runner.run(pass, spans);
        paint(cells, spans);
        if (observer)
            observer->passEnded(i + 1, pass);
    }
    return cells;
}

std::vector<ColourRun> colouredRuns(std::span<const ColourSetting> settings)
{
    std::vector<ColourRun> runs;
    const int n = int(settings.size());
    for (int i = 0; i < n;) {
        int j = i + 1;
        while (j < n && settings[j] == settings[i])
            ++j;
        if (settings[i] != ColourSetting::Plain)
            runs.push_back({i, j - i, settings[i]});
        i = j;
    }
    return runs;
}

} // namespace Colouring

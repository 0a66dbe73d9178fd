/*
 * Keeps character formats beside a text as run lists per paragraph, and edits them in step with
 * the text. Runs hold ids that intern hands out, so edits compare and copy plain numbers. remove,
 * insert and reformat cut a paragraph's runs through rebuilt, which passes the pieces to append;
 * append is what keeps runs non-empty and neighbours different. A line end counts as one character
 * in the counts of remove and reformat, which is how they cross from one paragraph to the next.
 */
#include "platform/TextRuns.h"

#include <algorithm>

int TextRuns::Paragraph::length() const
{
    int total = 0;
    for (const Run& r : runs)
        total += r.length;
    return total;
}

// The empty format is put in at once, so id 0 is valid from the start and intern can look at
// m_lastInterned without checking for an empty list.
TextRuns::TextRuns() : m_formats{QTextCharFormat()}, m_paragraphs(1) {}

int TextRuns::intern(const QTextCharFormat& format)
{
    // A text uses a few dozen formats at most; most lookups ask for the last one again.
    if (m_formats[m_lastInterned] == format)
        return m_lastInterned;
    for (qsizetype i = 0; i < m_formats.size(); ++i) {
        if (m_formats[i] == format) {
            m_lastInterned = int(i);
            return m_lastInterned;
        }
    }
    m_formats.append(format);
    m_lastInterned = int(m_formats.size() - 1);
    return m_lastInterned;
}

void TextRuns::append(std::vector<Run>& runs, int length, int format)
{
    // Callers pass the lengths of cut pieces unchecked; the empty ones are dropped here.
    if (length <= 0)
        return;
    if (!runs.empty() && runs.back().format == format)
        runs.back().length += length;
    else
        runs.push_back({length, format});
}

void TextRuns::assign(std::vector<Paragraph> paragraphs)
{
    m_paragraphs = std::move(paragraphs);
    // There is at least one paragraph, even for an empty text.
    if (m_paragraphs.empty())
        m_paragraphs.resize(1);
}

void TextRuns::replace(int first, int count, std::vector<Paragraph> with)
{
    first = std::clamp(first, 0, paragraphCount());
    count = std::clamp(count, 0, paragraphCount() - first);
    const auto at = m_paragraphs.begin() + first;
    // Paragraphs present on both sides are overwritten in place, then the surplus is erased or
    // inserted. With count 3 and one new paragraph, one is overwritten and two are erased.
    const size_t common = std::min(size_t(count), with.size());
    std::move(with.begin(), with.begin() + qsizetype(common), at);
    if (size_t(count) > with.size())
        m_paragraphs.erase(at + qsizetype(common), at + count);
    else
        m_paragraphs.insert(at + qsizetype(common), std::make_move_iterator(with.begin() + qsizetype(common)),
                            std::make_move_iterator(with.end()));
    if (m_paragraphs.empty())
        m_paragraphs.resize(1);
}

int TextRuns::formatAt(int n, int offset) const
{
    if (n < 0 || n >= paragraphCount())
        return 0;
    const Paragraph& p = m_paragraphs[size_t(n)];
    if (p.runs.empty())
        return p.mark;
    int at = 0;
    for (const Run& r : p.runs) {
        // `at` is now the end of this run: with runs of 3 and 2, offset 2 is in the first and
        // offset 3 in the second.
        at += r.length;
        if (offset < at)
            return r.format;
    }
    return p.runs.back().format;
}

namespace {

// The runs before `from`, those of [from, to) through `map` (null: left out), and those from `to`.
std::vector<TextRuns::Run> rebuilt(const std::vector<TextRuns::Run>& runs, int from, int to,
                                   const std::function<int(int)>* map)
{
    std::vector<TextRuns::Run> out;
    out.reserve(runs.size() + 2);
    int at = 0;
    for (const TextRuns::Run& r : runs) {
        const int start = at;
        const int end = at + r.length;
        at = end;
        // Clamping the range to each run covers every overlap. One run of 10 with the range 3 to 6
        // splits into 3, 3 and 4; with no map the middle goes and append joins the rest into 7. A
        // run outside the range comes through whole.
        const int inFrom = std::clamp(from, start, end);
        const int inTo = std::clamp(to, start, end);
        TextRuns::append(out, inFrom - start, r.format);
        if (map)
            TextRuns::append(out, inTo - inFrom, (*map)(r.format));
        TextRuns::append(out, end - inTo, r.format);
    }
    return out;
}

} // namespace

void TextRuns::remove(int n, int offset, int count)
{
    // With paragraphs of 5 and 4, removing 4 from offset 3 takes two characters, then the line
    // end, then one character of the joined text. Count left over at the last paragraph is
    // dropped.
    while (count > 0 && n >= 0 && n < paragraphCount()) {
        Paragraph& p = m_paragraphs[size_t(n)];
        const int length = p.length();
        offset = std::clamp(offset, 0, length);
        const int take = std::min(count, length - offset);
        if (take > 0) {
            p.runs = rebuilt(p.runs, offset, offset + take, nullptr);
            count -= take;
        }
        if (count == 0 || n + 1 >= paragraphCount())
            break;
        // The line end goes: the next paragraph joins this one.
        Paragraph next = std::move(m_paragraphs[size_t(n + 1)]);
        // The joined paragraph keeps its own mark; the mark of the erased one goes with its line
        // end.
        m_paragraphs.erase(m_paragraphs.begin() + n + 1);
        Paragraph& joined = m_paragraphs[size_t(n)];
        for (const Run& r : next.runs)
            append(joined.runs, r.length, r.format);
        --count;
    }
}

void TextRuns::insert(int n, int offset, std::vector<Paragraph> pieces)
{
    if (pieces.empty() || n < 0 || n >= paragraphCount())
        return;
    Paragraph& p = m_paragraphs[size_t(n)];
    const int length = p.length();
    offset = std::clamp(offset, 0, length);
    // rebuilt without a map leaves its range out, so cutting from offset on gives the head, and
    // cutting up to offset gives the tail.
    std::vector<Run> head = rebuilt(p.runs, offset, length, nullptr);
    std::vector<Run> tail = rebuilt(p.runs, 0, offset, nullptr);
    for (const Run& r : pieces.front().runs)
        append(head, r.length, r.format);
    if (pieces.size() == 1) {
        for (const Run& r : tail)
            append(head, r.length, r.format);
        p.runs = std::move(head);
        return;
    }
    // Stored before the insertion below, which may reallocate m_paragraphs and leave p dangling.
    // The first piece's mark is not used.
    p.runs = std::move(head);
    Paragraph& last = pieces.back();
    for (const Run& r : tail)
        append(last.runs, r.length, r.format);
    m_paragraphs.insert(m_paragraphs.begin() + n + 1, std::make_move_iterator(pieces.begin() + 1),
                        std::make_move_iterator(pieces.end()));
}

void TextRuns::reformat(int n, int offset, int count, const std::function<int(int)>& map)
{
    while (count > 0 && n >= 0 && n < paragraphCount()) {
        Paragraph& p = m_paragraphs[size_t(n)];
        const int length = p.length();
        offset = std::clamp(offset, 0, length);
        const int take = std::min(count, length - offset);
        if (take > 0) {
            p.runs = rebuilt(p.runs, offset, offset + take, &map);
            count -= take;
        }
        if (count == 0 || n + 1 >= paragraphCount())
            break;
        Paragraph& next = m_paragraphs[size_t(n + 1)];
        // The line end's format is the next paragraph's mark, so it uses up one of count before
        // the loop goes on at that paragraph's start.
        next.mark = map(next.mark);
        --count;
        ++n;
        offset = 0;
    }
}

void TextRuns::reformatAll(const std::function<int(int)>& map)
{
    for (Paragraph& p : m_paragraphs) {
        if (&p != &m_paragraphs.front())
            p.mark = map(p.mark);
        // Built anew through append because map may give neighbouring runs the same format, and
        // they must then become one.
        std::vector<Run> runs;
        runs.reserve(p.runs.size());
        for (const Run& r : p.runs)
            append(runs, r.length, map(r.format));
        p.runs = std::move(runs);
    }
}

QList<QTextLayout::FormatRange> TextRuns::layoutFormats(int n) const
{
    QList<QTextLayout::FormatRange> out;
    if (n < 0 || n >= paragraphCount())
        return out;
    const Paragraph& p = m_paragraphs[size_t(n)];
    out.reserve(qsizetype(p.runs.size()));
    int at = 0;
    for (const Run& r : p.runs) {
        // The ranges lie end to end from 0: runs of 3 and 2 give starts 0 and 3.
        out.append({at, r.length, m_formats[r.format]});
        at += r.length;
    }
    return out;
}

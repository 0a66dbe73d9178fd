#include "editor/macros/MacroUse.h"

#include <algorithm>

namespace MacroUse {

namespace {

const QString kPadding = QStringLiteral("   ");

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The next match of `name` at or after `from` that stands as a whole word; -1 when there is none.
qsizetype findWholeWord(QStringView text, QStringView name, qsizetype from)
{
    const qsizetype n = name.size();
    while (from + n <= text.size()) {
        const qsizetype at = text.indexOf(name, from, Qt::CaseInsensitive);
        if (at < 0)
            return -1;
        const bool startsWord = at == 0 || !isWordChar(text[at - 1]);
        const bool endsWord = at + n >= text.size() || !isWordChar(text[at + n]);
        if (startsWord && endsWord)
            return at;
        from = at + 1;
    }
    return -1;
}

bool lineEndAt(QStringView text, qsizetype pos)
{
    return pos + 1 < text.size() && text[pos] == u'\r' && text[pos + 1] == u'\n';
}

// The search over a text that already carries its three blanks: each whole-word match is tested, and
// the search goes on after a match that is not followed by a blank or a line end.
bool usedInPadded(QStringView padded, const QString& name)
{
    if (name.isEmpty())
        return false;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = findWholeWord(padded, name, from);
        if (at < 0)
            return false;
        from = at + name.size();
        if ((from < padded.size() && padded[from] == u' ') || lineEndAt(padded, from))
            return true;
    }
}

bool allWordChars(const QString& name)
{
    return !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), isWordChar);
}

} // namespace

DoubleClickInsertion doubleClickInsertion(QStringView text, int insertPos, int selStart, int selLength,
                                          const QString& name)
{
    DoubleClickInsertion d;
    const int step = int(name.size()) + 1;
    if (selLength != 0) {
        d.at = std::clamp(selStart, 0, int(text.size()));
        d.removeLength = selLength;
        d.text = name + u' ';
        d.newInsertPos = d.at + step;
        return d;
    }
    d.at = std::clamp(insertPos, 0, int(text.size()));
    const bool blankBefore = d.at == 0 || text[d.at - 1] == u' ';
    d.text = blankBefore ? name + u' ' : u' ' + name + u' ';
    d.newInsertPos = d.at + step;
    return d;
}

QString dragText(const QString& name) { return u' ' + name + u' '; }

bool isUsed(QStringView text, const QString& name)
{
    const QString padded = text.toString() + kPadding;
    return usedInPadded(padded, name);
}

int firstUse(QStringView text, const QString& name)
{
    if (name.isEmpty())
        return -1;
    qsizetype atLineEnd = -1;
    for (qsizetype from = 0;;) {
        const qsizetype at = findWholeWord(text, name, from);
        if (at < 0)
            break;
        const qsizetype after = at + name.size();
        if (after < text.size() && text[after] == u' ')
            return int(at);
        if (atLineEnd < 0 && (after == text.size() || text[after] == u'\r'))
            atLineEnd = at;
        from = at + 1;
    }
    return int(atLineEnd);
}

bool hasContent(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c != u' ' && c != u'\r' && c != u'\n'; });
}

UsageIndex::UsageIndex(const QString& text) : m_text(text + kPadding)
{
    const QStringView t = m_text;
    const qsizetype length = t.size();
    for (qsizetype i = 0; i < length;) {
        if (!isWordChar(t[i])) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < length && isWordChar(t[end]))
            ++end;
        // A run of word characters is exactly a whole-word match of a name made of word characters.
        if (t[end] == u' ' || lineEndAt(t, end))
            m_usedWords.insert(t.mid(i, end - i).toString().toCaseFolded());
        i = end;
    }
}

bool UsageIndex::isUsed(const QString& name) const
{
    if (allWordChars(name))
        return m_usedWords.contains(name.toCaseFolded());
    return usedInPadded(m_text, name);
}

} // namespace MacroUse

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

// The search over a text that already carries its three blanks: each whole-word match is tested.
bool usedInPadded(QStringView padded, const QString& name)
{
    if (name.isEmpty())
        return false;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = findWholeWord(padded, name, from);
        if (at < 0)
            return false;
        const qsizetype after = at + name.size();
        if ((after < padded.size() && padded[after] == u' ') || lineEndAt(padded, after))
            return true;
        from = at + 1;
    }
}

// An ASCII word case-folded into `out`, as toCaseFolded folds it; false (and `out` unusable) for others.
bool foldAscii(QStringView word, QString& out)
{
    out.resize(word.size());
    QChar* o = out.data();
    for (qsizetype k = 0; k < word.size(); ++k) {
        const char16_t c = word[k].unicode();
        if (c >= 0x80)
            return false;
        o[k] = QChar(c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c);
    }
    return true;
}

// The length of the run of word characters at `from`.
qsizetype wordLength(QStringView text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && isWordChar(text[end]))
        ++end;
    return end - from;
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
    // Most words come again and again: an ASCII word is folded into this buffer, and copied only when new.
    QString folded;
    for (qsizetype i = 0; i < t.size();) {
        const qsizetype length = wordLength(t, i);
        if (length == 0) {
            ++i;
            continue;
        }
        // A run of word characters is exactly a whole-word match of a name made of word characters.
        const qsizetype end = i + length;
        if (t[end] == u' ' || lineEndAt(t, end)) {
            const QStringView word = t.sliced(i, length);
            if (!foldAscii(word, folded))
                m_usedWords.insert(word.toString().toCaseFolded());
            else if (!m_usedWords.contains(folded))
                m_usedWords.insert(QString(folded.constData(), folded.size()));
        }
        i = end;
    }
}

bool UsageIndex::isUsed(const QString& name) const
{
    if (name.isEmpty())
        return false;
    if (wordLength(name, 0) == name.size())
        return m_usedWords.contains(name.toCaseFolded());
    if (name.contains(u' ') || name.contains(u'\r') || name.contains(u'\n'))
        return usedInPadded(m_text, name);
    if (!m_usedEndsMade) {
        // A use of such a name ends a blank-separated piece that a blank or a line end follows, and
        // starts in that piece where a whole word may: at its start or after a non-word character.
        const QStringView t = m_text;
        for (qsizetype i = 0; i < t.size();) {
            qsizetype end = i;
            while (end < t.size() && t[end] != u' ' && t[end] != u'\r' && t[end] != u'\n')
                ++end;
            if (end > i && (t[end] == u' ' || lineEndAt(t, end)))
                for (qsizetype at = i; at < end; ++at)
                    if (at == 0 || !isWordChar(t[at - 1]))
                        m_usedEnds.insert(t.mid(at, end - at).toString().toCaseFolded());
            i = end + 1;
        }
        m_usedEndsMade = true;
    }
    return m_usedEnds.contains(name.toCaseFolded());
}

} // namespace MacroUse

/*
 * Reads a box's text into a double once, in the constructor; the other methods only round that
 * stored value. Blanks are dropped first, then the text is taken either as an & number in base 16
 * or 8 or as the longest decimal start. Unreadable text gives 0, so a caller cannot tell it from a
 * typed 0.
 */
#include "preferences/NumberText.h"

#include <cmath>

namespace {

int digitOf(QChar c)
{
    const char16_t u = c.toLower().unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return 10 + (u - u'a');
    return -1;
}

// The digits of `text` from `pos` in `base`, as far as they go.
double radixDigits(const QString& text, qsizetype pos, int base)
{
    // Built up as a positive double, so "&HFFFF" is 65535 and not -1, and fits16() refuses it.
    double v = 0;
    for (; pos < text.size(); ++pos) {
        const int d = digitOf(text[pos]);
        if (d < 0 || d >= base)
            break;
        v = v * base + d;
    }
    return v;
}

} // namespace

NumberText::NumberText(const QString& text)
{
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            t += c;

    if (t.size() >= 2 && t[0] == u'&') {
        const QChar radix = t[1].toUpper();
        if (radix == u'H')
            m_value = radixDigits(t, 2, 16);
        else if (radix == u'O')
            m_value = radixDigits(t, 2, 8);
        // A text starting with & is not tried as a decimal: "&5" stays 0.
        return;
    }

    // The longest start that is a number: sign, digits and one point, then an exponent only when it has digits.
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool point = false, digits = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128)
            digits = true;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return;
    QString number = t.left(i);
    if (i < t.size() && (t[i].toUpper() == u'E' || t[i].toUpper() == u'D')) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            ++j;
        const qsizetype firstDigit = j;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128)
            ++j;
        // The exponent letter is rewritten as e: "1D3" is read as "1e3", 1000, while "5E" has no
        // exponent digits and stays 5.
        if (j > firstDigit)
            number += u'e' + t.mid(i + 1, j - i - 1);
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    m_value = ok ? v : 0;
}

// Rounds downwards, not towards zero: -2.5 gives -3.
double NumberText::wholePart() const { return std::floor(m_value); }

double NumberText::nearest() const { return std::nearbyint(m_value); }

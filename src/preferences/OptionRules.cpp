/*
 * Turns the texts of the number boxes into 16-bit settings, each function depending on its
 * arguments alone. A box can have different rules for typing, leaving and closing, so the same
 * text may give different values at each moment.
 */
#include "preferences/OptionRules.h"

#include "preferences/NumberText.h"

#include <algorithm>
#include <cmath>

namespace OptionRules {

namespace {
constexpr qint16 kAutoSaveFallback = 10;
constexpr qint16 kDlyFallback = 60;
} // namespace

AutoSaveChange autoSaveChanged(const QString& text)
{
    AutoSaveChange c;
    if (text.isEmpty()) {
        // Settled before the number is read, since an empty text would read as 0 and be raised to
        // 1.
        c.untickEnabled = true;
        c.AutoSaveTime = kAutoSaveFallback;
        return c;
    }
    const double whole = NumberText(text).wholePart();
    if (!NumberText::fits16(whole)) {
        c.tooLarge = true;
        c.AutoSaveTime = kAutoSaveFallback;
        c.text = QString::number(kAutoSaveFallback);
        return c;
    }
    c.AutoSaveTime = qint16(whole);
    // "0.5" has the whole part 0, so both the setting and the box become 1.
    if (c.AutoSaveTime < 1) {
        c.AutoSaveTime = 1;
        c.text = QStringLiteral("1");
    }
    return c;
}

std::optional<QString> autoSaveLeft(const QString& text)
{
    if (NumberText(text).value() < 1)
        return QString::number(kAutoSaveFallback);
    return std::nullopt;
}

qint16 autoSaveAtClose(const QString& text, qint16 current)
{
    const double whole = NumberText(text).wholePart();
    return NumberText::fits16(whole) ? qint16(whole) : current;
}

qint16 undoLevels(const QString& text)
{
    // Clamped before the conversion, so "99999" gives 30000 instead of overflowing 16 bits.
    return qint16(std::floor(std::clamp(NumberText(text).value(), double(kUndoMin), double(kUndoMax))));
}

qint16 undoAtClose(const QString& text, qint16 current)
{
    // Rounds where undoLevels() cuts off: "499.5" gives 500 here and 499 there.
    const double nearest = NumberText(text).nearest();
    const int value = NumberText::fits16(nearest) ? int(nearest) : current;
    return qint16(std::clamp(value, kUndoMin, kUndoMax));
}

qint16 dlyValue(const QString& text)
{
    const double whole = NumberText(text).wholePart();
    return NumberText::fits16(whole) && whole >= 1 ? qint16(whole) : kDlyFallback;
}

QString gamesCaptionAtClose(const QString& text) { return text.isEmpty() ? QStringLiteral("&Games") : text; }

} // namespace OptionRules

/*
 * Moves the Composer's options and window place between memory and the settings file. A table
 * pairs each key with a function returning a reference to its value, so the same loop shape serves
 * loading and saving wherever the value lives. Places pass through placeComposer both when read
 * and when written, so a position off the screen is neither restored nor stored. The parser for
 * number boxes stands apart from this and touches no settings.
 */
#include "composer/ComposerOptions.h"

#include "settings/AppState.h"
#include "settings/SettingsKeys.h"

#include <cmath>

namespace Composer {

namespace {

// These share one signature so that the table can hold them; each ignores the argument it doesn't
// need. They return references because GetSpaces assigns through them.
qint16& numberOfBlanks(AppState&, ComposerOptions& o) { return o.NumberOfBlanks; }
qint16& defaultRpt(AppState&, ComposerOptions& o) { return o.DefaultRPTvalue; }
qint16& defaultDly(AppState& s, ComposerOptions&) { return s.options.DefaultDLYvalue; }
qint16& alwaysInsert(AppState&, ComposerOptions& o) { return o.AlwaysInsert; }
qint16& addCr(AppState&, ComposerOptions& o) { return o.COMPaddCR; }
qint16& tabsAddCr(AppState& s, ComposerOptions&) { return s.options.CompTabsAddCr; }
qint16& returnFocus(AppState&, ComposerOptions& o) { return o.COMPreturnFocus; }
qint16& macrosTickedCopy(AppState&, ComposerOptions& o) { return o.COMPMacrosTickedCopy; }

const QString kTop = QStringLiteral("ComposerTop");
const QString kLeft = QStringLiteral("ComposerLeft");
constexpr int kFallback = 10; // twips, where a place off the screen goes

} // namespace

// The names are the literal keys in the settings file: renaming one would leave the value a user
// saved under the old name unread.
const OptionKey kOptionKeys[8] = {
    {"NumberOfBlanks", numberOfBlanks, Form::Plain, true},
    {"DefaultRPTvalue", defaultRpt, Form::Plain, true},
    {"DefaultDLYvalue", defaultDly, Form::Plain, true},
    {"AlwaysInsert", alwaysInsert, Form::Plain, true},
    {"COMPaddCR", addCr, Form::Plain, true},
    {"CompTabsAddCr", tabsAddCr, Form::Blank, false},
    {"COMPreturnFocus", returnFocus, Form::Plain, true},
    {"COMPMacrosTickedCopy", macrosTickedCopy, Form::Plain, true},
};

// Gives 0 for a key that isn't in the table or has no default there.
qint16 optionDefault(const char* name)
{
    const Settings::Key* k = Settings::findKey(QLatin1String(Settings::kMiscellaneous), QLatin1String(name));
    return k && k->def ? static_cast<qint16>(QString::fromLatin1(k->def).toInt()) : 0;
}

void GetSpaces(AppState& state, ComposerOptions& options)
{
    IniFile ini = state.ini();
    const QString section = QLatin1String(Settings::kMiscellaneous);
    for (const OptionKey& k : kOptionKeys)
        if (k.readAtLoad)
            k.value(state, options) =
                static_cast<qint16>(ini.readInt(section, QLatin1String(k.name), optionDefault(k.name)));
}

void SaveSpaces(AppState& state, ComposerOptions& options, std::optional<QPoint> topLeft, QSize screenTwips)
{
    IniFile ini = state.ini();
    IniFile::Batch batch(ini);
    const QString section = QLatin1String(Settings::kMiscellaneous);
    for (const OptionKey& k : kOptionKeys)
        ini.writeNumber(section, QLatin1String(k.name), k.value(state, options), k.form == Form::Blank);
    if (topLeft) {
        // QPoint holds x first, while placeComposer takes the top first, hence y before x here.
        const QPoint place = placeComposer(topLeft->y(), topLeft->x(), screenTwips);
        ini.writeNumber(section, kTop, place.y(), false);
        ini.writeNumber(section, kLeft, place.x(), false);
    }
}

QPoint readPlace(AppState& state, QSize screenTwips)
{
    IniFile ini = state.ini();
    const QString section = QLatin1String(Settings::kMiscellaneous);
    return placeComposer(ini.readInt(section, kTop, kFallback), ini.readInt(section, kLeft, kFallback), screenTwips);
}

// Each coordinate is judged alone: on a screen 15360 wide and 11520 high, left 20000 with top 300
// becomes left 10, top 300.
QPoint placeComposer(int top, int left, QSize screenTwips)
{
    if (top < 0 || top > screenTwips.height())
        top = kFallback;
    if (left < 0 || left > screenTwips.width())
        left = kFallback;
    return QPoint(left, top);
}

// For example "  12.7 x" gives 12 and "1e5" gives 1, as the scan stops at the letter. "0.9" rounds
// down to 0 and so gives `def`, as do "-3" and "abc".
qint16 leadingNumber(const QString& text, qint16 def)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == u' ')
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
    }
    bool ok = false;
    const double value = QStringView(text).mid(start, i - start).toDouble(&ok);
    const double whole = ok ? std::floor(value) : 0.0;
    // Tested while still a double, so the cast below can't overflow.
    if (whole < 1 || whole > 32767)
        return def;
    return static_cast<qint16>(whole);
}

} // namespace Composer

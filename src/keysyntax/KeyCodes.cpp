#include "keysyntax/KeyCodes.h"

#include "keysyntax/KeyTable.h"

namespace Kestro {
namespace {

QString text(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

bool isNavigationKey(int index) { return (index >= 84 && index <= 89) || (index >= 94 && index <= 97); }

} // namespace

QString GetModifier(bool shiftHeld, bool ctrlHeld, bool altHeld, bool shiftInName)
{
    QString prefix;
    if (ctrlHeld)
        prefix += QStringLiteral("CTL ");
    if (altHeld)
        prefix += QStringLiteral("ALT ");
    if (shiftHeld && !shiftInName)
        prefix += QStringLiteral("SHF ");
    return prefix;
}

QString breakOf(const QString& make)
{
    const qsizetype last = make.lastIndexOf(QLatin1Char(' '));
    if (last < 0)
        return QStringLiteral("#F0 ") + make;
    return make.left(last + 1) + QStringLiteral("#F0") + make.mid(last);
}

KeyStrings GetKeystrings(const KeyInput& in)
{
    KeyStrings out;
    const KeyDef* key = findKey(in.keyIndex);
    if (!key)
        return out;

    out.RawMake = text(key->make);
    out.RawBreak = breakOf(out.RawMake);
    for (const FixedBreak& f : kFixedBreaks)
        if (f.index == key->index)
            out.RawBreak = text(f.brk);

    // A character key named by what it shows already says whether Shift is held.
    bool shiftInName = false;
    if (key->captionName && in.UseShfKey != 1) {
        shiftInName = true;
        // Key 7's shifted caption is "&&" only so that the button shows one "&".
        out.KeySyntax = in.shiftHeld ? text(key->shiftedCaption).replace(QStringLiteral("&&"), QStringLiteral("&"))
                                     : text(key->caption);
    } else if (in.JoyName == 0 && !key->auxName.empty()) {
        out.KeySyntax = text(key->auxName);
    } else {
        out.KeySyntax = text(key->name);
    }

    out.RawCombined = out.RawMake + QLatin1Char(' ') + out.RawBreak;
    // Pause and Print Screen take no modifiers and no Num Lock codes.
    if (out.KeySyntax == text(kNotSupported))
        return out;

    out.KeySyntax.prepend(GetModifier(in.shiftHeld, in.ctrlHeld, in.altHeld, shiftInName));

    QString shiftMake = QStringLiteral("#12 ");
    QString shiftBreak = QStringLiteral(" #F0 #12");
    if (in.ApplyRAWTMnotes == 1 && (key->index == 70 || isNavigationKey(key->index))) {
        shiftMake = QStringLiteral("#E0 #F0 #12 ");
        shiftBreak = QStringLiteral(" #E0 #12");
    }
    if (in.numLockShown && in.numLockOn && isNavigationKey(key->index)) {
        out.RawMake.prepend(QStringLiteral("#E0 #12 "));
        out.RawBreak += QStringLiteral(" #E0 #F0 #12");
    }

    // Modifiers go down Ctrl, Alt, Shift before the key and come up in the reverse order after it.
    QString make;
    QString brk;
    if (in.ctrlHeld) {
        make += QStringLiteral("#14 ");
        brk.prepend(QStringLiteral(" #F0 #14"));
    }
    if (in.altHeld) {
        make += QStringLiteral("#11 ");
        brk.prepend(QStringLiteral(" #F0 #11"));
    }
    if (in.shiftHeld) {
        make += shiftMake;
        brk.prepend(shiftBreak);
    }
    out.RawMake.prepend(make);
    out.RawBreak += brk;
    out.RawCombined = out.RawMake + QLatin1Char(' ') + out.RawBreak;
    return out;
}

} // namespace Kestro

#pragma once

#include <QString>

// Kestro's translation of one key click into the key syntax and its RAW codes, without the window.
namespace Kestro {

// What a key click is translated from: the key, the four toggles, whether "Num Lock" is shown, the two
// options (only 1 counts as on) and the stick type (0 is the F-22 Pro).
struct KeyInput {
    int keyIndex = -1;
    bool shiftHeld = false;
    bool ctrlHeld = false;
    bool altHeld = false;
    bool numLockOn = false;
    bool numLockShown = false;
    int UseShfKey = 1;
    int ApplyRAWTMnotes = 0;
    int JoyName = 1;
};

struct KeyStrings {
    QString KeySyntax;
    QString RawMake;
    QString RawBreak;
    QString RawCombined;

    bool operator==(const KeyStrings&) const = default;
};

// The modifier words in the order CTL, ALT, SHF, each with one blank after it. A Shift already shown by
// the key's name (shiftInName) is left out.
QString GetModifier(bool shiftHeld, bool ctrlHeld, bool altHeld, bool shiftInName);

// The break sequence of a make sequence: "#F0" goes in front of the last byte.
QString breakOf(const QString& make);

// The four texts of a key; an index without a key gives four empty texts.
KeyStrings GetKeystrings(const KeyInput& in);

} // namespace Kestro

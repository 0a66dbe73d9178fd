#pragma once

#include "platform/StepResult.h"

#include <array>

class IniFile;

namespace Kestro {

// Kestro's six options as read from [Miscellaneous]. Each keeps the integer read, whatever it is; only
// the value 1 turns an option on (or checks its menu item).
struct KestroOptions {
    int AddKestroCR = 1;         // a line end after each Insert
    int AddRawBrackets = 1;      // a code inserted alone goes in as "RAW (...)"
    int UseShfKey = 1;           // "SHF a" rather than "A" for a shifted key
    int KestroOnTop = 1;         // the window stays above the others
    int KestroViewModifiers = 1; // the slash-modifier buttons, "DLY()" and "Rem" shown
    int ApplyRAWTMnotes = 0;     // the extended RAW codes and the "Num Lock" toggle
};

constexpr bool isOn(int value) { return value == 1; }

// The settings key of each option, in the order they are read, with the form each is written in: the
// plain form ("5") or the blank form (" 5"), which read back alike.
struct OptionKey {
    const char* name;
    int KestroOptions::*value;
    bool blankForm;
};
inline constexpr std::array<OptionKey, 6> kOptionKeys{{
    {"AddKestroCR", &KestroOptions::AddKestroCR, false},
    {"AddRawBrackets", &KestroOptions::AddRawBrackets, false},
    {"UseShfKey", &KestroOptions::UseShfKey, false},
    {"KestroOnTop", &KestroOptions::KestroOnTop, true},
    {"KestroViewModifiers", &KestroOptions::KestroViewModifiers, true},
    {"ApplyRAWTMnotes", &KestroOptions::ApplyRAWTMnotes, true},
}};
// The order they are written in: the three plain ones first, UseShfKey before AddRawBrackets.
inline constexpr std::array<int, 6> kWriteOrder{0, 2, 1, 3, 4, 5};

// The Options menu's five check items, mnuOption1(0) to mnuOption1(4), and the option each turns over.
struct OptionItem {
    const char* caption;
    int KestroOptions::*value;
};
inline constexpr std::array<OptionItem, 5> kOptionItems{{
    {"&Add carriage return", &KestroOptions::AddKestroCR},
    {"Add &RAW ()", &KestroOptions::AddRawBrackets},
    {"&Use SHF key syntax", &KestroOptions::UseShfKey},
    {"&View slash modifiers", &KestroOptions::KestroViewModifiers},
    {"&Keep on top", &KestroOptions::KestroOnTop},
}};

// Reads the six keys of [Miscellaneous], each with its default where it is missing.
KestroOptions GetKestroOptions(const IniFile& ini);
// Writes the six keys in one batch. A failure is described in the result.
StepResult SaveKestroOptions(IniFile& ini, const KestroOptions& options);

} // namespace Kestro

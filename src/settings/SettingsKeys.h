#pragma once

#include "settings/AppState.h"

#include <QString>
#include <span>
#include <variant>


namespace Settings {

// IntText: an integer kept as text and converted (the font size), unlike Int, which is read as a number.
enum class Kind { Text, Int, IntText, Colour, Real };

// A program-wide value that a key is read into.
using Target = std::variant<std::monostate, QString*, qint16*, qint32*>;

struct Key {
    const char* section;
    const char* name;
    Kind kind;
    const char* def;          // the default as text; "" for an empty text; nullptr: no default (a window's own)
    Target (*bind)(AppState&); // where GetOptions / GetColours put it; nullptr: read by its own window
};

// Every key of the settings file that has a program-wide value or a default given here, in the order
// of its section's table.
std::span<const Key> keys();
// The entry of a key, or nullptr. Section and name match without regard to case.
const Key* findKey(const QString& section, const QString& name);

// The colour scheme of the first run, in the order it is written.
struct DefaultColour {
    const char* key;
    qint32 ColourScheme::*member;
    qint32 value;
};
inline constexpr DefaultColour kDefaultColours[] = {
    {"BackgroundColour", &ColourScheme::BackgroundColour, 14285565},
    {"BTNColour", &ColourScheme::BTNColour, 16711680},
    {"SlashColour", &ColourScheme::SlashColour, 255},
    {"RAWColour", &ColourScheme::RAWColour, 32768},
    {"MiscellaneousColour", &ColourScheme::MiscellaneousColour, 12615680},
    {"MacroBackgroundColour", &ColourScheme::MacroBackgroundColour, 16645091},
    {"RemStatements", &ColourScheme::RemStatements, 8421504},
};

// Section names.
inline constexpr const char* kFileLocations = "FileLocations";
inline constexpr const char* kWinLoad = "WinLoad";
inline constexpr const char* kMiscellaneous = "Miscellaneous";
inline constexpr const char* kApps = "Apps";
inline constexpr const char* kColours = "Colours";
inline constexpr const char* kOnlineHelp = "Online Help";
inline constexpr const char* kLauncher = "Launcher";

} // namespace Settings

// The four routines that move the general options and the colour scheme between the file and the
// program-wide values.
void GetOptions(AppState& state);
void SaveOptions(AppState& state);
void GetColours(AppState& state);
void GetLayoutFont(AppState& state);

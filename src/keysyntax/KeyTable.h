#pragma once

#include <array>
#include <string_view>

// Kestro's on-screen keyboard: every key button's index, captions, names and its make code in PS/2 scan
// code set 2. The index is the key's identity; there is no key 54.
namespace Kestro {

struct KeyDef {
    int index;
    std::string_view caption;
    // The caption while "Shift held" is on; empty where it never changes.
    std::string_view shiftedCaption;
    std::string_view name;
    // The name for the F-22 Pro (stick type 0); empty where it is the plain name.
    std::string_view auxName;
    // A character key named by the caption it shows while the SHF key syntax is off.
    bool captionName;
    std::string_view make;
};

inline constexpr std::array<KeyDef, 101> kKeys{{
    {0, "0", ")", "0", "", false, "#45"},
    {1, "1", "!", "1", "", true, "#16"},
    {2, "2", "@", "2", "", true, "#1E"},
    {3, "3", "#", "3", "", true, "#26"},
    {4, "4", "$", "4", "", true, "#25"},
    {5, "5", "%", "5", "", true, "#2E"},
    {6, "6", "^", "6", "", true, "#36"},
    {7, "7", "&&", "7", "", true, "#3D"},
    {8, "8", "*", "8", "", true, "#3E"},
    {9, "9", "(", "9", "", false, "#46"},
    {10, "0", "", "KP0", "", false, "#70"},
    {11, "1", "", "KP1", "", false, "#69"},
    {12, "2", "", "KP2", "", false, "#72"},
    {13, "3", "", "KP3", "", false, "#7A"},
    {14, "4", "", "KP4", "", false, "#6B"},
    {15, "5", "", "KP5", "", false, "#73"},
    {16, "6", "", "KP6", "", false, "#74"},
    {17, "7", "", "KP7", "", false, "#6C"},
    {18, "8", "", "KP8", "", false, "#75"},
    {19, "9", "", "KP9", "", false, "#7D"},
    {20, "a", "A", "a", "", true, "#1C"},
    {21, "b", "B", "b", "", true, "#32"},
    {22, "c", "C", "c", "", true, "#21"},
    {23, "d", "D", "d", "", true, "#23"},
    {24, "e", "E", "e", "", true, "#24"},
    {25, "f", "F", "f", "", true, "#2B"},
    {26, "g", "G", "g", "", true, "#34"},
    {27, "h", "H", "h", "", true, "#33"},
    {28, "i", "I", "i", "", true, "#43"},
    {29, "j", "J", "j", "", true, "#3B"},
    {30, "k", "K", "k", "", true, "#42"},
    {31, "l", "L", "l", "", true, "#4B"},
    {32, "m", "M", "m", "", true, "#3A"},
    {33, "n", "N", "n", "", true, "#31"},
    {34, "o", "O", "o", "", true, "#44"},
    {35, "p", "P", "p", "", true, "#4D"},
    {36, "q", "Q", "q", "", true, "#15"},
    {37, "r", "R", "r", "", true, "#2D"},
    {38, "s", "S", "s", "", true, "#1B"},
    {39, "t", "T", "t", "", true, "#2C"},
    {40, "u", "U", "u", "", true, "#3C"},
    {41, "v", "V", "v", "", true, "#2A"},
    {42, "w", "W", "w", "", true, "#1D"},
    {43, "x", "X", "x", "", true, "#22"},
    {44, "y", "Y", "y", "", true, "#35"},
    {45, "z", "Z", "z", "", true, "#1A"},
    {46, "`", "~", "`", "", true, "#0E"},
    {47, "-", "_", "-", "", true, "#4E"},
    {48, "=", "+", "=", "", true, "#55"},
    {49, "\\", "|", "\\", "", true, "#5D"},
    {50, "[", "{", "[", "", false, "#54"},
    {51, "]", "}", "]", "", false, "#5B"},
    {52, ";", ":", ";", "", true, "#4C"},
    {53, "'", "\"", "'", "", true, "#52"},
    {55, ",", "<", ",", "", true, "#41"},
    {56, ".", ">", ".", "", true, "#49"},
    {57, "/", "?", "/", "", true, "#4A"},
    {58, "Shift", "", "LSFT", "", false, "#12"},
    {59, "Shift", "", "RSFT", "", false, "#59"},
    {60, "Ctrl", "", "LCTL", "", false, "#14"},
    {61, "Ctrl", "", "RCTL", "", false, "#E0 #14"},
    {62, "Alt", "", "LALT", "", false, "#11"},
    {63, "Alt", "", "RALT", "", false, "#E0 #11"},
    {64, "Enter", "", "ENT", "", false, "#5A"},
    {65, "Ent", "", "KPENT", "AUXENT", false, "#E0 #5A"},
    {66, ".", "", "KP.", "", false, "#71"},
    {67, "+", "", "KP+", "", false, "#79"},
    {68, "-", "", "KP-", "", false, "#7B"},
    {69, "*", "", "KP*", "", false, "#7C"},
    {70, "/", "", "KP/", "AUX/", false, "#E0 #4A"},
    {71, "F1", "", "F1", "", false, "#05"},
    {72, "F2", "", "F2", "", false, "#06"},
    {73, "F3", "", "F3", "", false, "#04"},
    {74, "F4", "", "F4", "", false, "#0C"},
    {75, "F5", "", "F5", "", false, "#03"},
    {76, "F6", "", "F6", "", false, "#0B"},
    {77, "F7", "", "F7", "", false, "#83"},
    {78, "F8", "", "F8", "", false, "#0A"},
    {79, "F9", "", "F9", "", false, "#01"},
    {80, "F10", "", "F10", "", false, "#09"},
    {81, "F11", "", "F11", "", false, "#78"},
    {82, "F12", "", "F12", "", false, "#07"},
    {83, "Esc", "", "ESC", "", false, "#76"},
    {84, "Ins", "", "INS", "AUXINS", false, "#E0 #70"},
    {85, "Home", "", "HOME", "AUXHOME", false, "#E0 #6C"},
    {86, "Pgup", "", "PGUP", "AUXPGUP", false, "#E0 #7D"},
    {87, "Del", "", "DEL", "AUXDEL", false, "#E0 #71"},
    {88, "End", "", "END", "AUXEND", false, "#E0 #69"},
    {89, "Pgdn", "", "PGDN", "AUXPGDN", false, "#E0 #7A"},
    {90, "Tab", "", "TAB", "", false, "#0D"},
    {91, "Caps", "", "CAPS", "", false, "#58"},
    {92, "Spacebar", "", "SPC", "", false, "#29"},
    {93, "NL", "", "NUML", "", false, "#77"},
    {94, "^", "", "UAROW", "AUXUAROW", false, "#E0 #75"},
    {95, "v", "", "DAROW", "AUXDAROW", false, "#E0 #72"},
    {96, "<", "", "LAROW", "AUXLAROW", false, "#E0 #6B"},
    {97, ">", "", "RAROW", "AUXRAROW", false, "#E0 #74"},
    {98, "Scrl", "", "SCRLCK", "", false, "#7E"},
    {99, "Brk", "", "not supported", "", false, "#E1 #14 #77 #E1 #F0 #14 #F0 #77"},
    {100, "Prt", "", "not supported", "", false, "#E0 #12 #E0 #7C"},
    {101, "Bsp", "", "BSP", "", false, "#66"},
}};

inline constexpr int kNoKey = 54;
inline constexpr int kLastKey = 101;
inline constexpr std::string_view kNotSupported = "not supported";

// The key of an index, or null for 54 and indexes out of range.
constexpr const KeyDef* findKey(int index)
{
    for (const KeyDef& k : kKeys)
        if (k.index == index)
            return &k;
    return nullptr;
}

// A character key: it shows its shifted caption while Shift is held.
constexpr bool isCharacterKey(int index)
{
    return (index >= 0 && index <= 9) || (index >= 20 && index <= 53 && index != kNoKey) || (index >= 55 && index <= 57);
}

// Pause and Print Screen break by no rule; every other key breaks with "#F0" in front of its last byte.
struct FixedBreak {
    int index;
    std::string_view brk;
};
inline constexpr std::array<FixedBreak, 2> kFixedBreaks{{
    {99, ""},
    {100, "#E0 #F0 #7C #E0 #F0 #12"},
}};

} // namespace Kestro

#pragma once

#include <optional>

// Caps Lock and Num Lock as the X server's keyboard extension (XKB) shows them, and its auto-repeat delay,
// read through the display of Qt's xcb platform. Kept apart from Keyboard.cpp because Xlib's headers define macros (KeyPress,
// FocusIn, None ...) that clash with Qt's names.
namespace KeyboardXkb {

// The places of the two lock indicators in the server's indicator state, looked up by name.
struct Indicators {
    std::optional<int> caps; // "Caps Lock"; nothing when the keymap has no indicator by that name
    std::optional<int> num;  // "Num Lock"
};

// Nothing where the program does not run on X11 (offscreen, Wayland) or the server lacks the extension.
std::optional<Indicators> find();

// The server's indicator state now, one bit per indicator; nothing when it cannot be read.
std::optional<unsigned> readState();

// How long the server waits before it repeats a held key; nothing when it cannot be read.
std::optional<int> repeatDelayMs();

} // namespace KeyboardXkb

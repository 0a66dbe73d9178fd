#pragma once

#include <array>

typedef struct _XDisplay Display;

// The Xlib display of Qt's xcb platform; null where the program does not run on X11 (Wayland) or before
// the application exists. Callers include Xlib's headers after Qt's: Xlib's macros clash with Qt's names.
Display* x11Display();
// The same, only where the program runs on Qt's xcb platform: null offscreen, where Qt may still hold an
// Xlib display of its own that shows nothing of the program's windows.
Display* xcbDisplay();

// The X atom named `name`; 0 off X11.
long x11Atom(const char* name);

// Sends the desktop's client message `type` about the managed top-level `window`, with its four data fields,
// to the root window for its window manager; false off X11 or when the server knows no such window.
bool askWindowManager(unsigned long window, const char* type, const std::array<long, 4>& data);

// A time of the X server's that is now, for a request the window manager weighs against the person's last
// action (activation): the time of the last event the program read may be older than a click the window
// manager took on its own frame. Asked on a connection of its own, which Qt's reading does not see; 0 off X11.
unsigned long x11ServerTime();

#pragma once

// What the X server of $DISPLAY shows, asked from outside the program's own connection, as another
// program on the desktop would see it. Apart from the tests because Xlib's macros clash with Qt's names.
namespace XWindows {

// Whether the window is viewable: mapped, and every window it stands in mapped too. False when the server
// cannot be reached or knows no such window.
bool viewable(unsigned long window);

// Asks the window to close as a window manager's close box or a task bar's Close does: the
// WM_DELETE_WINDOW message of the window manager protocols, sent to the window. False when the server
// cannot be reached.
bool askToClose(unsigned long window);

// Asks the window manager to iconify the top-level window, as its iconify button does (the ICCCM request);
// false when the server cannot be reached.
bool iconify(unsigned long window);

// Maps the window again, as a task bar or an icon's click brings an iconified window back.
bool map(unsigned long window);

} // namespace XWindows

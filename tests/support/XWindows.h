#pragma once

// What the X server of $DISPLAY shows, asked from outside the program's own connection, as another
// program on the desktop would see it. Apart from the tests because Xlib's macros clash with Qt's names.
namespace XWindows {

// Whether the window is viewable: mapped, and every window it stands in mapped too. False when the server
// cannot be reached or knows no such window.
bool viewable(unsigned long window);

} // namespace XWindows

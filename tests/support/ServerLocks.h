#pragma once

// Sets Caps Lock and Num Lock in the X server of $DISPLAY from outside the program, as a user does before
// starting it or in another program. Apart from the tests because Xlib's macros clash with Qt's names.
namespace ServerLocks {

// False when the server cannot be reached or has no keyboard extension.
bool set(bool caps, bool num);

} // namespace ServerLocks

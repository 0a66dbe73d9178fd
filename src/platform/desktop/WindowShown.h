#pragma once

class QWidget;

// Waits until the window system shows `window`, a top-level window the program has just shown: its native
// window mapped (under a window manager, taken over and framed by it) and exposed. Meanwhile the
// program's other events run, but no input of the user's, so nothing the user does comes between. At
// most `limitMs`; false when it did not come to be shown in that time, or is not shown at all.
//
// A window hidden in the moment between being shown and being taken over by the window manager can be
// left on the screen: the manager maps it after the program's hide has gone by, and on the hide's notice
// puts it back on the desktop without a frame, mapped, and the program never paints it. So a window shown
// and hidden in one go is hidden only once it is shown.
//
// Being shown is not yet the manager being done with it: twm maps a window it frames a second time when it reads
// that window's own map, which may come after the program hid it, and then on the hide's notice puts it on the
// desktop mapped. From the first wait on, a window the program has hidden that the server maps again, by whoever,
// is unmapped again at once (keepHiddenWindowsHidden).
bool waitUntilShown(QWidget* window, int limitMs = 5000);

// From now on, a top-level window of the program's that the X server maps while the program has it hidden is
// taken off the screen again. Off X11 nothing.
void keepHiddenWindowsHidden();

#pragma once

typedef struct _XDisplay Display;

// The Xlib display of Qt's xcb platform; null where the program does not run on X11 (Wayland) or before
// the application exists. Callers include Xlib's headers after Qt's: Xlib's macros clash with Qt's names.
Display* x11Display();

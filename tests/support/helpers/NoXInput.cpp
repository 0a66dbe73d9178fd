// Loaded into a test program by LD_PRELOAD: the program's own Xlib connections find no XInput 2 version, as on an
// X server without XInput 2.1 (some remote and VNC servers). Qt's xcb connection asks through xcb and is left as it
// is: the windows work, only the program's own watch of the person's presses is missing.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

extern "C" Status XIQueryVersion(Display*, int* major, int* minor)
{
    if (major)
        *major = 0;
    if (minor)
        *minor = 0;
    return BadRequest;
}

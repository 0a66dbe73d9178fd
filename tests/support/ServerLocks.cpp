/*
 * Opens an X connection of its own, sets both locks in one Xkb request and closes it again.
 */
#include "support/ServerLocks.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace ServerLocks {

bool set(bool caps, bool num)
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    bool done = XkbQueryExtension(dpy, &opcode, &event, &error, &major, &minor);
    if (done) {
        const unsigned numMask = XkbKeysymToModifiers(dpy, XK_Num_Lock);
        const unsigned affect = LockMask | numMask;
        // With caps true and num false, affect names both bits but values only LockMask, so Num
        // Lock is released.
        const unsigned values = (caps ? LockMask : 0U) | (num ? numMask : 0U);
        done = numMask != 0 && XkbLockModifiers(dpy, XkbUseCoreKbd, affect, values);
        XSync(dpy, False);
    }
    XCloseDisplay(dpy);
    return done;
}

} // namespace ServerLocks

/*
 * Asks the X server about its core keyboard over Qt's own display connection, afresh on each call
 * with nothing cached; an index from find() is a bit position in the mask readState() returns.
 */
#include "platform/desktop/KeyboardXkb.h"

#include "platform/desktop/DesktopX11.h"

#include <X11/XKBlib.h>

namespace KeyboardXkb {
namespace {

std::optional<int> indicator(Display* dpy, const char* name)
{
    // Only an atom the server already knows can name an indicator of its keymap.
    const Atom atom = XInternAtom(dpy, name, True);
    int index = -1;
    // XkbNumIndicators is 32, so an index that passes is 0 to 31 and fits a shift within the
    // 32-bit state.
    if (atom == 0 || !XkbGetNamedIndicator(dpy, atom, &index, nullptr, nullptr, nullptr) || index < 0 ||
        index >= XkbNumIndicators)
        return std::nullopt;
    return index;
}

} // namespace

std::optional<Indicators> find()
{
    Display* dpy = qtX11Display();
    if (!dpy)
        return std::nullopt;
    // The versions go in as those of the headers built against; the call overwrites them with the
    // server's.
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(dpy, &opcode, &event, &error, &major, &minor))
        return std::nullopt;
    return Indicators{indicator(dpy, "Caps Lock"), indicator(dpy, "Num Lock")};
}

std::optional<unsigned> readState()
{
    Display* dpy = qtX11Display();
    unsigned state = 0;
    // This call returns a Status, where Success is 0, unlike the Bool of the other Xkb calls here.
    if (!dpy || XkbGetIndicatorState(dpy, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return state;
}

std::optional<int> repeatDelayMs()
{
    Display* dpy = qtX11Display();
    unsigned delay = 0;
    unsigned interval = 0;
    if (!dpy || !XkbGetAutoRepeatRate(dpy, XkbUseCoreKbd, &delay, &interval))
        return std::nullopt;
    return int(delay);
}

} // namespace KeyboardXkb

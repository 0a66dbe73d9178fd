#pragma once

// The desktop's X server, as the keyboard policy and the platform layer ask it. Every call to Xlib or xcb of
// the policy's is in DesktopX11.cpp; off X11 (Wayland, offscreen) each answers as the comment says.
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

// The root window of the program's screen; 0 off X11.
unsigned long x11RootWindow();

// Sends the desktop's client message `type` about the managed top-level `window`, with its four data fields,
// to the root window for its window manager; false off X11 or when the server knows no such window.
bool askWindowManager(unsigned long window, const char* type, const std::array<long, 4>& data);

// Whether the window manager takes the desktop's requests to activate a window (_NET_ACTIVE_WINDOW among the
// hints it names as supported); false where none does (twm, no window manager) and off X11.
bool windowManagerTakesActivation();

// A time of the X server's that is now, for a request the window manager weighs against the person's last
// action (activation): the time of the last event the program read may be older than a click the window
// manager took on its own frame. Asked on a connection of its own, which Qt's reading does not see; 0 off X11.
unsigned long x11ServerTime();

// Whether the X server's keyboard focus is in `window` or a window within it; also true where the server
// names no program's window (None, PointerRoot: the keyboard following the pointer; the root window) and off
// X11.
bool keyboardStillIn(unsigned long window);

// Whether another program has the X server's keyboard: the focus is in a window that is neither one of the
// program's nor a window manager's frame around one of them (None, PointerRoot and the root window are no
// program's). False off X11.
bool anotherProgramHasKeyboard();

// Whether the X server's keyboard is in no window at all: None, PointerRoot (the keyboard following the pointer,
// onto the bare desktop under twm) or the root window. False off X11.
bool keyboardInNoWindow();

// The program's top-level window that has the X server's keyboard (the focus in it or in a window manager's
// frame around it); 0 where none has, and off X11.
unsigned long programWindowWithKeyboard();

// Sets the X server's keyboard focus on `window` as of `time`: a request stamped earlier than the server's last
// change of focus (an offer overtaken by the person's next click) is dropped by the server. Nothing off X11.
void takeFocus(unsigned long window, unsigned long time);

// Has the program told of the keyboard's moves onto the root window: focus events on it, read by
// readFocusMessage. Nothing off X11.
void watchRootFocus();

// What an event says about the keyboard: a client message to one of the program's windows, or a focus event
// on the root window (which only the program's watch asked for).
struct FocusMessage {
    enum Kind {
        Other,
        Offer,
        ActivationRequest,
        // The keyboard has gone to no window: None, or PointerRoot (it follows the pointer onto the desktop).
        KeyboardToNoWindow,
        // Any other focus event on the root window.
        RootFocus,
    } kind = Other;
    unsigned long window = 0;
    unsigned long time = 0;
};
// Reads an event of Qt's xcb platform (xcb_generic_event_t): a window manager's offer of the keyboard
// (WM_TAKE_FOCUS, with its time), a request to activate a window (_NET_ACTIVE_WINDOW), or the focus moving on
// the root window.
FocusMessage readFocusMessage(const void* xcbEvent);

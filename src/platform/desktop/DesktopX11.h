#pragma once

// The desktop's X server, as the keyboard policy and the platform layer ask it. Every call to Xlib or xcb of
// the policy's is in DesktopX11.cpp; off X11 (Wayland, offscreen) each answers as the comment says.
#include <array>
#include <optional>

typedef struct _XDisplay Display;

// Qt's own connection to the X server (its Xlib display), whatever platform Qt shows the windows on; null
// where the program does not run on X11 (Wayland) or before the application exists. Callers include Xlib's
// headers after Qt's: Xlib's macros clash with Qt's names.
Display* qtX11Display();
// Qt's same connection, only where the program's windows are on it (Qt's xcb platform): null offscreen, where
// Qt may still hold an Xlib display of its own that shows nothing of the program's windows. The program's
// second connection, which Qt never reads, is DesktopX11.cpp's own (x11ServerTime, watchPresses).
Display* qtDisplayShowingWindows();

// The X atom named `name`; 0 off X11.
long x11Atom(const char* name);

// The root window of the program's screen; 0 off X11.
unsigned long x11RootWindow();

// Sends the desktop's client message `type` about the managed top-level `window`, with its four data fields,
// to the root window for its window manager, at once; false off X11.
bool askWindowManager(unsigned long window, const char* type, const std::array<long, 4>& data);
// The window an event of Qt's xcb platform (xcb_generic_event_t) says was mapped just now; 0 for any other event.
unsigned long mappedWindow(const void* xcbEvent);
// Takes the program's own `window` off the screen at once, as its hiding does; false off X11.
bool unmapWindow(unsigned long window);

// Sends the program itself a client message of `type` about its own `window`, carrying `value`, through the X
// server: it is read after every event the server had for the program before it was sent. False off X11.
bool sendThroughServer(unsigned long window, const char* type, long value);

// Whether the window manager takes the desktop's requests to activate a window (_NET_ACTIVE_WINDOW among the
// hints it names as supported); false where none does (twm, no window manager) and off X11.
bool windowManagerTakesActivation();

// A time of the X server's that is now, for a request the window manager weighs against the person's last action
// (the last event the program read may be older than a click on a frame). Asked on a connection of its own, waited
// for a second at most; 0 (the server's time as the request arrives) off X11, when no answer came in time, and once
// that connection failed (closed by another client): the program goes on as on a server without XInput 2.1.
unsigned long x11ServerTime();

// Whether X time `a` is later than `b`, as the server compares its times: 32 bits that wrap.
bool laterThan(unsigned long a, unsigned long b);

// An X time carried past the wrap of its 32 bits (every 49.7 days): the moments the policy weighs against each
// other are of this kind, so that a long idle never turns "later" into "earlier".
using ServerMoment = unsigned long long;
// The X time `time` of an event read in order after the moment `last` (0: none yet): the server's clock only
// moves on, so a time below the last one's lower half has wrapped since.
ServerMoment momentAfter(ServerMoment last, unsigned long time);
// The X time `time` of an event read a little before or after the moment `reference`: the moment nearest it.
ServerMoment momentNear(ServerMoment reference, unsigned long time);
// The moment of `time`, an event of Qt's connection read just now, as the server's clock stands now; 0 for 0 and
// off X11.
ServerMoment momentOf(unsigned long time);

// Has the program told of every key and button press the person makes on the desktop, whatever window it goes
// to (XInput 2.1's raw events on the root window, on the connection x11ServerTime opens): only their times are
// kept. Nothing off X11 or where the server has no XInput 2.1.
void watchPresses();
// Whether the presses are watched: false off X11, where the server has no XInput 2.1 and once the connection
// that watches them failed, where the program sees no press outside its own windows.
bool pressesWatched();

// Notes a press read in one of the program's windows on Qt's connection: presses there are known also where none
// elsewhere are watched.
void noteProgramPress(ServerMoment moment);

// The moment of the person's latest press, anywhere watched and in the program's windows, read up to the server's
// time of now (the events waiting are read at this moment, so a program busy until now decides on current facts):
// the last one the server sent, in its order; 0 when none came, and off X11.
ServerMoment latestPress();

// Whether the X server's keyboard focus is in `window` or a window within it; also true where the server
// names no program's window (None, PointerRoot: the keyboard following the pointer; the root window) and off
// X11.
bool keyboardStillIn(unsigned long window);

// Where the X server's keyboard is, read now: in one of the program's windows or a window manager's frame around
// one (`window` the program's top-level window, `inWindow` whether the focus is in that window itself rather than
// the frame), in no window at all (None, PointerRoot: the keyboard following the pointer onto the bare desktop
// under twm; the root window; a frame one of the program's windows has left), or in another program's window.
// Off X11: in the program's, with no window named.
struct KeyboardHolder {
    enum Place { Program, NoWindow, OtherProgram } place = Program;
    unsigned long window = 0;
    bool inWindow = false;
};
KeyboardHolder keyboardHolder();

// Whether the root window's child under the pointer holds another program's window (a window manager's frame
// around it, or the window itself): not one of the program's, nor a window manager's own (an icon, a menu), nor
// the bare desktop. False off X11.
bool pointerOverAnotherProgram();

// Where the pointer is on the root window.
struct PointerPlace {
    int x = 0;
    int y = 0;
    bool operator==(const PointerPlace&) const = default;
};
// The pointer's place now; nullopt on another screen and off X11.
std::optional<PointerPlace> pointerPlace();

// Whether the pointer is over the bare desktop: over no child of the root window. False off X11.
bool pointerOverDesktop();

// Whether the X server's keyboard is in the window under the pointer (the root window's child that holds the
// focus is the one under the pointer): where a window manager's focus follows the pointer, a move of the
// pointer took it there. False where the keyboard is in no window, and off X11.
bool keyboardUnderPointer();

// The program's top-level window that has the X server's keyboard (the focus in it or in a window manager's
// frame around it); 0 where none has, and off X11.
unsigned long programWindowWithKeyboard();

// Sets the X server's keyboard focus on `window` as of `time`: a request stamped earlier than the server's last
// change of focus (an offer overtaken by the person's next click) is dropped by the server. Nothing off X11.
void takeFocus(unsigned long window, unsigned long time);

// Has the program told of the keyboard's moves onto the root window and of the window manager's naming of
// the active window: focus and property events on it, read by readFocusMessage. Nothing off X11.
void watchRootFocus();

// What an event says about the keyboard: a client message to one of the program's windows, a focus event on
// the root window (which only the program's watch asked for), or the keyboard coming to one of its windows.
// The type of the program's note to itself that a hand-off of the keyboard is past its time.
inline constexpr const char* kKeyboardDeadline = "_TARVIK_KEYBOARD_DEADLINE";

struct FocusMessage {
    enum Kind {
        Other,
        Offer,
        // _NET_ACTIVE_WINDOW, with its source (1 an application, 2 a task bar or pager) and time.
        ActivationRequest,
        // The window manager's request to close a window (WM_DELETE_WINDOW: its close box), with its time.
        CloseRequest,
        // A key, button or touch pressed in one of the program's windows, read before Qt handles it.
        Press,
        // The keyboard has gone to no window: None, or PointerRoot (it follows the pointer onto the desktop).
        KeyboardToNoWindow,
        // Any other focus event on the root window.
        RootFocus,
        // The keyboard has come to a window other than the root window (a FocusIn neither a grab's nor the
        // pointer's, on the window itself).
        KeyboardIn,
        // The keyboard has left a window other than the root window (its FocusOut, as KeyboardIn).
        KeyboardOut,
        // The window manager has named another active window (the root window's _NET_ACTIVE_WINDOW changed).
        ActiveWindowChanged,
        // The program's own note that a hand-off's time is up (sendThroughServer, kKeyboardDeadline), with the
        // hand-off's number as its source.
        KeyboardDeadline,
        // The pointer has come into, or left, a window other than the root window, from or to outside it.
        PointerIn,
        PointerOut,
    } kind = Other;
    unsigned long window = 0;
    unsigned long time = 0;
    long source = 0;
    // A press's: where the pointer stood, and whether it was a key's (else a button's or a touch's).
    std::optional<PointerPlace> pointer;
    bool key = false;
};
// Notes a window manager's frame that one of the program's windows was put in (ReparentNotify, an event of
// Qt's xcb platform): the keyboard left in such a frame once the window has gone from it is in no program's
// window (keyboardHolder).
void noteFrame(const void* xcbEvent);

// Reads an event of Qt's xcb platform (xcb_generic_event_t): a window manager's offer of the keyboard
// (WM_TAKE_FOCUS, with its time), a request to activate a window (_NET_ACTIVE_WINDOW) or to close one, the focus
// moving on the root window or coming to another window, the pointer crossing into or out of one, or a press in a
// window of the program's (core events, and XInput 2's through which Qt takes the mouse).
FocusMessage readFocusMessage(const void* xcbEvent);

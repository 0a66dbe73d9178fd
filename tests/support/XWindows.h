#pragma once

// What the X server of $DISPLAY shows, asked from outside the program's own connection, as another
// program on the desktop would see it. Apart from the tests because Xlib's macros clash with Qt's names.
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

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

// A viewable window whose name (WM_NAME) is `name`, anywhere on the screen; 0 when there is none.
unsigned long findByName(const QString& name);

// A child of the root window, mapped or not, that the process `pid` made (its _NET_WM_PID) and that carries the
// property `property`; 0 when there is none.
unsigned long findByProperty(long pid, const char* property);

// Destroys the window from another client, as a misbehaving program may; false when the server cannot be reached
// or knows no such window.
bool destroy(unsigned long window);

// Closes the connection of the client that made the window, as `xkill -id` does; false when the server cannot be
// reached or knows no such window.
bool killClientOf(unsigned long window);

// Where a window is on the screen, and the window manager's frame around it (the ancestor that is a child
// of the root window; the window itself when it has no frame).
struct Placement {
    QRect window;
    QRect frame;
};
std::optional<Placement> placement(unsigned long window);

// The given top-level windows from the bottom up as the screen stacks them: by the window manager's own
// list (_NET_CLIENT_LIST_STACKING) where it keeps one, else (twm) by the order of their frames among the
// root window's children. Windows not on the screen are left out.
std::vector<unsigned long> stackedFromBottom(const std::vector<unsigned long>& windows);

// The server's keyboard auto-repeat: whether held keys repeat, after how long and how often.
struct AutoRepeat {
    bool on = false;
    int delayMs = 0;
    int intervalMs = 0;
};
std::optional<AutoRepeat> autoRepeat();
// Turns the auto-repeat on for every key, as `xset r on` does; false when the server cannot be reached.
bool autoRepeatOn();

// The window that has the X server's keyboard focus; 0 when none does (or the pointer's root, under a window
// manager that lets the keyboard follow the pointer onto the bare desktop).
unsigned long inputFocus();

// Gives the keyboard to the bare desktop as twm does when the pointer goes onto it (the focus PointerRoot, stamped
// with the server's time of now), and waits until the server has done it; false when the server cannot be
// reached.
bool keyboardToDesktop();

// Gives the keyboard to `window` itself, as a window manager falling back to it does (the focus stamped with the
// server's time of now), and waits until the server has done it; false when the server cannot be reached.
bool keyboardTo(unsigned long window);

// Asks the window manager to activate `window` as another client does (the desktop's _NET_ACTIVE_WINDOW sent to the
// root window, stamped with no time): `source` 0 as an old tool such as wmctrl sends it, 2 as a task bar or a pager
// does. False when the server cannot be reached.
bool askActivation(unsigned long window, long source);

// The window the window manager names as the active one (_NET_ACTIVE_WINDOW on the root); nullopt when the
// window manager names none (twm keeps no such property).
std::optional<unsigned long> activeWindow();

// The process of the window manager, as it names it on its check window (the root's _NET_SUPPORTING_WM_CHECK, its
// _NET_WM_PID); 0 where it names none (twm, openbox, metacity) or the server cannot be reached.
long windowManagerPid();

// Waits until the window manager has handled every request and event the X server has sent it so far: asks it,
// on a connection of its own, for the frame a new window would get (the desktop's _NET_REQUEST_FRAME_EXTENTS),
// or where it keeps no desktop hints (twm) to resize a window of its own it does not manage, and waits, bounded,
// for the answer. False when no answer comes or the server cannot be reached.
bool windowManagerRoundTrip();

// Whether the window manager is done with every window that has gone from under the pointer: the root window's
// child there is the bare desktop or a frame that shows a viewable window (twm takes a frame down some moments
// after its window went, and gives the keyboard to the window then uncovered). False when the server cannot be
// reached.
bool nothingGoneUnderPointer();

// The desktop's states of a window as its window manager keeps them (_NET_WM_STATE), by their atom names.
QStringList netWmState(unsigned long window);

// The whole X server held by another client (XGrabServer), as some window managers hold it while a frame is
// dragged: the server answers no other client until release(), or until `ms` have passed.
class ServerHold {
public:
    explicit ServerHold(int ms);
    ~ServerHold();
    ServerHold(const ServerHold&) = delete;
    ServerHold& operator=(const ServerHold&) = delete;
    // Whether the server is held now (false when it could not be reached).
    bool held() const;
    // Whether the hold has ended, by release() or by its time.
    bool ended() const;
    void release();

private:
    struct Holder;
    Holder* m_holder;
};

} // namespace XWindows

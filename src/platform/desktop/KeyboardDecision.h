#pragma once

// The one check behind every request for the keyboard the program makes on its own, on facts read from the X
// server at that moment (DesktopKeyboard.cpp reads them). Pure, so that each row of it can be tried without a
// desktop.

#include "platform/desktop/DesktopX11.h"

// Where the keyboard stands as the program weighs an intent: the window it meant to give it to, and since when.
struct KeyboardFacts {
    // Where the X server has the keyboard.
    KeyboardHolder::Place place = KeyboardHolder::Program;
    // It is in the window meant already (the window itself, not only its frame).
    bool inWindowMeant = false;
    // The intent is being made now: the program's own request, which follows what the person asked of it. A later
    // look undoes a window manager's move.
    bool first = false;
    // The keyboard follows the pointer where no window manager takes activation requests (twm); elsewhere it is
    // known to once the program has seen it do so.
    bool followsPointer = false;
    bool pointerTaught = false;
    // The person's presses outside the program's windows are seen (XInput 2.1).
    bool pressesWatched = true;
    // The latest press read, and the moment of the event that made the intent: the press, the close box or the key
    // that closed the dialog (so a press while the program was busy after it counts as after it).
    ServerMoment latestPress = 0;
    ServerMoment mark = 0;
    // The pointer has moved since that event, and the keyboard is in the window under it now.
    bool pointerMoved = false;
    bool keyboardUnderPointer = false;
    // The pointer is over another program's window (not the program's own, the bare desktop or a window
    // manager's icon).
    bool pointerOverAnotherProgram = false;
};

enum class KeyboardStep {
    // The keyboard is where it was meant to go: nothing to do, the intent stands.
    Stay,
    // Ask for the window meant.
    Ask,
    // The person has acted since (a press, or a move of the pointer the keyboard followed), or the keyboard is
    // where the program may not take it from: the intent ends.
    Leave,
};

// Whether the person has acted since the intent's event: pressed anything, or moved the pointer and the keyboard
// followed it where it is known to. Where presses outside the program cannot be seen, the keyboard in another
// program's window, or in the window the pointer was moved onto, may be there by their press: that counts.
bool personActed(const KeyboardFacts& facts);

KeyboardStep decideKeyboard(const KeyboardFacts& facts);

// Whether the keyboard's move is the window manager putting it back, a moment after the person's last click into
// one of the program's windows, in the window it was in before, once the window clicked had it (xfwm4): weighed as
// every hand-off is, as of the click for the window clicked. Anything else is a move of the person's and is kept.
struct PutBackFacts {
    KeyboardFacts asOfClick;
    // The last press was a button's (a click); the server's time as the move is read.
    bool lastPressClicked = false;
    ServerMoment now = 0;
    // The keyboard comes to the window it was in as the click came, which is not the window clicked.
    bool toWindowBefore = false;
    // The window clicked had the keyboard, or was offered it, after the click.
    bool clickedHadIt = false;
    // Since the click the program or another client asked for the window the keyboard comes to, or the program
    // showed a window.
    bool askedOrShownSince = false;
};

// How long after a click a window manager's move back counts as its put-back, in the server's milliseconds.
inline constexpr ServerMoment kPutBackMs = 1000;

bool windowManagerPutBack(const PutBackFacts& facts);

#pragma once

// Who gets the keyboard on the desktop, and which window comes to the front: the program's one policy, and the
// routines and filters that carry it out. Their calls to the X server are all in DesktopX11.cpp.
//
// The rule. The program hands the keyboard on its own for one intent at a time (Intent in DesktopKeyboard.cpp):
// the window meant, the person's event that made it (the press, the key or the close box that closed a dialog:
// lastEvent) with the pointer's place then, and a deadline of a second. While it stands and the person has not
// acted since that event, the keyboard goes to the window meant wherever a window manager puts it. The person's
// acts: a press anywhere (XInput 2.1's raw presses, read in the server's order and carried past the 32-bit wrap:
// latestPress), or a move of the pointer that the keyboard followed (the pointer moved since, and the keyboard is
// in the window under it) where the keyboard is known to follow the pointer: under twm, or once the program has
// seen it follow the pointer into one of its windows from another (PointerTeaching). Without XInput 2.1 a move of
// the pointer onto the window the keyboard came to counts too, and so does the keyboard in another program's
// window, which is never taken then. Every weighing uses that one meaning (personActed). The one check
// (decideKeyboard, KeyboardDecision.h) runs as the intent is made, on every move of the keyboard the program reads
// (FocusIn and FocusOut of its windows, the root window's focus events and _NET_ACTIVE_WINDOW, an activation), and
// 150 ms after each request. The window manager's kind decides how the program asks (askKeyboard: an activation
// request stamped with the server's time, or the focus set where none takes requests), and where the keyboard
// follows the pointer (twm) another program's window is never taken.
//
// | event                                            | who gets the keyboard                                       | raised                     |
// |--------------------------------------------------|-------------------------------------------------------------|----------------------------|
// | a dialog closing                                 | the control the person was in when the dialog opened (the   | its window where the window|
// |                                                  | focus, or the window of their last press that Qt had not    | manager raises what it     |
// |                                                  | read the activation of: controlThePersonWasIn), as of the   | activates; under twm, which|
// |                                                  | event that closed the dialog (KeyboardReturn, then          | takes no requests, nothing |
// |                                                  | giveKeyboardAsOf), once the code that showed the dialog has | (askKeyboard sets the focus|
// |                                                  | gone on; none when that code asked for the keyboard itself  | alone)                     |
// |                                                  | meanwhile (the analyser F11 opens, after "No joystick       |                            |
// |                                                  | detected")                                                  |                            |
// | a tool window opened from another closing while  | the control the person was in when it was asked for (before | nothing more               |
// | it has the keyboard (Speedy, the wizards, the    | a message it shows as it loads: the key tester's "No        |                            |
// | tutorial, the key tester's Exit)                 | joystick detected"), else the one outside it with the       |                            |
// |                                                  | keyboard as it came up, else its owner; as of the event that|                            |
// |                                                  | closed it (handKeyboardBackOnClose, then giveKeyboardAsOf)  |                            |
// | an insertion's hand-back, Hide, the quick-help   | the document's box, or the window named (giveKeyboard)      | nothing more               |
// | window closing                                   |                                                             |                            |
// | the downloader's end                             | the document, as the rule says; the person who acted        | the frame restored, without|
// |                                                  | meanwhile (personActed: a press; the pointer the keyboard   | the keyboard then          |
// |                                                  | followed where it is known to) keeps it where they are      | (under twm below the rest) |
// |                                                  | (personActedSince, read before the frame is back;           |                            |
// |                                                  | restoreWithoutKeyboard; DownloadMenu's steps)               |                            |
// | a window manager moving the keyboard while an    | the window meant, asked again (checkIntent): as each move   | nothing                    |
// | intent stands (xfwm4's and metacity's fallback to| elsewhere or onto the frame of the window meant is read,    |                            |
// | a window kept above, the program's own among     | four such requests at most; while the keyboard is in no     |                            |
// | them; openbox focusing a frame first; twm giving | window (a window going, a busy window manager not done with |                            |
// | it to no window as a frame goes, or to a window  | it yet), once a look (150 ms) however many events say so,   |                            |
// | uncovered under the pointer; a manager whose     | until the intent's deadline. Under twm only from no window  |                            |
// | focus follows the mouse keeping it in the window | with the pointer over none of another program's windows, or |                            |
// | under the resting pointer)                       | from a window of the program's uncovered under the resting  |                            |
// |                                                  | pointer. Where the window manager takes requests, every     |                            |
// |                                                  | request after the intent's first, made while the keyboard is|                            |
// |                                                  | in one of the program's windows, is followed by the focus   |                            |
// |                                                  | set there at the server's time (askKeyboard's `refused`:    |                            |
// |                                                  | xfwm4 following the mouse leaves such requests unanswered)  |                            |
// | what ends an intent                              | the person's act (also a press read just before the request | nothing                    |
// |                                                  | goes, after the server's time for its stamp: requestStamp); |                            |
// |                                                  | a window of the program shown; a request                    |                            |
// |                                                  | of the program's own (giveKeyboard, showInFront, hover, a   |                            |
// |                                                  | dialog brought up, Qt's request for another window); an     |                            |
// |                                                  | outside program started (ProcessRunner); its deadline       |                            |
// | a tool shown by a command or a key               | the tool (showNormalInFront, showInFront)                   | the tool                   |
// | a click into a tool                              | the tool, as the window manager gives it; a window takes    | the tool, if it still has  |
// |                                                  | the keyboard as it is activated, never because the program  | the keyboard a moment later|
// |                                                  | as a whole became active                                    | (raiseActivatedWindow)     |
// | the Composer left for another window of the      | the window clicked when it is a window the Composer's own   | the window clicked         |
// | program, Return focus on                         | command opened or raised since the person last came to the  |                            |
// |                                                  | Composer, or another program; else the document             |                            |
// |                                                  | (handBackAfterDeactivation, as of the leaving); only when   |                            |
// |                                                  | the person came to the Composer (their press in it or one   |                            |
// |                                                  | no window of the program's got, a key that showed it, the   |                            |
// |                                                  | pointer over its hover parts or into it and not out again:  |                            |
// |                                                  | personBrought, ComposerWindow::event), never when a window  |                            |
// |                                                  | manager activated it on its own                             |                            |
// | the Composer left, Return focus off              | the window clicked, as the window manager gives it: the     | the window clicked         |
// |                                                  | Composer makes no request (ComposerWindow::Form_Deactivate) |                            |
// | the window manager putting the keyboard back: a  | the window clicked, asked again at the server's time then   | nothing                    |
// | second at most after a click into another of the | (three times at most); the window put back counts as        |                            |
// | program's windows, which had it, back into the   | activated by a hand-back (answerPutBack, windowManagerPut-  |                            |
// | window it was in before, the person not having   | Back: the one check as of the click, the pointer's place    |                            |
// | acted, nothing asked for or shown since (xfwm4)  | then among its facts); under twm nothing                    |                            |
// | any other move the program did not ask for (Alt+ | where the window manager puts it: the person's switch. The  | as the window manager does |
// | Tab, a task bar, another client's request)       | program does not see another client's request (it selects no|                            |
// |                                                  | substructure events on the root): one that moves the        |                            |
// |                                                  | keyboard as a put-back does (within a second of a click,    |                            |
// |                                                  | back to the window it was in before) is taken for one       |                            |
// | a dialog opening                                 | the dialog (keepModalsInSight)                              | the dialog, above all the  |
// |                                                  |                                                             | program's windows          |
// | the program's own requests, one after another    | in the order made: where the program set the focus at the   | nothing                    |
// | (twm)                                            | server's time, its next request is stamped no earlier       |                            |
// |                                                  | (askKeyboard; from another window of the program's, away    |                            |
// |                                                  | from the pointer, Qt's request with Qt's stamp)             |                            |
// | a window manager's offer (WM_TAKE_FOCUS)         | the window offered, at the offer's time; one with no time   | nothing                    |
// |                                                  | only as the check allows (answerOffer); under a modal       |                            |
// |                                                  | dialog Qt sends it on to the dialog                         |                            |
// | a request the window manager refuses             | stays where the X server has it: the program counts that    | nothing                    |
// |                                                  | window active, never the one it asked for (KeyboardOffers   |                            |
// |                                                  | keeps every activation request from Qt)                     |                            |
// | the mouse over the Composer (its background, its | the Composer (activateOnHover), from another window of the  | nothing                    |
// | captions, the template preview)                  | program's that has the server's keyboard, never another     |                            |
// |                                                  | program's; an act of the person's, not weighed by the check |                            |
// | focus follows the mouse (twm; openbox, metacity, | the window entered, as the window manager gives it: a move  | nothing                    |
// | xfwm4 set so): a window entered                  | the keyboard followed ends an intent, once the program has  |                            |
// |                                                  | seen the keyboard follow the pointer (under twm from the    |                            |
// |                                                  | start); until then a move of the pointer alone is no act    |                            |
// | Alt and a letter in a window with mnemonics of   | that window's tab or button before the owner's shortcut     | nothing                    |
// | its own (Find)                                   | (keepOwnMnemonics)                                          |                            |
//
// What ends the program, or asks it to end, from outside, and what each program does (TerminateSignal,
// SessionLoss, FileSizeSignal, the frame's following of the session in Mum):
//
// | from outside                  | Tarvik Two                                        | the Launcher                      |
// |-------------------------------|---------------------------------------------------|-----------------------------------|
// | SIGTERM (`kill`), SIGINT      | from its main loop on, asks what Exit asks; every | quits as its Exit does (a message |
// | (Ctrl+C in its terminal)      | signal until the answer is that one request; with | up closes as by its Cancel;       |
// |                               | a question up for half a second, ends at once by  | Form_Unload runs), also before    |
// |                               | the signal. Before its main loop: ends at once    | its main loop                     |
// | SIGHUP (its terminal closed)  | as SIGTERM, but a question up never makes it end  | as SIGTERM                        |
// | a signal ignored at the start | stays ignored (nohup, a background job)           | SIGINT, SIGHUP stay ignored;      |
// |                               |                                                   | SIGTERM still quits it            |
// | SIGQUIT                       | ends it at once (its default)                     | ends it at once                   |
// | SIGXFSZ (past the file-size   | the write fails with "File too large", reported   | as Tarvik Two                     |
// | limit)                        | as a full disk is; the program goes on            |                                   |
// | SIGPIPE (a peer gone)         | the write fails with EPIPE; the program goes on   | as Tarvik Two                     |
// | the session's save            | asks about unsaved files as Exit does, where the  | nothing of its own                |
// |                               | manager lets it ask (Cancel stops the log-out);   |                                   |
// |                               | tells the manager its full path to restart it     |                                   |
// | the session's end             | ends without asking again: Preferences closes as  | quits; Form_Unload runs           |
// |                               | its close box closes it, every window unloads     |                                   |
// | the session manager's loss    | logged; the program goes on without it            | as Tarvik Two                     |
// | its own second connection to  | logged; the program goes on without it, as on a   | as Tarvik Two                     |
// | the X server closed (`xkill   | server without XInput 2.1 (DesktopX11.cpp); a     |                                   |
// | -id` on its hidden window) or | server held by another client is waited for a     |                                   |
// | that window destroyed         | second at most                                    |                                   |

#include "platform/desktop/DesktopX11.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

// ---- Giving the keyboard ----

// Gives `control` the keyboard the way a person's click on it would: its top-level window becomes the active
// window, then the control takes the focus (given a window, the control in it that last had the focus); focus alone
// is not enough under twm. A minimised, hidden or not yet exposed window is not brought back, no window is
// activated past an open modal dialog or the rule at the top of this file: the control keeps the focus for later.
void giveKeyboard(QWidget* control);

// Shows a tool window in normal state and asks for it in front with the keyboard: requests a window
// manager may refuse (raising, activation).
void showNormalInFront(QWidget* window);

// Shows a window as it is (a minimised one stays so) and asks for it in front with the keyboard.
void showInFront(QWidget* window);

// The pointer over a part of `window` that takes the keyboard on hover: the window asks to be active, while the
// X server's keyboard is in another of the program's windows or a frame around one.
void activateOnHover(QWidget* window);

// A mark of the person's doings: their latest press anywhere, and where the pointer stands now.
struct PersonMark {
    ServerMoment moment = 0;
    std::optional<PointerPlace> pointer;
};
PersonMark personMark();
// Whether the person has acted since `mark`: the one predicate of the person's act (the rule at the top of this
// file; personActed) that every hand-off weighs. True off X11, where nothing can be told.
bool personActedSince(const PersonMark& mark);
// Whether `window`, activated now, was come to by the person: their last press was in it, or the program asked for
// it since that press (a key such as F2 that shows it), or they acted since that press (a press no window of the
// program's got: a window manager's key such as Alt+Tab, a title bar, a task bar; the pointer moved into it). A
// window manager activating it on its own after a press in another of the program's windows (its fallback as a
// dialog goes) is not. True off X11.
bool personBrought(const QWidget* window);
// How many times the program has asked for the keyboard on its own so far (its intents, its other requests, the
// windows it brought in front): a window can tell whether it did since a moment of its own.
unsigned keyboardRequestCount();
// An outside program is starting (the downloader, a game, a custom program): the program's intent to hand the
// keyboard on its own ends, and the keyboard goes where the window managers give it.
void endKeyboardIntent();

// Brings the minimised `window` back to `state` without giving it the keyboard: the window managers that restore
// a window on the desktop's request do so without focusing it; where none does, the window is mapped (and, where
// the keyboard follows the pointer, put under the other windows).
void restoreWithoutKeyboard(QWidget* window, Qt::WindowStates state);

// Brings a window that has just become active to the front, as activating a window does on a desktop, unless the
// X server has since given the keyboard to another: a late raise makes xfwm4 hand it back, and two windows raising
// so pass the keyboard between them. Off X11, or where the keyboard follows the pointer, the window is raised.
void raiseActivatedWindow(QWidget* window);

// ---- The tool windows that hand the keyboard back ----

// `tool`, a window opened from another, closed (its close box, its own Exit) while it has the keyboard, gives it
// back to the control the person was in when it was asked for, else the one outside it that had the keyboard as it
// came up, else the window it belongs to, as a dialog does, unless the person acts first. Called as the tool is
// made, before anything it shows as it loads.
void handKeyboardBackOnClose(QWidget* tool);

// The program's top-level windows, all but one, that come on the screen or are raised while it lives: what a
// command run meanwhile opened or brought forward (a frame with a child window shown among them). It watches each
// window there as it starts, not the application: a filter added to the application while one of its filters
// handles an event would make Qt hand that event to the same filter again.
class BroughtForward : public QObject {
public:
    explicit BroughtForward(const QWidget* besides);

    // The windows raised, then those shown since the start, in that order.
    QList<QPointer<QWidget>> windows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool childShown(const QWidget* frame) const;

    const QWidget* m_besides;
    QSet<const QWidget*> m_shownBefore;
    QList<QPointer<QWidget>> m_raised;
};

// `tool` has just lost the keyboard: once the deactivation has finished, `handBack` runs (it gives the
// document the keyboard) unless the keyboard stayed with the program's windows for a reason of its own: a
// modal dialog is up, the tool is active again, no window of the program is active (the person went to
// another program), or the active window is one a command given in the tool opened or brought forward
// (`broughtForward`, a list the tool keeps, read then; Find by Ctrl+F): the document would take the keyboard from the window the person asked
// for, and what they type next would go into their file unseen.
void handBackAfterDeactivation(QWidget* tool, const QList<QPointer<QWidget>>& broughtForward,
                               const std::function<void()>& handBack);

// Whether the keyboard has left the program's windows, as a window of its is deactivated: Qt names no active
// window and the X server's keyboard is in none of the program's windows. Qt alone would say so too while it
// has read the deactivation but not yet the activation of the window the person went to on a busy desktop.
bool keyboardLeftTheProgram();

// Whether `window` has just become active because the program handed it the keyboard back (giveKeyboard: a
// dialog of a command given in it closing before the command goes on to bring another window forward), or the
// window manager put the keyboard back in it after the person clicked another of the program's windows, not
// because the person came to it; answered once for each such hand-back.
bool activatedByHandBack(const QWidget* window);

// ---- Application-wide: each installed once ----

// A window of the program that the window manager offers the keyboard (the window manager protocols'
// WM_TAKE_FOCUS, in which every window Qt makes takes part) takes it, as the protocols ask of such a window;
// Qt itself takes it only for an open modal dialog. twm offers it so as the pointer enters a window to which it
// gives no title bar (one that belongs to another window: the find window, the dialogs), and otherwise leaves
// the keyboard to follow the pointer, which Qt does not count as the window being activated: the window's own
// shortcuts would not act. An offer overtaken by a later change of focus is dropped by the X server. A request
// to the window manager to activate a window of the program (the desktop's _NET_ACTIVE_WINDOW, which reaches
// the program too) is kept from Qt, which would count the window active whatever the window manager answers:
// the program's active window is the one the X server gives the keyboard.
void followWindowManagerKeyboard();

// After a modal dialog closes, the keyboard goes back to the control that had it when the dialog opened, as
// a full desktop hands it back to the window the dialog belongs to.
void returnKeyboardAfterDialogs();

// Every modal dialog of the program stands above all of the program's windows, tool windows included, while
// it is up, and has the keyboard. This and returnKeyboardAfterDialogs are one filter on the application,
// which brings a dialog in sight before it records the control to hand the keyboard back to.
void keepModalsInSight();

// The window a dialog asked for now belongs to: the open modal dialog, else the active window of the
// program (a window, dialog or tool window: a menu or a drop-down list is active for a moment only), else
// `fallback`. A command given in a tool window is asked for from that tool window, whoever built the dialog.
QWidget* askingWindow(QWidget* fallback);

// ---- Per window ----

// A tool window's own mnemonics (Alt and the underlined letter of one of its tabs or buttons) act in it while
// it has the keyboard, before those of the window it belongs to: Qt lets the owner's window shortcuts act in
// a tool window too, and where both have the letter the owner's may win (the frame's Games menu opening on
// Alt+G instead of the find window's Go to tab). Letters the tool window does not have still reach the owner.
void keepOwnMnemonics(QWidget* window);

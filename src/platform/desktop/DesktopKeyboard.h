#pragma once

// Who gets the keyboard on the desktop, and which window comes to the front: the program's one policy, and the
// routines and filters that carry it out. Their calls to the X server are all in DesktopX11.cpp.
//
// | event                                            | who gets the keyboard                                       | raised                     |
// |--------------------------------------------------|-------------------------------------------------------------|----------------------------|
// | hover, the download's end, the retake, an offer  | asked for only while the X server's keyboard (read at that  | as the row says            |
// | stamped 0 and every hand-back go through this one| moment) is in one of the program's windows or in none, or   |                            |
// | decision                                         | in another program's window with no press anywhere since    |                            |
// |                                                  | the program's last act (its last key or button press read,  |                            |
// |                                                  | an offer, a close box, a task bar's request); under twm     |                            |
// |                                                  | from no window only with the pointer over no other          |                            |
// |                                                  | program's window, never from another program's window;      |                            |
// |                                                  | the request stamped with the server's time read after that  |                            |
// |                                                  | decision (mayAskKeyboard)                                   |                            |
// | a tool shown by a command or a key               | the tool (showNormalInFront, showInFront)                   | the tool                   |
// | a click into a tool                              | the tool, as the window manager gives it; a window takes    | the tool, if it still has  |
// |                                                  | the keyboard as it is activated, never because the program  | the keyboard a moment later|
// |                                                  | as a whole became active                                    | (raiseActivatedWindow)     |
// | a click from the Composer, Return focus on       | the window clicked when it is a window the Composer's own   | the window clicked         |
// |                                                  | command opened or raised since the person last came to the  |                            |
// |                                                  | Composer (a dialog of the command handing the keyboard back |                            |
// |                                                  | is not the person coming), or another program; else the     |                            |
// |                                                  | document (handBackAfterDeactivation); nothing when the      |                            |
// |                                                  | X server has the keyboard back in the Composer by then      |                            |
// | a click from the Composer, Return focus off      | the window clicked                                          | the window clicked         |
// | the window manager putting the keyboard back,    | the window clicked, asked again at the server's time then;  | nothing                    |
// | with no press since, in the window of the        | the window put back counts as activated by a hand-back      |                            |
// | program's it came from as the person clicked     | (answerPutBack); where the keyboard follows the pointer     |                            |
// | another (xfwm4, a moment after the click)        | (twm), nothing: the person moves it without a press         |                            |
// | a dialog opening                                 | the dialog (keepModalsInSight)                              | the dialog, above all the  |
// |                                                  |                                                             | program's windows          |
// | a dialog closing                                 | the control that had it when the dialog opened              | its window                 |
// |                                                  | (returnKeyboardAfterDialogs, through giveKeyboard), once    |                            |
// |                                                  | the code that showed the dialog has gone on; none when that |                            |
// |                                                  | code asked for the keyboard itself meanwhile (the analyser  |                            |
// |                                                  | F11 opens, after "No joystick detected")                    |                            |
// | an insertion's hand-back, Hide                   | the document's box (giveKeyboard)                           | nothing more               |
// | a hand-back the window manager moves elsewhere   | the window handed to, asked again for half a second while   | nothing                    |
// | (xfwm4's fallback to a window kept above, the    | no press comes (HandBackWatch); where the keyboard follows  |                            |
// | program's own among them; openbox focusing the   | the pointer (twm), while the pointer rests where it was     |                            |
// | frame first, twm giving it to the window a       |                                                             |                            |
// | dialog uncovered under the pointer)              |                                                             |                            |
// | the downloader's end                             | the document, as the decision says; the person who pressed  | the frame restored, without|
// |                                                  | something elsewhere meanwhile keeps the keyboard there      | the keyboard then          |
// |                                                  | (restoreWithoutKeyboard)                                    | (under twm below the rest) |
// | the keyboard going to no window while a hand-back| the window handed to, again, at the server's time then      | nothing                    |
// | is in flight (until the program reads an         | (retakeHandBack), where no window manager takes activation  |                            |
// | activation of another of its windows, asks for   | requests (twm), while the pointer rests where it was at the |                            |
// | another window or the person acts), also after   | hand-back; twice at most                                    |                            |
// | it landed (twm, as the frame of the window that  |                                                             |                            |
// | had it goes)                                     |                                                             |                            |
// | the program's own requests, one after another    | in the order made: where the program set the focus at the   | nothing                    |
// | (twm)                                            | server's time, its next request is stamped no earlier       |                            |
// | a window manager's offer (WM_TAKE_FOCUS)         | the window offered, at the offer's time; one with no time   | nothing                    |
// |                                                  | only as the decision allows; under a modal                  |                            |
// |                                                  | dialog Qt sends it on to the dialog                         |                            |
// | a request the window manager refuses             | stays where the X server has it: the program counts that    | nothing                    |
// |                                                  | window active, never the one it asked for                   |                            |
// | the mouse over the Composer (its background, its | the Composer (activateOnHover), from another window of the  | nothing                    |
// | captions, the template preview)                  | program's that has the server's keyboard, never another     |                            |
// |                                                  | program's                                                   |                            |
// | focus follows the mouse (twm): a window entered  | the window entered, as the window manager offers it         | nothing                    |
// | Alt and a letter in a window with mnemonics of   | that window's tab or button before the owner's shortcut     | nothing                    |
// | its own (Find)                                   | (keepOwnMnemonics)                                          |                            |
//
// What ends the program, or asks it to end, from outside, and what each program does (TerminateSignal,
// SessionLoss, FileSizeSignal, the frame's following of the session in Mum):
//
// | from outside                  | Tarvik Two                                        | the Launcher                      |
// |-------------------------------|---------------------------------------------------|-----------------------------------|
// | SIGTERM (`kill`), SIGINT      | from its main loop on, asks what Exit asks; every | SIGTERM: quits as its Exit does   |
// | (Ctrl+C in its terminal)      | signal until the answer is that one request; with | (a message up closes as by its    |
// |                               | a question up for half a second, ends at once by  | Cancel; Form_Unload runs); SIGINT |
// |                               | the signal. Before its main loop: ends at once    | ends it at once                   |
// | SIGHUP (its terminal closed)  | as SIGTERM, but a question up never makes it end  | ends it at once                   |
// | a signal ignored at the start | stays ignored (nohup, a background job)           | SIGTERM still quits it            |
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

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

// ---- Giving the keyboard ----

// Gives `control` the keyboard the way a person's click on it would: its top-level window becomes the active
// window, then the control takes the focus (given a window, the control in it that last had the focus).
// Focus alone is not enough: a window manager without the desktop's activation hints (twm) gives the
// keyboard to the window under the pointer, and after a dialog or a tool window goes that is often none of
// ours. A minimised, hidden or not yet exposed window is not brought back, no window is activated past an
// open modal dialog, and none past the one decision at the top of this file: the control keeps the focus for
// when its window is active again.
void giveKeyboard(QWidget* control);

// Shows a tool window in normal state and asks for it in front with the keyboard: requests a window
// manager may refuse (raising, activation).
void showNormalInFront(QWidget* window);

// Shows a window as it is (a minimised one stays so) and asks for it in front with the keyboard.
void showInFront(QWidget* window);

// The pointer over a part of `window` that takes the keyboard on hover: the window asks to be active, while the
// X server's keyboard is in another of the program's windows or a frame around one.
void activateOnHover(QWidget* window);

// Whether the person has pressed a key or a button since the program's last act, with the X server's keyboard
// now outside the program's windows: they went elsewhere. False off X11.
bool pressedElsewhereSinceLastAct();

// A mark of the person's presses so far, and whether they have pressed a key or a button anywhere on the desktop
// since one: a window a window manager activates with no press since came to the keyboard by the window
// manager's doing, not the person's. True where that cannot be told (off X11, no press read yet) and where the
// keyboard follows the pointer (twm), which the person moves without a press.
unsigned long pressMark();
bool personActedSince(unsigned long mark);

// Brings the minimised `window` back to `state` without giving it the keyboard: the window managers that restore
// a window on the desktop's request do so without focusing it; where none does, the window is mapped (and, where
// the keyboard follows the pointer, put under the other windows).
void restoreWithoutKeyboard(QWidget* window, Qt::WindowStates state);

// Brings a window that has just become active to the front, as activating a window does on a desktop. The
// activation is read a moment after the X server made it: a window the server has since given the keyboard
// to another (the window manager moving it on, the person's next click) is left where it is, for a late raise
// of it makes some window managers (xfwm4) hand it the keyboard back, and two windows raising so in turn pass
// the keyboard between them. Off X11, or where the keyboard follows the pointer, the window is raised.
void raiseActivatedWindow(QWidget* window);

// ---- The tool window that hands the keyboard back ----

// The program's top-level windows, all but one, that come on the screen or are raised while it lives: what a
// command run meanwhile opened or brought forward (a window already open is only raised). A frame in which a
// child window came on the screen counts as brought forward with it. It watches each window that is there
// when it starts, not the application: a filter added to the application while one of
// its filters handles an event would make Qt hand that event to the same filter again.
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

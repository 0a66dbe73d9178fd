#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

// Gives `control` the keyboard the way a person's click on it would: its top-level window becomes the active
// window, then the control takes the focus (given a window, the control in it that last had the focus).
// Focus alone is not enough: a window manager without the desktop's activation hints (twm) gives the
// keyboard to the window under the pointer, and after a dialog or a tool window goes that is often none of
// ours. A minimised, hidden or not yet exposed window is not brought back, and no window is activated past
// an open modal dialog; the control keeps the focus for when its window is active again.
void giveKeyboard(QWidget* control);

// A window of the program that the window manager offers the keyboard (the window manager protocols'
// WM_TAKE_FOCUS, in which every window Qt makes takes part) takes it, as the protocols ask of such a window;
// Qt itself takes it only for an open modal dialog. twm offers it so as the pointer enters a window to which it
// gives no title bar (one that belongs to another window: the find window, the dialogs), and otherwise leaves
// the keyboard to follow the pointer, which Qt does not count as the window being activated: the window's own
// shortcuts would not act. An offer overtaken by a later change of focus is dropped by the X server. A request
// to the window manager to activate a window of the program (the desktop's _NET_ACTIVE_WINDOW, which reaches
// the program too) is kept from Qt, which would count the window active whatever the window manager answers:
// the program's active window is the one the X server gives the keyboard. Installed once on the application.
void followWindowManagerKeyboard();

// After a modal dialog closes, the keyboard goes back to the control that had it when the dialog opened, as
// a full desktop hands it back to the window the dialog belongs to. Installed once on the application.
void returnKeyboardAfterDialogs();

// Brings a window that has just become active to the front, as activating a window does on a desktop. The
// activation is read a moment after the X server made it: a window the server has since given the keyboard
// to another (the window manager moving it on, the person's next click) is left where it is, for a late raise
// of it makes some window managers (xfwm4) hand it the keyboard back, and two windows raising so in turn pass
// the keyboard between them. Off X11, or where the keyboard follows the pointer, the window is raised.
void raiseActivatedWindow(QWidget* window);

// Shows a tool window in normal state and asks for it in front with the keyboard: requests a window
// manager may refuse (raising, activation).
inline void showNormalInFront(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

// Tells a real change of the frame's active child from the area announcing the same child again, which it
// does each time the program becomes active through any of its windows (a tool window clicked, the
// program come back to from another one). Fed every child the area announces, none skipped.
class ActiveChildChange {
public:
    // Records `now` as the active child; true when it is not the one that was active before.
    bool changedTo(QMdiSubWindow* now)
    {
        const bool changed = now != m_before;
        m_before = now;
        return changed;
    }

private:
    QPointer<QMdiSubWindow> m_before;
};

// Shows a child window of the frame in normal state, active and in front of the others.
inline void showSubWindowInFront(QMdiSubWindow* sub)
{
    if (sub->isMinimized())
        sub->showNormal();
    else
        sub->show();
    if (QMdiArea* area = sub->mdiArea())
        area->setActiveSubWindow(sub);
    sub->raise();
}

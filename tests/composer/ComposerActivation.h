#pragma once

// Moving the keyboard between the program's windows and another application as a user does, each move
// waited for until the widgets and the window system agree on it, on either platform the tests run on.
#include "support/UserInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <QWindow>

namespace ComposerActivation {

// Waits until `window` is the active window for the widgets and the window system alike, so that no
// answer to an earlier activation request is still on its way.
[[nodiscard]] inline bool becomesActive(QWidget* window)
{
    return UserInput::waitFor(
        [window] { return window->isActiveWindow() && QGuiApplication::focusWindow() == window->windowHandle(); });
}

// Brings `window` to the front and waits until it is the active one.
[[nodiscard]] inline bool activate(QWidget* window)
{
    return UserInput::activate(window) && becomesActive(window);
}

// A window brought back from another application as a user brings it back: on X11 the pointer moves onto
// it at `at` (the window manager gives the keyboard to the window under the pointer; a program's own
// request, stamped before the other application took the keyboard, is refused); offscreen, where there
// is no pointer, the window is activated.
[[nodiscard]] inline bool pointAt(QWidget* window, QPoint at)
{
    if (!UserInput::onX11())
        return activate(window);
    const QPoint g = window->mapToGlobal(at);
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y())})
               == 0
        && becomesActive(window);
}

// The keyboard goes to another application. On X11 the pointer is parked and the X server gives the
// keyboard to the root window, so that no window of the program has it; offscreen, where there is no
// other application, the program is left without an active window.
[[nodiscard]] inline bool leaveForAnotherApplication()
{
    if (UserInput::onX11()) {
        UserInput::parkPointer();
        const std::optional<QStringList> found =
            UserInput::detail::searchWindows({QStringLiteral("--maxdepth"), QStringLiteral("0"), QStringLiteral(".*")});
        if (!found || found->isEmpty())
            return false;
        const QString root = found->first();
        if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), root}) != 0)
            return false;
    } else {
        QApplication::setActiveWindow(nullptr);
    }
    return UserInput::waitFor([] {
        return !QApplication::activeWindow() && (!UserInput::onX11() || !QGuiApplication::focusWindow());
    });
}

} // namespace ComposerActivation

#pragma once

// Where the keyboard is, as the X server, the window manager and Qt each tell it: said by a failing assertion on
// focus or activation, so that a miss seen once says which window took the keyboard.
#include "support/XWindows.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <string>

namespace KeyboardReport {

// A window of the program by its class and title; another program's (or none) by its number.
inline std::string windowName(unsigned long id)
{
    if (id == 0)
        return "none";
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() == WId(id))
            return std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + "\"";
    return "window " + std::to_string(id) + " (not the program's)";
}

inline std::string whoHasIt()
{
    const std::optional<unsigned long> managerActive = XWindows::activeWindow();
    const QWindow* qtFocus = QGuiApplication::focusWindow();
    const QWidget* control = QApplication::focusWidget();
    const QWidget* active = QApplication::activeWindow();
    return "X focus: " + windowName(XWindows::inputFocus()) + "; window manager's active: "
           + (managerActive ? windowName(*managerActive) : std::string("not kept")) + "; Qt's focus window: "
           + (qtFocus ? windowName(qtFocus->winId()) : std::string("none")) + "; Qt's active window: "
           + (active ? windowName(active->internalWinId()) : std::string("none")) + "; focus widget: "
           + (control ? std::string(control->metaObject()->className()) + " " + control->objectName().toStdString()
                      : std::string("none"));
}

} // namespace KeyboardReport

#pragma once

// A person's click on a window's "Keep on top" option, checked as the desktop sees it: the same X window
// before and after, still the active window with the keyboard (for the program, the X server and the window
// manager), its top-most state what the option shows, and the next key reaching it.
#include "support/KeyLanding.h"
#include "support/UserInput.h"
#include "support/XWindows.h"

#include <QGuiApplication>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace KeepOnTop {

// Every window manager the tests run under keeps the desktop's states but twm.
inline bool desktopStates()
{
    return UserInput::onX11() && qEnvironmentVariable("TARVIK_TEST_WM") != QLatin1String("twm");
}

// The X window the window system shows for `window` now (QWidget::winId keeps the first one, while Qt may
// make the X window anew when it shows the window again).
inline unsigned long xWindow(QWidget* window)
{
    return window->windowHandle() ? window->windowHandle()->winId() : 0;
}

// The window's top-most state: the window manager's above state where it keeps one, the window's own flag
// otherwise (twm, offscreen).
inline bool topMost(QWidget* window)
{
    if (desktopStates())
        return XWindows::netWmState(xWindow(window)).contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// The window is the active one for the program and, on X, holds the server's focus and is the one the window
// manager names active (where it names one).
inline bool hasKeyboard(QWidget* window)
{
    if (!window->isActiveWindow() || QGuiApplication::focusWindow() != window->windowHandle())
        return false;
    if (!UserInput::onX11())
        return true;
    const unsigned long id = xWindow(window);
    return XWindows::inputFocus() == id && (!desktopStates() || XWindows::activeWindow() == id);
}

// `click` is the person's click on the option, which `checked` then reads; `letter` is typed after it, and
// `key` is the key it makes.
inline void clickKeepsTheWindow(QWidget* window, const std::function<bool()>& click, const std::function<bool()>& checked,
                                const QString& letter, Qt::Key key)
{
    const bool was = checked();
    const unsigned long before = xWindow(window);
    ASSERT_TRUE(click()) << "the click could not be given";
    ASSERT_TRUE(UserInput::waitFor([&] { return checked() != was; })) << "the click did not reach the option";
    EXPECT_TRUE(UserInput::waitFor([&] { return topMost(window) == checked(); }))
        << "the window's top-most state is not what the option shows (" << (checked() ? "ticked" : "cleared") << ")";
    EXPECT_TRUE(UserInput::waitFor([&] { return hasKeyboard(window); })) << "the window lost the keyboard";
    EXPECT_EQ(xWindow(window), before) << "the window was made anew";
    if (UserInput::onX11())
        EXPECT_TRUE(XWindows::viewable(before)) << "the window left the screen";

    KeyLanding landing(key);
    ASSERT_TRUE(UserInput::type(letter));
    ASSERT_TRUE(UserInput::waitFor([&] { return landing.landed(); })) << "the key reached no window of the program";
    EXPECT_TRUE(landing.widget() && landing.widget()->window() == window)
        << "the key went to " << (landing.widget() ? landing.widget()->window()->objectName().toStdString() : "a widget now gone");
}

} // namespace KeepOnTop

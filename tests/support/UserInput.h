#pragma once

#include "support/XWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QKeySequence>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <optional>

// Input as a user gives it. On the xcb platform (tests run by tests/support/run-under-x) keys go through the X
// server with xdotool, so they reach whatever window and widget X11 and the window manager give the keyboard to;
// offscreen they go with QTest to the widget that has the focus. A test written once checks both paths.
namespace UserInput {

inline bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

[[nodiscard]] inline bool waitFor(const std::function<bool()>& condition, int ms = 15000)
{
    return QTest::qWaitFor(condition, ms);
}

// The same, reading each event as it comes, as the program's own event loop does: QTest's wait dozes between its
// looks, and an input that another process gives meanwhile is read up to those moments late.
[[nodiscard]] inline bool waitReading(const std::function<bool()>& condition, int ms = 15000)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    look.start();
    limit.start(ms);
    loop.exec();
    return condition();
}

// Under twm the keyboard follows the pointer: parked on the root window it belongs to no window of ours, so the
// focus is whatever the program itself asked for.
inline void parkPointer()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen->geometry().bottomRight());
    QCoreApplication::processEvents();
}

// Shows, raises and activates a window, then waits until it is the active one. Offscreen, Qt makes it active at
// once, while the platform's own activation (queued when it was shown or asked) arrives with a later event
// round and activates it again: the wait lasts until the platform's focus window is it, so that this second
// activation cannot land on what the test types next.
[[nodiscard]] inline bool activate(QWidget* window, int ms = 15000)
{
    window->show();
    if (onX11())
        window->raise();
    window->activateWindow();
    if (!onX11())
        QApplication::setActiveWindow(window);
    const auto active = [window] {
        return window->isActiveWindow() && QGuiApplication::focusWindow() == window->windowHandle();
    };
    if (!onX11())
        return waitFor(active, ms);
    // The X server drops a focus request stamped earlier than its last focus change, and a window manager
    // stamps its own with the current time: a request made just after a dialog went can be lost. Ask again
    // now and then until the window has the keyboard.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        if (waitFor(active, 1000))
            return true;
        window->raise();
        window->activateWindow();
    }
    return active();
}

namespace detail {

// Runs xdotool to its end without handling a single event of the program's: what it did waits in the X
// server's queue for the program.
inline bool runXdotoolOnly(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

inline bool runXdotool(const QStringList& arguments)
{
    if (!runXdotoolOnly(arguments))
        return false;
    // Let the events the X server now holds reach the program.
    QTest::qWait(20);
    return true;
}

// The ids `xdotool search <criteria>` prints: empty when no window matches; nullopt when xdotool cannot run,
// the server cannot be reached, or the search outlasts `ms`. xdotool walks the window tree and dies of an X
// error when a window it reached goes before it asks about it (a window manager's frame, a window of another
// program, seen with metacity as the last test's windows went): such a search is made again, within `ms`.
inline std::optional<QStringList> searchWindows(const QStringList& criteria, int ms = 10000)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("search")} + criteria);
        const int left = int(std::max<qint64>(1, ms - waited.elapsed()));
        if (!xdotool.waitForFinished(left) || xdotool.exitStatus() != QProcess::NormalExit)
            return std::nullopt;
        const QByteArray errors = xdotool.readAllStandardError();
        const QString out = QString::fromLatin1(xdotool.readAllStandardOutput());
        if (xdotool.exitCode() == 0)
            return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // No window matched: xdotool ends with 1 and says nothing.
        if (errors.trimmed().isEmpty())
            return QStringList{};
        if (!errors.contains("X Error") || waited.elapsed() >= ms)
            return std::nullopt;
        QThread::msleep(10);
    }
}

inline QWidget* keyTarget()
{
    if (QWidget* w = QApplication::focusWidget())
        return w;
    return QApplication::activeWindow();
}

// One xdotool key name ("Return", "ctrl+g", "shift+Tab", "F9", "3") as a Qt key, its modifiers and its text.
struct Stroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

inline bool parseStroke(const QString& spec, Stroke& out)
{
    static const QHash<QString, Qt::Key> names = {
        {QStringLiteral("Return"), Qt::Key_Return}, {QStringLiteral("KP_Enter"), Qt::Key_Enter},
        {QStringLiteral("Escape"), Qt::Key_Escape}, {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("BackSpace"), Qt::Key_Backspace}, {QStringLiteral("Delete"), Qt::Key_Delete},
        {QStringLiteral("Insert"), Qt::Key_Insert}, {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("End"), Qt::Key_End}, {QStringLiteral("Page_Up"), Qt::Key_PageUp},
        {QStringLiteral("Page_Down"), Qt::Key_PageDown}, {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Down"), Qt::Key_Down}, {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Right"), Qt::Key_Right}, {QStringLiteral("space"), Qt::Key_Space},
        {QStringLiteral("Caps_Lock"), Qt::Key_CapsLock}, {QStringLiteral("Num_Lock"), Qt::Key_NumLock},
        {QStringLiteral("Shift_L"), Qt::Key_Shift},
    };
    const QStringList parts = spec.split(QLatin1Char('+'));
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const QString m = parts[i].toLower();
        if (m == QLatin1String("ctrl"))
            out.modifiers |= Qt::ControlModifier;
        else if (m == QLatin1String("shift"))
            out.modifiers |= Qt::ShiftModifier;
        else if (m == QLatin1String("alt"))
            out.modifiers |= Qt::AltModifier;
        else
            return false;
    }
    const QString name = parts.last();
    if (names.contains(name)) {
        out.key = names.value(name);
        // The text X gives these keys.
        if (out.key == Qt::Key_Space)
            out.text = QStringLiteral(" ");
        else if (out.key == Qt::Key_Backspace)
            out.text = QStringLiteral("\b");
        else if (out.key == Qt::Key_Delete)
            out.text = QString(QChar(0x7f));
        // Shift pressed alone comes with its own modifier, as X reports it.
        if (out.key == Qt::Key_Shift)
            out.modifiers |= Qt::ShiftModifier;
        return true;
    }
    if (name.size() > 1 && name.startsWith(QLatin1Char('F'))) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (!ok || n < 1 || n > 35)
            return false;
        out.key = Qt::Key(Qt::Key_F1 + n - 1);
        return true;
    }
    if (name.size() != 1)
        return false;
    const QChar c = name.at(0);
    out.key = Qt::Key(c.toUpper().unicode());
    if (!(out.modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        out.text = (out.modifiers & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c);
    return true;
}

} // namespace detail

// Presses keys given in xdotool's names, separated by blanks: "ctrl+g", "3 Return", "shift+Tab".
[[nodiscard]] inline bool keys(const QString& spec)
{
    const QStringList strokes = spec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (onX11())
        return detail::runXdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")}
                                  + strokes);
    for (const QString& one : strokes) {
        detail::Stroke stroke;
        if (!detail::parseStroke(one, stroke))
            return false;
        QWidget* target = detail::keyTarget();
        if (!target)
            return false;
        QTest::sendKeyEvent(QTest::Press, target, stroke.key, stroke.text, stroke.modifiers);
        // The press may move the focus (a dialog closing, a window opening): the release goes where it is now.
        if (QWidget* now = detail::keyTarget())
            QTest::sendKeyEvent(QTest::Release, now, stroke.key, stroke.text, stroke.modifiers);
        QCoreApplication::processEvents();
    }
    return true;
}

// The auto-repeat a held key gets offscreen, where no server repeats it: the usual X server's delay and rate.
inline constexpr int kOffscreenRepeatDelayMs = 660;
inline constexpr int kOffscreenRepeatIntervalMs = 40;

// Holds one key (xdotool's name, "F12") down for `ms`, then lets it go, as a finger kept on it, whatever the press
// runs meanwhile (a command that waits in a local event loop). On X the server repeats it as it repeats any held
// key (its auto-repeat must be on: XWindows::autoRepeat); offscreen the window system's repeats are given as X
// gives them, a release and a press each marked auto-repeated, after the usual delay and at the usual rate, to
// whatever has the keyboard then.
[[nodiscard]] inline bool holdKey(const QString& key, int ms)
{
    QObject holding; // ends what is still pending when the hold returns
    bool released = false;
    bool ok = true;
    if (onX11()) {
        if (!detail::runXdotool({QStringLiteral("keydown"), key}))
            return false;
        QTimer::singleShot(ms, &holding, [&] {
            ok = detail::runXdotool({QStringLiteral("keyup"), key});
            released = true;
        });
        return waitFor([&] { return released; }, ms + 60000) && ok;
    }
    detail::Stroke stroke;
    if (!detail::parseStroke(key, stroke))
        return false;
    // Through the window, as the window system hands keys on, so that what watches a window's keys sees them.
    const auto send = [&stroke, &ok](bool press, bool repeat) {
        QWidget* target = detail::keyTarget();
        if (!target || !target->window()->windowHandle()) {
            ok = false;
            return;
        }
        QTest::simulateEvent(target->window()->windowHandle(), press, stroke.key, stroke.modifiers, stroke.text, repeat);
    };
    auto* repeats = new QTimer(&holding);
    repeats->setInterval(kOffscreenRepeatIntervalMs);
    QObject::connect(repeats, &QTimer::timeout, [send] {
        send(false, true);
        send(true, true);
    });
    QTimer::singleShot(kOffscreenRepeatDelayMs, repeats, qOverload<>(&QTimer::start));
    QTimer::singleShot(ms, &holding, [&, repeats] {
        repeats->stop();
        send(false, false);
        released = true;
    });
    send(true, false);
    return waitFor([&] { return released; }, ms + 60000) && ok;
}

// Types text into whatever has the keyboard focus.
[[nodiscard]] inline bool type(const QString& text)
{
    if (onX11())
        return detail::runXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    for (const QChar c : text) {
        QWidget* target = detail::keyTarget();
        if (!target)
            return false;
        const auto key = c == QLatin1Char('\n') ? Qt::Key_Return : Qt::Key(c.toUpper().unicode());
        const QString t = c == QLatin1Char('\n') ? QString() : QString(c);
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, target, key, t, mods);
        QTest::sendKeyEvent(QTest::Release, target, key, t, mods);
    }
    QCoreApplication::processEvents();
    return true;
}

namespace detail {
// Where `at` in `widget` is on the screen as the X server has it: where the window manager put the window,
// which the program may not have heard yet. Nothing while the widget's window is not viewable: a window just
// shown stands where the program put it until the window manager has framed and mapped it, which may move it.
std::optional<QPoint> xScreenPosition(QWidget* widget, QPoint at);
} // namespace detail

// Moves the pointer to `at` in `widget` (its centre when not given). On X it goes through the X server, so the
// window manager sees it enter whatever window is there (twm gives that window the keyboard); offscreen
// QTest moves it.
[[nodiscard]] inline bool movePointer(QWidget* widget, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    // A layout the program has asked for (a toolbar hidden) moves the widget before the pointer gets there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    if (onX11()) {
        // A window the program has just moved, or the window manager has just framed, may not stand yet where
        // the program put it: the point is taken once the window is on the screen and the X server has it there
        // too.
        QPoint g;
        if (!QTest::qWaitFor([&] {
                const std::optional<QPoint> x = detail::xScreenPosition(widget, at);
                return x && (g = *x) == widget->mapToGlobal(at);
            }, 5000))
            return false;
        if (QCursor::pos() == g)
            return true;
        return detail::runXdotool({QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y())})
               && QTest::qWaitFor([&] { return QCursor::pos() == g; }, 5000);
    }
    QTest::mouseMove(widget, at);
    QCoreApplication::processEvents();
    return true;
}

namespace detail {
inline bool clickWith(Qt::MouseButton button, QWidget* widget, QPoint at, bool twice)
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    if (!movePointer(widget, at))
        return false;
    if (onX11()) {
        QStringList clicks{QStringLiteral("click")};
        if (twice)
            clicks << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay") << QStringLiteral("60");
        return runXdotool(clicks << QString::number(button == Qt::RightButton ? 3 : 1));
    }
    QWidget* window = widget->window();
    if (!window->windowHandle())
        return false;
    const QPoint inWindow = widget->mapTo(window, at);
    if (twice)
        QTest::mouseDClick(window->windowHandle(), button, Qt::NoModifier, inWindow);
    else
        QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, inWindow);
    QCoreApplication::processEvents();
    return true;
}
} // namespace detail

// A click of the left button at `at` in `widget` (its centre when not given), the pointer moved there first:
// on X through the X server to whatever window is under the pointer then; offscreen to the widget's window,
// which hands it on as it hands on the window system's clicks (an open pop-up takes it, for one). With
// `twice`, a double click: the second click well within the desktop's double-click time.
[[nodiscard]] inline bool click(QWidget* widget, QPoint at = QPoint(-1, -1), bool twice = false)
{
    return detail::clickWith(Qt::LeftButton, widget, at, twice);
}
// The same with the right button.
[[nodiscard]] inline bool rightClick(QWidget* widget, QPoint at = QPoint(-1, -1))
{
    return detail::clickWith(Qt::RightButton, widget, at, false);
}
[[nodiscard]] inline bool doubleClick(QWidget* widget, QPoint at = QPoint(-1, -1)) { return click(widget, at, true); }

namespace detail {
// The window a held button went down in, offscreen, where the release and the moves between go.
inline QPointer<QWindow>& heldIn()
{
    static QPointer<QWindow> window;
    return window;
}
} // namespace detail

// The left button pressed at `at` in `widget` (its centre when not given), the pointer moved there first, and
// kept down: the program goes on handling events as a finger holds it, until releaseButton. On X through the
// X server to whatever window is under the pointer; offscreen to the widget's window.
[[nodiscard]] inline bool pressButton(QWidget* widget, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    if (!movePointer(widget, at))
        return false;
    if (onX11())
        return detail::runXdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    QWindow* window = widget->window()->windowHandle();
    if (!window)
        return false;
    detail::heldIn() = window;
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), at));
    QCoreApplication::processEvents();
    return true;
}

// The held left button let go at `at` in `widget` (its centre when not given), the pointer moved there with
// the button down first: where it went down, a click; elsewhere the end of a drag.
[[nodiscard]] inline bool releaseButton(QWidget* widget, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    if (onX11())
        return movePointer(widget, at) && detail::runXdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QWindow* window = detail::heldIn();
    if (!window)
        return false;
    const QPoint inWindow = window->mapFromGlobal(widget->mapToGlobal(at));
    QTest::mouseMove(window, inWindow);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow);
    detail::heldIn() = nullptr;
    QCoreApplication::processEvents();
    return true;
}

// Closes a window as its close box in the window manager's frame, or a task bar's Close, does: on X the
// window manager protocols' WM_DELETE_WINDOW goes to it through the X server, arriving with a later event
// round; offscreen the close reaches the window as the platform hands one on.
[[nodiscard]] inline bool closeBox(QWidget* window)
{
    if (onX11())
        return XWindows::askToClose(window->winId());
    if (!window->windowHandle())
        return false;
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
    return true;
}

} // namespace UserInput

#pragma once

// Another program on the same X display that keeps what is typed into it (tests/support/helpers/TypingTarget.cpp,
// built as TARVIK_TYPING_TARGET): what a person switches to and types into, read back afterwards. Offscreen
// there is none.
#include "support/OtherProgram.h"
#include "support/TempFolder.h"
#include "support/UserInput.h"
#include "support/XWindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

namespace detail {
// The file the other program keeps its keys in, made before the program starts.
struct TypedFile {
    TempFolder dir;
    QString path() const { return dir.file(QStringLiteral("typed.txt")); }
};
} // namespace detail

class TypingProgram : private detail::TypedFile, public OtherProgram {
public:
    // `above`: kept above the other windows, as a person sets "always on top".
    explicit TypingProgram(bool above = false)
        : OtherProgram(QStringLiteral(TARVIK_TYPING_TARGET),
                       QStringList{kTitle, path()} + (above ? QStringList{QStringLiteral("above")} : QStringList()), kTitle)
    {
    }

    // What was typed into it so far.
    QString typed() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // The pointer moved onto its window and a click there while the program is busy (it reads none of its
    // events meanwhile), as a person switches to it. True once the X server gives it the keyboard. A click a
    // window manager lets pass without focusing the window is given again, as a person would.
    [[nodiscard]] bool clickWhileBusy()
    {
        for (int tries = 0; tries < 3; ++tries)
            if (pointerOnto() && UserInput::detail::runXdotoolOnly({QStringLiteral("click"), QStringLiteral("1")})
                && serverGivesItTheKeyboard(3000))
                return true;
        return false;
    }

    // The pointer moved onto its window while the program is busy, no click: where the keyboard follows the
    // pointer (twm) it has the keyboard then.
    [[nodiscard]] bool pointerOnto()
    {
        return isUp()
               && UserInput::detail::runXdotoolOnly({QStringLiteral("mousemove"), QStringLiteral("--window"),
                                                     QString::number(window()), QStringLiteral("20"), QStringLiteral("15")});
    }

    // What a person does at a program that is busy, behind its back: xdotool's `closing` (the key, or the click at a
    // place on the screen, that closes a dialog), then, where `heldMs` > 0, the program (this process) held where it
    // is then (SIGSTOP), a click on this program's window `clickMs` after the closing, and the program let go
    // (SIGCONT) `heldMs` after it was held. It runs apart in `interruption`, while the program goes on with its
    // events until it is held, and prints the window that has the keyboard just after the click.
    void interrupt(QProcess& interruption, const QStringList& closing, int clickMs, int heldMs = 0) const
    {
        // Timed by the shell's own clock; the program is let go whatever fails on the way.
        static const QString script = QStringLiteral(R"sh(
            pid=$1 window=$2 clickMs=$3 heldMs=$4; shift 4
            ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }
            waitUntil() { while [ "$(ms)" -lt "$1" ]; do sleep 0.002; done; }
            [ "$heldMs" -gt 0 ] && trap 'kill -CONT $pid' EXIT
            xdotool "$@" || exit 1
            start=$(ms)
            [ "$heldMs" -gt 0 ] && kill -STOP $pid
            waitUntil $((start + clickMs))
            xdotool mousemove --window $window 20 15 click 1 || exit 1
            for i in $(seq 1 50); do
                focus=$(xdotool getwindowfocus); [ "$focus" = "$window" ] && break; sleep 0.01
            done
            echo $focus
            waitUntil $((start + heldMs)))sh");
        interruption.start(QStringLiteral("bash"),
                           QStringList{QStringLiteral("-c"), script, QStringLiteral("interruption"),
                                       QString::number(QCoreApplication::applicationPid()), QString::number(window()),
                                       QString::number(clickMs), QString::number(heldMs)}
                               + closing);
    }

    // Waits, without reading the program's events, until the X server gives this window the keyboard.
    [[nodiscard]] bool serverGivesItTheKeyboard(int ms = 10000) const
    {
        QElapsedTimer waited;
        waited.start();
        while (XWindows::inputFocus() != window()) {
            if (waited.elapsed() > ms)
                return false;
            QThread::msleep(10);
        }
        return true;
    }

private:
    static inline const QString kTitle = QStringLiteral("Typing target");
};

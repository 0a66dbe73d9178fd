#pragma once

// Another program on the same X display, with one plain window of its own (xmessage, from x11-utils): what a
// person switches to and comes back from. Offscreen there is none.
#include "support/UserInput.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

class OtherProgram {
public:
    // Out of the way of the program's windows: the bottom left of the screen.
    OtherProgram()
        : OtherProgram(QStringLiteral("xmessage"),
                       {QStringLiteral("-geometry"), QStringLiteral("+0-0"), QStringLiteral("-title"), kTitle,
                        QStringLiteral("Another program")},
                       kTitle)
    {
    }
    ~OtherProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool isUp() const { return !m_window.isEmpty(); }

    // Its window; 0 when it is not up.
    unsigned long window() const { return m_window.toULong(); }

    // The pointer moved onto its window and a click there, as a person switches to it: twm gives it the
    // keyboard as the pointer enters, openbox on the click. True once no window of ours is active.
    [[nodiscard]] bool clickIt()
    {
        return press() && UserInput::waitFor([] { return QApplication::activeWindow() == nullptr; });
    }

    // The same while the program is busy: it reads none of its events meanwhile. True once the X server gives
    // this program's window the keyboard, as a second connection sees it.
    [[nodiscard]] bool clickItWhileBusy()
    {
        if (!press(false))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (XWindows::inputFocus() != window()) {
            if (waited.elapsed() > 15000)
                return false;
            QThread::msleep(10);
        }
        return true;
    }

protected:
    // `program` started with `arguments`; its window the one titled `title`.
    OtherProgram(const QString& program, const QStringList& arguments, const QString& title)
    {
        if (!UserInput::onX11())
            return;
        m_process.start(program, arguments);
        if (!m_process.waitForStarted(10000))
            return;
        const std::optional<QStringList> found = UserInput::detail::searchWindows(
            {QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')},
            20000);
        if (found && !found->isEmpty())
            m_window = found->first();
    }

private:
    bool press(bool readEvents = true)
    {
        const auto run = readEvents ? UserInput::detail::runXdotool : UserInput::detail::runXdotoolOnly;
        return isUp()
               && run({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QStringLiteral("4"),
                       QStringLiteral("4")})
               && run({QStringLiteral("click"), QStringLiteral("1")});
    }

    static inline const QString kTitle = QStringLiteral("Another program");
    QProcess m_process;
    QString m_window;
};

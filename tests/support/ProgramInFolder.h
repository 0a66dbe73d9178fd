#pragma once

// One of the built programs as a person starts it, from a program folder of its own on the X display,
// optionally under a soft file-size limit (RLIMIT_FSIZE) with SIGXFSZ at its default as it starts, as a
// shell's `ulimit -f` leaves a program. Its windows are found and given keys as another program's are:
// by name, through the X server.
#include "support/TempFolder.h"
#include "support/UserInput.h"
#include "support/XWindows.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

class ProgramInFolder {
public:
    TempFolder dir;
    QProcess process;

    // `built` is the program file the build made; it is linked into the folder as `name` (copied where
    // a link cannot be made), since the program looks for its files beside its own program file.
    ProgramInFolder(const QString& built, const QString& name)
    {
        m_program = dir.file(name);
        if (::link(QFile::encodeName(built).constData(), QFile::encodeName(m_program).constData()) != 0
            && !QFile::copy(built, m_program))
            m_program.clear();
        process.setProgram(m_program);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    ~ProgramInFolder()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    ProgramInFolder(const ProgramInFolder&) = delete;
    ProgramInFolder& operator=(const ProgramInFolder&) = delete;

    bool ready() const { return !m_program.isEmpty(); }

    void limitFileSize(qint64 bytes)
    {
        process.setChildProcessModifier([bytes] {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(bytes);
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_DFL);
        });
    }

    [[nodiscard]] bool start(const QStringList& arguments = {})
    {
        process.setArguments(arguments);
        process.start();
        return process.waitForStarted();
    }
    bool running() const { return process.state() == QProcess::Running; }
    // Its error log (the tarvik.errors category, as a terminal shows it) kept apart from its other output,
    // for said() to look at. Called before start().
    void keepErrorLog()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvik.errors=true"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::SeparateChannels);
    }
    // Waits until its error output holds the line; all of it read so far stays in `log`.
    [[nodiscard]] bool said(const QByteArray& line, QByteArray& log, int ms = 10000)
    {
        return UserInput::waitFor(
            [&] {
                log += process.readAllStandardError();
                return log.contains(line);
            },
            ms);
    }
    // Its resident memory now, in kilobytes; 0 when it cannot be read.
    qint64 residentKb() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        return 0;
    }

    // The program's viewable window called `title`, once it shows; 0 when it never does or the program ends.
    unsigned long window(const QString& title)
    {
        unsigned long id = 0;
        const bool shown = UserInput::waitFor(
            [&] {
                id = XWindows::findByName(title);
                return id != 0 || process.state() == QProcess::NotRunning;
            },
            30000);
        return shown ? id : 0;
    }
    // Waits until no viewable window is called `title`.
    [[nodiscard]] static bool gone(const QString& title)
    {
        return UserInput::waitFor([&] { return XWindows::findByName(title) == 0; }, 30000);
    }

    // The pointer into the window (at `x`, `y` inside it), the keyboard given to it, then the keys (xdotool
    // names, as "ctrl+s").
    [[nodiscard]] static bool keysTo(unsigned long window, const QStringList& keys, int x = 30, int y = 30)
    {
        const QString id = QString::number(window);
        return UserInput::detail::runXdotool(
                   {QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(x), QString::number(y)})
               && UserInput::detail::runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}) && typeKeys(keys);
    }
    // Keys to whatever has the keyboard now (a menu just opened).
    [[nodiscard]] static bool typeKeys(const QStringList& keys)
    {
        return UserInput::detail::runXdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + keys);
    }
    // A click at `x`, `y` inside the window.
    [[nodiscard]] static bool clickIn(unsigned long window, int x, int y)
    {
        return UserInput::detail::runXdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                                              QString::number(x), QString::number(y)})
               && UserInput::detail::runXdotool({QStringLiteral("click"), QStringLiteral("1")});
    }

private:
    QString m_program;
};

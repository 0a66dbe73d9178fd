// The Launcher program as a person starts it, from a program folder of its own on the X display, with
// what it finds there: a stand-in TarvikTwo, a settings file or not, a tray or not.

#include "platform/files/IniFile.h"
#include "support/FullDisk.h"
#include "support/NotRegularFiles.h"
#include "support/ProcessCpu.h"
#include "support/ProcessEnd.h"
#include "support/ProgramInFolder.h"
#include "support/SignalState.h"
#include "support/SessionManager.h"
#include "support/TempFolder.h"
#include "support/UserInput.h"
#include "support/XWindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>

namespace {

// The Launcher from a folder of its own, with what it finds there: a stand-in TarvikTwo, a settings file or not.
struct LauncherProgram : ProgramInFolder {
    LauncherProgram(bool withTarvikTwo, bool withSettings)
        : ProgramInFolder(QStringLiteral(TARVIK_LAUNCHER_PROGRAM), QStringLiteral("Launcher"))
    {
        EXPECT_TRUE(ready());
        if (withTarvikTwo) {
            const QString tarvik = dir.write(QStringLiteral("TarvikTwo"), "#!/bin/sh\n");
            QFile::setPermissions(tarvik, QFile::permissions(tarvik) | QFile::ExeOwner);
        }
        if (withSettings)
            dir.write(QStringLiteral("Tarvik2.ini"), "[FileLocations]\r\nFirstTimeUsed=0\r\n");
    }

    // Ticks Options > Use "Wake up joystick" warning as a person does: a click in the middle of the window
    // opens the menu (a window of the program's beside this one), and its keys choose. A menu that does not
    // come up, or goes again at once (twm takes the keyboard from a menu that opens under the pointer), is
    // opened again: the keys go only to a menu that stays.
    [[nodiscard]] bool tickWakeUpWarning(unsigned long window)
    {
        const std::optional<XWindows::Placement> at = XWindows::placement(window);
        if (!at)
            return false;
        const QStringList shownByIt{QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(process.processId())};
        const auto menuUp = [&] {
            const std::optional<QStringList> shown = UserInput::detail::searchWindows(shownByIt);
            return shown && shown->size() > 1;
        };
        for (int attempt = 0; attempt < 5 && running(); ++attempt) {
            if (!clickIn(window, at->window.width() / 2, at->window.height() / 2))
                return false;
            if (!UserInput::waitFor(menuUp, 5000) || UserInput::waitFor([&] { return !menuUp(); }, 500))
                continue;
            return typeKeys({QStringLiteral("o"), QStringLiteral("u")}) && UserInput::waitFor([&] { return !menuUp(); });
        }
        return false;
    }
    std::string launcherKey(const char* key) const
    {
        return IniFile(dir.file(QStringLiteral("Tarvik2.ini"))).readString("Launcher", key, "<absent>").toStdString();
    }
};

// A tray as the desktop's panel offers one (trayer holds _NET_SYSTEM_TRAY_S0), gone again at the end so
// that the tests after this one start without it.
struct Tray {
    QProcess trayer;
    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("trayer"));
        if (program.isEmpty())
            return false;
        trayer.start(program, {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "120",
                               "--heighttype", "pixel", "--height", "40"});
        return trayer.waitForStarted() && UserInput::waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); });
    }
    ~Tray()
    {
        trayer.kill();
        trayer.waitForFinished();
        (void)UserInput::waitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); });
    }
};

// A Launcher started with or without TarvikTwo beside it and its settings file, and the window it shows.
struct LauncherCase {
    const char* name;
    bool tarvikTwo;
    bool settings;
    const char* window;
};

} // namespace

// A terminate signal (`kill`, a session ending), Ctrl+C in the terminal it was started from (SIGINT) and that
// terminal closed (SIGHUP) end the Launcher as its Exit does, whatever is up: a start-up message shown before
// its main loop runs closes as by its Cancel, and the program ends; a running Launcher writes the wake-up
// warning ticked since it started, which it keeps until then. Started with SIGINT or SIGHUP ignored (a
// background job, nohup), it runs on through that signal, and SIGTERM then ends it the same way.
TEST(LauncherProgramRealWindow, ATerminateSignalEndsItWhateverIsUp)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "its windows are looked for on the X display";
    struct Case {
        const char* name;
        bool tarvikTwo;
        bool settings; // with them it runs, and the warning is ticked
        const char* window;
        int signal;
        bool ignoredAtStart; // the signal ignored as the Launcher starts; SIGTERM ends it
    };
    const Case cases[] = {
        {"TarvikTwo missing: the first message, SIGTERM", false, false, "Tarvik Two not detected", SIGTERM, false},
        {"no settings file: the first message, SIGTERM", true, false, "Tarvik Two incorrectly setup", SIGTERM, false},
        {"no settings file: the first message, SIGINT", true, false, "Tarvik Two incorrectly setup", SIGINT, false},
        {"no settings file: the first message, SIGHUP", true, false, "Tarvik Two incorrectly setup", SIGHUP, false},
        {"running, without a tray: its own window, SIGTERM", true, true, "Tarvik Two Launcher", SIGTERM, false},
        {"running, without a tray: its own window, SIGINT", true, true, "Tarvik Two Launcher", SIGINT, false},
        {"running, without a tray: its own window, SIGHUP", true, true, "Tarvik Two Launcher", SIGHUP, false},
        {"started with SIGINT ignored", true, true, "Tarvik Two Launcher", SIGINT, true},
        {"started with SIGHUP ignored", true, true, "Tarvik Two Launcher", SIGHUP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherProgram launcher(c.tarvikTwo, c.settings);
        const int ignored = c.ignoredAtStart ? c.signal : 0;
        launcher.process.setChildProcessModifier([ignored] {
            for (const int s : {SIGINT, SIGHUP})
                std::signal(s, s == ignored ? SIG_IGN : SIG_DFL);
        });
        launcher.process.start();
        ASSERT_TRUE(launcher.process.waitForStarted());
        const unsigned long window = launcher.window(QString::fromLatin1(c.window));
        ASSERT_NE(window, 0u);
        const pid_t pid = pid_t(launcher.process.processId());
        if (c.ignoredAtStart)
            ASSERT_EQ(::kill(pid, c.signal), 0);
        if (c.settings) {
            // After an ignored signal, the menu still answers.
            ASSERT_TRUE(launcher.tickWakeUpWarning(window)) << (launcher.running() ? "the menu did not answer" : "it ended");
            EXPECT_EQ(launcher.launcherKey("WakeUpWarning"), "<absent>") << "written as the Launcher ends";
        }
        if (c.ignoredAtStart) {
            ASSERT_TRUE(launcher.running()) << "ended by the signal it was started ignoring";
            QFile status(QStringLiteral("/proc/%1/status").arg(pid));
            ASSERT_TRUE(status.open(QIODevice::ReadOnly));
            const std::optional<SignalDisposition> d = signalDisposition(status.readAll(), c.signal);
            ASSERT_TRUE(d);
            EXPECT_TRUE(d->ignored && !d->caught) << "ignored " << d->ignored << ", caught " << d->caught;
        }
        QElapsedTimer ending;
        ending.start();
        ASSERT_EQ(::kill(pid, c.ignoredAtStart ? SIGTERM : c.signal), 0);
        // Bounded generously: a Launcher that ignores the signal fails here instead of holding the test.
        ASSERT_TRUE(endedWithin(launcher.process)) << "still running after the signal";
        RecordProperty((std::string("EndedAfterMs ") + c.name).c_str(), QString::number(ending.elapsed()).toStdString());
        EXPECT_EQ(launcher.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(launcher.process.exitCode(), 0);
        if (c.settings)
            EXPECT_EQ(launcher.launcherKey("WakeUpWarning"), "1");
    }
}

// The Launcher holds nothing unsaved: a log-out's save request gets its answer at once, without asking the
// user, and the session's end ends it, whatever is up.
TEST(LauncherProgramRealWindow, ALogOutIsNotHeldAndTheSessionsEndEndsIt)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the session manager speaks to the program's X connection";
    const LauncherCase cases[] = {
        {"no settings file: the first message", true, false, "Tarvik Two incorrectly setup"},
        {"running, without a tray: its own window", true, true, "Tarvik Two Launcher"},
    };
    for (const LauncherCase& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherProgram launcher(c.tarvikTwo, c.settings);
        SessionManager session(QStringLiteral(TARVIK_SESSION_MANAGER), launcher.dir.path());
        ASSERT_TRUE(session.isUp());
        launcher.process.setProcessEnvironment(session.environment());
        launcher.process.start();
        ASSERT_TRUE(launcher.process.waitForStarted());
        // Joined, and the protocol's first save of a new client answered.
        ASSERT_TRUE(session.waitFor(QStringLiteral("registered"))) << session.log().toStdString();
        ASSERT_TRUE(session.waitFor(QStringLiteral("save-done 1"))) << session.log().toStdString();
        ASSERT_NE(launcher.window(QString::fromLatin1(c.window)), 0u);
        const qsizetype from = session.lineCount();
        session.send(QStringLiteral("save global 1 any"));
        ASSERT_TRUE(session.waitFor(QStringLiteral("save-done 1"))) << session.log().toStdString();
        EXPECT_EQ(launcher.process.state(), QProcess::Running);
        EXPECT_TRUE(session.linesFrom(from).filter(QStringLiteral("interact")).isEmpty()) << session.log().toStdString();
        session.send(QStringLiteral("die"));
        // Bounded generously: a Launcher that stays fails here instead of holding the test.
        ASSERT_TRUE(endedWithin(launcher.process)) << "still running after the session's end";
        EXPECT_EQ(launcher.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(launcher.process.exitCode(), 0);
    }
}

// The session manager killed outright (as a crash ends it): the Launcher drops the connection and runs on,
// its window up and its CPU time over the next five seconds near nothing (it does not spin on the closed
// connection); a terminate signal still ends it in order.
TEST(LauncherProgramRealWindow, TheSessionManagerKilledLeavesItRunning)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the session manager speaks to the program's X connection";
    LauncherProgram launcher(true, true);
    SessionManager session(QStringLiteral(TARVIK_SESSION_MANAGER), launcher.dir.path());
    ASSERT_TRUE(session.isUp());
    QProcessEnvironment env = session.environment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvik.errors=true"));
    launcher.process.setProcessEnvironment(env);
    launcher.process.setProcessChannelMode(QProcess::MergedChannels);
    launcher.process.start();
    ASSERT_TRUE(launcher.process.waitForStarted());
    ASSERT_TRUE(session.waitFor(QStringLiteral("registered"))) << session.log().toStdString();
    ASSERT_TRUE(session.waitFor(QStringLiteral("save-done 1"))) << session.log().toStdString();
    const unsigned long window = launcher.window(QStringLiteral("Tarvik Two Launcher"));
    ASSERT_NE(window, 0u);

    session.killOutright();
    QByteArray said;
    ASSERT_TRUE(UserInput::waitFor(
        [&] {
            said += launcher.process.readAll();
            return said.contains("connection to the session manager was lost") || !launcher.running();
        },
        10000))
        << "the Launcher said nothing of the lost connection: " << said.toStdString();
    ASSERT_TRUE(launcher.running()) << "it ended with the session manager: " << said.toStdString();
    const long long before = cpuMs(launcher.process.processId());
    ASSERT_GE(before, 0);
    QElapsedTimer measured;
    measured.start();
    while (measured.elapsed() < 5000)
        QTest::qWait(100);
    const long long used = cpuMs(launcher.process.processId()) - before;
    RecordProperty("CpuMsOver5sAfterTheManagerDied", std::to_string(used));
    EXPECT_LT(used, 250) << "the Launcher used " << used << " ms of CPU in 5 s";
    ASSERT_TRUE(launcher.running());
    EXPECT_TRUE(XWindows::viewable(window));

    ASSERT_EQ(::kill(pid_t(launcher.process.processId()), SIGTERM), 0);
    ASSERT_TRUE(endedWithin(launcher.process)) << "still running after the terminate signal";
    EXPECT_EQ(launcher.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher.process.exitCode(), 0);
}

// With its icon in a tray the Launcher's window stays hidden: its messages stand on their own in the
// middle of the screen, with a title bar as any window of its own gets from the window manager.
TEST(LauncherProgramRealWindow, ItsMessageStandsCentredOnTheScreenWithATitleBar)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "there is a tray only on the X display";
    Tray tray;
    ASSERT_TRUE(tray.start()) << "trayer is not installed (scripts/install-deps)";
    // A window that belongs to no other, as the window manager frames it.
    QWidget plain;
    plain.setWindowTitle(QStringLiteral("plain"));
    plain.setGeometry(100, 100, 200, 100); // placed by the program: twm does not ask where
    plain.show();
    std::optional<XWindows::Placement> reference;
    ASSERT_TRUE(UserInput::waitFor([&] {
        reference = XWindows::placement(plain.winId());
        return reference && reference->frame != reference->window;
    }));
    const QPoint titleOffset = reference->window.topLeft() - reference->frame.topLeft();

    LauncherProgram launcher(true, false);
    launcher.process.start();
    ASSERT_TRUE(launcher.process.waitForStarted());
    const unsigned long box = launcher.window(QStringLiteral("Tarvik Two incorrectly setup"));
    ASSERT_NE(box, 0u);
    std::optional<XWindows::Placement> placed;
    ASSERT_TRUE(UserInput::waitFor([&] {
        placed = XWindows::placement(box);
        return placed && placed->frame != placed->window;
    })) << "the message has no frame of its own";
    EXPECT_EQ(placed->window.topLeft() - placed->frame.topLeft(), titleOffset) << "framed as a window of its own";
    // In the middle of the screen's free area (the tray's panel keeps its strip): the frame the window manager
    // adds and the box's own last sizing move it a little, a corner is far away.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint off = placed->frame.center() - area.center();
    EXPECT_LE(std::abs(off.x()), area.width() / 20) << "centre " << off.x() << "," << off.y() << " from the middle";
    EXPECT_LE(std::abs(off.y()), area.height() / 20) << "centre " << off.x() << "," << off.y() << " from the middle";
    ::kill(pid_t(launcher.process.processId()), SIGTERM);
    EXPECT_TRUE(endedWithin(launcher.process));
}

// Under a file-size limit smaller than its settings file, a ticked option cannot be written: the Launcher
// keeps running with the file whole, and a program it starts afterwards (the stand-in TarvikTwo, which
// writes down how it handles SIGXFSZ) has the signal at its default. Without the limit the same tick is
// written, so the keys did reach the option.
TEST(LauncherProgramRealWindow, UnderAFileSizeLimitATickKeepsTheSettingsWholeAndStartedProgramsGetTheSignal)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "its windows are looked for on the X display";
    // Its menu opens under the pointer, out of any window twm manages, and twm then takes the keyboard from
    // it now and then: the menu is worked under openbox (CMakeLists.txt runs this test there).
    if (qgetenv("TARVIK_TEST_WM") != "openbox")
        GTEST_SKIP() << "the Launcher's menu is worked under openbox only";
    // The options as the Launcher writes them, so that opening its menu writes nothing.
    const QByteArray settings = settingsWithLists(30, 30, 120)
                                + "[Launcher]\r\nRequireMouseDown=-1\r\nAlwaysDownload=0\r\nDisappear=0\r\nUseQdownload=0\r\n";
    ASSERT_GT(settings.size(), 20000);
    for (bool limited : {true, false}) {
        SCOPED_TRACE(limited ? "a limit of 20000 bytes" : "no limit");
        LauncherProgram launcher(false, false);
        const QString started = launcher.dir.file(QStringLiteral("started"));
        const QString tarvik = launcher.dir.write(
            QStringLiteral("TarvikTwo"), "#!/bin/sh\ncat /proc/self/status > '" + QFile::encodeName(started) + ".part' && mv '"
                                             + QFile::encodeName(started) + ".part' '" + QFile::encodeName(started) + "'\n");
        QFile::setPermissions(tarvik, QFile::permissions(tarvik) | QFile::ExeOwner);
        launcher.dir.write(QStringLiteral("Tarvik2.ini"), settings);
        if (limited)
            launcher.limitFileSize(20000);
        launcher.process.setProcessChannelMode(QProcess::SeparateChannels);
        ASSERT_TRUE(launcher.start());
        const unsigned long window = launcher.window(QStringLiteral("Tarvik Two Launcher"));
        ASSERT_NE(window, 0u);
        // A click opens the menu (given a moment to open), whose keys then choose. A click that comes before
        // the window takes clicks opens nothing: the whole comes again then.
        const auto fromMenu = [&](const QStringList& keys, const std::function<bool()>& done) {
            for (int attempt = 0; attempt < 8; ++attempt) {
                if (!ProgramInFolder::clickIn(window, 10, 10))
                    return false;
                QTest::qWait(1000);
                if (ProgramInFolder::typeKeys(keys) && UserInput::waitFor(done, 3000))
                    return true;
            }
            return false;
        };
        // Options, then "Always download joystick file": a write the limit refuses, which the Launcher records.
        QByteArray errors;
        const QByteArray refused = "The settings file was not written: " + QByteArray(std::strerror(EFBIG));
        ASSERT_TRUE(fromMenu({QStringLiteral("o"), QStringLiteral("a")}, [&] {
            errors += launcher.process.readAllStandardError();
            return limited ? errors.contains(refused) : launcher.dir.read(QStringLiteral("Tarvik2.ini")) != settings;
        })) << "the tick was not " << (limited ? "tried" : "written") << "; " << errors.toStdString();
        if (limited)
            EXPECT_EQ(launcher.dir.read(QStringLiteral("Tarvik2.ini")), settings);
        ASSERT_TRUE(launcher.running());
        // It answers: Tarvik Two, the menu's first item, starts.
        ASSERT_TRUE(fromMenu({QStringLiteral("Down"), QStringLiteral("Return")}, [&] { return QFile::exists(started); }))
            << "Tarvik Two was not started";
        QFile status(started);
        ASSERT_TRUE(status.open(QIODevice::ReadOnly));
        const std::optional<SignalDisposition> d = signalDisposition(status.readAll(), SIGXFSZ);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->atDefault()) << "ignored " << d->ignored << ", caught " << d->caught;
        EXPECT_TRUE(launcher.running());
    }
}

// Its picture made a FIFO nobody writes to, or a sparse file of 2 GB: the Launcher comes up at once with the
// standard icon, says in its error log which file it could not show and why (for the big one its size and
// the bound of a picture), and its memory stays small.
TEST(LauncherProgramRealWindow, APictureThatIsAFifoOrHugeIsPassedOverAtOnce)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the program's windows are looked for on the X display";
    struct Made {
        const char* kind;
        const char* reason;
    };
    const Made kinds[] = {
        {"a FIFO", "it is a named pipe, not a regular file"},
        {"a sparse file of 2 GB", "it is 2 GB (2147483648 bytes), more than the 64 MB a picture may be"},
    };
    for (const Made& made : kinds) {
        SCOPED_TRACE(made.kind);
        LauncherProgram launcher(true, true);
        const QString picture = launcher.dir.file(QStringLiteral("launcher.png"));
        if (made.kind == kinds[0].kind) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
        } else {
            ASSERT_TRUE(makeSparse(picture));
        }
        launcher.keepErrorLog();
        QElapsedTimer took;
        took.start();
        ASSERT_TRUE(launcher.start());
        const unsigned long window = launcher.window(QStringLiteral("Tarvik Two Launcher"));
        ASSERT_NE(window, 0u) << "the Launcher did not come up; it " << (launcher.running() ? "runs" : "ended");
        RecordProperty(std::string("ShownAfterMs ") + made.kind, std::to_string(took.elapsed()));
        EXPECT_LT(took.elapsed(), 15000) << "it came late: it waited on its picture or read it";
        const QByteArray line = "FormIconInTray Form_Load: " + QFile::encodeName(picture) + " was not shown: " + made.reason;
        QByteArray log;
        EXPECT_TRUE(launcher.said(line, log))
            << "not said: " << line.toStdString() << "\nlog:\n" << log.toStdString();
        const long long rss = launcher.residentKb();
        EXPECT_GT(rss, 0);
        EXPECT_LT(rss, 300 * 1024) << "its memory grew to " << rss << " kB";
        EXPECT_TRUE(XWindows::viewable(window));
        ASSERT_EQ(::kill(pid_t(launcher.process.processId()), SIGTERM), 0);
        EXPECT_TRUE(endedWithin(launcher.process));
    }
}

// The editor program in a desktop session, as a person logs out of it: the program joins the tests' own
// session manager, the person types into the joystick file (and a template), and the manager asks the
// program to save, with or without leave to ask the user, for the session's end or as a checkpoint,
// then ends the session. The closing questions are answered in their real windows with keys through X.

#include "support/ProcessCpu.h"
#include "support/ProcessEnd.h"
#include "support/SessionManager.h"
#include "support/TempFolder.h"
#include "support/UserInput.h"
#include "support/XWindows.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The first visible window whose name matches the regular expression; empty when there is none, nullopt when the
// search failed (which says nothing of whether the window is there).
std::optional<QString> windowMatching(const QString& pattern)
{
    const std::optional<QStringList> found =
        UserInput::detail::searchWindows({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    if (!found)
        return std::nullopt;
    return found->isEmpty() ? QString() : found->first();
}

QString waitForWindow(const QString& pattern)
{
    QString id;
    (void)UserInput::waitFor([&] { return !(id = windowMatching(pattern).value_or(QString())).isEmpty(); });
    return id;
}

bool xdotool(const QStringList& arguments) { return UserInput::detail::runXdotool(arguments); }

// The pointer onto a window near its top-left corner, away from its controls, and a click: twm gives it
// the keyboard as the pointer enters, openbox on the click.
bool pointAt(const QString& window)
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("6"), QStringLiteral("6")})
           && xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

const QByteArray kStick = "BTN 1 /P a\r\n";
const QByteArray kTemplate = "Rem a template\r\n";
const char* const kStickQuestion = " Save stick.f22 now?";
const char* const kMacroQuestion = " Save untitled.m50 now?";
const char* const kTemplateQuestion = " Save notes.txt now?";

// The editor started from a program folder of its own with a joystick file on its command line, in a
// session of the tests' own manager.
struct EditorInSession {
    TempFolder dir;
    SessionManager session{QStringLiteral(TARVIK_SESSION_MANAGER), dir.path()};
    QProcess editor;
    QString stick = dir.write(QStringLiteral("stick.f22"), kStick);
    QString notes = dir.write(QStringLiteral("notes.txt"), kTemplate);
    QString frame;

    EditorInSession()
    {
        const QString program = dir.file(QStringLiteral("TarvikTwo"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARVIK_EDITOR_PROGRAM), program));
        dir.write(QStringLiteral("Tarvik2.ini"), "[FileLocations]\r\nFirstTimeUsed=0\r\nShowTips=0\r\nProgramFilesPath="
                                                     + dir.path().toUtf8() + "/\r\n[Apps]\r\nTextFilePath=" + notes.toUtf8()
                                                     + "\r\n");
        editor.setProgram(program);
        editor.setArguments({stick});
        editor.setProcessEnvironment(session.environment());
        editor.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    ~EditorInSession()
    {
        if (editor.state() != QProcess::NotRunning) {
            editor.kill();
            editor.waitForFinished();
        }
        // The clicks left the pointer where the next test's window may open; twm would hand the keyboard away
        // from that window as the pointer is parked off it, after the window was activated. Parked again, as
        // the X server was given to the tests.
        UserInput::parkPointer();
    }

    // Started, joined to the session (the protocol's first save of a new client answered) and shown.
    bool start()
    {
        editor.start();
        return editor.waitForStarted() && session.waitFor(QStringLiteral("registered"))
               && session.waitFor(QStringLiteral("save-done 1"))
               && !(frame = waitForWindow(QStringLiteral("^Tarvik Two - \\[Editor\\]$"))).isEmpty();
    }

    // The window that shows once the editor has taken every key before: the Find window of Ctrl+F,
    // closed again as by its close box.
    bool keysTaken()
    {
        if (!xdotool({QStringLiteral("key"), QStringLiteral("ctrl+f")}))
            return false;
        const QString find = waitForWindow(QStringLiteral("^Find and Replace$"));
        return !find.isEmpty() && XWindows::askToClose(find.toULong())
               && UserInput::waitFor([] { return windowMatching(QStringLiteral("^Find and Replace$")) == QString(); });
    }

    // A click under the text of the document shown, as a person puts the caret at its end.
    bool clickIntoDocument()
    {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), frame, QStringLiteral("500"), QStringLiteral("400")})
               && xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }

    bool typeIntoJoystickFile(const QString& text)
    {
        return clickIntoDocument() && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text})
               && keysTaken();
    }

    // Goes over from the joystick file to the macro file's tab (Ctrl+Tab) and types there.
    bool typeIntoMacroFile(const QString& text)
    {
        return clickIntoDocument() && xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Tab")})
               && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}) && keysTaken();
    }

    // Opens the template editor on its default file (Shift+F11), types into it and goes back to the
    // editor (Ctrl+Tab); each step waits for the frame's title to follow.
    bool typeIntoTemplate(const QString& text)
    {
        return xdotool({QStringLiteral("key"), QStringLiteral("shift+F11")})
               && !waitForWindow(QStringLiteral("^Tarvik Two - \\[Template Editor\\]$")).isEmpty()
               && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text})
               && xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Tab")})
               && !waitForWindow(QStringLiteral("^Tarvik Two - \\[Editor\\]$")).isEmpty();
    }

    // Waits for the question called `title`, then answers it with `key` in its own window.
    bool answer(const QString& title, const QString& key)
    {
        const QString box = waitForWindow(QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$'));
        return !box.isEmpty() && pointAt(box) && xdotool({QStringLiteral("key"), key})
               && UserInput::waitFor([&] { return windowMatching(QStringLiteral("^") + QRegularExpression::escape(title) + QStringLiteral("$")) == QString(); });
    }

    // The editor has ended by its own end, not by a signal.
    void endedByItself()
    {
        ASSERT_TRUE(endedWithin(editor)) << "still running";
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor.exitCode(), 0);
    }

    // Kept running: the frame is there with the text, and Exit asks about it as always; No ends the editor.
    void keptUntilExit()
    {
        EXPECT_EQ(editor.state(), QProcess::Running);
        EXPECT_TRUE(XWindows::viewable(frame.toULong()));
        ASSERT_TRUE(XWindows::askToClose(frame.toULong()));
        ASSERT_TRUE(answer(QString::fromLatin1(kStickQuestion), QStringLiteral("n"))) << "Exit asked nothing";
        ASSERT_TRUE(endedWithin(editor)) << "still running after Exit";
    }

    QByteArray read(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
};

struct Answer {
    const char* question;
    const char* key; // y, n or Escape (Cancel)
};

// One save request and what the editor does with it.
struct Request {
    const char* request;          // what the manager sends: "save <type> <shutdown> <interaction>"
    std::vector<Answer> answers;  // the questions, in their order; none: nothing may be asked
    const char* interactionEnd;   // the program's end of the interaction; null when it asks for none
    const char* done;             // its answer to the request
};

} // namespace

// A log-out asks what Exit asks, in the same order, while a Cancel can still stop it; without leave to ask,
// or for the session's own state alone (a local save), nothing is asked and nothing written. The die that
// follows ends the program without a question; a checkpoint or a cancelled log-out leaves the program as it
// was, its documents still modified, so the next log-out asks again.
TEST(DesktopSessionRealWindow, ALogOutAsksTheClosingQuestionsAndACancelStopsIt)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the session manager speaks to the program's X connection";
    struct Case {
        const char* name;
        bool withTemplate;
        bool withMacro; // the new macro file typed into after the joystick file
        std::vector<Request> requests; // sent one after the other, then the die
        bool stickSaved;
        bool templateSaved;
    };
    const Request logOutNoInteraction{"save global 1 none", {}, nullptr, "save-done 1"};
    const Case cases[] = {
        {"without leave to ask: nothing asked, nothing written", false, false, {logOutNoInteraction}, false, false},
        {"leave to show errors only: nothing asked", false, false, {{"save global 1 errors", {}, nullptr, "save-done 1"}}, false, false},
        {"the session's own state only (a local save): nothing asked", false, false, {{"save local 1 any", {}, nullptr, "save-done 1"}}, false, false},
        {"a session's end with no save request before it: no question either", false, false, {}, false, false},
        {"Yes saves, then the die ends the program", false, false,
         {{"save global 1 any", {{kStickQuestion, "y"}}, "interact-done 0", "save-done 1"}}, true, false},
        {"No writes nothing and the die ends the program", false, false,
         {{"save both 1 any", {{kStickQuestion, "n"}}, "interact-done 0", "save-done 1"}}, false, false},
        {"Cancel stops the log-out; the text stays, and the next log-out asks again", false, false,
         {{"save global 1 any", {{kStickQuestion, "Escape"}}, "interact-done 1", "save-done 0"},
          {"save global 1 any", {{kStickQuestion, "y"}}, "interact-done 0", "save-done 1"}},
         true, false},
        {"a checkpoint answered No changes nothing: the log-out after it asks again", false, false,
         {{"save global 0 any", {{kStickQuestion, "n"}}, "interact-done 0", "save-done 1"},
          {"save global 1 any", {{kStickQuestion, "y"}}, "interact-done 0", "save-done 1"}},
         true, false},
        {"a checkpoint answered Yes saves and closes nothing", false, false,
         {{"save global 0 any", {{kStickQuestion, "y"}}, "interact-done 0", "save-done 1"},
          {"save global 1 any", {}, "interact-done 0", "save-done 1"}},
         true, false},
        {"the macro file's question comes before the joystick file's", false, true,
         {{"save global 1 any", {{kMacroQuestion, "n"}, {kStickQuestion, "y"}}, "interact-done 0", "save-done 1"}}, true, false},
        {"the template editor's question follows the joystick file's", true, false,
         {{"save global 1 any", {{kStickQuestion, "n"}, {kTemplateQuestion, "y"}}, "interact-done 0", "save-done 1"}}, false,
         true},
        {"a Cancel at the template's question stops the log-out too", true, false,
         {{"save global 1 any", {{kStickQuestion, "y"}, {kTemplateQuestion, "Escape"}}, "interact-done 1", "save-done 0"},
          logOutNoInteraction},
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorInSession s;
        ASSERT_TRUE(s.session.isUp()) << "the session manager did not start";
        ASSERT_TRUE(s.start()) << s.session.log().toStdString();
        if (c.withTemplate)
            ASSERT_TRUE(s.typeIntoTemplate(QStringLiteral("Notes ")));
        ASSERT_TRUE(s.typeIntoJoystickFile(QStringLiteral("xyz")));
        if (c.withMacro)
            ASSERT_TRUE(s.typeIntoMacroFile(QStringLiteral("M=a")));

        for (const Request& r : c.requests) {
            SCOPED_TRACE(r.request);
            const qsizetype from = s.session.lineCount();
            s.session.send(QString::fromLatin1(r.request));
            for (const Answer& a : r.answers)
                ASSERT_TRUE(s.answer(QString::fromLatin1(a.question), QString::fromLatin1(a.key)))
                    << a.question << " was not shown, or did not close on " << a.key;
            ASSERT_TRUE(s.session.waitFor(QString::fromLatin1(r.done))) << s.session.log().toStdString();
            // The interaction, when there was one, ended before the answer; none was asked for otherwise.
            const QStringList lines = s.session.linesFrom(from);
            const QString said = lines.join(QStringLiteral(" | "));
            EXPECT_EQ(lines.filter(QStringLiteral("interact-request")).size(), r.interactionEnd ? 1 : 0) << said.toStdString();
            EXPECT_EQ(lines.filter(QStringLiteral("interact-done")), r.interactionEnd ? QStringList{QString::fromLatin1(r.interactionEnd)} : QStringList{})
                << said.toStdString();
            // Nothing closed the program or its frame. The frame is looked at by its window: its title follows
            // the active document and may be between two documents for a moment after a question closes.
            EXPECT_EQ(s.editor.state(), QProcess::Running);
            EXPECT_TRUE(XWindows::viewable(s.frame.toULong()));
        }
        s.session.send(QStringLiteral("die"));
        // Bounded generously: an editor that asks again at the die waits here for an answer that never comes.
        ASSERT_TRUE(endedWithin(s.editor)) << "still running after the session's end";
        EXPECT_EQ(s.editor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(s.editor.exitCode(), 0);
        EXPECT_EQ(s.read(s.stick), c.stickSaved ? QByteArray("BTN 1 /P a\r\nxyz") : kStick);
        EXPECT_FALSE(QFile::exists(s.dir.file(QStringLiteral("untitled.m50"))));
        EXPECT_EQ(s.read(s.notes), c.templateSaved ? QByteArray("Notes ") + kTemplate : kTemplate);
    }
}

// The session manager killed outright (as a crash ends it) while the editor holds unsaved text, at rest or
// while a log-out's closing question is up (whose answer the editor then writes to the manager that has
// gone): the editor drops the connection and runs on. It does not spin on the closed connection (its CPU
// time over the next five seconds stays near nothing), the write does not end it, the text is still there,
// and Exit asks about it as always; Yes saves it.
TEST(DesktopSessionRealWindow, TheSessionManagerKilledLeavesTheEditorRunningWithItsText)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the session manager speaks to the program's X connection";
    for (const bool duringQuestion : {false, true}) {
        SCOPED_TRACE(duringQuestion ? "killed while the log-out's question is up, answered No after"
                                    : "killed while the editor is at rest");
        EditorInSession s;
        ASSERT_TRUE(s.session.isUp()) << "the session manager did not start";
        // What the editor reports goes to the test, which waits for the word that the connection was lost.
        QProcessEnvironment env = s.session.environment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvik.errors=true"));
        s.editor.setProcessEnvironment(env);
        s.editor.setProcessChannelMode(QProcess::MergedChannels);
        QByteArray said;
        ASSERT_TRUE(s.start()) << s.session.log().toStdString();
        ASSERT_TRUE(s.typeIntoJoystickFile(QStringLiteral("xyz")));

        if (duringQuestion) {
            s.session.send(QStringLiteral("save global 1 any"));
            ASSERT_FALSE(waitForWindow(QLatin1Char('^') + QRegularExpression::escape(QString::fromLatin1(kStickQuestion))
                                       + QLatin1Char('$'))
                             .isEmpty())
                << "the log-out asked nothing";
            s.session.killOutright();
            ASSERT_TRUE(s.answer(QString::fromLatin1(kStickQuestion), QStringLiteral("n")));
        } else {
            s.session.killOutright();
        }
        ASSERT_TRUE(UserInput::waitFor(
            [&] {
                said += s.editor.readAll();
                return said.contains("connection to the session manager was lost") || s.editor.state() == QProcess::NotRunning;
            },
            10000))
            << "the editor said nothing of the lost connection: " << said.toStdString();
        ASSERT_EQ(s.editor.state(), QProcess::Running) << "the editor ended with the session manager: " << said.toStdString();

        const qint64 pid = s.editor.processId();
        const long long before = cpuMs(pid);
        ASSERT_GE(before, 0);
        QElapsedTimer measured;
        measured.start();
        while (measured.elapsed() < 5000)
            QTest::qWait(100);
        const long long used = cpuMs(pid) - before;
        RecordProperty(std::string("CpuMsOver5sAfterTheManagerDied") + (duringQuestion ? " (question up)" : ""),
                       std::to_string(used));
        // A notifier firing on the closed connection takes a whole core: 5000 ms of the 5 s.
        EXPECT_LT(used, 250) << "the editor used " << used << " ms of CPU in 5 s";
        ASSERT_EQ(s.editor.state(), QProcess::Running) << said.toStdString();
        EXPECT_TRUE(XWindows::viewable(s.frame.toULong()));

        // Exit, as the frame's close box asks for it: the closing question, and Yes saves the text typed.
        ASSERT_TRUE(XWindows::askToClose(s.frame.toULong()));
        ASSERT_TRUE(s.answer(QString::fromLatin1(kStickQuestion), QStringLiteral("y")))
            << kStickQuestion << " was not asked at Exit";
        ASSERT_TRUE(endedWithin(s.editor)) << "still running after Exit";
        said += s.editor.readAll();
        EXPECT_EQ(s.editor.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(s.editor.exitCode(), 0) << said.toStdString();
        EXPECT_EQ(s.read(s.stick), QByteArray("BTN 1 /P a\r\nxyz"));
    }
}

namespace {

struct SignalCase {
    const char* name;
    int signal;
    std::vector<const char*> answers; // each answer is given to the joystick file's question after one signal
    bool againAfterASecond;           // the same signal once more when the last question has been up 1 s...
    const char* answerAfter;          // ...and then this answer to that question (none: nothing to answer)
    bool ends;                        // the program ends
    bool endsBySignal;                // ...killed by the signal rather than by its own end
    bool saved;
};

// How many visible windows have a name matching the regular expression; -1 when the search failed.
int windowsMatching(const QString& pattern)
{
    const std::optional<QStringList> found =
        UserInput::detail::searchWindows({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    return found ? int(found->size()) : -1;
}

} // namespace

// A kill (SIGTERM), the terminal that started the editor closed (SIGHUP) or Ctrl+C there (SIGINT) asks what
// Exit asks: Yes saves and ends, No ends with the file as it was, Cancel keeps the program with its text,
// and the next signal asks again. A second SIGTERM or SIGINT once the question has been up a second ends the
// program at once, by that signal, as SIGQUIT does at any time; neither writes anything. A second hang-up
// then asks nothing more and ends nothing: the question's Yes saves.
TEST(DesktopSessionRealWindow, TerminateHangUpAndInterruptAskAsExitDoes)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the questions are answered in their windows";
    const QByteArray typed = "BTN 1 /P a\r\nxyz";
    const SignalCase cases[] = {
        {"SIGTERM, Yes", SIGTERM, {"y"}, false, nullptr, true, false, true},
        {"SIGHUP, Yes", SIGHUP, {"y"}, false, nullptr, true, false, true},
        {"SIGINT, No", SIGINT, {"n"}, false, nullptr, true, false, false},
        {"SIGTERM, Cancel keeps the program", SIGTERM, {"Escape"}, false, nullptr, false, false, false},
        {"SIGHUP, Cancel keeps the program", SIGHUP, {"Escape"}, false, nullptr, false, false, false},
        {"SIGTERM, Cancel, then SIGTERM again and Yes", SIGTERM, {"Escape", "y"}, false, nullptr, true, false, true},
        {"SIGTERM again once the question has been up: it ends at once", SIGTERM, {}, true, nullptr, true, true, false},
        {"SIGINT again once the question has been up: it ends at once", SIGINT, {}, true, nullptr, true, true, false},
        {"SIGHUP again once the question has been up: nothing more, and Yes saves", SIGHUP, {}, true, "y", true, false, true},
        {"SIGQUIT ends it at once", SIGQUIT, {}, false, nullptr, true, true, false},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorInSession s;
        // No core file for a SIGQUIT.
        s.editor.setChildProcessModifier([] {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
        });
        ASSERT_TRUE(s.start()) << s.session.log().toStdString();
        ASSERT_TRUE(s.typeIntoJoystickFile(QStringLiteral("xyz")));
        const pid_t pid = pid_t(s.editor.processId());
        const QString question = QLatin1Char('^') + QRegularExpression::escape(QString::fromLatin1(kStickQuestion)) + QLatin1Char('$');

        for (const char* answer : c.answers) {
            ASSERT_EQ(::kill(pid, c.signal), 0);
            ASSERT_TRUE(s.answer(QString::fromLatin1(kStickQuestion), QString::fromLatin1(answer)))
                << kStickQuestion << " was not asked, or did not close on " << answer;
        }
        if (c.againAfterASecond) {
            ASSERT_EQ(::kill(pid, c.signal), 0);
            ASSERT_FALSE(waitForWindow(question).isEmpty()) << "the first signal asked nothing";
            QTest::qWait(1000); // the time the question has been up is what the second signal is judged by
            ASSERT_EQ(::kill(pid, c.signal), 0);
            if (c.answerAfter) {
                ASSERT_TRUE(s.answer(QString::fromLatin1(kStickQuestion), QString::fromLatin1(c.answerAfter)));
                EXPECT_EQ(windowsMatching(question), 0);
            }
        } else if (c.answers.empty()) {
            ASSERT_EQ(::kill(pid, c.signal), 0);
        }

        if (c.endsBySignal) {
            ASSERT_TRUE(endedWithin(s.editor)) << "still running";
            EXPECT_EQ(s.editor.exitStatus(), QProcess::CrashExit);
        } else if (c.ends) {
            s.endedByItself();
        } else {
            s.keptUntilExit();
        }
        EXPECT_EQ(s.read(s.stick), c.saved ? typed : kStick);
    }
}

namespace {

// A pseudo-terminal the test holds, as a terminal window holds one: the editor runs with it as its
// controlling terminal, in a session of its own. What the editor writes there is read and dropped.
struct Terminal {
    int master = -1;
    int slave = -1;
    QSocketNotifier* reader = nullptr;

    Terminal()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return;
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        reader = new QSocketNotifier(master, QSocketNotifier::Read);
        QObject::connect(reader, &QSocketNotifier::activated, [this] {
            char buffer[4096];
            if (::read(master, buffer, sizeof buffer) <= 0)
                reader->setEnabled(false);
        });
    }
    ~Terminal()
    {
        closeWindow();
        delete reader;
        if (slave >= 0)
            ::close(slave);
    }
    bool ready() const { return master >= 0 && slave >= 0; }

    // The program started on it, as the terminal's shell starts it: a session and process group of its
    // own with this terminal, and the terminal as its input and output.
    void startIn(QProcess& program) const
    {
        const int tty = slave;
        program.setChildProcessModifier([tty] {
            ::setsid();
            ::ioctl(tty, TIOCSCTTY, 0);
            for (int fd = 0; fd <= 2; ++fd)
                ::dup2(tty, fd);
            if (tty > 2)
                ::close(tty);
        });
    }

    // The window closed: its end of the terminal goes, and the kernel hangs the terminal up.
    void closeWindow()
    {
        if (reader)
            reader->setEnabled(false);
        if (master >= 0)
            ::close(master);
        master = -1;
    }
};

} // namespace

// The editor started from a terminal, text typed into it, and the terminal window closed as xterm closes:
// its end of the terminal closed (the kernel's hang-up) and SIGHUP sent to the editor's process group,
// then once more a second later. The closing question is up once; Yes saves and ends the editor, Cancel
// keeps it running with its text, and Exit then asks as always.
TEST(DesktopSessionRealWindow, TheTerminalClosedAsksOnce)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the question is answered in its window";
    const QString question = QLatin1Char('^') + QRegularExpression::escape(QString::fromLatin1(kStickQuestion)) + QLatin1Char('$');
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "answered Yes" : "answered Cancel");
        EditorInSession s;
        Terminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.startIn(s.editor);
        ASSERT_TRUE(s.start()) << s.session.log().toStdString();
        ::close(terminal.slave); // the editor's now; the test keeps only its window's end
        terminal.slave = -1;
        ASSERT_TRUE(s.typeIntoJoystickFile(QStringLiteral("xyz")));
        const pid_t pid = pid_t(s.editor.processId());
        ASSERT_EQ(::getpgid(pid), pid) << "the editor does not lead its own process group";

        terminal.closeWindow();
        ASSERT_EQ(::kill(-pid, SIGHUP), 0);
        ASSERT_FALSE(waitForWindow(question).isEmpty()) << "the hang-up asked nothing";
        QTest::qWait(1000);
        ASSERT_EQ(s.editor.state(), QProcess::Running) << "the hang-up ended the editor";
        ASSERT_EQ(::kill(-pid, SIGHUP), 0);
        // A question opened by the second hang-up would come over the first: answered, none may be left.
        ASSERT_TRUE(s.answer(QString::fromLatin1(kStickQuestion), yes ? QStringLiteral("y") : QStringLiteral("Escape")));
        EXPECT_EQ(windowsMatching(question), 0) << "a second question is up";

        if (yes)
            s.endedByItself();
        else
            s.keptUntilExit();
        EXPECT_EQ(s.read(s.stick), yes ? QByteArray("BTN 1 /P a\r\nxyz") : kStick);
    }
}

// The session manager is told the program's absolute path, as its Program and as the first word of the
// command that starts it again (with the manager's own session arguments), at a save of the session's own
// state, of the user's data (which Qt answers without asking for the state) and of both; run as a manager
// runs it, from another folder, that command starts the editor as from the menu, with no files.
TEST(DesktopSessionRealWindow, TheRestartCommandStartsTheProgramFromAnyFolder)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the session manager speaks to the program's X connection";
    EditorInSession s;
    s.editor.setWorkingDirectory(s.dir.path());
    s.editor.setProgram(QStringLiteral("./TarvikTwo")); // as a shell in the program folder starts it
    ASSERT_TRUE(s.start()) << s.session.log().toStdString();
    const QString program = QFileInfo(s.dir.file(QStringLiteral("TarvikTwo"))).canonicalFilePath();
    QStringList restart;
    for (const char* request : {"save local 0 none", "save global 0 none", "save both 0 none"}) {
        SCOPED_TRACE(request);
        const qsizetype from = s.session.lineCount();
        s.session.send(QString::fromLatin1(request));
        ASSERT_TRUE(s.session.waitFor(QStringLiteral("save-done 1"))) << s.session.log().toStdString();
        // What the program said last of each is what the manager keeps.
        const QStringList said = s.session.linesFrom(from);
        const QStringList programs = said.filter(QRegularExpression(QStringLiteral("^property Program ")));
        const QStringList restarts = said.filter(QRegularExpression(QStringLiteral("^property RestartCommand ")));
        ASSERT_FALSE(programs.isEmpty()) << said.join(u'|').toStdString();
        ASSERT_FALSE(restarts.isEmpty()) << said.join(u'|').toStdString();
        const QString given = programs.last().mid(QStringLiteral("property Program ").size());
        EXPECT_TRUE(QFileInfo(given).isAbsolute()) << given.toStdString();
        EXPECT_EQ(QFileInfo(given).canonicalFilePath().toStdString(), program.toStdString()) << given.toStdString();
        restart = restarts.last().split(QLatin1Char(' ')).mid(2);
        ASSERT_FALSE(restart.isEmpty());
        EXPECT_TRUE(QFileInfo(restart.first()).isAbsolute()) << restart.first().toStdString();
        EXPECT_EQ(QFileInfo(restart.first()).canonicalFilePath().toStdString(), program.toStdString());
    }

    // The session ends; the manager starts the program again by that command, from the root folder.
    s.session.send(QStringLiteral("die"));
    ASSERT_TRUE(endedWithin(s.editor));
    QProcess again;
    again.setProgram(restart.first());
    again.setArguments(restart.mid(1));
    again.setWorkingDirectory(QStringLiteral("/"));
    again.setProcessChannelMode(QProcess::ForwardedChannels);
    again.start();
    ASSERT_TRUE(again.waitForStarted()) << restart.join(u' ').toStdString();
    const QString frame = waitForWindow(QStringLiteral("^Tarvik Two - \\[Editor\\]$"));
    EXPECT_FALSE(frame.isEmpty()) << "the restarted editor showed no frame";
    if (!frame.isEmpty())
        EXPECT_TRUE(XWindows::askToClose(frame.toULong()));
    if (!endedWithin(again)) {
        again.kill();
        again.waitForFinished();
    }
}

// A log-out while Preferences is open (F9) with its download program typed in, which Preferences commits
// only as it closes: the session's end keeps it in the settings file, after a log-out that asks nothing
// and after one whose closing question, asked over Preferences, is answered No.
TEST(DesktopSessionRealWindow, ALogOutWithPreferencesOpenKeepsWhatWasChangedThere)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the session manager speaks to the program's X connection";
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "the joystick file changed: asked, answered No" : "nothing changed: nothing asked");
        EditorInSession s;
        ASSERT_TRUE(s.start()) << s.session.log().toStdString();
        if (modified)
            ASSERT_TRUE(s.typeIntoJoystickFile(QStringLiteral("xyz")));
        ASSERT_TRUE(s.clickIntoDocument() && xdotool({QStringLiteral("key"), QStringLiteral("F9")}));
        const QString preferences = waitForWindow(QStringLiteral("^Preferences$"));
        ASSERT_FALSE(preferences.isEmpty()) << "F9 opened no Preferences";
        // It opens with the download program's box in front and the keyboard in it.
        ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), preferences, QStringLiteral("6"), QStringLiteral("6")}));
        ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("/opt/loader")}));

        s.session.send(QStringLiteral("save global 1 any"));
        if (modified)
            ASSERT_TRUE(s.answer(QString::fromLatin1(kStickQuestion), QStringLiteral("n")));
        ASSERT_TRUE(s.session.waitFor(QStringLiteral("save-done 1"))) << s.session.log().toStdString();
        EXPECT_FALSE(windowMatching(QStringLiteral("^Preferences$")).value_or(QString()).isEmpty()) << "the save closed Preferences";
        s.session.send(QStringLiteral("die"));
        s.endedByItself();
        EXPECT_TRUE(s.read(s.dir.file(QStringLiteral("Tarvik2.ini"))).contains("B50LoadPath=/opt/loader\r\n"))
            << s.read(s.dir.file(QStringLiteral("Tarvik2.ini"))).toStdString();
        EXPECT_EQ(s.read(s.stick), kStick);
    }
}

// The Launcher's message boxes and questions open in sight, above the editor's top-most tool windows (Kestro,
// the Composer and the find window), and have the keyboard. The Launcher is another program: it is started
// as a person starts it, from a program folder of its own, and its dialogs are asked for from its menu; what
// the X server stacks is read from outside both programs.
#include "CommandWindowsProgram.h"

#include "support/KeyLanding.h"
#include "support/ProgramInFolder.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <utility>

namespace {

// The Launcher beside a stand-in TarvikTwo, its settings naming a programs-folder command that cannot start,
// one game and a downloader, with the wake-up warning on.
struct LauncherBeside : ProgramInFolder {
    LauncherBeside() : ProgramInFolder(QStringLiteral(TARVIK_LAUNCHER_PROGRAM), QStringLiteral("Launcher"))
    {
        // The downloader leaves a mark when it runs.
        const std::pair<const char*, QByteArray> programs[] = {
            {"TarvikTwo", "#!/bin/sh\n"},
            {"b50load", "#!/bin/sh\ntouch '" + QFile::encodeName(dir.file(QStringLiteral("downloaded"))) + "'\n"},
        };
        for (const auto& [name, script] : programs) {
            const QString program = dir.write(QLatin1String(name), script);
            QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        }
        dir.write(QStringLiteral("Tarvik2.ini"),
                  "[FileLocations]\r\nFirstTimeUsed=0\r\nB50LoadPath=" + QFile::encodeName(dir.file(QStringLiteral("b50load")))
                      + "\r\n[Launcher]\r\nFilesDirectory=" + QFile::encodeName(dir.file(QStringLiteral("no such program")))
                      + "\r\nWakeUpWarning=1\r\nAlwaysDownload=-1\r\n[Games]\r\nGameArrayNum=1\r\nGameName1=Sim\r\nGamePath1="
                      + QFile::encodeName(dir.file(QStringLiteral("sim"))) + "\r\nGameDIRPath1=" + QFile::encodeName(dir.path())
                      + "\r\nGameJF1=" + QFile::encodeName(dir.file(QStringLiteral("sim.b50"))) + "\r\n");
    }
    // How many windows of the Launcher's are on the screen (its menu is one while it is open); -1 when the search
    // failed.
    int windowsShown()
    {
        const std::optional<QStringList> found = UserInput::detail::searchWindows(
            {QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(process.processId())});
        return found ? int(found->size()) : -1;
    }
    ~LauncherBeside()
    {
        if (running()) {
            ::kill(pid_t(process.processId()), SIGTERM);
            process.waitForFinished(30000);
        }
    }
};

struct DialogRow {
    const char* title;
    QStringList keys;   // in the Launcher's menu
    const char* answer; // the key that answers the box: Return its OK, a letter its button of that letter
    Qt::Key key;
};

const DialogRow kRows[] = {
    {"Couldn't start the program", {QStringLiteral("p")}, "Return", Qt::Key_Return},
    {"About Tarvik Two Launcher", {QStringLiteral("h"), QStringLiteral("a")}, "Return", Qt::Key_Return},
    {"Shall I download your joystick file now?", {QStringLiteral("g"), QStringLiteral("Return")}, "n", Qt::Key_N},
};

} // namespace

TEST(LauncherDialogsStackingRealWindow, EachDialogStandsAboveTheEditorsToolWindowsWithTheKeyboard)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "stacking is the X server's";
    // Its menu opens under the pointer, out of any window twm manages, and twm then takes the keyboard from it
    // now and then: the row runs under the desktop's window managers, openbox, metacity and xfwm4.
    if (underTwm())
        GTEST_SKIP() << "the Launcher's menu is worked under the desktop's window managers";
    CommandWindowsProgram p;
    // The editor's frame clear of the screen's bottom right, where the Launcher's own window stands.
    p.mum.resize(1000, 820);
    ASSERT_TRUE(p.openComposerAndKestro());
    ASSERT_TRUE(p.openFind());
    const std::vector<unsigned long> tools{p.kestro()->winId(), p.composer()->winId(), p.find()->winId()};
    for (unsigned long t : tools)
        ASSERT_TRUE(XWindows::netWmState(t).contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << "top-most by default";

    LauncherBeside launcher;
    ASSERT_TRUE(launcher.ready());
    ASSERT_TRUE(launcher.start());
    const unsigned long standIn = launcher.window(QStringLiteral("Tarvik Two Launcher"));
    ASSERT_NE(standIn, 0u) << "no tray here: its own window stands in";
    for (const DialogRow& row : kRows) {
        SCOPED_TRACE(row.title);
        const QString title = QString::fromUtf8(row.title);
        // A click opens the menu, whose keys then choose once it is on the screen. A click that comes before the
        // window takes clicks, or that a busy window manager lets pass, opens nothing: the whole comes again then.
        unsigned long dialog = 0;
        for (int attempt = 0; attempt < 8 && !dialog; ++attempt) {
            const int before = launcher.windowsShown();
            ASSERT_TRUE(ProgramInFolder::clickIn(standIn, 10, 10));
            // Waited for at most a while: a menu that takes longer gets the keys all the same.
            (void)UserInput::waitFor([&] { return launcher.windowsShown() > before; }, 3000);
            ASSERT_TRUE(ProgramInFolder::typeKeys(row.keys));
            if (UserInput::waitFor([&] { return XWindows::findByName(title) != 0; }, 3000))
                dialog = XWindows::findByName(title);
            else
                ASSERT_TRUE(ProgramInFolder::typeKeys({QStringLiteral("Escape"), QStringLiteral("Escape")}));
        }
        ASSERT_NE(dialog, 0u) << "the dialog never came";
        std::vector<unsigned long> all = tools;
        all.push_back(dialog);
        std::vector<unsigned long> order;
        EXPECT_TRUE(UserInput::waitFor([&] {
            order = XWindows::stackedFromBottom(all);
            return order.size() == all.size() && order.back() == dialog;
        }, 5000)) << "a tool window of the editor stands above it; its states: "
                  << XWindows::netWmState(dialog).join(QLatin1Char(' ')).toStdString() << "; stacked " << order.size()
                  << ", the top one " << (order.empty() ? 0ul : order.back()) << " of Kestro " << tools[0] << ", the Composer "
                  << tools[1] << ", find " << tools[2] << ", the dialog " << dialog;
        EXPECT_TRUE(UserInput::waitFor([&] { return XWindows::activeWindow() == dialog; }, 5000))
            << "it is not active: " << XWindows::activeWindow().value_or(0);
        // The key typed answers the box, and no window of the editor's sees it.
        KeyLanding inEditor(row.key);
        ASSERT_TRUE(ProgramInFolder::typeKeys({QLatin1String(row.answer)}));
        EXPECT_TRUE(UserInput::waitFor([&] { return XWindows::findByName(title) == 0; }, 5000))
            << "the key did not reach it";
        EXPECT_FALSE(inEditor.landed()) << "it went to a window of the editor";
        ASSERT_TRUE(ProgramInFolder::gone(title));
        EXPECT_TRUE(launcher.running());
    }
    EXPECT_FALSE(QFile::exists(launcher.dir.file(QStringLiteral("downloaded")))) << "No to the wake-up question downloads nothing";
}

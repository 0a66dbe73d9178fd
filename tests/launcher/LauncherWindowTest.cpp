/*
 * Drives a LauncherWindow on a temporary program folder in which shell scripts stand in for the
 * editor, the downloader and the games. The fixture writes the settings and scripts, load() builds
 * the window and runs its start-up, and choose() opens the menu and triggers an item. The results
 * are read from the logs the scripts leave, from the recorded message boxes and from the settings
 * file on disk. A message has to be announced before the action that raises it, and finish() comes
 * after that action. The tests about quitting run the main event loop, because a quit can only end
 * loops that are running.
 */
#include "launcher/LauncherWindow.h"
#include "launching/LaunchMessages.h"
#include "platform/files/IniFile.h"
#include "platform/ProcessRunner.h"
#include "platform/files/SingleInstance.h"
#include "platform/desktop/TerminateSignal.h"
#include "support/FullDisk.h"
#include "support/MainLoop.h"
#include "support/NotRegularFiles.h"
#include "support/RecordingHelpViewer.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// This is the title of the box for files that are missing or cannot run; its text differs with the
// cause.
const QString kTrapped = QStringLiteral("Ooopps ! I'm confused buddy! I trapped an error.");

// One game, "run.sh" with switches in "<tmp>/My Games", downloaded first by "<tmp>/tm/b50load" with
// the Q option; `extra` goes into [Launcher].
QByteArray game(const QByteArray& extra = {})
{
    // The fixture replaces each <tmp> by the path of its folder, so tests that edit this text must
    // keep the mark as it is. `extra` is put right before [Games] and so has to end with a line
    // break. The blanks in "My Games" and in the quoted "a b" make sure that paths and arguments
    // are not split in the wrong place.
    return "[FileLocations]\r\nB50LoadPath=<tmp>/tm/b50load\r\nJoyName=1\r\n"
           "[WinLoad]\r\nWinLoadString=/TQS /A1\r\nWinLoadUse=1\r\n"
           "[Launcher]\r\nUseQdownload=-1\r\n"
           + extra
           + "[Games]\r\nGameArrayNum=1\r\nGameName1=Sim\r\nGamePath1=run.sh -w \"a b\"\r\n"
             "GameDIRPath1=<tmp>/My Games\r\nGameJF1=<tmp>/My Games/sim.b50\r\n";
}

// A program folder with a stand-in TarvikTwo and a settings file, and the Launcher on it.
struct LauncherFixture {
    TempFolder dir;
    ScriptedPrompts prompts;
    RecordingHelpViewer help;
    // Declared after the folder, the prompts and the help viewer that it is given, so it is
    // destroyed before them.
    std::unique_ptr<LauncherWindow> w;
    QStringList started; // the game programs the Launcher started

    // A null byte array means that no settings file is written at all; an empty one that is not
    // null would write an empty file.
    explicit LauncherFixture(const QByteArray& ini = game(), bool withTarvikTwo = true)
    {
        if (withTarvikTwo)
            logger("TarvikTwo", "tarvik.log");
        if (!ini.isNull())
            dir.write("Tarvik2.ini", QByteArray(ini).replace("<tmp>", dir.path().toUtf8()));
    }

    // A stand-in program that writes its working folder and its arguments, one a line, to <tmp>/<log>,
    // then adds its log's name to <tmp>/order.log.
    QString logger(const QString& relativePath, const QString& log, const char* before = "") const
    {
        // The script writes to a .part file and then renames it, so a log that exists is complete
        // and can be read at once. Commands in `before` run first; if they end the script, as
        // "exit 3" does, neither the log nor the line in order.log is written.
        const QByteArray target = dir.file(log).toUtf8();
        const QString path = dir.write(relativePath, "#!/bin/sh\n" + QByteArray(before) + "\nprintf '%s\\n' \"$PWD\" \"$@\" > '"
                                                         + target + ".part' && mv '" + target + ".part' '" + target
                                                         + "'\necho " + log.toUtf8() + " >> '" + dir.file("order.log").toUtf8()
                                                         + "'\n");
        // Without the execute permission the script could not be started. Some tests leave this
        // out on purpose by writing the file directly.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }
    QString downloader(const QString& relativePath = "tm/b50load", const char* before = "") const
    {
        // The log has the same name whatever the downloader is called, so tests with b50load and
        // with WinLd look in one place.
        return logger(relativePath, "download.log", before);
    }
    void gameProgram() const { logger("My Games/run.sh", "game.log"); }

    bool load()
    {
        w = std::make_unique<LauncherWindow>(dir.path(), prompts, help);
        // The hook notes the program and then really starts it. It is set before the start-up, so
        // that no start escapes the list. A downloader does not pass through here: the tests
        // expect an empty list even after one has run.
        w->startProgram = [this](const QString& program, const QStringList& arguments, const QString& folder) {
            started << program;
            return ProcessRunner::StartDetached(program, arguments, folder);
        };
        return w->Form_Load();
    }

    // The lines a stand-in program logged, once it has.
    QStringList logged(const QString& log) const
    {
        // The programs run on their own, so the log may come later. qWaitFor keeps handling events
        // meanwhile, for up to 10 seconds. If nothing comes, the line returned makes the
        // comparison fail with a readable reason.
        if (!QTest::qWaitFor([&] { return QFile::exists(dir.file(log)); }, 10000))
            return {QStringLiteral("<nothing logged>")};
        // Skipping empty parts drops the piece after the last line break. An empty argument would
        // be dropped as well, so it could not be seen in a log.
        return QString::fromUtf8(dir.read(log)).split(u'\n', Qt::SkipEmptyParts);
    }
    // Looks just once, without waiting, so it suits checks that something has not run by now.
    bool wasLogged(const QString& log) const { return QFile::exists(dir.file(log)); }

    QAction* item(const QString& name) const { return w->action(name); }
    // Opens the menu with a click on the stand-in window, as a user does, and chooses an item.
    void choose(const QString& name)
    {
        QTest::mouseClick(w.get(), Qt::LeftButton);
        // A failed ASSERT leaves only choose(); the test that called it goes on with its next
        // line.
        ASSERT_TRUE(w->menu()->isVisible());
        // Looked up after the opening, because opening the menu reads the settings again and may
        // add game items.
        QAction* a = item(name);
        ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << name.toStdString();
        // trigger() does not close the menu by itself, so it is hidden first, as it would be once
        // a user has picked an item.
        w->menu()->hide();
        a->trigger();
    }
    QString launcherKey(const char* key) const
    {
        // A new IniFile shows what is stored on disk, which can differ from what the window holds
        // in memory.
        return IniFile(dir.file("Tarvik2.ini")).readString("Launcher", key, "<absent>");
    }
};

} // namespace

TEST(LauncherStartUp, ChecksInOrderEachEndingTheStart)
{
    struct Case {
        const char* name;
        bool tarvikTwo;
        bool ini;
        const char* heldLock; // the program whose lock another copy holds
        const char* title;    // the one message shown; "" when the Launcher starts
        const char* text;
        int icon;
    };
    // The second row shows that only the Launcher's own lock ends the start; a running editor does
    // not. In the third row both files are missing and the message is the one about the program,
    // so the program is checked before the settings file.
    const Case cases[] = {
        {"another Launcher runs", true, true, "Launcher", "Already running",
         "The Launcher is already running buddy. It's that silly space shuttle icon in the system tray.",
         Prompts::Information},
        {"the editor runs", true, true, "TarvikTwo", "", "", 0},
        {"neither program nor settings", false, false, nullptr, "Tarvik Two not detected",
         "Sorry, but the Launcher requires Tarvik Two to run correctly. Make sure that Launcher is in the same "
         "directory as TarvikTwo",
         Prompts::Critical},
        {"no settings file", true, false, nullptr, "Tarvik Two incorrectly setup",
         "Sorry, but the Launcher requires that you've setup your preferences in Tarvik Two. Make sure that Launcher "
         "is in the same directory as Tarvik2.ini",
         Prompts::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherFixture f(c.ini ? game() : QByteArray(), c.tarvikTwo);
        const QByteArray before = f.dir.read("Tarvik2.ini");
        // Rows without a lock take one under a name that no program here uses, which spares the
        // loop a separate branch.
        SingleInstance other(f.dir.path(), c.heldLock ? c.heldLock : "nobody");
        ASSERT_TRUE(other.acquire());
        // An empty title in the row means that no message is due and the Launcher starts.
        const bool starts = !*c.title;
        if (!starts)
            f.prompts.expectMessage(QString::fromUtf8(c.text));
        EXPECT_EQ(f.load(), starts);
        f.prompts.finish();
        if (starts) {
            EXPECT_TRUE(f.w->isVisible()) << "no tray here: the window stands in";
            EXPECT_EQ(f.w->windowTitle(), "Tarvik Two Launcher");
            EXPECT_TRUE(f.prompts.shown().empty());
            continue;
        }
        ASSERT_EQ(f.prompts.shown().size(), 1u);
        EXPECT_EQ(f.prompts.last().text, QString::fromUtf8(c.text)) << "the whole text, word for word";
        EXPECT_EQ(f.prompts.last().title, c.title);
        EXPECT_EQ(f.prompts.last().icon, c.icon);
        EXPECT_EQ(f.prompts.last().buttons, Prompts::OKOnly);
        EXPECT_EQ(f.dir.read("Tarvik2.ini"), before) << "a copy that ends reads and writes nothing";
        EXPECT_FALSE(f.w->isVisible());
    }
}

// A settings file that stands there but cannot be read (a FIFO, whose open would wait for ever; a device
// through a link, which reads without end; a folder) is said once, naming it and why; the Launcher starts
// on its defaults, its menu opens (read again, as every time), and nothing is written to that path, also
// when it unloads.
TEST(LauncherStartUp, ASettingsFileThatCannotBeReadIsSaidOnceAndNothingIsWrittenToIt)
{
    for (const NotAFile& c : kNotAFile) {
        SCOPED_TRACE(c.kind);
        // The null text leaves the path of the settings file free for the special file made below.
        LauncherFixture f(QByteArray(), true);
        const QString ini = f.dir.file("Tarvik2.ini");
        ASSERT_TRUE(makeNotAFile(c, ini));
        const QString text = "There's a problem here ... I couldn't read the settings file " + ini + " (" + c.reason
                             + "). I'm starting with the default settings, and I won't write any settings to that file "
                               "until the next start.";
        f.prompts.expectMessage(text);
        EXPECT_TRUE(f.load());
        f.prompts.finish();
        ASSERT_EQ(f.prompts.shown().size(), 1u);
        EXPECT_EQ(f.prompts.last().text, text);
        EXPECT_EQ(f.prompts.last().title, "Settings file not read");
        // This click reads the settings again and so fails again. The count at the end is still
        // one, which shows that the message is not repeated.
        QTest::mouseClick(f.w.get(), Qt::LeftButton);
        EXPECT_TRUE(f.w->menu()->isVisible()) << "the menu, read again";
        f.w->menu()->hide();
        // Unloading normally stores the wake-up option, so this is the moment when a write to the
        // path would happen.
        f.w->Form_Unload();
        EXPECT_EQ(f.prompts.shown().size(), 1u);
        EXPECT_TRUE(stillNotAFile(c, ini)) << "something was written in its place";
    }
}

// The Launcher's own lock made something that is no regular file (a FIFO, a device through a link, a folder):
// it starts all the same and says once that it cannot keep to one copy, naming the lock and what stands there.
TEST(LauncherStartUp, AnInstanceLockThatIsNoFileIsSaidOnceAndTheLauncherStarts)
{
    for (int which : {0, 1, 2}) {
        const NotAFile& c = kNotAFile[which];
        SCOPED_TRACE(c.kind);
        LauncherFixture f;
        const QString lock = SingleInstance::lockPath(f.dir.path(), "Launcher");
        ASSERT_TRUE(makeNotAFile(c, lock));
        // Works as a scope guard: the deleter removes what was put at the lock's path, also when
        // an ASSERT leaves the loop early. It does not own the string, which is declared before it
        // and so outlives it.
        const std::unique_ptr<const QString, void (*)(const QString*)> removed(&lock, [](const QString* p) { removeNotAFile(*p); });
        const QString text = "There's a problem here ... I couldn't use the lock " + lock + " (" + c.reason
                             + "), so I can't keep to one copy of the Launcher per program folder. I'm starting anyway, "
                               "but please don't start the Launcher a second time from this folder while this copy runs.";
        f.prompts.expectMessage(text);
        EXPECT_TRUE(f.load());
        f.prompts.finish();
        ASSERT_EQ(f.prompts.shown().size(), 1u);
        EXPECT_EQ(f.prompts.last().text, text);
        EXPECT_EQ(f.prompts.last().title, "One copy not checked");
        EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
        EXPECT_TRUE(f.w->isVisible()) << "no tray here: the window stands in";
        EXPECT_TRUE(stillNotAFile(c, lock));
    }
}

TEST(LauncherMenu, ItemsCaptionsAndOrder)
{
    // FilesDirectory is set because the item for the program files is shown only with a command.
    LauncherFixture f(game("FilesDirectory=xdg-open /home\r\n"));
    ASSERT_TRUE(f.load());
    // Goes through all actions of a menu, hidden ones included, so it proves the captions and
    // their order but not what is visible.
    auto captions = [](const QMenu* m) {
        QStringList out;
        for (const QAction* a : m->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    EXPECT_EQ(captions(f.w->menu()), QStringList({"&Tarvik Two", "&Program files", "-", "&Games", "-", "&Options", "&Help", "-",
                                                  "E&xit"}));
    EXPECT_EQ(captions(f.item("mnuOptions")->menu()),
              QStringList({"&Always download joystick file", "Use &Q option on downloading",
                           "&Use \"Wake up joystick\" warning", "-", "&Exit before sim launched",
                           "&Menu appears on mouse click only"}));
    EXPECT_EQ(captions(f.item("mnuHelp")->menu()), QStringList({"&How to use the Launcher", "-", "&About"}));
    EXPECT_EQ(captions(f.item("mnuGames")->menu()), QStringList({"Sim"}));
    // The settings text does not mention AlwaysDownload, so this tick comes from the default. The
    // Q option is ticked because the file holds -1 and JoyName is 1, and the wake-up warning is
    // off because its key is missing.
    EXPECT_TRUE(f.item("mnuAlwaysDownload")->isChecked());
    EXPECT_TRUE(f.item("mnuUseQoption")->isChecked());
    EXPECT_FALSE(f.item("mnuUseWakeWarning")->isChecked());
}

TEST(LauncherGame, DownloadsWithTheQOptionThenStartsTheGameInItsFolder)
{
    LauncherFixture f;
    // The pause gives a game that did not wait the time to log first, which would turn the order
    // checked below around.
    f.downloader("tm/b50load", "sleep 0.3");
    f.gameProgram();
    ASSERT_TRUE(f.load());
    f.choose("mnuGameArray(1)");
    const QString tmp = f.dir.path();
    // The first line is the working folder, here the downloader's own. Its arguments are the
    // game's joystick file and then Q.
    EXPECT_EQ(f.logged("download.log"), QStringList({tmp + "/tm", tmp + "/My Games/sim.b50", "Q"}));
    // GamePath1 holds `run.sh -w "a b"`: the first word is the program, found in the game's
    // folder, and the quoted part arrives as one argument without its quotes.
    EXPECT_EQ(f.logged("game.log"), QStringList({tmp + "/My Games", "-w", "a b"}));
    // Each stand-in adds its line to the order only after its own log is in place: wait for both lines.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.logged("order.log").size() >= 2; }, 10000));
    EXPECT_EQ(f.logged("order.log"), QStringList({"download.log", "game.log"})) << "the game waits for the download";
    EXPECT_FALSE(f.w->isUnloaded());
    EXPECT_TRUE(f.w->menu()->isEnabled());
}

TEST(LauncherGame, MenuIsDisabledWhileTheDownloadRuns)
{
    LauncherFixture f;
    f.downloader("tm/b50load", "sleep 1");
    f.gameProgram();
    ASSERT_TRUE(f.load());
    // Both start as true, so the test fails if the timer below never fires.
    bool enabledMeanwhile = true;
    bool openedMeanwhile = true;
    // Set before choose(), which comes back only when the download is over. The timer fires in the
    // loop that waits for the downloader, 200 ms into a script that sleeps for a second.
    QTimer::singleShot(200, f.w.get(), [&] {
        enabledMeanwhile = f.w->menu()->isEnabled();
        QTest::mouseClick(f.w.get(), Qt::LeftButton);
        openedMeanwhile = f.w->menu()->isVisible();
    });
    f.choose("mnuGameArray(1)");
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_FALSE(openedMeanwhile);
    EXPECT_EQ(f.logged("game.log").value(0), f.dir.file("My Games"));
    EXPECT_TRUE(f.w->menu()->isEnabled());
}

TEST(LauncherGame, WinLoadGetsItsOptionsOnlyWhenTheyAreInUse)
{
    struct Case {
        QByteArray winLoadUse;
        QStringList arguments; // after the folder
    };
    // With WinLoadUse 1 the text "/TQS /A1" is split into two arguments after the joystick file;
    // with 0 the file stands alone. Neither row expects Q.
    const Case cases[] = {
        {"1", {"<tmp>/My Games/sim.b50", "/TQS", "/A1"}},
        {"0", {"<tmp>/My Games/sim.b50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winLoadUse.toStdString());
        // The key changes along with the path, so B50LoadPath is missing here and the downloader
        // comes from LauncherLoadPath alone.
        LauncherFixture f(game().replace("WinLoadUse=1", "WinLoadUse=" + c.winLoadUse)
                              .replace("B50LoadPath=<tmp>/tm/b50load", "LauncherLoadPath=<tmp>/w/WinLd"));
        f.downloader("w/WinLd");
        f.gameProgram();
        ASSERT_TRUE(f.load());
        // The Q option has to be on here, otherwise its absence from the arguments would prove
        // nothing.
        ASSERT_TRUE(f.w->settings().useQOn());
        f.choose("mnuGameArray(1)");
        QStringList expected = QStringList{f.dir.file("w")} + c.arguments;
        expected.replaceInStrings("<tmp>", f.dir.path());
        EXPECT_EQ(f.logged("download.log"), expected);
        EXPECT_EQ(f.logged("game.log").value(0), f.dir.file("My Games"));
    }
}

TEST(LauncherGame, WithoutAlwaysDownloadOnlyTheGameStarts)
{
    // The warning is switched on although no download is due. The question belongs to the
    // download, so no box may appear and the game starts directly.
    LauncherFixture f(game("AlwaysDownload=0\r\nWakeUpWarning=1\r\n"));
    f.downloader();
    f.gameProgram();
    ASSERT_TRUE(f.load());
    ASSERT_TRUE(f.item("mnuUseWakeWarning")->isChecked());
    f.choose("mnuGameArray(1)");
    EXPECT_EQ(f.logged("game.log"), QStringList({f.dir.file("My Games"), "-w", "a b"}));
    EXPECT_FALSE(f.wasLogged("download.log"));
    EXPECT_TRUE(f.prompts.shown().empty());
}

TEST(LauncherGame, WakeUpAnsweredNoStartsNothing)
{
    LauncherFixture f(game("WakeUpWarning=1\r\n"));
    f.downloader();
    f.gameProgram();
    ASSERT_TRUE(f.load());
    // The No is lined up before the game is chosen. It stops the whole run, not just the download,
    // so the game does not start either.
    f.prompts.expectMessage(LaunchMessages::wakeUpText(), Prompts::No);
    f.choose("mnuGameArray(1)");
    f.prompts.finish();
    EXPECT_EQ(f.prompts.last().title, "Shall I download your joystick file now?");
    EXPECT_EQ(f.prompts.last().buttons, Prompts::YesNo);
    EXPECT_FALSE(f.wasLogged("download.log"));
    // The hook notes a start before it happens, so an empty list shows at once that no game was
    // started, with no need to wait for a log.
    EXPECT_TRUE(f.started.isEmpty());
}

enum class Downloader { None, Runs };

TEST(LauncherGame, MissingOrUnrunnableFilesStopTheRunWithTheWarning)
{
    struct Case {
        const char* name;
        // The text in `from` is replaced by the text in `to` in the standard settings; the rest
        // stays as in the other tests.
        QByteArray from, to; // the change to the settings file
        Downloader downloader;
        bool gameThere;
        bool notFound;
    };
    // The first three rows fail on the downloader: no path, a folder that exists without the
    // program in it, and a folder that does not exist. The others have a working downloader and
    // fail on the game. In the last row the program is an ordinary file, which gives a different
    // text from a missing one.
    const Case cases[] = {
        {"no downloader set", "B50LoadPath=<tmp>/tm/b50load", "B50LoadPath=", Downloader::None, true, true},
        {"no downloader in its folder", "B50LoadPath=<tmp>/tm/b50load", "B50LoadPath=<tmp>/My Games/b50load",
         Downloader::None, true, true},
        {"downloader's folder gone", "B50LoadPath=<tmp>/tm/b50load", "B50LoadPath=<tmp>/gone/b50load", Downloader::None,
         true, true},
        {"game folder gone", "GameDIRPath1=<tmp>/My Games", "GameDIRPath1=<tmp>/Gone Games", Downloader::Runs, true, true},
        {"game program missing", "GamePath1=run.sh", "GamePath1=fly.sh", Downloader::Runs, true, true},
        {"game program not runnable", "GamePath1=run.sh", "GamePath1=sim.b50", Downloader::Runs, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherFixture f(c.from.isEmpty() ? game() : game().replace(c.from, c.to));
        if (c.downloader == Downloader::Runs)
            f.downloader();
        f.gameProgram();
        // Written without the execute permission, so that the last row finds a file that exists
        // but cannot run.
        f.dir.write("My Games/sim.b50", "BTN S1 /P A");
        ASSERT_TRUE(f.load());
        // A part of the text is enough for expectMessage.
        f.prompts.expectMessage(c.notFound ? LaunchMessages::kNotFoundText : "Tarvik Two Pro to run this game");
        f.choose("mnuGameArray(1)");
        f.prompts.finish();
        EXPECT_EQ(f.prompts.last().title, kTrapped);
        EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
        EXPECT_EQ(f.prompts.last().buttons, Prompts::OKOnly);
        EXPECT_FALSE(f.wasLogged("game.log"));
        EXPECT_FALSE(f.w->isUnloaded());
        EXPECT_TRUE(f.w->menu()->isEnabled());
        EXPECT_TRUE(f.started.isEmpty());
    }
}

// A downloader that is there and cannot be started: the message names it and where its path is set, the
// Preferences for the editor's B50LoadPath, the key itself for LauncherLoadPath, and no game starts.
TEST(LauncherGame, ADownloaderThatCannotStartIsNamedAndNoGameStarts)
{
    struct Case {
        const char* key;
        const char* downloader; // relative to the program folder
        QString where;
    };
    const Case cases[] = {
        {"B50LoadPath", "tm/b50load", "on the File locations tab of the Preferences"},
        {"LauncherLoadPath", "own/b50load", "in LauncherLoadPath, in the [FileLocations] section of Tarvik2.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LauncherFixture f(game().replace("B50LoadPath=<tmp>/tm/b50load",
                                         QByteArray(c.key) + "=<tmp>/" + c.downloader));
        // There, and not a program that can run.
        f.dir.write(c.downloader, "#!/bin/sh\necho should not run > '" + f.dir.file("download.log").toUtf8() + "'\n");
        // The game can run, so nothing but the downloader keeps it from starting.
        f.gameProgram();
        ASSERT_TRUE(f.load());
        const QString downloader = f.dir.file(c.downloader);
        // Announced by its beginning only; the complete text, with the place where the path is
        // set, is compared after the run.
        f.prompts.expectMessage("I couldn't start the downloader " + downloader);
        f.choose("mnuGameArray(1)");
        f.prompts.finish();
        ASSERT_EQ(f.prompts.shown().size(), 1u);
        EXPECT_EQ(f.prompts.last().text, "I couldn't start the downloader " + downloader + ". Please check its location "
                                             + c.where + ".\n\nThe game was not started.");
        EXPECT_EQ(f.prompts.last().title, "Download failed");
        EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
        EXPECT_EQ(f.prompts.last().buttons, Prompts::OKOnly);
        EXPECT_TRUE(f.started.isEmpty());
        EXPECT_FALSE(f.wasLogged("download.log"));
        EXPECT_FALSE(f.wasLogged("game.log"));
        EXPECT_FALSE(f.w->isUnloaded());
        EXPECT_TRUE(f.w->menu()->isEnabled());
    }
}

// How the downloader ends decides whether the game starts: only a download that worked lets it. A failed one
// is said in one box, with the downloader's last lines, and the Launcher stays with its icon.
TEST(LauncherGameRealWindow, AFailedDownloadStopsTheGameAndSaysWhy)
{
    struct Case {
        const char* name;
        const char* downloader; // relative to the program folder
        const char* before;     // what the stand-in downloader does first
        bool gameStarts;
        QStringList textParts;  // what the one box says, in order
    };
    const QString tm = QStringLiteral("<tmp>/tm/b50load");
    // The first two rows end the script early, by exit code and by signal, and their last lines
    // come from both output streams. The WinLd rows write a result file into the script's working
    // folder. In the ERROR row the script itself ends normally, so the result file decides: its
    // third line gives the 12 in the message and its fourth the reason. The two rows that work
    // expect no box at all.
    const Case cases[] = {
        {"exits 3", "tm/b50load", "echo Compiling sim.b50\necho 'Line 7: unknown statement' >&2\nexit 3", false,
         {"The downloader " + tm + " ended with exit code 3.", "\n\nThe last lines it wrote:\nCompiling sim.b50\nLine 7: unknown statement",
          "\n\nThe game was not started."}},
        {"killed by SIGSEGV", "tm/b50load", "echo Sending to the stick\nkill -SEGV $$", false,
         {"The downloader " + tm + " crashed (signal 11: Segmentation fault).", "\n\nThe last lines it wrote:\nSending to the stick",
          "\n\nThe game was not started."}},
        {"WinLoad's result file says ERROR", "w/WinLd",
         "printf 'ERROR\\r\\nsim.b50\\r\\n12\\r\\nUnknown statement BTN S9\\r\\n' > WinLd.dat\necho compiled with errors", false,
         {"Compiler reported an error at line 12: Unknown statement BTN S9", "\n\nThe last lines it wrote:\ncompiled with errors",
          "\n\nThe game was not started."}},
        {"WinLoad's result file says it worked", "w/WinLd",
         "printf 'OK\\r\\nsim.b50\\r\\n2048\\r\\n' > WinLd.dat\necho compiled", true, {}},
        {"a downloader that works", "tm/b50load", "sleep 0.3\necho sent", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray ini = game();
        // WinLd is set through its own key, so the editor's path is taken out of the text.
        if (QByteArray(c.downloader) == "w/WinLd")
            ini.replace("B50LoadPath=<tmp>/tm/b50load", "LauncherLoadPath=<tmp>/w/WinLd");
        LauncherFixture f(ini);
        f.downloader(c.downloader, c.before);
        f.gameProgram();
        ASSERT_TRUE(f.load());
        // value(0) returns a copy, so the replacement leaves the row unchanged for the full
        // comparison below.
        if (!c.gameStarts)
            f.prompts.expectMessage(c.textParts.value(0).replace("<tmp>", f.dir.path()));
        f.choose("mnuGameArray(1)");
        f.prompts.finish();
        EXPECT_FALSE(f.w->isUnloaded());
        // With a system tray the icon is there, without one the window is; either will do, so the
        // test runs on both kinds of display.
        EXPECT_TRUE(f.w->isVisible() || f.w->hasTrayIcon()) << "the Launcher keeps its icon";
        EXPECT_TRUE(f.w->isEnabled());
        EXPECT_TRUE(f.w->menu()->isEnabled());
        if (c.gameStarts) {
            EXPECT_TRUE(f.prompts.shown().empty());
            EXPECT_EQ(f.logged("game.log").value(0), f.dir.file("My Games"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.logged("order.log").size() >= 2; }, 10000));
            EXPECT_EQ(f.logged("order.log"), QStringList({"download.log", "game.log"})) << "the game waits for the download";
            continue;
        }
        ASSERT_EQ(f.prompts.shown().size(), 1u);
        // The parts follow each other without a separator; the line breaks between them belong to
        // the parts.
        EXPECT_EQ(f.prompts.last().text, c.textParts.join(QString()).replace("<tmp>", f.dir.path()));
        EXPECT_EQ(f.prompts.last().title, "Download failed");
        EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
        EXPECT_EQ(f.prompts.last().buttons, Prompts::OKOnly);
        EXPECT_TRUE(f.started.isEmpty());
        EXPECT_FALSE(f.wasLogged("game.log"));
    }
}

// A quit while the downloader runs (the stand-in window closed, the session ending, a terminate signal)
// ends every event loop, the one that waits for the downloader too. The downloader still runs to its end,
// the game never starts, and the Launcher ends only after the downloader: as the program runs, in its loop.
TEST(LauncherGameRealWindow, AQuitDuringTheDownloadWaitsForItAndStartsNoGame)
{
    // Without a handler, the SIGTERM that one of the rows sends to this very process would end the
    // whole test program.
    quitOnTerminateSignal();
    struct Case {
        const char* name;
        std::function<void(LauncherWindow&)> quit;
    };
    const Case cases[] = {
        {"the stand-in window closed", [](LauncherWindow& w) { w.close(); }},
        {"the session ending", [](LauncherWindow&) { QCoreApplication::quit(); }},
        {"a terminate signal", [](LauncherWindow&) { ::kill(::getpid(), SIGTERM); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherFixture f;
        // The file "started" tells the timer below that the downloader is really running. The five
        // seconds after it leave plenty of time for the quit to arrive in the middle.
        f.downloader("tm/b50load", "echo started > '" + f.dir.file("started").toUtf8() + "'\nsleep 5");
        f.gameProgram();
        ASSERT_TRUE(f.load());
        QSignalSpy ended(f.w.get(), &LauncherWindow::ended);
        // A queued quit is handled by the event loop after the code that raised `ended` has
        // returned, not from within it. Together with the next line, either end leads to the
        // other: an unload quits the program and a quit unloads the Launcher.
        QObject::connect(f.w.get(), &LauncherWindow::ended, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, f.w.get(), &LauncherWindow::Form_Unload);
        bool quitWhileDownloading = false;
        QTimer quitter;
        // Looks every 50 ms for the script's mark. The timer stops before it quits, so there is
        // just one quit.
        QObject::connect(&quitter, &QTimer::timeout, f.w.get(), [&] {
            if (!QFile::exists(f.dir.file("started")))
                return;
            quitter.stop();
            // The downloader writes its log at its end, so a missing log here proves that the quit
            // came during the download.
            quitWhileDownloading = !f.wasLogged("download.log");
            c.quit(*f.w);
        });
        // The choice is made from inside the main loop, as when the program runs. Made before the
        // loop, the quit would find no main loop to end.
        QTimer::singleShot(0, f.w.get(), [&] {
            quitter.start(50);
            f.choose("mnuGameArray(1)");
        });
        ASSERT_TRUE(runMainLoop());
        EXPECT_TRUE(quitWhileDownloading);
        // Looked at without waiting: when the main loop is over, the downloader must already have
        // finished.
        EXPECT_TRUE(f.wasLogged("download.log")) << "the program ended before its downloader, or cut it short";
        EXPECT_FALSE(f.wasLogged("game.log"));
        EXPECT_TRUE(f.started.isEmpty());
        EXPECT_TRUE(f.prompts.shown().empty());
        EXPECT_TRUE(f.w->isUnloaded());
        // The quit and the unload can set each other off, but the end is announced only once.
        EXPECT_EQ(ended.count(), 1);
        EXPECT_EQ(f.launcherKey("WakeUpWarning"), "0") << "the Launcher's end ran";
    }
}

// A quit of the Launcher that meets the wake-up question, while it is up or just before it shows (its box
// then returns at once, unanswered): no download starts, no game either, and the Launcher ends.
TEST(LauncherGameRealWindow, AQuitAtTheWakeUpQuestionStartsNoDownload)
{
    quitOnTerminateSignal();
    struct Case {
        const char* name;
        bool beforeTheQuestion;
        std::function<void()> quit;
    };
    const Case cases[] = {
        {"a terminate signal while it is up", false, [] { ::kill(::getpid(), SIGTERM); }},
        {"the session ending while it is up", false, [] { QCoreApplication::quit(); }},
        {"the program's exit while it is up", false, [] { QCoreApplication::exit(0); }},
        {"the program's exit just before it", true, [] { QCoreApplication::exit(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherFixture f(game("WakeUpWarning=1\r\n"));
        f.downloader();
        f.gameProgram();
        ASSERT_TRUE(f.load());
        // A scripted answer would come back at once, so a real box is used here: the quit needs an
        // open question to meet.
        f.prompts.expectRealMessage(LaunchMessages::wakeUpText());
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, f.w.get(), &LauncherWindow::Form_Unload);
        bool questionUp = false;
        QTimer quitter;
        QObject::connect(&quitter, &QTimer::timeout, f.w.get(), [&] {
            // Waits until the message box is the active modal widget. The timer keeps firing while
            // choose() is waiting, because the box runs an event loop of its own.
            if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                return;
            quitter.stop();
            questionUp = true;
            c.quit();
        });
        QTimer::singleShot(0, f.w.get(), [&] {
            // The exit is requested in the same callback, just before the choice, so the question
            // comes up in a program that is already ending. The timer is not started in this row,
            // and questionUp stays false.
            if (c.beforeTheQuestion)
                c.quit();
            else
                quitter.start(20);
            f.choose("mnuGameArray(1)");
        });
        ASSERT_TRUE(runMainLoop());
        EXPECT_EQ(questionUp, !c.beforeTheQuestion);
        // The question was asked once in every row, also in the one where its box returned
        // straight away.
        ASSERT_EQ(f.prompts.shown().size(), 1u);
        EXPECT_EQ(f.prompts.last().title, LaunchMessages::kWakeUpTitle);
        EXPECT_FALSE(f.wasLogged("download.log"));
        EXPECT_FALSE(f.wasLogged("game.log"));
        EXPECT_TRUE(f.started.isEmpty());
        EXPECT_TRUE(f.w->isUnloaded());
    }
}

// The tray's program ends: the stand-in window comes up; a tray starts again: the icon goes back into it and
// the window goes. Only an X display has a tray (here trayer, the test's own, holding _NET_SYSTEM_TRAY_S0).
TEST(LauncherTrayRealWindow, TheStandInFollowsTheTrayGoingAndComingBack)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "offscreen there is no system tray";
    const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
    ASSERT_FALSE(trayer.isEmpty()) << "trayer is not installed (scripts/install-deps)";
    // A started process is not yet a tray, so this also waits until Qt reports one. The result is
    // false if either step fails.
    auto startTray = [&](QProcess& tray) {
        tray.start(trayer, {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "120",
                            "--heighttype", "pixel", "--height", "40"});
        return tray.waitForStarted() && UserInput::waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); });
    };
    QProcess tray;
    ASSERT_TRUE(startTray(tray));
    // The tray is there before the Launcher loads, so it must begin with an icon and without a
    // window.
    LauncherFixture f;
    ASSERT_TRUE(f.load());
    EXPECT_TRUE(f.w->hasTrayIcon());
    EXPECT_FALSE(f.w->isVisible());

    tray.kill();
    ASSERT_TRUE(tray.waitForFinished());
    QElapsedTimer gone;
    gone.start();
    EXPECT_TRUE(UserInput::waitFor([&] { return f.w->isVisible(); })) << "no icon and no window";
    EXPECT_FALSE(f.w->hasTrayIcon());
    // Goes into the test report as a property for information; no limit is checked.
    RecordProperty("StandInAfterMs", QString::number(gone.elapsed()).toStdString());

    QProcess again;
    ASSERT_TRUE(startTray(again));
    // Both conditions have to hold at the same moment: the icon is back and the window is gone.
    EXPECT_TRUE(UserInput::waitFor([&] { return f.w->hasTrayIcon() && !f.w->isVisible(); }));
    EXPECT_FALSE(f.w->isUnloaded());
    // Unloaded before the tray is stopped, so that the Launcher does not have to follow the tray
    // going a second time.
    f.w->Form_Unload();
    again.kill();
    again.waitForFinished();
    // Qt learns of the tray's end from the X server: the tests after this one start without a tray.
    EXPECT_TRUE(UserInput::waitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }));
}

TEST(LauncherGame, DisappearEndsTheLauncherOnceTheGameStartedWritingTheWakeUpWarning)
{
    LauncherFixture f(game("AlwaysDownload=0\r\nDisappear=-1\r\n"));
    f.gameProgram();
    ASSERT_TRUE(f.load());
    QSignalSpy ended(f.w.get(), &LauncherWindow::ended);
    // This tick changes only the memory, unlike the other options, which are written as soon as
    // they are toggled.
    f.choose("mnuUseWakeWarning");
    ASSERT_EQ(f.launcherKey("WakeUpWarning"), "<absent>") << "written when the Launcher ends";
    f.choose("mnuGameArray(1)");
    EXPECT_EQ(f.logged("game.log").value(0), f.dir.file("My Games"));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(f.w->isUnloaded());
    EXPECT_FALSE(f.w->isVisible());
    // The wake-up warning is stored as 1 when on, whereas the toggled options are stored as -1.
    EXPECT_EQ(f.launcherKey("WakeUpWarning"), "1");
}

TEST(LauncherStandIn, ReleaseOpensTheMenuReadAgainAndClosingEnds)
{
    LauncherFixture f;
    ASSERT_TRUE(f.load());
    QMenu* menu = f.w->menu();
    // Either button works, and the menu comes with the release, not the press.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mousePress(f.w.get(), button);
        EXPECT_FALSE(menu->isVisible()) << "a press alone";
        QTest::mouseRelease(f.w.get(), button);
        EXPECT_TRUE(menu->isVisible());
        menu->hide();
    }
    // The middle button must do nothing, even when released.
    QTest::mouseClick(f.w.get(), Qt::MiddleButton);
    EXPECT_FALSE(menu->isVisible());

    // What the editor stores meanwhile shows at the next opening.
    IniFile ini(f.dir.file("Tarvik2.ini"));
    // Written through a separate IniFile, as another program would do it. The window learns of the
    // second game only by reading the file at the next click.
    ASSERT_TRUE(ini.writeNumber("Games", "GameArrayNum", 2));
    ASSERT_TRUE(ini.writeString("Games", "GameName2", "Second sim"));
    QTest::mouseClick(f.w.get(), Qt::LeftButton);
    ASSERT_TRUE(f.item("mnuGameArray(2)"));
    EXPECT_EQ(f.item("mnuGameArray(2)")->text(), "Second sim");
    menu->hide();

    QSignalSpy ended(f.w.get(), &LauncherWindow::ended);
    EXPECT_TRUE(f.w->close());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(f.launcherKey("WakeUpWarning"), "0");
}

// A click as the X server delivers it, with a window manager in between: the menu opens and stays open.
TEST(LauncherStandInRealWindow, AClickOpensTheMenuAndItStaysOpen)
{
    LauncherFixture f;
    ASSERT_TRUE(f.load());
    ASSERT_TRUE(UserInput::activate(f.w.get()));
    // On an X display the click goes through xdotool and the server, so the window manager takes
    // part. Elsewhere a synthetic click has to do.
    if (UserInput::onX11()) {
        const QPoint centre = f.w->mapToGlobal(f.w->rect().center());
        ASSERT_TRUE(UserInput::detail::runXdotool(
            {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"}));
    } else {
        QTest::mouseClick(f.w.get(), Qt::LeftButton);
    }
    QMenu* menu = f.w->menu();
    ASSERT_TRUE(UserInput::waitFor([menu] { return menu->isVisible(); }));
    // Expects the wait to run out: the menu has to stay open for a full second, so a passing test
    // takes at least that long.
    EXPECT_FALSE(UserInput::waitFor([menu] { return !menu->isVisible(); }, 1000)) << "the menu closed by itself";
    menu->hide();
    // Moves the pointer away, because a pointer left there could enter the window of a later test.
    UserInput::parkPointer();
}

TEST(LauncherStandIn, PointerEnteringOpensTheMenuOnlyWithoutMouseDown)
{
    for (const bool mouseDown : {true, false}) {
        SCOPED_TRACE(mouseDown);
        // Without the key the default applies, which asks for a click; only the 0 lets the pointer
        // alone open the menu.
        LauncherFixture f(game(mouseDown ? "" : "RequireMouseDown=0\r\n"));
        ASSERT_TRUE(f.load());
        // The event is sent by hand and carries no button, so the result does not depend on where
        // the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), f.w->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(f.w.get(), &enter);
        EXPECT_EQ(f.w->menu()->isVisible(), !mouseDown);
        f.w->menu()->hide();
    }
}

TEST(LauncherTray, OnlyTheLeftClickPopsTheMenu)
{
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        bool pops;
    };
    const Case cases[] = {
        {QSystemTrayIcon::Trigger, true},       {QSystemTrayIcon::Context, false},
        {QSystemTrayIcon::DoubleClick, false},  {QSystemTrayIcon::MiddleClick, false},
        {QSystemTrayIcon::Unknown, false},
    };
    LauncherFixture f;
    ASSERT_TRUE(f.load());
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.reason));
        // The rule is checked twice, as a plain function and through the window's own handler, so
        // the two cannot drift apart.
        EXPECT_EQ(popsMenuOnActivation(c.reason), c.pops);
        f.w->trayActivated(c.reason);
        EXPECT_EQ(f.w->menu()->isVisible(), c.pops);
        // Hidden after each row; a menu left open by the first one would make the following rows
        // fail.
        f.w->menu()->hide();
    }
}

TEST(LauncherCommands, TarvikTwoStartsInTheProgramFolder)
{
    LauncherFixture f;
    ASSERT_TRUE(f.load());
    f.choose("mnuLaunchTarvik2(0)");
    // The log holds a single line, the working folder, so the editor is started without arguments.
    EXPECT_EQ(f.logged("tarvik.log"), QStringList({f.dir.path()}));
}

TEST(LauncherCommands, ProgramFilesRunsItsCommandOrSaysWhyNot)
{
    // The command has a quoted folder with a blank in it, which must reach the program as one
    // argument. The program runs in the Launcher's folder.
    LauncherFixture f(game("FilesDirectory=<tmp>/files.sh \"<tmp>/My Games\"\r\n"));
    f.logger("files.sh", "files.log");
    ASSERT_TRUE(f.load());
    f.choose("mnuLaunchTarvik2(1)");
    EXPECT_EQ(f.logged("files.log"), QStringList({f.dir.path(), f.dir.file("My Games")}));

    // Changed on disk while the Launcher runs; the next opening of the menu picks it up. The
    // message names the program but not its argument.
    IniFile(f.dir.file("Tarvik2.ini")).writeString("Launcher", "FilesDirectory", "no-such-program /x");
    f.prompts.expectMessage("I couldn't start no-such-program");
    f.choose("mnuLaunchTarvik2(1)");
    f.prompts.finish();
    EXPECT_EQ(f.prompts.last().title, "Couldn't start the program");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
}

TEST(LauncherCommands, TogglesAboutHelpAndExit)
{
    LauncherFixture f;
    ASSERT_TRUE(f.load());
    f.choose("mnuAlwaysDownload");
    EXPECT_EQ(f.launcherKey("AlwaysDownload"), "0");
    EXPECT_FALSE(f.item("mnuAlwaysDownload")->isChecked());
    // Ticked by default, so the first toggle stores 0, as it does for the item above; Disappear
    // below starts off and gets -1.
    f.choose("mnuActiveMenu");
    EXPECT_EQ(f.launcherKey("RequireMouseDown"), "0");
    f.choose("mnuUseQoption");
    EXPECT_EQ(f.launcherKey("UseQdownload"), "0");
    f.choose("mnuDisappear");
    EXPECT_EQ(f.launcherKey("Disappear"), "-1");

    f.prompts.expectMessage("Tarvik Two Launcher - version 2.3");
    f.choose("mnuVersion");
    f.prompts.finish();
    EXPECT_EQ(f.prompts.last().title, "About Tarvik Two Launcher");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Information);

    f.choose("mnuHowUseLauncher");
    EXPECT_EQ(f.help.requests, QStringList({"context 4200"}));

    QSignalSpy ended(f.w.get(), &LauncherWindow::ended);
    f.choose("mPopExit");
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(f.launcherKey("WakeUpWarning"), "0");
    // Exit has already unloaded the window. A second call can happen when the program's own quit
    // follows, and it must not announce the end again.
    f.w->Form_Unload();
    EXPECT_EQ(ended.count(), 1) << "the unload runs once";
}

// The program folder under a size limit below the settings file's own: an option ticked leaves the file
// as it was, with every game and favourite of the editor, for a file under Qt's 16 KB write buffer and
// one over it.
TEST(LauncherCommands, AnOptionTickedOnAFullDiskLeavesTheSettingsFileWhole)
{
    // The length of the folder names sets the size of the file: 10 keeps it within 16 KB and 120
    // takes it over. The size check below makes sure that both sides of the buffer are really
    // covered.
    for (int folderLength : {10, 120}) {
        LauncherFixture f(settingsWithLists(30, 20, folderLength));
        ASSERT_TRUE(f.load());
        // Read after the load, which may add keys of its own, so that any difference later comes
        // from the ticks.
        const QByteArray before = f.dir.read("Tarvik2.ini");
        SCOPED_TRACE(testing::Message() << before.size() << " bytes of settings");
        EXPECT_EQ(before.size() > 16 * 1024, folderLength > 100);
        {
            // Half the size of the file, so a complete new copy cannot be written. The limit ends
            // with this block.
            FileSizeLimit full(before.size() / 2);
            ASSERT_TRUE(full.active());
            // Four different options, so each one gets its own attempt to write.
            for (const char* item : {"mnuAlwaysDownload", "mnuActiveMenu", "mnuUseQoption", "mnuDisappear"})
                f.choose(item);
        }
        EXPECT_EQ(f.dir.read("Tarvik2.ini"), before);
        // Room again: the next tick is written, and the games and favourites are still there.
        f.choose("mnuDisappear");
        const IniFile ini(f.dir.file("Tarvik2.ini"));
        EXPECT_NE(f.dir.read("Tarvik2.ini"), before);
        // Besides the counts, the last entry of each list is checked, because a file that was cut
        // short would lose its end first.
        EXPECT_EQ(ini.readInt("Games", "GameArrayNum", 0), 30);
        EXPECT_EQ(ini.readString("Games", "GameName30", ""), "Game 30");
        EXPECT_EQ(ini.readInt("Favourites", "FavArrayNum", 0), 20);
        EXPECT_EQ(ini.readString("Favourites", "FavName20", ""), "Favourite 20");
    }
}

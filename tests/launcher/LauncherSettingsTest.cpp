/*
 * Checks how the settings file becomes the Launcher's menu state and how options go back into the
 * file. Most tests write a text to a temporary folder, load it through LoadLauncherSettings and
 * compare both the settings object and what is left on disk, because a load may itself write. Some
 * then change the file and load again into the same objects, as happens between two openings of
 * the menu. The last two tests work as a pair: one starts this same test program again as a second
 * process, which runs the other, so that both write one file at the same time.
 */
#include "launcher/LauncherSettings.h"
#include "platform/files/IniFile.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// There is no [Launcher] section here, so a load has to add one. JoyName=1 is the value that makes
// the Q option visible.
const QByteArray kLocations = "[FileLocations]\r\nB50LoadPath=/opt/tm/b50load\r\nJoyName=1\r\n";

// A program folder whose settings file holds the given text, read once by the Launcher.
struct Read {
    // The order of these members matters: the folder must exist before the file is written into
    // it, and the path must be set before the IniFile takes it. Members are initialised in the
    // order of declaration, whatever order the constructor lists them in.
    TempFolder dir;
    QString path;
    IniFile ini;
    LauncherSettings s;

    explicit Read(const QByteArray& text)
        : path(dir.write("Tarvik2.ini", text))
        , ini(path)
    {
        // The load may change the file, so bytes() and launcherKey() show the text after the
        // load's own writes, not the text passed in.
        LoadLauncherSettings(ini, s);
    }
    QByteArray bytes() const { return dir.read("Tarvik2.ini"); }
    // The default is a text that no test stores, so a missing key can be told from a stored "0".
    QString launcherKey(const char* key) const { return ini.readString("Launcher", key, "<absent>"); }
};

// Dates the file back, so that any rewrite shows in its modification time.
QDateTime ageFile(const QString& path)
{
    // Three days are 3 * 86400 = 259200 seconds. Whole seconds leave no fraction that a file
    // system could drop before the test compares the times for equality.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3 * 86400);
    QFile f(path);
    // ReadWrite keeps the contents, and setFileTime needs an open file. A failure gives an invalid
    // date, which the caller asserts against.
    if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(old, QFileDevice::FileModificationTime))
        return {};
    return old;
}

} // namespace

TEST(LauncherSettings, NoLauncherSectionChecksTheDefaultsAndWritesThemPlain)
{
    Read r(kLocations);
    const LauncherMenu& m = r.s.menu;
    EXPECT_TRUE(m.activeMenu);
    EXPECT_TRUE(m.alwaysDownload);
    EXPECT_FALSE(m.disappear);
    EXPECT_FALSE(m.useQoption);
    // Comparing the whole file shows that the sections already there stay byte for byte and that
    // the new one follows them. On is stored as -1 and off as 0.
    EXPECT_EQ(r.bytes(), kLocations
                             + "[Launcher]\r\nRequireMouseDown=-1\r\nAlwaysDownload=-1\r\nDisappear=0\r\n"
                               "UseQdownload=0\r\n");

    // Reading the wake-up option does not add its key, unlike the four options above; the key
    // appears only with SaveWakeUp.
    GetWakeUp(r.ini, r.s);
    EXPECT_FALSE(r.s.menu.useWakeWarning);
    EXPECT_FALSE(r.ini.hasKey("Launcher", "WakeUpWarning"));
    SaveWakeUp(r.ini, r.s);
    EXPECT_EQ(r.launcherKey("WakeUpWarning"), "0");
}

TEST(LauncherSettings, QOptionBelongsToTheF16Only)
{
    struct Case {
        QByteArray file;
        bool visible;
        bool checked;
        const char* stored; // UseQdownload after the read
    };
    // Only JoyName 1 shows the option; 0, 4 and a missing key hide it. A blank before the number
    // does not matter, so " 1" counts as 1. Where the option is hidden, the load itself puts 0
    // over a stored -1.
    const Case cases[] = {
        {"[FileLocations]\r\nJoyName=0\r\n[Launcher]\r\nUseQdownload=-1\r\n", false, false, "0"},
        {"[FileLocations]\r\nJoyName= 4\r\n[Launcher]\r\nUseQdownload=-1\r\n", false, false, "0"},
        {"[Launcher]\r\nUseQdownload=-1\r\n", false, false, "0"},
        {"[FileLocations]\r\nJoyName= 1\r\n[Launcher]\r\nUseQdownload=-1\r\n", true, true, "-1"},
        {"[FileLocations]\r\nJoyName=1\r\n[Launcher]\r\nUseQdownload=0\r\n", true, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        Read r(c.file);
        EXPECT_EQ(r.s.menu.useQoptionVisible, c.visible);
        EXPECT_EQ(r.s.menu.useQoption, c.checked);
        EXPECT_EQ(r.s.useQOn(), c.checked);
        EXPECT_EQ(r.launcherKey("UseQdownload"), c.stored);
    }
}

TEST(LauncherSettings, StickChangedToTheF16ShowsTheQOptionUncheckedAtTheNextOpening)
{
    // This first load already replaces the -1 by 0, because the stick is not 1. That is why the
    // option shows up unchecked after the stick changes, rather than with its old tick.
    Read r("[FileLocations]\r\nJoyName=0\r\n[Launcher]\r\nUseQdownload=-1\r\n");
    ASSERT_FALSE(r.s.menu.useQoptionVisible);
    ASSERT_TRUE(r.ini.writeNumber("FileLocations", "JoyName", 1));
    LoadLauncherSettings(r.ini, r.s);
    EXPECT_TRUE(r.s.menu.useQoptionVisible);
    EXPECT_FALSE(r.s.menu.useQoption);
}

TEST(LauncherSettings, DownloadProgramIsTheLaunchersOwnWhenSet)
{
    struct Case {
        QByteArray file;
        const char* loader;
    };
    // The first two rows swap the lines to show that their order in the file does not decide. An
    // empty LauncherLoadPath counts as not set and falls back to B50LoadPath; with neither, the
    // path is empty.
    const Case cases[] = {
        {"[FileLocations]\r\nB50LoadPath=/opt/tm/b50load\r\nLauncherLoadPath=/home/p/winld/WinLd\r\n", "/home/p/winld/WinLd"},
        {"[FileLocations]\r\nLauncherLoadPath=/home/p/winld/WinLd\r\nB50LoadPath=/opt/tm/b50load\r\n", "/home/p/winld/WinLd"},
        {"[FileLocations]\r\nB50LoadPath=/opt/tm/b50load\r\nLauncherLoadPath=\r\n", "/opt/tm/b50load"},
        {"[FileLocations]\r\nB50LoadPath=/opt/tm/b50load\r\n", "/opt/tm/b50load"},
        {"[FileLocations]\r\nJoyName=1\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(Read(c.file).s.LoaderPath, c.loader);
    }
}

TEST(LauncherSettings, GamesMenuFollowsTheCount)
{
    const QByteArray threeGames = "GameName1=Falcon\r\nGamePath1=/g/falcon/run -w\r\nGameDIRPath1=/g/falcon\r\n"
                                  "GameJF1=/j/falcon.b50\r\n"
                                  "GameName2=Apache\r\nGamePath2=/g/apache/run\r\nGameDIRPath2=/g/apache\r\n"
                                  "GameJF2=/j/apache.b50\r\n"
                                  "GameName3=Tornado\r\nGamePath3=/g/tornado/run\r\nGameDIRPath3=/g/tornado\r\n"
                                  "GameJF3=/j/tornado.b50\r\n";
    struct Case {
        QByteArray games; // the [Games] section's body
        bool enabled;
        QStringList captions;
    };
    // A missing, zero or negative count switches the menu off even though games are stored. A
    // count above the stored games gives empty captions, so 5 yields three names and two blanks.
    // 7000 is cut to kMaxLauncherGames, which leaves three names and kMaxLauncherGames - 3 blanks.
    const Case cases[] = {
        {"GameArrayNum= 3\r\n" + threeGames, true, {"Falcon", "Apache", "Tornado"}},
        {threeGames + "GameArrayNum=2\r\n", true, {"Falcon", "Apache"}},
        {"GameArrayNum= 0\r\n" + threeGames, false, {}},
        {threeGames, false, {}},
        {"GameArrayNum=5\r\n" + threeGames, true, {"Falcon", "Apache", "Tornado", "", ""}},
        {"GameArrayNum=-4\r\n" + threeGames, false, {}},
        {"GameArrayNum=7000\r\n" + threeGames, true,
         QStringList{"Falcon", "Apache", "Tornado"} + QStringList(kMaxLauncherGames - 3, QString())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.games.left(20).toStdString());
        Read r("[Games]\r\n" + c.games);
        EXPECT_EQ(r.s.menu.gamesEnabled, c.enabled);
        EXPECT_EQ(r.s.menu.gameCaptions, c.captions);
        EXPECT_EQ(r.s.GameArrayNum, c.captions.size());
        // The file numbers games from 1 and the lists from 0, so GamePath1 is at index 0. value()
        // gives an empty string for an index out of range, so a short list fails the comparison
        // instead of ending the program.
        if (c.enabled) {
            EXPECT_EQ(r.s.GamePaths.value(0), "/g/falcon/run -w");
            EXPECT_EQ(r.s.GameDirPaths.value(1), "/g/apache");
            EXPECT_EQ(r.s.GameJoystickFiles.value(0), "/j/falcon.b50");
        }
    }
}

TEST(LauncherSettings, CountLoweredBetweenTwoReadsGivesExactlyThoseGames)
{
    // One settings object is loaded three times with the counts 3, 2 and 0. Each load must replace
    // the captions, not add to them or leave C behind from the longer list.
    Read r("[FileLocations]\r\nGamesCaption=&Sims\r\n[Games]\r\nGameArrayNum=3\r\nGameName1=A\r\nGameName2=B\r\n"
           "GameName3=C\r\n");
    ASSERT_EQ(r.s.menu.gameCaptions, QStringList({"A", "B", "C"}));
    EXPECT_EQ(r.s.menu.gamesCaption, "&Sims");
    ASSERT_TRUE(r.ini.writeNumber("Games", "GameArrayNum", 2));
    LoadLauncherSettings(r.ini, r.s);
    EXPECT_EQ(r.s.menu.gameCaptions, QStringList({"A", "B"}));
    ASSERT_TRUE(r.ini.writeNumber("Games", "GameArrayNum", 0));
    LoadLauncherSettings(r.ini, r.s);
    EXPECT_FALSE(r.s.menu.gamesEnabled);
    EXPECT_TRUE(r.s.menu.gameCaptions.isEmpty());
}

TEST(LauncherSettings, ProgramFilesShowsOnlyWithACommand)
{
    struct Case {
        QByteArray file;
        bool visible;
    };
    // A command made of blanks only counts as no command.
    const Case cases[] = {
        {"[Launcher]\r\nFilesDirectory=xdg-open \"/home/p/tm files\"\r\n", true},
        {"[Launcher]\r\nFilesDirectory=   \r\n", false},
        {"[Launcher]\r\nAlwaysDownload=0\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        Read r(c.file);
        EXPECT_EQ(r.s.menu.programFilesVisible, c.visible);
    }
}

TEST(LauncherSettings, LongValuesComeBackWhole)
{
    // 12 characters of folder, 101 of g and 7 of "/sim -w" make 120; below, 55 of x and 5 of "
    // /TQS" make 60. The values hold blanks and a slash, which must survive too.
    const QString gamePath = "/home/pilot/" + QString(101, u'g') + "/sim -w";
    const QString winLoad = QString(55, u'x') + " /TQS";
    ASSERT_EQ(gamePath.size(), 120);
    ASSERT_EQ(winLoad.size(), 60);
    Read r("[WinLoad]\r\nWinLoadString=" + winLoad.toUtf8() + "\r\nWinLoadUse=1\r\n[Games]\r\nGameArrayNum=1\r\nGamePath1="
           + gamePath.toUtf8() + "\r\n");
    EXPECT_EQ(r.s.GamePaths.value(0), gamePath);
    EXPECT_EQ(r.s.WinLoadString, winLoad);
    EXPECT_EQ(r.s.WinLoadUse, 1);
}

// A hand-edited "1" is on wherever it shows, and stays in the file until the user toggles the item.
TEST(LauncherSettings, HandEditedOneCountsAsOnAndStaysUntilToggled)
{
    Read r("[Launcher]\r\nAlwaysDownload=1\r\nDisappear=1\r\n");
    EXPECT_TRUE(r.s.menu.alwaysDownload);
    EXPECT_TRUE(r.s.alwaysDownloadOn());
    EXPECT_TRUE(r.s.menu.disappear);
    EXPECT_TRUE(r.s.disappearOn());
    EXPECT_EQ(r.launcherKey("AlwaysDownload"), "1");
    LoadLauncherSettings(r.ini, r.s);
    EXPECT_EQ(r.launcherKey("AlwaysDownload"), "1");

    // The first toggle turns the hand-edited 1 into 0 and the second gives -1, so the 1 does not
    // come back. Disappear is not toggled and keeps its 1.
    ToggleLauncherOption(r.ini, r.s, LauncherOption::AlwaysDownload);
    EXPECT_FALSE(r.s.menu.alwaysDownload);
    EXPECT_FALSE(r.s.alwaysDownloadOn());
    EXPECT_EQ(r.launcherKey("AlwaysDownload"), "0");
    ToggleLauncherOption(r.ini, r.s, LauncherOption::AlwaysDownload);
    EXPECT_EQ(r.launcherKey("AlwaysDownload"), "-1");
    EXPECT_EQ(r.launcherKey("Disappear"), "1");
}

TEST(LauncherSettings, EachToggleWritesItsOwnKey)
{
    struct Case {
        LauncherOption option;
        const char* key;
        // A pointer to member lets each row name the check mark that its option must flip.
        bool LauncherMenu::*check;
    };
    const Case cases[] = {
        {LauncherOption::RequireMouseDown, "RequireMouseDown", &LauncherMenu::activeMenu},
        {LauncherOption::AlwaysDownload, "AlwaysDownload", &LauncherMenu::alwaysDownload},
        {LauncherOption::Disappear, "Disappear", &LauncherMenu::disappear},
        {LauncherOption::UseQdownload, "UseQdownload", &LauncherMenu::useQoption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Read r(kLocations);
        const bool before = r.s.menu.*c.check;
        const QByteArray file = r.bytes();
        ToggleLauncherOption(r.ini, r.s, c.option);
        EXPECT_EQ(r.s.menu.*c.check, !before);
        // Switching off replaces "-1" by "0", one byte less, and switching on adds one. The size
        // check below relies on this.
        EXPECT_EQ(r.launcherKey(c.key), before ? "0" : "-1");
        // Only that key's line changed.
        EXPECT_EQ(r.bytes().size(), file.size() + (before ? -1 : 1));
    }
}

TEST(LauncherSettings, ReadAfterTheFileWasRemovedChangesNothingAndCreatesNoFile)
{
    Read r("[FileLocations]\r\nGamesCaption=&Sims\r\n[Games]\r\nGameArrayNum=1\r\nGameName1=Falcon\r\n");
    ASSERT_TRUE(QFile::remove(r.path));
    // With the file gone, the load must keep these values rather than fall back to the defaults.
    const LauncherMenu before = r.s.menu;
    LoadLauncherSettings(r.ini, r.s);
    EXPECT_EQ(r.s.menu.gameCaptions, before.gameCaptions);
    EXPECT_EQ(r.s.menu.gamesCaption, "&Sims");
    EXPECT_TRUE(QDir(r.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(LauncherSettings, ReadThatChangesNothingLeavesTheFileAlone)
{
    Read r(kLocations + "[Games]\r\nGameArrayNum=1\r\nGameName1=Falcon\r\n");
    // Taken after the constructor's load, which has already added the [Launcher] section; the next
    // load then has nothing left to write.
    const QByteArray bytes = r.bytes();
    const QDateTime old = ageFile(r.path);
    ASSERT_TRUE(old.isValid());
    LoadLauncherSettings(r.ini, r.s);
    EXPECT_EQ(r.bytes(), bytes);
    EXPECT_EQ(QFileInfo(r.path).lastModified(), old);
    EXPECT_EQ(r.s.menu.gameCaptions, QStringList({"Falcon"}));
}

// The editor stores games while the Launcher's menu opens again and again: neither loses the other's keys.
TEST(LauncherSettings, SharedFileLosesNoKeyOfEitherProgram)
{
    TempFolder dir;
    const QString path = dir.write("Tarvik2.ini", kLocations);
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVIK_LAUNCHER_INI", path);
    editor.setProcessEnvironment(env);
    // The disabled prefix keeps the writer out of ordinary runs, so the second process needs both
    // the filter and the switch that allows disabled tests. The environment variable tells it
    // which file to write.
    editor.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=LauncherSettingsHelper.DISABLED_GamesWriter", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(editor.waitForStarted());

    IniFile ini(path);
    LauncherSettings s;
    int lastCount = 0;
    for (int i = 1; i <= 200; ++i) {
        LoadLauncherSettings(ini, s);
        // The writer only ever raises the count, so a lower one would mean that a load saw an
        // incomplete file or that a write put older contents back.
        EXPECT_GE(s.GameArrayNum, lastCount);
        lastCount = s.GameArrayNum;
        ToggleLauncherOption(ini, s, LauncherOption::Disappear);
        // A new IniFile looks at the file instead of the settings in memory. The option starts
        // off, so odd rounds leave -1 and even rounds 0.
        ASSERT_EQ(IniFile(path).readString("Launcher", "Disappear", ""), i % 2 ? "-1" : "0");
    }
    ASSERT_TRUE(editor.waitForFinished(120000));
    ASSERT_EQ(editor.exitCode(), 0) << editor.readAllStandardOutput().toStdString();

    IniFile::Batch reading(ini);
    // The writer stores 200 names but stops the count at kMaxLauncherGames, so the loop below
    // looks for all 200 names, not just the counted ones.
    EXPECT_EQ(ini.readInt("Games", "GameArrayNum", -1), kMaxLauncherGames);
    int missing = 0;
    for (int i = 1; i <= 200; ++i)
        missing += ini.readString("Games", QString("GameName%1").arg(i), "") != QString("Game %1").arg(i);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(ini.readString("Launcher", "RequireMouseDown", ""), "-1");
    EXPECT_EQ(ini.readString("Launcher", "AlwaysDownload", ""), "-1");
    EXPECT_EQ(ini.readString("Launcher", "UseQdownload", ""), "0");
    EXPECT_EQ(ini.readString("FileLocations", "B50LoadPath", ""), "/opt/tm/b50load");
}

TEST(LauncherSettingsHelper, DISABLED_GamesWriter)
{
    // Without the variable there is no file to write, as when somebody runs all the disabled tests
    // by hand.
    if (!qEnvironmentVariableIsSet("TARVIK_LAUNCHER_INI"))
        GTEST_SKIP();
    IniFile ini(qEnvironmentVariable("TARVIK_LAUNCHER_INI"));
    for (int i = 1; i <= 200; ++i) {
        // The name and the count that covers it are committed together in one batch.
        IniFile::Batch batch(ini);
        ASSERT_TRUE(ini.writeString("Games", QString("GameName%1").arg(i), QString("Game %1").arg(i)));
        ASSERT_TRUE(ini.writeNumber("Games", "GameArrayNum", std::min(i, kMaxLauncherGames)));
        ASSERT_TRUE(batch.commit());
    }
}

// The Launcher's menu opening: one read of its settings with the write-back of its options, on a full
// settings file (30 games, 30 favourites, both recent lists: about 10 KB). Target: under 20 ms.
#include "launcher/LauncherSettings.h"
#include "platform/files/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The settings file as the editor leaves it after long use.
QByteArray fullSettingsFile()
{
    QString t;
    // Ends each entry with CR LF, so the callers pass bare lines.
    auto line = [&t](const QString& s) { t += s + QStringLiteral("\r\n"); };
    line("[FileLocations]");
    line("B50LoadPath=/home/pilot/tm/b50load");
    line("ProgramFilesPath=/home/pilot/tm/b50progs");
    line("CTFJPath=/home/pilot/tm/ctfj");
    line("CandCCPath=/home/pilot/tm/candcc.bat");
    line("JoystickExtension=b50");
    line("MacroExtension=m50");
    line("JoyName= 1");
    line("ThrottleName= 1");
    line("RudderName= 0");
    line("GamesCaption=&Games");
    line("[Miscellaneous]");
    // These keys all get the same value, 1, whether they hold a switch, a time or a limit.
    for (const char* key : {"PlayWavOnStartup", "AutoSaveEnabled", "AutoSaveTime", "DisableCalibrateMenu", "UseTCA",
                            "MinimiseAll", "CreateBackup", "DefaultDLYvalue", "ComposerImages", "AllowAggressiveFocus",
                            "UndoMax", "UndoClearOnSave", "HighlightLineOnUndo", "CheckIdentifyOK", "UseExtraButtons",
                            "ButtonsOnStatusBar", "GradientEffect", "FlatToolbar", "CanWrapToolbar", "OpenBothOnToolbar",
                            "SaveBothOnToolbar", "OKtoShowToolTips", "UseQonDownload", "WakeUpWarning"})
        line(QString::fromLatin1(key) + QStringLiteral("= 1"));
    line("[WinLoad]");
    line("WinLoadString=/TQS /A1 /M2 /B5");
    line("WinLoadUse= 1");
    line("[Games]");
    line("GameArrayNum= 30");
    line("GameDownloadOption=-1");
    // Entries are numbered from 1, and the loop's end must agree with the GameArrayNum written
    // above. Every %1 in a line takes the same number: i = 7 gives
    // GamePath7=/home/pilot/Games/sim7/bin/sim7 -window.
    for (int i = 1; i <= 30; ++i) {
        line(QStringLiteral("GameName%1=Combat flight %1").arg(i));
        line(QStringLiteral("GamePath%1=/home/pilot/Games/sim%1/bin/sim%1 -window").arg(i));
        line(QStringLiteral("GameDIRPath%1=/home/pilot/Games/sim%1").arg(i));
        line(QStringLiteral("GameJF%1=/home/pilot/tm/b50progs/sim%1.b50").arg(i));
    }
    line("[Favourites]");
    line("FavArrayNum= 30");
    line("FavLoadOnStart= 0");
    line("FavNameToLoad=");
    // Three lines for each favourite, again numbered from 1 up to the count in FavArrayNum.
    for (int i = 1; i <= 30; ++i) {
        line(QStringLiteral("FavName%1=Favourite set %1").arg(i));
        line(QStringLiteral("FavJFPath%1=/home/pilot/tm/b50progs/fav%1.b50").arg(i));
        line(QStringLiteral("FavMFPath%1=/home/pilot/tm/b50progs/fav%1.m50").arg(i));
    }
    line("[PreviousJoystickFiles]");
    line("JFArrayNum= 10");
    for (int i = 1; i <= 10; ++i)
        line(QStringLiteral("JFPath%1=/home/pilot/tm/b50progs/recent%1.b50").arg(i));
    line("[PreviousMacroFiles]");
    line("MFArrayNum= 10");
    for (int i = 1; i <= 10; ++i)
        line(QStringLiteral("MFPath%1=/home/pilot/tm/b50progs/recent%1.m50").arg(i));
    line("[Launcher]");
    line("FilesDirectory=xdg-open /home/pilot/tm/b50progs");
    line("RequireMouseDown=-1");
    line("AlwaysDownload=-1");
    line("Disappear=0");
    line("UseQdownload=-1");
    return t.toUtf8();
}

// Gives each benchmark its own settings file in a temporary folder that is removed with the
// object, so the rewrites of one benchmark never reach the other.
struct FullFile {
    QTemporaryDir dir;
    // Must stay below dir: members are initialised in the order they are declared, and this path
    // is built from the folder.
    QString path = dir.filePath(QStringLiteral("Tarvik2.ini"));
    FullFile()
    {
        // The file object closes at the end of the constructor, which flushes the text to disk
        // before an IniFile is made on the path.
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(fullSettingsFile());
    }
    // Reads the size from disk at each call, so a call after the loop reports the file as the loop
    // left it.
    double kilobytes() const { return QFileInfo(path).size() / 1024.0; }
};

// The usual opening: nothing changed since the last, so nothing is written.
void BM_MenuOpening(benchmark::State& st)
{
    // Declared before ini, so the folder outlives the IniFile that works in it.
    FullFile f;
    IniFile ini(f.path);
    LauncherSettings s;
    for (auto _ : st) {
        LoadLauncherSettings(ini, s);
        benchmark::DoNotOptimize(s.menu.gameCaptions.size());
    }
    st.counters["fileKB"] = f.kilobytes();
    // Comes from the settings that were read, not from a constant, so the counter shows what the
    // load found; the file stores 30.
    st.counters["games"] = s.GameArrayNum;
}

// An opening whose write-back rewrites the file: the stick no longer offers the stored Q option.
void BM_MenuOpeningWithWriteBack(benchmark::State& st)
{
    FullFile f;
    IniFile ini(f.path);
    // Replaces the stored 1 once, before the loop. It holds for every pass, as nothing in the loop
    // sets the joystick back.
    ini.writeNumber(QStringLiteral("FileLocations"), QStringLiteral("JoyName"), 0);
    LauncherSettings s;
    for (auto _ : st) {
        // Putting the option back is preparation, so the clock stands still and only the load with
        // its write-back is measured.
        st.PauseTiming();
        // Restores the -1 the file started with. Without it only the first pass would find an
        // option to correct, and the later ones would measure the usual opening instead.
        ini.writeNumber(QStringLiteral("Launcher"), QStringLiteral("UseQdownload"), -1, false);
        st.ResumeTiming();
        LoadLauncherSettings(ini, s);
    }
    st.counters["fileKB"] = f.kilobytes();
}

// No iteration count is fixed here, so the library repeats each benchmark until its timing is
// steady enough.
BENCHMARK(BM_MenuOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuOpeningWithWriteBack)->Unit(benchmark::kMillisecond);

} // namespace

// The library's own main is enough, since these benchmarks use files and settings and show no
// widgets.
BENCHMARK_MAIN();

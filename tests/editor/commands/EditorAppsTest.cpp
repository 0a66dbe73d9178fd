/*
 * Runs the editor's commands that start outside programs or open tool windows, from the menu and
 * the toolbar, and checks what was started, what the user was told and which error tag was left.
 * After record() a start lands in a list as a Started value; after startForReal() the shell
 * scripts written by program() really run, and ranWith() waits for their logs. A prompt has to be
 * expected before the trigger that raises it and is read back from prompts.last() afterwards. The
 * program's own windows are replaced by lambdas in ToolWindows, which take effect once
 * setToolWindows() is called.
 */
#include "commands/AppsCommands.h"
#include "support/EditorInFrame.h"
#include "DialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// One start of an outside program as the editor asked for it.
struct Started {
    QString program;
    QStringList arguments;
    QString folder;
    // Lets EXPECT_EQ compare whole lists of starts, so a wrong folder or an extra argument fails a
    // test just as a wrong program does.
    bool operator==(const Started&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Started. The bar between arguments shows how they were split: one argument "a b" prints as [a
// b], two as [a|b].
void PrintTo(const Started& s, std::ostream* os)
{
    *os << '{' << s.program.toStdString() << " [" << s.arguments.join(u'|').toStdString() << "] in "
        << s.folder.toStdString() << '}';
}

// The frame and a loaded editor as the program starts them, on a temporary program folder. `record()`
// replaces the editor's starter by one that notes each start; without it programs really start.
struct AppsFixture : EditorInFrame {
    // Filled by the starter that record() installs. Real starts leave it untouched, so checking
    // that it is empty means something after record() alone.
    QList<Started> starts;
    QList<int> preferencesTabs; // PreferencesStartTab each time the preferences opened
    // Copied after the base is constructed and before record() can replace the starter, so
    // startForReal() has the original to put back.
    decltype(PlatformServices::startProgram) realStart = state.services.startProgram;

    explicit AppsFixture(const QByteArray& ini = kUsedBefore) : EditorInFrame(ini)
    {
        mum.setEditor(&editor);
        load();
        // With no other hook set here, the commands for the remaining tool windows start out
        // without one; the test of disabled items relies on that.
        ToolWindows tools;
        // Notes the tab at the moment of opening, which shows what the command had set before it
        // called the hook.
        tools.preferences = [this] { preferencesTabs << state.dialogs.PreferencesStartTab; };
        editor.setToolWindows(tools);
    }
    void record()
    {
        // Returning true reports a successful start, so a recorded command goes on as if the
        // program were running. The lambda holds the fixture's address, so the fixture must not be
        // copied or moved afterwards.
        state.services.startProgram = [this](const QString& program, const QStringList& arguments, const QString& folder) {
            starts << Started{program, arguments, folder};
            return true;
        };
    }
    // Leaves the starts recorded so far in the list.
    void startForReal() { state.services.startProgram = realStart; }
    // Triggering a disabled QAction does nothing, so a test that sees an effect has also shown
    // that the item was enabled. Items of an array carry their index in the name, as in
    // "mnuCustomApp(3)".
    void trigger(const QString& name) { editor.action(name)->trigger(); }

    // An executable shell script at `relative` that writes its working folder, then each argument, one a
    // line, to the file `log` (relative too) when it runs. With `waitFor`, it first waits (five seconds at
    // most) until that file exists.
    QString program(const QString& relative, const QString& log, const QString& waitFor = {})
    {
        // This path and that of `waitFor` stand between single quotes in the script, so neither
        // may contain an apostrophe. The script's own path is not part of its text and may have
        // one.
        const QByteArray logPath = dir.file(log).toUtf8();
        QByteArray wait;
        // One hundred rounds of 0.05 seconds make the five seconds. When they run out the script
        // carries on and writes its log all the same.
        if (!waitFor.isEmpty())
            wait = "i=0; while [ ! -e '" + dir.file(waitFor).toUtf8() + "' ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done\n";
        // The lines are gathered in a ".part" file that is renamed last. The log therefore appears
        // complete, and ranWith(), which waits for the file to exist, cannot read half of it.
        const QString p = dir.write(relative, "#!/bin/sh\n" + wait + "pwd > '" + logPath + ".part'\nfor a in \"$@\"; do echo \"$a\" >> '"
                                                  + logPath + ".part'; done\nmv '" + logPath + ".part' '" + logPath + "'\n");
        // Without the execute bit the script could not be started; the test of failing starts uses
        // a file written without this step for that very purpose.
        QFile::setPermissions(p, QFile::permissions(p) | QFile::ExeOwner);
        return p;
    }
    // What the script logged (its folder, then its arguments), once it has run; empty if it never did.
    QStringList ranWith(const QString& log, int waitMs = 5000) const
    {
        // An existing log ends the wait at once, so a test that runs a second script with the same
        // log name has to remove the old file first, or it reads the earlier run.
        const QString p = dir.file(log);
        if (!QTest::qWaitFor([&] { return QFile::exists(p); }, waitMs))
            return {};
        QString text = QString::fromUtf8(dir.read(log));
        // Dropping the last line end keeps split() from adding an empty entry: "/a\nx\n" gives
        // "/a" and "x", not a third, empty string.
        if (text.endsWith(u'\n'))
            text.chop(1);
        return text.split(u'\n');
    }
};

// The PATH of this process for the length of a test.
struct PathOverride {
    // Initialised before the constructor's body runs, so it holds the old value when PATH is
    // replaced. The destructor restores it even when a failed ASSERT leaves the test early.
    QByteArray saved = qgetenv("PATH");
    explicit PathOverride(const QString& path) { qputenv("PATH", path.toUtf8()); }
    ~PathOverride() { qputenv("PATH", saved); }
};

// Serves as a message of its own and as the opening words of the longer text for the F22
// utilities.
const QString kNoControlCentre = QStringLiteral("You need to enter the path in preferences for the Thrustmaster Control Centre");

} // namespace

TEST(EditorApps, ControlCentreStartsTheWholePathInItsFolderAndOurFolderStays)
{
    AppsFixture f;
    f.record();
    // The working folder is to be set for the started program and not for this process, so it is
    // compared again after the real start at the end.
    const QString ourFolder = QDir::currentPath();

    f.state.fileLocations.CandCCPath = "/opt/tm/tm.sh";
    f.trigger("mnuAppsCandCC");
    // The toolbar button leads to the same command, hence two equal entries below. The folder is
    // the path up to and including its last slash: "/opt/tm/tm.sh" gives "/opt/tm/".
    f.mum.toolbarButton(42)->trigger();
    EXPECT_EQ(f.starts, (QList<Started>{{"/opt/tm/tm.sh", {}, "/opt/tm/"}, {"/opt/tm/tm.sh", {}, "/opt/tm/"}}));

    // A path without a folder still starts; empty, the user is sent to the preferences' path.
    f.starts.clear();
    // With no slash in the path there is no folder to derive, and an empty one is passed on.
    f.state.fileLocations.CandCCPath = "tm.sh";
    f.trigger("mnuAppsCandCC");
    EXPECT_EQ(f.starts, (QList<Started>{{"tm.sh", {}, ""}}));
    f.starts.clear();
    f.state.fileLocations.CandCCPath.clear();
    f.prompts.expectMessage(kNoControlCentre);
    f.trigger("mnuAppsCandCC");
    EXPECT_TRUE(f.starts.isEmpty());
    EXPECT_EQ(f.prompts.last().title, "Where is it?");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Information);
    EXPECT_EQ(f.prompts.last().buttons, Prompts::OKOnly);

    // For real: a script in a folder with blanks and a quote runs there, with no arguments.
    f.startForReal();
    const QString cc = f.program("Thrust Master's CC/tm cc.sh", "cc.log");
    f.state.fileLocations.CandCCPath = cc;
    f.trigger("mnuAppsCandCC");
    // A single entry means the script saw its folder and no arguments. The log holds what pwd
    // prints, so the trailing slash seen in the recorded starts is absent here.
    EXPECT_EQ(f.ranWith("cc.log"), QStringList{f.dir.file("Thrust Master's CC")});
    EXPECT_EQ(QDir::currentPath(), ourFolder);
}

TEST(EditorApps, TMScopeIsFoundBesideTheControlCentreOrTheUserIsToldWhereItShouldBe)
{
    AppsFixture f;
    f.record();
    // Keeps its trailing slash because the file names below, and those in the expected message,
    // are appended to it directly.
    const QString folder = f.dir.file("tm folder") + '/';
    f.state.fileLocations.CandCCPath = folder + "tm.sh";
    QDir().mkpath(folder);

    // The first row has both names present and expects tmscope.exe to win. The next two cover a
    // name in capitals and one without its extension, and the last has nothing to find.
    struct Row {
        QStringList files;
        QString started; // empty: message B
    } rows[] = {
        {{"tmscope.exe", "tms.exe"}, "tmscope.exe"},
        {{"TMS.EXE"}, "TMS.EXE"},
        {{"tms"}, "tms"},
        {{}, ""},
    };
    for (const Row& r : rows) {
        // Clears out the previous row's files; otherwise the tmscope.exe of the first row would
        // still be found in the second. entryList() gives bare names, so the folder is put in
        // front.
        for (const QString& old : QDir(folder).entryList(QDir::Files))
            QFile::remove(folder + old);
        for (const QString& name : r.files)
            f.dir.write("tm folder/" + name, "#!/bin/sh\n");
        f.starts.clear();
        if (r.started.isEmpty())
            f.prompts.expectMessage("I couldn't find TMScope which should be located here: " + folder
                                    + "tms.exe. Goto your preferences and make sure you've entered the correct path for "
                                      "the Thrustmaster Control Centre because tms.exe should be in the same directory. "
                                      "You've told me that this is: "
                                    + folder + "tm.sh");
        f.trigger("mnuAppsTMScope");
        if (r.started.isEmpty()) {
            EXPECT_TRUE(f.starts.isEmpty());
            EXPECT_EQ(f.prompts.last().title, "Couldn't find TMScope");
            EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
        } else {
            // Has to be an ASSERT, since the lines below index the first entry.
            ASSERT_EQ(f.starts.size(), 1) << r.started.toStdString();
            // Compared in the spelling on disk: the second row must start "TMS.EXE", not a
            // lower-case form of it.
            EXPECT_EQ(QFileInfo(f.starts[0].program).fileName(), r.started);
            EXPECT_EQ(QFileInfo(f.starts[0].program).absolutePath() + '/', folder);
            EXPECT_EQ(f.starts[0].folder, folder);
        }
    }

    // An empty Control Centre path gets the message about that path, not the one about a missing
    // TMScope, since there is no folder to search.
    f.state.fileLocations.CandCCPath.clear();
    f.prompts.expectMessage(kNoControlCentre);
    f.trigger("mnuAppsTMScope");
    EXPECT_EQ(f.prompts.last().title, "Where is it?");
}

TEST(EditorApps, CalibrateStartsTheCalibrationToolOnThePathOrSaysItIsMissing)
{
    AppsFixture f;
    const QString tools = f.dir.file("my tools");
    const QString stand = f.program("my tools/jstest-gtk", "jstest.log");
    {
        // The system folders stay on the PATH because the script itself calls mv. The enclosing
        // block puts the old PATH back before the next one is set.
        PathOverride path(tools + ":/usr/bin:/bin");
        f.trigger("mnuAppsProPanel");
        EXPECT_FALSE(f.ranWith("jstest.log").isEmpty());
    }
    {
        // The PATH now names just one folder, which does not exist, so a jstest-gtk installed on
        // the machine running the test cannot be found instead.
        PathOverride path(f.dir.file("empty"));
        f.prompts.expectMessage("I'm afraid I couldn't find a joystick calibration program on your system. I look for "
                                "jstest-gtk. If you haven't done so already, I suggest you install it.");
        f.mum.toolbarButton(37)->trigger(); // the calibrate button runs the same command
        EXPECT_EQ(f.prompts.last().title, "Couldn't find ProPanel or Game Controllers");
        EXPECT_EQ(f.prompts.last().icon, Prompts::Information);
    }
}

TEST(EditorApps, CTFJStartsAnExistingFileWholeElseSendsTheUserToThePreferences)
{
    AppsFixture f;
    f.record();
    // Written without the execute bit, which is enough here: the starter is the recording one, and
    // the command needs the file to exist.
    const QString ctfj = f.dir.write("my tools/ctfj", "#!/bin/sh\n");
    const QString missing = f.dir.file("no such/ctfj");

    f.state.fileLocations.CTFJPath.clear();
    // Some value other than 0, so that the 0 noted by the hook must have been set by the command.
    f.state.dialogs.PreferencesStartTab = 5;
    f.prompts.expectMessage("You need to enter the path in preferences for whichever version of CTFJ you have on your "
                            "system. I'll take you there now.");
    f.trigger("mnuAppsCTFJ");
    EXPECT_EQ(f.prompts.last().title, "Where is CTFJ on your hard disk?");
    EXPECT_EQ(f.preferencesTabs, QList<int>{0});

    f.state.fileLocations.CTFJPath = missing;
    f.state.dialogs.PreferencesStartTab = 5;
    f.prompts.expectMessage("You need to enter the correct path in preferences for whichever version of CTFJ you have on "
                            "your system. At the moment, you have told me it is located here: "
                            + missing + ", and I can't find it there! I'll take you to the Preferences window now.");
    f.mum.toolbarButton(38)->trigger();
    EXPECT_EQ(f.prompts.last().title, "Where is CTFJ on your hard disk?");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Information);
    // The list keeps growing, one 0 from the menu with an empty path and one from the button with
    // a missing file.
    EXPECT_EQ(f.preferencesTabs, (QList<int>{0, 0}));
    EXPECT_TRUE(f.starts.isEmpty());

    // The folder's blank does not split it: the file starts whole, with no arguments of its own.
    f.state.fileLocations.CTFJPath = ctfj;
    f.trigger("mnuAppsCTFJ");
    // Unlike the Control Centre, CTFJ is started with an empty folder although its path has one.
    EXPECT_EQ(f.starts, (QList<Started>{{ctfj, {}, ""}}));
    // Still two: a start that succeeds does not open the preferences.
    EXPECT_EQ(f.preferencesTabs.size(), 2);
}

TEST(EditorApps, CustomAppsStartTheirCommandLineWithoutAShell)
{
    AppsFixture f;
    f.record();
    CustomApps& apps = f.state.customApps;
    apps.CustomAppNames[1] = "My app";
    apps.CustomAppPaths[1] = "\"/opt/my app/run\" --fast";
    apps.CustomAppUseFlags[1] = 1;
    // The arrays above are written directly, so the menu learns of the new name and use flag
    // through this signal. The checks below depend on it.
    emit f.state.changed.list(RememberedList::CustomApps);
    QAction* item = f.editor.action("mnuCustomApp", 1);
    ASSERT_TRUE(item->isVisible());
    EXPECT_EQ(item->text(), "My app");
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    // The quotes group the blank into the program's path and are then removed, which leaves
    // "--fast" as the one argument.
    EXPECT_EQ(f.starts, (QList<Started>{{"/opt/my app/run", {"--fast"}, ""}}));

    // For real: quoted words stay one argument, and shell syntax is only text.
    f.startForReal();
    const QString run = f.program("my apps/run it", "app.log");
    const QString pwned = f.dir.file("pwned");
    // Splits into the program and four arguments: "two words", then "; touch" with the path, then
    // "$(touch" and the path with its bracket, because a blank outside quotes still separates.
    // With the folder line ahead of them the log has five lines.
    apps.CustomAppPaths[3] = "'" + run + "' \"two words\" '; touch " + pwned + "' $(touch " + pwned + ")";
    f.trigger("mnuCustomApp(3)");
    const QStringList ran = f.ranWith("app.log");
    ASSERT_EQ(ran.size(), 5);
    EXPECT_EQ(ran.mid(1), QStringList({"two words", "; touch " + pwned, "$(touch", pwned + ")"}));
    // The file would exist if a shell had carried out either touch.
    EXPECT_FALSE(QFile::exists(pwned));

    // A path typed without quotes that names an existing file starts whole.
    QFile::remove(f.dir.file("app.log"));
    // Split at its blanks this path would name no program. The log then has one line, the folder,
    // which shows that no part of the path was passed as an argument.
    apps.CustomAppPaths[0] = run;
    f.trigger("mnuCustomApp(0)");
    EXPECT_EQ(f.ranWith("app.log").size(), 1);
}

TEST(EditorApps, AProgramThatCannotStartIsReportedAndRecorded)
{
    AppsFixture f;
    const QString notExecutable = f.dir.write("tm folder/tm.sh", "#!/bin/sh\n");
    // A program that does not exist, a file without the execute bit, and a folder. The folder does
    // exist, so CTFJ gets past its check for a missing path and fails at the start itself.
    struct Row {
        const char* item;
        std::function<void()> set;
        QString program;
        const char* tag;
    } rows[] = {
        {"mnuCustomApp(2)", [&] { f.state.customApps.CustomAppPaths[2] = "'/no such folder/prog' --x"; },
         "/no such folder/prog", "ED_mnuCustomApp_Click"},
        {"mnuAppsCandCC", [&] { f.state.fileLocations.CandCCPath = notExecutable; }, notExecutable,
         "ED_mnuAppsCandCC_Click"},
        {"mnuAppsCTFJ", [&] { f.state.fileLocations.CTFJPath = f.dir.file("tm folder"); }, f.dir.file("tm folder"),
         "ED_mnuAppsCTFJ_Click"},
    };
    for (const Row& r : rows) {
        r.set();
        // Cleared for each row, so a tag left by the row before cannot satisfy the check.
        f.state.lastError = LastError();
        f.prompts.expectMessage("I couldn't start " + r.program + ". Please check");
        f.trigger(QLatin1String(r.item));
        EXPECT_EQ(f.prompts.last().title, "Couldn't start the program") << r.item;
        EXPECT_EQ(f.state.lastError.LastErrorTag, r.tag);
    }
    // A slot in use whose path is empty says so too.
    f.state.customApps.CustomAppPaths[2] = "  ";
    f.prompts.expectMessage("This app has no program to start.");
    f.trigger("mnuCustomApp(2)");
}

TEST(EditorApps, QuietModeIsWrittenAtOnceAndANewLoadShowsIt)
{
    // Lives outside the block so that the saved settings outlast the first fixture and can feed
    // the second.
    TempFolder shared;
    const QByteArray ini = "[FileLocations]\r\nFirstTimeUsed=0\r\nJoyName=1\r\nB50LoadPath=/opt/tm/b50load.exe\r\n";
    {
        AppsFixture f(ini);
        QAction* quiet = f.editor.action("mnuAppsQuiet");
        ASSERT_TRUE(quiet->isEnabled());
        ASSERT_FALSE(quiet->isChecked());
        quiet->trigger();
        EXPECT_TRUE(quiet->isChecked());
        EXPECT_EQ(f.state.options.UseQonDownload, -1);
        // The line ends on both sides make this a match of the whole line, so a longer key or
        // value does not pass. On is stored as -1 and off as 0, in memory and in the file alike.
        EXPECT_TRUE(f.dir.read("Tarvik2.ini").contains("\r\nUseQonDownload=-1\r\n"));
        quiet->trigger();
        EXPECT_FALSE(quiet->isChecked());
        EXPECT_EQ(f.state.options.UseQonDownload, 0);
        EXPECT_TRUE(f.dir.read("Tarvik2.ini").contains("\r\nUseQonDownload=0\r\n"));
        // A third switch leaves quiet mode on, so the new load below has to show something other
        // than the state this test began with.
        quiet->trigger();
        shared.write("Tarvik2.ini", f.dir.read("Tarvik2.ini"));
    }
    AppsFixture again(shared.read("Tarvik2.ini"));
    EXPECT_TRUE(again.editor.action("mnuAppsQuiet")->isChecked());
    EXPECT_EQ(again.state.options.UseQonDownload, -1);
}

TEST(EditorApps, TheSystemsOwnWindowsOpenThroughTheirHooksAndAreDisabledWithout)
{
    AppsFixture f;
    const char* windows[] = {"mnuAppsImageViewer", "mnuAppsTemplate", "mnuAppsJoyAnalyser", "mnuComposerPlugin"};
    for (const char* name : windows)
        EXPECT_FALSE(f.editor.action(QLatin1String(name))->isEnabled()) << name;
    for (int button : {24, 39, 41})
        EXPECT_FALSE(f.mum.toolbarButton(button)->isEnabled()) << button;
    // These need no hook from the list above: the first four start outside programs, and the last
    // uses the preferences hook that the fixture sets.
    for (const char* name : {"mnuAppsCandCC", "mnuAppsTMScope", "mnuAppsProPanel", "mnuAppsCTFJ", "mnuAppsEdit"})
        EXPECT_TRUE(f.editor.action(QLatin1String(name))->isEnabled()) << name;

    QStringList opened;
    // Starts from a copy of the current hooks, so the fixture's preferences hook is kept while
    // others are added.
    ToolWindows tools = f.editor.toolWindows();
    tools.imageViewer = [&] { opened << "viewer"; };
    tools.templateEditor = [&] { opened << "template editor"; };
    tools.motionAnalyser = [&] { opened << "motion"; };
    tools.controllerAnalyser = [&] { opened << "TCA"; };
    tools.composer = [&](int tab) { opened << QStringLiteral("composer %1").arg(tab); };
    f.editor.setToolWindows(tools);

    f.trigger("mnuAppsImageViewer");
    f.mum.toolbarButton(41)->trigger();
    EXPECT_EQ(opened, QStringList({"viewer", "template editor"}));

    // The analyser chosen by UseTCA; a loaded one is not opened again.
    opened.clear();
    QWidget loaded;
    // 0 opens the motion analyser, 1 and -1 both open the other one, so a value other than 0
    // counts as on whatever its sign.
    for (int useTca : {0, 1, -1}) {
        f.state.options.UseTCA = qint16(useTca);
        f.trigger("mnuAppsJoyAnalyser");
    }
    // UseTCA is still -1 from the loop, so this covers a loaded TCAform; the lines after it do the
    // same for JoyPlot with UseTCA at 0. Neither trigger adds an entry, which leaves the three
    // from the loop.
    f.state.windows.setLoaded(ToolWindow::TCAform, &loaded);
    f.trigger("mnuAppsJoyAnalyser");
    f.state.options.UseTCA = 0;
    f.state.windows.setLoaded(ToolWindow::JoyPlot, &loaded);
    f.trigger("mnuAppsJoyAnalyser");
    EXPECT_EQ(opened, QStringList({"motion", "TCA", "TCA"}));

    // Template: through the Composer's first tab to its templates, from the menu and button 24.
    opened.clear();
    f.trigger("mnuComposerPlugin");
    f.mum.toolbarButton(24)->trigger();
    EXPECT_EQ(opened, QStringList({"composer 0", "composer 6", "composer 0", "composer 6"}));
}

TEST(EditorApps, EditCustomAppsOpensTheAppsTabAndRefreshesTheExtraButtons)
{
    AppsFixture f;
    f.state.options.UseExtraButtons = 0;
    // Applies the option just set; changing the field alone does not hide the buttons.
    f.mum.ShowExtraButtons();
    ASSERT_FALSE(f.mum.toolbarButton(39)->isVisible());
    ToolWindows tools = f.editor.toolWindows();
    // Acts as a user who turns the extra buttons on in the preferences. The test does not call
    // ShowExtraButtons() again, so the button seen below was brought back by the command.
    tools.preferences = [&] {
        f.preferencesTabs << f.state.dialogs.PreferencesStartTab;
        f.state.options.UseExtraButtons = 1;
    };
    f.editor.setToolWindows(tools);
    f.trigger("mnuAppsEdit");
    EXPECT_EQ(f.preferencesTabs, QList<int>{2});
    EXPECT_TRUE(f.mum.toolbarButton(39)->isVisible());

    // Taking the hook away again must disable the item, so its state follows each setToolWindows()
    // and not just the first.
    tools.preferences = nullptr;
    f.editor.setToolWindows(tools);
    EXPECT_FALSE(f.editor.action("mnuAppsEdit")->isEnabled());
}

TEST(EditorApps, ThePreferencesCTFJSendsTheUserToApplyTheCalibrateSetting)
{
    AppsFixture f;
    // The item follows `disable` alone, while the button also needs `extraButtons`. The rows share
    // one fixture, so each starts from the state the last one left and changes one of the two
    // options.
    struct Row {
        qint16 disable, extraButtons;
        bool itemEnabled, buttonShown;
    } rows[] = {{1, 1, false, false}, {0, 1, true, true}, {0, 0, true, false}, {1, 0, false, false}};
    for (const Row& r : rows) {
        ToolWindows tools = f.editor.toolWindows();
        tools.preferences = [&] {
            f.state.options.DisableCalibrateMenu = r.disable;
            f.state.options.UseExtraButtons = r.extraButtons;
        };
        f.editor.setToolWindows(tools);
        // An empty path is what makes the CTFJ command open the preferences, where the hook
        // changes the options.
        f.state.fileLocations.CTFJPath.clear();
        f.prompts.expectMessage("You need to enter the path in preferences for whichever version of CTFJ");
        f.trigger("mnuAppsCTFJ");
        EXPECT_EQ(f.editor.action("mnuAppsProPanel")->isEnabled(), r.itemEnabled) << r.disable << r.extraButtons;
        EXPECT_EQ(f.mum.toolbarButton(37)->isVisible(), r.buttonShown) << r.disable << r.extraButtons;
    }
}

TEST(EditorApps, F22UtilitiesStartFromTheControlCentresFolderWithoutAWait)
{
    AppsFixture f;
    f.record();
    // `word` is the name used in the message and can differ from the file looked for: the "Setup"
    // row starts F22Setup further down. The tags differ in form too, as the first has no "ED_".
    const struct {
        const char* item;
        const char* word;
        const char* tag;
    } rows[] = {
        {"mnuF22Setup", "Setup", "mnuF22Setup_Click"},
        {"mnuF22Clear", "f22clear", "ED_mnuF22Clear_Click"},
        {"mnuF22Reset", "F22Reset", "ED_mnuF22Reset_Click"},
        {"mnuF22Delay", "F22dly2", "ED_mnuF22Delay_Click"},
    };
    // No Control Centre: the user is asked for its path, in the utility's own words.
    f.state.fileLocations.CandCCPath.clear();
    for (const auto& r : rows) {
        const QString text = kNoControlCentre + ", as the " + r.word
                             + " program is in this path and I really do need to know where to find it. I could be "
                               "really intelligent here and go and find the file myself, but let's face facts, I'm "
                               "just a humble lazy computer, and I'd rather be on a beach somewhere than running this "
                               "Tarvik Two rubbish.";
        f.prompts.expectMessage(text);
        f.trigger(QLatin1String(r.item));
        // Compares the complete text, so the utility's own word in the middle is checked as well.
        EXPECT_EQ(f.prompts.last().text, text);
        EXPECT_EQ(f.prompts.last().title, "Where is it?");
        EXPECT_EQ(f.prompts.last().icon, Prompts::Information);
    }
    EXPECT_TRUE(f.starts.isEmpty());

    // A utility that is not in the folder is recorded under its row's tag; nothing is shown or started.
    QDir().mkpath(f.dir.file("cc dir"));
    // The tm.bat named here is not created; the command takes just the folder from this path.
    f.state.fileLocations.CandCCPath = f.dir.file("cc dir/tm.bat");
    for (const auto& r : rows) {
        f.state.lastError = LastError();
        f.trigger(QLatin1String(r.item));
        EXPECT_EQ(f.state.lastError.LastErrorTag, r.tag);
    }
    EXPECT_TRUE(f.starts.isEmpty());

    // For real: the script runs in the folder, blanks and all, with no arguments, and the command does not
    // wait for it (it is still waiting for its go when the command has returned).
    f.startForReal();
    f.program("cc dir/F22Setup", "setup.log", "go");
    f.trigger("mnuF22Setup");
    // If the command waited for the script, it would return after the script's five seconds were
    // up, and the log would be there by now.
    EXPECT_FALSE(QFile::exists(f.dir.file("setup.log")));
    // An empty file is enough, since the script tests for its existence.
    f.dir.write("go", "");
    EXPECT_EQ(f.ranWith("setup.log"), QStringList{f.dir.file("cc dir")});

    // The Windows names are found without ".exe" and regardless of case.
    f.program("cc dir/F22DLY2.EXE", "delay.log");
    f.trigger("mnuF22Delay");
    EXPECT_EQ(f.ranWith("delay.log"), QStringList{f.dir.file("cc dir")});
}

TEST(EditorApps, TheLauncherStartsFromTheProgramFolderOrTheUserIsToldWhereItBelongs)
{
    AppsFixture f;
    // Changed after the load, so the command has to read the folder when it runs. The blank and
    // the apostrophe also test that the path is passed on whole.
    f.state.programFolder = f.dir.file("Tarvik Two's folder");
    QDir().mkpath(f.state.programFolder);
    f.record();
    f.prompts.expectMessage("I couldn't find the Launcher. It belongs in the same folder as Tarvik Two: "
                            + f.state.programFolder);
    f.trigger("mnuLauncher");
    EXPECT_EQ(f.prompts.last().title, "Where is it?");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Information);
    EXPECT_TRUE(f.starts.isEmpty());

    // From the menu and from toolbar button 36: started there, with no arguments.
    f.startForReal();
    f.program("Tarvik Two's folder/Launcher", "launcher.log");
    f.trigger("mnuLauncher");
    EXPECT_EQ(f.ranWith("launcher.log"), QStringList{f.state.programFolder});
    // Without this the wait after the button would end at once on the first run's log.
    QFile::remove(f.dir.file("launcher.log"));
    f.mum.toolbarButton(36)->trigger();
    EXPECT_EQ(f.ranWith("launcher.log"), QStringList{f.state.programFolder});
}

TEST(EditorApps, ThePreferencesCommandRefreshesTheCalibrateCommandAndOnlyIt)
{
    AppsFixture f;
    QAction* calibrate = f.editor.action("mnuAppsProPanel");
    QAction* button = f.mum.toolbarButton(37);
    f.state.options.UseExtraButtons = 1;
    ToolWindows tools = f.editor.toolWindows();
    // Captured by reference, so the test can change what the next visit to the preferences will
    // set.
    qint16 disable = 1;
    tools.preferences = [&] {
        f.preferencesTabs << f.state.dialogs.PreferencesStartTab;
        f.state.options.DisableCalibrateMenu = disable;
    };
    f.editor.setToolWindows(tools);

    // The Edit menu's item, then toolbar button 46: back on.
    f.state.dialogs.PreferencesStartTab = 4;
    // The 4 set beforehand shows that the command itself resets the tab, as the hook must note 0.
    f.trigger("mnuPreferencesEdit");
    EXPECT_FALSE(calibrate->isEnabled());
    EXPECT_FALSE(button->isVisible());
    disable = 0;
    f.mum.toolbarButton(46)->trigger();
    EXPECT_TRUE(calibrate->isEnabled());
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(f.preferencesTabs, (QList<int>{0, 0}));

    // The other openers leave the calibrate command as it is.
    disable = 1;
    f.trigger("mnuAppsEdit");
    // The hook has just set DisableCalibrateMenu to 1, yet the item stays enabled: this opener
    // uses tab 2 and does not apply that setting.
    EXPECT_TRUE(calibrate->isEnabled());
    EXPECT_EQ(f.preferencesTabs, (QList<int>{0, 0, 2}));
}

TEST(EditorApps, TheCalibrateButtonShowsAtLoadOnlyWithTheExtraButtons)
{
    // The button needs extra buttons on and the calibrate menu not disabled; the item depends on
    // the second alone. Each row gets a new fixture because the values are read from the settings
    // at load.
    const struct {
        const char* ini;
        bool itemEnabled, buttonShown;
    } rows[] = {
        {"UseExtraButtons=0\r\nDisableCalibrateMenu=0\r\n", true, false},
        {"UseExtraButtons=1\r\nDisableCalibrateMenu=0\r\n", true, true},
        {"UseExtraButtons=1\r\nDisableCalibrateMenu=1\r\n", false, false},
    };
    for (const auto& r : rows) {
        // The editor's load sets them: the button does not come back alone while the extra buttons are off.
        AppsFixture f(QByteArray("[FileLocations]\r\nFirstTimeUsed=0\r\n[Miscellaneous]\r\n") + r.ini);
        EXPECT_EQ(f.editor.action("mnuAppsProPanel")->isEnabled(), r.itemEnabled) << r.ini;
        EXPECT_EQ(f.mum.toolbarButton(37)->isVisible(), r.buttonShown) << r.ini;
    }
}

TEST(EditorApps, TmCfgShowsTheTemplateEditorLoadsTheFileAndSearchesEvenWhenItWasNotFound)
{
    AppsFixture f;
    QStringList steps;
    ToolWindows tools = f.editor.toolWindows();
    tools.templateEditor = [&] { steps << "template editor"; };
    tools.templateTmCfg = [&] {
        steps << "Tm.cfg";
        return true;
    };
    f.editor.setToolWindows(tools);
    // Two of the three hooks are in place, and the missing search alone keeps the item disabled.
    EXPECT_FALSE(f.editor.action("mnuEditTmCFG")->isEnabled()) << "the search is not there yet";
    tools.templateFindDLDELAY = [&] { steps << "DLDELAY"; };
    // The editor has to be given the changed set again before the item becomes usable.
    f.editor.setToolWindows(tools);
    f.trigger("mnuEditTmCFG");
    // The order matters: the window is shown first, then the file is loaded into it, and the
    // search comes last.
    EXPECT_EQ(steps, QStringList({"template editor", "Tm.cfg", "DLDELAY"}));

    // Tm.cfg not found (its command gives up with its own message): the search still runs.
    steps.clear();
    tools.templateTmCfg = [&] {
        steps << "Tm.cfg";
        return false;
    };
    f.editor.setToolWindows(tools);
    f.trigger("mnuEditTmCFG");
    EXPECT_EQ(steps, QStringList({"template editor", "Tm.cfg", "DLDELAY"}));
}

TEST(EditorApps, TheKeyTesterOpensThroughItsHookAndAFailureIsRecorded)
{
    AppsFixture f;
    EXPECT_FALSE(f.editor.action("mnuSendToKeyTest")->isEnabled());
    EXPECT_FALSE(f.mum.toolbarButton(40)->isEnabled());
    int shown = 0;
    ToolWindows tools = f.editor.toolWindows();
    tools.keyTester = [&] {
        // The menu's opening succeeds and the button's fails. The count goes up before the throw,
        // so it reaches 2 even though the second opening is cut short.
        if (++shown == 2)
            throw std::runtime_error("no joystick");
    };
    f.editor.setToolWindows(tools);
    f.trigger("mnuSendToKeyTest");
    // The exception must not come out of trigger(): it is caught on the way and turned into the
    // tag checked below.
    f.mum.toolbarButton(40)->trigger();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(f.state.lastError.LastErrorTag, "mnuSendToKeyTest_Click");
}

#include "editor/documents/DocumentFiles.h"
#include "editor/macros/EditorLayout.h"
#include "editor/macros/MacroPanel.h"
#include "platform/HelpViewer.h"
#include "platform/files/IniFile.h"
#include "support/EditorInFrame.h"
#include "support/FileRewrites.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kWelcome = QStringLiteral(
    "Hi there buddy! Tarvik Two - all modular system checks passed OK.\r\n\r\n"
    "Welcome to Tarvik Two, the most complete programming interface available for Thrustmaster users. Now I'm going to "
    "need some information from you regarding what Thrustmaster equipment you have, and where your Thrustmaster files "
    "are on your hard disk. Remember, you must still have installed the Thrustmaster software to use parts of Tarvik "
    "Two. So let's go to the Preferences Window, and fill out all the sections on the first tab, the File Locations "
    "tab. If you get lost, press the Help button there.\r\n\r\n"
    "Please remember to ensure that your Windows Display Properties are set to use small fonts - if they're not the "
    "macro list and the Composer images are going to look pretty odd.\r\n\r\n"
    "Cheers, and enjoy Tarvik Two.");

// A program folder, the frame and the editor, loaded the way the frame's start-up loads it.
struct EditorFixture : EditorInFrame {
    int preferencesShown = 0;

    // Settings written before the load; FirstTimeUsed 0 unless the text says otherwise.
    explicit EditorFixture(const QByteArray& ini = kUsedBefore) : EditorInFrame(ini)
    {
        editor.setShowPreferences([this] {
            ++preferencesShown;
            state.options.FirstTimeUsed = 0;
        });
    }
    void start() { load(); }
    QString iniText() const { return QString::fromLatin1(dir.read("Tarvik2.ini")); }
    QStringList visibleTopMenus() const
    {
        QStringList out;
        for (QAction* a : mum.menuBar()->actions())
            if (a->isVisible())
                out << a->text();
        return out;
    }
    QStringList visibleItems(const char* menu) const
    {
        QStringList out;
        for (QAction* a : editor.menu(menu)->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-sep-") : a->text());
        return out;
    }
};

TEST(EditorWindow, FirstStartWithDefaultSettings)
{
    EditorFixture f("");
    f.state.StartupCommandLine.clear();
    f.prompts.expectMessage("Hi there buddy!");
    GetOptions(f.state);
    f.state.fileLocations.ProgramFilesPath = f.dir.path() + "/Files"; // no separator at the end
    f.editor.showEditor();
    f.prompts.finish();

    EXPECT_EQ(f.editor.TabStrip1->tabText(0), "untitled.b50");
    EXPECT_EQ(f.editor.TabStrip1->tabText(1), "untitled.m50");
    EXPECT_EQ(f.editor.documents[DocKind::Joystick].filePath(), f.dir.path() + "/Files/untitled.b50");
    EXPECT_EQ(f.editor.documents[DocKind::Macro].fileState(), -1);
    EXPECT_EQ(f.mum.panelText(8), "No macro file analysed");
    EXPECT_EQ(f.mum.panelText(1), "Ready! Welcome to Tarvik Two!");
    EXPECT_EQ(f.mum.panelText(3), "Line no: 1");
    EXPECT_FALSE(f.editor.action("mnuEditUndo")->isEnabled());
    EXPECT_FALSE(f.editor.action("mnuEditRedo")->isEnabled());
    EXPECT_EQ(f.visibleTopMenus(), (QStringList{"&File", "&Edit", "&View", "&Insert", "&Macros", "&Apps", "Favouri&tes",
                                                "&Download", "&Games", "Wi&zards", "&Window", "&Help"}));
    EXPECT_TRUE(f.editor.subWindow()->isMaximized());
    EXPECT_TRUE(f.mum.Toolbar1()->isVisible());

    // The welcome, word for word, then the options written and the preferences shown.
    ASSERT_EQ(f.prompts.shown().size(), 1u);
    EXPECT_EQ(f.prompts.last().text, kWelcome);
    EXPECT_EQ(f.prompts.last().title, "Tarvik Two initialising ...");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Information);
    EXPECT_TRUE(f.iniText().contains("FirstTimeUsed= 1\r\n"));
    EXPECT_EQ(f.preferencesShown, 1);
    EXPECT_EQ(f.state.dialogs.PreferencesStartTab, 0);
}

TEST(EditorWindow, EmptyListsLeaveOnlyTheFixedItems)
{
    EditorFixture f;
    f.start();
    EXPECT_EQ(f.visibleItems("mnuGames"),
              (QStringList{"&Add", "-sep-", "&Download joystick file before running game", "&Edit"}));
    EXPECT_FALSE(f.editor.action("mnuGamesDownloadFirst")->isChecked());
    EXPECT_EQ(f.visibleItems("mnuFavourites"), (QStringList{"&Add current files", "-sep-", "&Edit"}));
    EXPECT_FALSE(f.editor.action("mnuFilePrevious")->isEnabled());
    EXPECT_FALSE(f.editor.action("mnuPreviousClearAllM")->isEnabled());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(f.editor.action("mnuCustomApp", i)->isVisible());
    EXPECT_FALSE(f.editor.action("mnuAppDivider2")->isVisible());
}

TEST(EditorWindow, ListMenusFollowTheirLists)
{
    EditorFixture f("[FileLocations]\r\nFirstTimeUsed=0\r\n[Apps]\r\nCustomAppName1=Paint\r\nCustomAppName2=Notes\r\n"
                    "CustomAppUse2=1\r\n[Games]\r\nGamesCaption=x\r\n");
    f.state.options.GamesCaption = "&Play";
    f.start();
    EXPECT_EQ(f.editor.action("mnuGames")->text(), "&Games"); // read again from the file by GetOptions
    EXPECT_FALSE(f.editor.action("mnuCustomApp", 0)->isVisible());
    EXPECT_TRUE(f.editor.action("mnuCustomApp", 1)->isVisible());
    EXPECT_EQ(f.editor.action("mnuCustomApp", 1)->text(), "Notes");
    EXPECT_TRUE(f.editor.action("mnuAppDivider2")->isVisible());

    UpdateGamesMenu(f.state, {"Falcon"});
    EXPECT_EQ(f.visibleItems("mnuGames"),
              (QStringList{"&Add", "-sep-", "Falcon", "-sep-", "&Download joystick file before running game", "&Edit"}));
    UpdateRecentJFMenuList(f.state, "/f/a.b50");
    EXPECT_TRUE(f.editor.action("mnuFilePrevious")->isEnabled());
    EXPECT_TRUE(f.editor.action("mnuPreviousClearAllJ")->isEnabled());
    EXPECT_EQ(f.visibleItems("mnuFilePrevious"), (QStringList{"/f/a.b50", "-sep-", "Clear all &joystick files"}));
}

TEST(EditorWindow, ClosingAsksOnlyAboutModifiedDocuments)
{
    struct Case {
        qint16 joystick;
        qint16 macro;
    };
    for (const Case& c : {Case{-1, -1}, Case{0, 0}, Case{-1, 0}, Case{0, -1}}) {
        EditorFixture f;
        f.start();
        f.editor.documents[DocKind::Joystick].setFileState(c.joystick);
        f.editor.documents[DocKind::Macro].setFileState(c.macro);
        EXPECT_TRUE(f.editor.queryClose());
        EXPECT_TRUE(f.prompts.shown().empty());
        EXPECT_FALSE(f.editor.isLoaded());
    }
}

TEST(EditorWindow, CancelledSaveOfTheMacroFileAbortsTheClose)
{
    EditorFixture f;
    f.start();
    f.editor.documents[DocKind::Macro].setFileState(1);
    f.editor.documents[DocKind::Joystick].setFileState(1);
    f.prompts.expectMessage("untitled.m50 has changed and isn't saved. Do you want to save it before exiting?", Prompts::Yes)
        .expectSaveFile(std::nullopt)
        .expectMessage("untitled.m50 wasn't saved. Exit program aborted.");
    EXPECT_FALSE(f.editor.close());
    f.prompts.finish();
    const auto& shown = f.prompts.shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, " Save untitled.m50 now?");
    EXPECT_EQ(shown[0].buttons, Prompts::YesNoCancel);
    EXPECT_EQ(shown[0].icon, Prompts::Question);
    EXPECT_EQ(shown[2].title, "Ooops!");
    EXPECT_EQ(shown[2].icon, Prompts::Exclamation);
    EXPECT_TRUE(f.editor.isLoaded());
    EXPECT_TRUE(f.editor.subWindow()->isVisible());
    EXPECT_EQ(f.editor.files().files.SavingOnExit, 0);
}

TEST(EditorWindow, NoToTheMacroFileThenCancelForTheJoystickFile)
{
    EditorFixture f;
    f.start();
    f.editor.documents[DocKind::Macro].setFileState(1);
    f.editor.documents[DocKind::Joystick].setFileState(1);
    f.prompts.expectMessage("untitled.m50 has changed", Prompts::No).expectMessage("untitled.b50 has changed", Prompts::Cancel);
    EXPECT_FALSE(f.editor.queryClose());
    EXPECT_TRUE(f.editor.isLoaded());
    f.prompts.expectMessage("untitled.m50 has changed", Prompts::No).expectMessage("untitled.b50 has changed", Prompts::No);
    EXPECT_TRUE(f.editor.queryClose());
    EXPECT_FALSE(f.editor.isLoaded());
}

// The file opened at start gets no tab switch (its tab is selected already): the download follows its name
// at once all the same.
TEST(EditorWindow, TheDownloadFollowsTheFileOpenedFromTheCommandLine)
{
    const struct {
        const char* settings;
        const char* file;
        const char* caption;
        bool enabled;
    } rows[] = {
        {"", "cmd line.b50", "&Download cmd line.b50", true},
        {"JoystickExtension=f22\r\n", "cmd line.b50", "&Download ", false},
        {"JoystickExtension=f22\r\nAlwaysShowCompileDownload=1\r\n", "cmd line.b50", "&Download cmd line.b50", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.settings);
        EditorFixture f("[FileLocations]\r\nFirstTimeUsed=0\r\n" + QByteArray(r.settings));
        f.state.StartupCommandLine = f.dir.write(r.file, "BTN S1 /P a\r\n");
        f.start();
        ASSERT_EQ(f.editor.TabStrip1->tabText(0), r.file);
        const QAction* download = f.editor.action("mnuSendToJoystick");
        EXPECT_EQ(download->text(), r.caption);
        EXPECT_EQ(download->isEnabled(), r.enabled);
        EXPECT_EQ(f.mum.toolbarButton(44)->isEnabled(), r.enabled);
    }
}

TEST(EditorWindow, FavouriteOpenedAtStart)
{
    const QByteArray favourites = "[FileLocations]\r\nFirstTimeUsed=0\r\n[Favourites]\r\nFavArrayNum=3\r\nFavLoadOnStart=1\r\n"
                                  "FavNameToLoad=Jets\r\nFavName1=Jets\r\nFavJFPath1=/a/first.b50\r\nFavMFPath1=/a/first.m50\r\n"
                                  "FavName2=Cars\r\nFavJFPath2=/a/cars.b50\r\nFavMFPath2=/a/cars.m50\r\n"
                                  "FavName3=Jets\r\nFavJFPath3=/a/later.b50\r\nFavMFPath3=/a/later.m50\r\n";
    {
        // Two of the same name: the later one in the menu opens; the first entry of that name takes its fields.
        EditorFixture f(favourites);
        // The favourite's files are gone: each load refuses its file with a message (the macro file first,
        // then the joystick file), and the identification
        // of the macros used, which follows the favourite's open, finds nothing to analyse.
        f.prompts.expectMessage("couldn't read /a/later.m50").expectMessage("couldn't read /a/later.b50")
            .expectMessage("what's there to analyse?");
        f.start();
        EXPECT_EQ(f.state.favourites.FavMFPaths.first(), "/a/later.m50");
        EXPECT_EQ(f.state.favourites.FavJFPaths, (QStringList{"/a/later.b50", "/a/cars.b50", "/a/later.b50"}));
        EXPECT_EQ(f.editor.action("mnuFavArray", 1)->text(), "Jets");
    }
    {
        // An existing command-line file wins.
        EditorFixture f(favourites);
        const QString file = f.dir.write("cmd line.b50", "BTN S1 /P a\r\n");
        f.state.StartupCommandLine = file;
        f.start();
        EXPECT_EQ(f.editor.document(DocKind::Joystick).filePath(), file);
        EXPECT_EQ(f.state.favourites.FavJFPaths.first(), "/a/first.b50") << "no favourite opened";
    }
    {
        // A command line naming no file is dropped, and the favourite opens.
        EditorFixture f(favourites);
        f.state.StartupCommandLine = f.dir.file("missing.b50");
        f.prompts.expectMessage("couldn't read /a/later.m50").expectMessage("couldn't read /a/later.b50")
            .expectMessage("what's there to analyse?");
        f.start();
        EXPECT_TRUE(f.state.StartupCommandLine.isEmpty());
        EXPECT_EQ(f.state.favourites.FavJFPaths.first(), "/a/later.b50") << "the later Jets opened";
    }
    {
        // A name no favourite has opens nothing.
        QByteArray unknown = favourites;
        unknown.replace("FavNameToLoad=Jets", "FavNameToLoad=jets");
        EditorFixture f(unknown);
        f.start();
        EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), -1);
        EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), -1);
        EXPECT_EQ(f.state.favourites.FavNames.first(), "Jets");
        EXPECT_EQ(f.state.favourites.FavJFPaths.first(), "/a/first.b50");
    }
}

TEST(EditorWindow, DraggingTheSplitterWritesOnlyChangedWidths)
{
    EditorFixture f;
    f.start();
    QWidget* panel = f.editor.macroPanel().FrameMacros;
    ASSERT_EQ(panel->width(), 185);
    auto move = [&](int x, Qt::MouseButtons buttons) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 50), panel->mapToGlobal(QPointF(x, 50)), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(panel, &e);
    };
    move(183, Qt::NoButton); // over the edge: the sizing pointer arms the drag
    EXPECT_EQ(panel->cursor().shape(), Qt::SizeHorCursor);
    move(40, Qt::LeftButton);
    EXPECT_EQ(f.state.options.MacroFrameWidth, 185);
    EXPECT_TRUE(f.iniText().contains("MacroFrameWidth= 185\r\n"));

    f.state.ini().writeString("Miscellaneous", "MacroFrameWidth", "marker");
    move(10, Qt::LeftButton); // still 185: no layout, no write
    EXPECT_TRUE(f.iniText().contains("MacroFrameWidth=marker\r\n"));
    move(249, Qt::LeftButton);
    EXPECT_EQ(panel->width(), 250);
    EXPECT_TRUE(f.iniText().contains("MacroFrameWidth= 250\r\n"));
    EXPECT_EQ(f.editor.JoystickText->x(), 253);
}

TEST(EditorWindow, DoubleClickOnThePanelHidesIt)
{
    EditorFixture f;
    f.start();
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(100, 20), f.editor.macroPanel().FrameMacros->mapToGlobal(QPointF(100, 20)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.editor.macroPanel().FrameMacros, &e);
    EXPECT_FALSE(f.editor.macroPanel().FrameMacros->isVisible());
    EXPECT_FALSE(f.editor.action("mnuViewMacros")->isChecked());
    EXPECT_EQ(f.editor.JoystickText->x(), 3);
}

// A settings file with no colour scheme (written by hand: only the folder of the user's files) gives the
// documents the first run's scheme, so the text is not as blue as its background; IndentAsWell, which no
// command changes yet, goes back at unload as it was read.
TEST(EditorWindow, NoColourSchemeGivesTheFirstRunColoursAndIndentAsWellGoesBackAsRead)
{
    EditorFixture f("[FileLocations]\r\nFirstTimeUsed=0\r\nProgramFilesPath=/home/u/tm\r\n[Miscellaneous]\r\nIndentAsWell=2\r\n");
    f.start();
    EXPECT_EQ(f.editor.JoystickText->BackColor(), QColor(253, 250, 217));
    EXPECT_EQ(f.editor.MacroText->BackColor(), winColour(16645091));
    EXPECT_EQ(f.state.colours.BTNColour, 16711680);
    EXPECT_TRUE(f.editor.queryClose());
    EXPECT_TRUE(f.iniText().contains("IndentAsWell= 2\r\n"));
}

TEST(EditorWindow, ViewSettingsGoBackAtUnloadAndReturnAtTheNextLoad)
{
    EditorFixture f("[FileLocations]\r\nFirstTimeUsed=0\r\n[Miscellaneous]\r\nMacroSaveUpdateMacros=2\r\nWakeUpWarning=1\r\n");
    f.start();
    EXPECT_TRUE(f.editor.action("mnuJoyPopUpSingleFile")->isChecked());
    EXPECT_FALSE(f.editor.action("mnuMacrosSaveOptions", 0)->isChecked());
    EXPECT_TRUE(f.editor.action("mnuMacrosSaveOptions", 1)->isChecked());
    EXPECT_TRUE(f.editor.action("mnuUseWakeWarning")->isChecked());
    EXPECT_TRUE(f.editor.queryClose());
    QString ini = f.iniText();
    EXPECT_TRUE(ini.contains("OpenSingleFileOnly=-1\r\n"));
    EXPECT_TRUE(ini.contains("WakeUpWarning=1\r\n"));
    EXPECT_TRUE(ini.contains("MacroSaveUpdateMacros= 0\r\n"));
    EXPECT_TRUE(ini.contains("MacroSaveIdentifyJF= 1\r\n"));
    EXPECT_TRUE(ini.contains("IndentSpaces= 5\r\n"));
    EXPECT_TRUE(ini.contains("IndentAsWell= 0\r\n"));
    EXPECT_FALSE(f.mum.Toolbar1()->isVisible());

    // Shown again from the frame: the whole load runs again and reads what was written.
    f.editor.showEditor();
    EXPECT_TRUE(f.editor.isLoaded());
    EXPECT_TRUE(f.mum.Toolbar1()->isVisible());
    EXPECT_TRUE(f.editor.action("mnuJoyPopUpSingleFile")->isChecked());
    f.editor.action("mnuJoyPopUpSingleFile")->setChecked(false);
    EXPECT_TRUE(f.editor.queryClose());
    EXPECT_TRUE(f.iniText().contains("OpenSingleFileOnly=0\r\n"));
    f.editor.showEditor();
    EXPECT_FALSE(f.editor.action("mnuJoyPopUpSingleFile")->isChecked());
}

// The unload's view settings reach the file in one rewrite. A read-only settings file is not replaced by
// them, and the failure is recorded as for any refused write.
TEST(EditorWindow, ViewSettingsAreOneRewriteAndAReadOnlyFileReportsTheFailure)
{
    EditorFixture f("[FileLocations]\r\nFirstTimeUsed=0\r\n");
    f.start();
    FileRewrites rewrites(f.dir.path(), QStringLiteral("Tarvik2.ini"));
    ASSERT_TRUE(rewrites.watching());
    EXPECT_TRUE(f.editor.queryClose());
    EXPECT_EQ(rewrites.count(), 1);
    const QString ini = f.iniText();
    for (const char* entry : {"OpenSingleFileOnly=-1\r\n", "WakeUpWarning=0\r\n", "IndentSpaces= 5\r\n",
                              "IndentAsWell= 0\r\n", "MacroSaveUpdateMacros= 1\r\n", "MacroSaveIdentifyJF= 1\r\n"})
        EXPECT_TRUE(ini.contains(QLatin1String(entry))) << entry;

    f.editor.showEditor();
    f.editor.action("mnuJoyPopUpSingleFile")->setChecked(false);
    const QString path = f.dir.file(QStringLiteral("Tarvik2.ini"));
    const QByteArray before = f.dir.read("Tarvik2.ini");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    f.state.lastError = LastError();
    const int written = rewrites.count();
    EXPECT_TRUE(f.editor.queryClose());
    EXPECT_EQ(rewrites.count(), written);
    EXPECT_EQ(f.dir.read("Tarvik2.ini"), before);
    EXPECT_EQ(f.state.lastError.LastErrorTag, "IniFile");
    EXPECT_TRUE(f.state.lastError.LastErrorDescription.startsWith("The settings file was not written"))
        << f.state.lastError.LastErrorDescription.toStdString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(EditorWindow, FrameShowsTheEditorMenusWhileTheEditorIsActive)
{
    EditorFixture f;
    const QList<QAction*> own = f.mum.menuBar()->actions();
    f.start();
    EXPECT_EQ(f.mum.menuBar()->actions().first()->text(), "&File");
    EXPECT_EQ(f.mum.menuBar()->actions().size(), 14);
    // Another document window becomes active: the frame's own menus come back.
    QWidget other;
    f.mum.mdiArea()->addSubWindow(&other)->show();
    f.mum.mdiArea()->setActiveSubWindow(other.parentWidget() ? qobject_cast<QMdiSubWindow*>(other.parentWidget()) : nullptr);
    EXPECT_EQ(f.mum.menuBar()->actions(), own);
    f.mum.mdiArea()->setActiveSubWindow(f.editor.subWindow());
    EXPECT_EQ(f.mum.menuBar()->actions(), f.editor.menuBarActions());
    EXPECT_TRUE(f.editor.queryClose());
    EXPECT_EQ(f.mum.menuBar()->actions(), own);
}

// The editor's menus are built from their design once per load: the first load builds them without a
// build at construction before it, unless something looked them up before the load; every later load
// builds them afresh, so what a session changed in them is gone.
TEST(EditorWindow, MenusAreBuiltByTheLoadAndAfreshAtEachLoad)
{
    // The editor's menu bar is never shown: a window of its own, not a child of the frame.
    const auto editorBars = [] {
        QList<QMenuBar*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* bar = qobject_cast<QMenuBar*>(w))
                out << bar;
        return out;
    };
    {
        EditorFixture f;
        EXPECT_TRUE(editorBars().isEmpty());
        f.start();
        ASSERT_EQ(editorBars().size(), 1);
        const QPointer<QMenuBar> first = editorBars().first();
        EXPECT_EQ(first->actions(), f.editor.menuBarActions());
        EXPECT_EQ(f.mum.menuBar()->actions(), f.editor.menuBarActions());
        EXPECT_TRUE(f.editor.menuEnabled("mnuFileSave"));
        f.editor.action("mnuFileSaveBoth")->setText("Changed");
        EXPECT_TRUE(f.editor.queryClose());
        f.editor.showEditor();
        EXPECT_TRUE(first.isNull());
        ASSERT_EQ(editorBars().size(), 1);
        EXPECT_EQ(f.editor.action("mnuFileSaveBoth")->text(), "Save &both");
        EXPECT_EQ(f.mum.menuBar()->actions(), f.editor.menuBarActions());
    }
    {
        EditorFixture f;
        QPointer<QAction> early = f.editor.action("mnuFileSaveBoth");
        ASSERT_FALSE(early.isNull());
        EXPECT_EQ(editorBars().size(), 1);
        f.start();
        EXPECT_TRUE(early.isNull()); // the load's menus are its own, built from the design
        EXPECT_EQ(editorBars().size(), 1);
        EXPECT_EQ(f.mum.menuBar()->actions(), f.editor.menuBarActions());
    }
}

// The editor registers its commands as one change: the frame sets its toolbar once for all of them, and
// every button whose commands the editor registered works.
TEST(EditorWindow, TheEditorsCommandsAreAnnouncedOnce)
{
    TempFolder dir;
    AppState state(dir.path());
    ScriptedPrompts prompts;
    Mum mum(state, prompts);
    int announced = 0;
    QObject::connect(&mum.commands(), &CommandRegistry::changed, [&] { ++announced; });
    EXPECT_FALSE(mum.toolbarButton(1)->isEnabled());
    Editor editor(state, prompts, mum);
    EXPECT_EQ(announced, 1);
    for (int i : {1, 2, 7, 14})
        EXPECT_TRUE(mum.toolbarButton(i)->isEnabled()) << i;
}

TEST(EditorWindow, CommandsRunByNameAndTickedItemsToggleOnce)
{
    EditorFixture f;
    f.start();
    f.editor.runMenuCommand("mnuViewMacros");
    EXPECT_FALSE(f.editor.action("mnuViewMacros")->isChecked());
    f.editor.action("mnuViewMacros")->trigger(); // a click: the handler's own toggle, not Qt's as well
    EXPECT_TRUE(f.editor.action("mnuViewMacros")->isChecked());
    EXPECT_TRUE(f.editor.macroPanel().FrameMacros->isVisible());
    EXPECT_TRUE(f.editor.menuEnabled("mnuFileSave"));
    EXPECT_FALSE(f.editor.menuEnabled("mnuEditUndo"));
    EXPECT_FALSE(f.editor.menuEnabled("noSuchItem"));
}

TEST(EditorWindow, StartSoundIsLookedForBigThenSmall)
{
    struct Case {
        std::vector<const char*> files;
        qint16 found;
    };
    const Case cases[] = {{{}, 0}, {{"tarvik2small.wav"}, 1}, {{"tarvik2big.wav", "tarvik2small.wav"}, 1}};
    for (const Case& c : cases) {
        EditorFixture f("[FileLocations]\r\nFirstTimeUsed=0\r\n[Miscellaneous]\r\nPlayWavOnStartup=1\r\n");
        for (const char* name : c.files)
            f.dir.write(name, "not a wave file");
        f.start();
        EXPECT_EQ(f.state.dialogs.WavFileFound, c.found);
        // These files cannot be played: the one that was tried is named in the last-error record.
        if (c.found)
            EXPECT_TRUE(f.state.lastError.LastErrorDescription.endsWith(c.files.front()));
        else
            EXPECT_TRUE(f.state.lastError.LastErrorDescription.isEmpty());
    }
}

// The program folder holds the two start sounds the program ships. The start plays the big one only when the
// option asks for it (it is off by default), handing it to the sound layer (here a stand-in that records what
// it was given); either way the start finds one, so the preferences offer the option.
TEST(EditorWindow, TheShippedStartSoundIsHandedToTheSoundLayerOnlyWhenAskedFor)
{
    struct Case {
        const char* name;
        const char* option; // the [Miscellaneous] line; none: the default
        QStringList played;
    };
    const Case cases[] = {
        {"by default", "", {}},
        {"PlayWavOnStartup 0", "PlayWavOnStartup= 0\r\n", {}},
        {"PlayWavOnStartup 1", "PlayWavOnStartup= 1\r\n", {"tarvik2big.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f(QByteArray("[FileLocations]\r\nFirstTimeUsed=0\r\n[Miscellaneous]\r\n") + c.option);
        for (const char* name : {"tarvik2big.wav", "tarvik2small.wav"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_DATA "/") + QLatin1String(name), f.dir.file(QLatin1String(name))));
        QStringList played;
        f.state.services.playSound = [&](const QString& path) {
            played << QFileInfo(path).fileName();
            EXPECT_EQ(path, f.dir.file(QStringLiteral("tarvik2big.wav")));
            return true;
        };
        f.start();
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(f.state.dialogs.WavFileFound, 1);
        EXPECT_TRUE(f.state.lastError.LastErrorDescription.isEmpty()) << f.state.lastError.LastErrorDescription.toStdString();
    }
}

TEST(EditorWindow, ItsOwnCloseBoxUnloadsIt)
{
    EditorFixture f;
    f.start();
    f.editor.subWindow()->close();
    EXPECT_FALSE(f.editor.isLoaded());
    EXPECT_FALSE(f.editor.subWindow()->isVisible());
    EXPECT_FALSE(f.mum.Toolbar1()->isVisible());
    f.editor.showEditor();
    EXPECT_TRUE(f.editor.subWindow()->isVisible());
    EXPECT_TRUE(f.mum.Toolbar1()->isVisible());
}

struct RecordingHelp : HelpViewer {
    QList<int> contexts;
    void showContents() override {}
    void showContext(int context) override { contexts << context; }
    void showKeyword(const QString&) override {}
};

TEST(EditorWindow, F1OnAMenuItemOpensItsHelp)
{
    EditorFixture f;
    RecordingHelp help;
    f.state.services.helpViewer = &help;
    f.start();
    QMenu* file = f.editor.menu("mnuFile");
    auto f1 = [&] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(file, &e);
    };
    file->setActiveAction(f.editor.action("mnuFileSaveAs"));
    f1();
    file->setActiveAction(nullptr);
    f1(); // no item highlighted: the menu's own context
    EXPECT_EQ(help.contexts, (QList<int>{1040, 1005}));
}

} // namespace

// A macro panel width that does not fit (out of the 16-bit range, negative, or saved on a wider screen)
// never takes the document's place: the panel is laid out between its minimum of 185 pixels and the
// window's width less 240 pixels for the document, and on a window too narrow for both the document
// keeps its 240. The option keeps the value read, so the start's write-back writes what was read; a drag
// of the splitter writes the width dragged.
TEST(MacroFrameWidthRealWindow, AWidePanelNeverTakesTheDocumentsPlace)
{
    struct Case {
        const char* name;
        const char* stored;       // MacroFrameWidth in the file
        int frameWidth;           // the frame's width
        int panelWidth;           // the panel on the screen; -1: the window's width less 240
        const char* writtenBack;  // what the write-back puts in the file
    };
    const Case cases[] = {
        {"999999999, read as -13825 by its low 16 bits", "999999999", 900, 185, "MacroFrameWidth=-13825\r\n"},
        {"1700, wider than the window", "1700", 900, -1, "MacroFrameWidth= 1700\r\n"},
        {"a negative width", "-300", 900, 185, "MacroFrameWidth=-300\r\n"},
        {"the default on a window too narrow for it and the document", "185", 380, -1, "MacroFrameWidth= 185\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f(kUsedBefore + "[Miscellaneous]\r\nMacroFrameWidth=" + c.stored + "\r\n");
        f.mum.showNormal();
        f.mum.resize(c.frameWidth, 700);
        f.start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.mum));
        const QWidget* panel = f.editor.macroPanel().FrameMacros;
        const RichTextBox* doc = f.editor.JoystickText;
        // The frame was shown at 900 pixels: the window manager's word of that width may reach the program
        // after the resize, and the editor is laid out anew for each. Read once it stands at its width, laid
        // out for it.
        const bool laidOut = QTest::qWaitFor([&] {
            return f.mum.width() == c.frameWidth && doc->x() + doc->width() + 3 == f.editor.width()
                   && (c.panelWidth >= 0 ? panel->width() == c.panelWidth : doc->width() == 234);
        }, 10000);
        EXPECT_TRUE(laidOut) << "the frame is " << f.mum.width() << " wide, the editor " << f.editor.width();
        const int inner = f.editor.width();
        if (c.panelWidth >= 0)
            EXPECT_EQ(panel->width(), c.panelWidth);
        EXPECT_TRUE(doc->isVisible());
        EXPECT_EQ(doc->x(), panel->width() + 3);
        if (c.panelWidth < 0)
            EXPECT_EQ(doc->width(), 234) << "the document's 240 less its margins";
        EXPECT_GE(doc->width(), 234);
        EXPECT_EQ(doc->x() + doc->width() + 3, inner) << "the document ends at the window's right edge";
        EXPECT_FALSE(doc->visibleRegion().isEmpty());
        EXPECT_EQ(f.editor.TabStrip1->x(), panel->width());

        SaveOptions(f.state);
        EXPECT_TRUE(f.iniText().contains(QLatin1String(c.writtenBack))) << f.iniText().toStdString();
    }
    // Dragged, the width is the one dragged, written at once.
    EditorFixture f(kUsedBefore + "[Miscellaneous]\r\nMacroFrameWidth=1700\r\n");
    f.mum.showNormal();
    f.mum.resize(900, 700);
    f.start();
    QWidget* panel = f.editor.macroPanel().FrameMacros;
    auto move = [&](int x, Qt::MouseButtons buttons) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 50), panel->mapToGlobal(QPointF(x, 50)), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(panel, &e);
    };
    move(panel->width() - 2, Qt::NoButton);
    ASSERT_EQ(panel->cursor().shape(), Qt::SizeHorCursor);
    move(299, Qt::LeftButton);
    EXPECT_EQ(panel->width(), 300);
    EXPECT_EQ(f.state.options.MacroFrameWidth, 300);
    EXPECT_TRUE(f.iniText().contains("MacroFrameWidth= 300\r\n"));
}

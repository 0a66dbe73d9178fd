// The Games, Favourites and Apps tabs as a user works them, over the real editor in its frame: the lists
// and the editor's menus follow every edit at once, and the settings file is written at the tabs' moments.
#include "editor/commands/DialogDriver.h"
#include "launching/GameStart.h"
#include "preferences/AppsTab.h"
#include "preferences/FavouritesTab.h"
#include "preferences/GamesTab.h"
#include "preferences/ListTabsSettings.h"
#include "preferences/PreferencesProgram.h"
#include "platform/TextBox.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using ListTabsSettings::entry;

// Works the Games, Favourites and Apps tabs by mouse and keys and follows an edit through the
// tab's boxes and list, the editor's menu, the lists in p.state and the settings file. A test
// builds the stored lists, calls load(), then open() with the menu command that leads to the tab;
// its lambda runs while the dialog is open, and the checks after it see the result of the close.
// Where the moment of writing matters, the file is read right after the step that should write it.
// Prompts are scripted before the click that raises them.
QStringList lines(const QListWidget* list)
{
    QStringList l;
    for (int i = 0; i < list->count(); ++i)
        l << list->item(i)->text();
    return l;
}

// Joins the program under test with the key and mouse helpers of DialogDriver, so a test can call
// both through p.
struct ListTabsProgram : PreferencesProgram, DialogDriver {
    using PreferencesProgram::PreferencesProgram;

    // The captions of a list menu's shown entries, top to bottom.
    QStringList menu(const char* arrayName) const
    {
        QStringList captions;
        // Entry 0 is the separator, so the names start at 1, and the walk ends at the first index
        // without an action. Hidden entries are passed over, not taken as the end. This does not
        // suit mnuCustomApp, whose entry 0 is an app.
        for (int i = 1; QAction* a = editor.action(QLatin1String(arrayName), i); ++i)
            if (a->isVisible())
                captions << a->text();
        return captions;
    }
    bool separatorShown(const char* arrayName) const { return editor.action(QLatin1String(arrayName), 0)->isVisible(); }
    QByteArray file() const { return settingsFile(); }
};

} // namespace

// Removing closes the gap: with B gone, C moves from slot 3 to slot 2 together with its path, and
// slot 3 is written with empty values so that the old C does not stay there. The selection moves
// to A, the row above the removed one.
TEST(GamesTab, RemoveAsksThenTakesTheGameFromTheListTheMenuAndTheFile)
{
    ListTabsProgram p(ListTabsSettings::games({"A", "B", "C"}));
    p.load();
    QStringList linesAfter, menuWhileOpen;
    ASSERT_TRUE(p.open("mnuGamesEdit", [&](Preferences& d) {
        ASSERT_TRUE(DialogDriver::activate(&d));
        GamesTab& g = *d.games;
        // An ASSERT in the lambda returns from the lambda alone; the test itself goes on after
        // open().
        ASSERT_EQ(lines(g.List3), (QStringList{"A", "B", "C"}));
        QTest::mouseClick(g.List3->viewport(), Qt::LeftButton, {}, g.List3->visualItemRect(g.List3->item(1)).center());
        EXPECT_EQ(g.Text12->text(), "B");
        p.prompts.expectMessage(QStringLiteral("Are you sure you want to remove B from the games menu?"), Prompts::Yes);
        QTest::mouseClick(g.Command12, Qt::LeftButton);
        linesAfter = lines(g.List3);
        menuWhileOpen = p.menu("mnuGameArray");
        EXPECT_EQ(g.List3->currentRow(), 0);
        EXPECT_EQ(g.Text12->text(), "A");
    }));
    p.prompts.finish();
    EXPECT_EQ(p.prompts.last().title, "Remove B from games?");
    EXPECT_EQ(p.prompts.last().buttons, int(Prompts::YesNo));
    EXPECT_EQ(p.prompts.last().icon, int(Prompts::Question));
    EXPECT_EQ(linesAfter, (QStringList{"A", "C"}));
    EXPECT_EQ(menuWhileOpen, (QStringList{"A", "C"}));
    EXPECT_EQ(p.state.gameList.GameNames, (QStringList{"A", "C"}));
    // Compares with the path C was given as the third game, which shows that the path moved along
    // with the name.
    EXPECT_EQ(p.state.gameList.GamePaths[1], entry(RememberedList::Games, {"A", "B", "C"}, 2).fields[1]);
    const QByteArray file = p.file();
    for (const char* expected : {"GameArrayNum= 2\r\n", "GameName2=C\r\n", "GameName3=\r\n", "GamePath3=\r\n",
                                 "GameDIRPath3=\r\n", "GameJF3=\r\n"})
        EXPECT_TRUE(file.contains(expected)) << expected << "\n" << file.toStdString();
}

// The first game is selected when the tab opens, so Remove asks about A without a click in the
// list. The expected text is a part of the question, not all of it.
TEST(GamesTab, NoToTheQuestionChangesNothing)
{
    ListTabsProgram p(ListTabsSettings::games({"A", "B"}));
    p.load();
    const QByteArray before = p.file();
    ASSERT_TRUE(p.open("mnuGamesEdit", [&](Preferences& d) {
        p.prompts.expectMessage(QStringLiteral("remove A from"), Prompts::No);
        QTest::mouseClick(d.games->Command12, Qt::LeftButton);
        EXPECT_EQ(lines(d.games->List3), (QStringList{"A", "B"}));
        // Nothing written while the dialog is open.
        EXPECT_EQ(p.file(), before);
    }));
    p.prompts.finish();
    EXPECT_EQ(p.state.gameList.GameNames, (QStringList{"A", "B"}));
    EXPECT_EQ(p.menu("mnuGameArray"), (QStringList{"A", "B"}));
}

// With no game left there is nothing to edit: the list, boxes and buttons are disabled and the
// separator goes while the dialog is still open. At the close the count is 0 and the name in slot
// 1 is written empty.
TEST(GamesTab, RemovingTheOnlyGameEmptiesTheTabAndHidesTheSeparator)
{
    ListTabsProgram p(ListTabsSettings::games({"Solo"}));
    p.load();
    ASSERT_TRUE(p.separatorShown("mnuGameArray"));
    ASSERT_TRUE(p.open("mnuGamesEdit", [&](Preferences& d) {
        GamesTab& g = *d.games;
        p.prompts.expectMessage(QStringLiteral("Solo"), Prompts::Yes);
        QTest::mouseClick(g.Command12, Qt::LeftButton);
        EXPECT_EQ(g.List3->count(), 0);
        for (QWidget* w : std::initializer_list<QWidget*>{g.List3, g.Text12, g.Text11, g.Text4, g.Text13, g.Command12,
                                                          g.Command16, g.Command15, g.Command4})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(g.Text12->text(), "");
        EXPECT_FALSE(p.separatorShown("mnuGameArray"));
    }));
    EXPECT_TRUE(p.menu("mnuGameArray").isEmpty());
    EXPECT_EQ(p.state.gameList.GameArrayNum, 0);
    const QByteArray file = p.file();
    EXPECT_TRUE(file.contains("GameArrayNum= 0\r\n")) << file.toStdString();
    EXPECT_TRUE(file.contains("GameName1=\r\n")) << file.toStdString();
}

// The list and the menu follow the name while the box still has the focus. The folder prompt is
// built from the current name too, so it says Gamma and not the stored Alpha.
TEST(GamesTab, TheBoxesChangeTheGameAtOnceAndTheMenuFollowsWhileTheDialogIsOpen)
{
    ListTabsProgram p(ListTabsSettings::games({"Alpha", "Beta"}));
    p.load();
    QStringList menuWhileOpen, menuEmptied;
    QByteArray afterCancelledFolder;
    ASSERT_TRUE(p.open("mnuGamesEdit", [&](Preferences& d) {
        ASSERT_TRUE(DialogDriver::activate(&d));
        GamesTab& g = *d.games;
        EXPECT_EQ(QApplication::focusWidget(), g.Text12);
        p.typeOver(g.Text12, QStringLiteral("Gamma"));
        menuWhileOpen = p.menu("mnuGameArray");
        EXPECT_EQ(lines(g.List3), (QStringList{"Gamma", "Beta"}));
        // A program with its switches, typed with capitals, is kept as typed.
        p.typeOver(g.Text11, QStringLiteral("/Games/Run.sh -w"));
        // A cancelled folder Browse still writes the section, with what the boxes hold.
        p.prompts.expectFolder(std::nullopt);
        QTest::mouseClick(g.Command15, Qt::LeftButton);
        afterCancelledFolder = p.file();
        // An emptied name stays empty on the list and the menu.
        p.typeOver(g.Text12, QStringLiteral("x"));
        // One letter typed over the name and then deleted leaves the box empty while it keeps the
        // focus.
        DialogDriver::key(Qt::Key_Backspace);
        menuEmptied = p.menu("mnuGameArray");
        EXPECT_EQ(lines(g.List3), (QStringList{"", "Beta"}));
    }));
    p.prompts.finish();
    EXPECT_EQ(p.prompts.last().text, "Select the working directory for Gamma");
    EXPECT_EQ(menuWhileOpen, (QStringList{"Gamma", "Beta"}));
    EXPECT_TRUE(afterCancelledFolder.contains("GameName1=Gamma\r\nGamePath1=/Games/Run.sh -w\r\n"))
        << afterCancelledFolder.toStdString();
    EXPECT_EQ(menuEmptied, (QStringList{"", "Beta"}));
    EXPECT_EQ(p.state.gameList.GamePaths[0], "/Games/Run.sh -w");
    EXPECT_EQ(p.state.gameList.GameNames[0], "");
}

// The close itself has to write the name. Nobody leaves the box by Tab or mouse first, so a save
// tied to those alone would lose New.
TEST(GamesTab, ANameTypedAndClosedByTheCloseBoxIsWritten)
{
    ListTabsProgram p(ListTabsSettings::games({"Old"}));
    p.load();
    ASSERT_TRUE(p.open("mnuGamesEdit", [&](Preferences& d) {
        ASSERT_TRUE(DialogDriver::activate(&d));
        p.typeOver(d.games->Text12, QStringLiteral("New"));
        EXPECT_EQ(QApplication::focusWidget(), d.games->Text12);
        d.close(); // the close box: the box never lost the focus
    }));
    EXPECT_TRUE(p.file().contains("GameName1=New\r\n")) << p.file().toStdString();
}

// Paths with spaces, capitals and an umlaut must come through unchanged. The first Browse puts the
// program into the box and the file while the dialog is open; the joystick chooser filters by the
// current stick's extension and starts in the programs folder.
TEST(GamesTab, BrowsedFilesAreStoredAsChosenAndTheProgramStartsWhole)
{
    ListTabsProgram p(ListTabsSettings::games({"Sim"}));
    p.load();
    // This file is really created and made executable, because a start is planned from it below.
    // Of the joystick file only the path is used.
    const QString program = p.dir.write(QStringLiteral("my games/run.sh"), "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString joystick = p.dir.file(QStringLiteral("My Files/Flüge.F22"));
    QByteArray afterProgram;
    ASSERT_TRUE(p.open("mnuGamesEdit", [&](Preferences& d) {
        p.prompts.expectOpenFile(program);
        QTest::mouseClick(d.games->Command16, Qt::LeftButton);
        EXPECT_EQ(d.games->Text11->text(), program);
        afterProgram = p.file();
        p.prompts.expectOpenFile(joystick);
        QTest::mouseClick(d.games->Command4, Qt::LeftButton);
        EXPECT_EQ(d.games->Text13->text(), joystick);
    }));
    p.prompts.finish();
    const auto& shown = p.prompts.shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].file.filter, "Executables (*.exe)|*.exe|Batch files (*.bat)|*.bat|All files (*.*)|*.*");
    EXPECT_TRUE(shown[0].file.programs) << "a program chooser";
    EXPECT_FALSE(shown[1].file.programs) << "a joystick file is no program";
    const QString ext = p.state.hardware.JoystickExtension; // f22: the F-22 Pro is the stick
    EXPECT_EQ(shown[1].file.filter, QStringLiteral("Joystick file (*.%1)|*.%1").arg(ext));
    EXPECT_EQ(shown[1].file.folder, p.state.fileLocations.ProgramFilesPath);
    // The program is written at once, so the Launcher runs what the menu runs.
    EXPECT_TRUE(afterProgram.contains(("GamePath1=" + program + "\r\n").toUtf8())) << afterProgram.toStdString();
    EXPECT_TRUE(p.file().contains(("GameJF1=" + joystick + "\r\n").toUtf8()));
    EXPECT_EQ(p.state.gameList.GameJoystickFiles[0], joystick);
    // The space in "my games" must not split the path into a program and an argument: the plan has
    // to name the whole path and carry no arguments.
    const GameStart::Start start = GameStart::planStart(p.state.gameList.GamePaths[0], p.dir.path(), QString());
    EXPECT_EQ(start.problem, GameStart::Problem::None) << start.reason.toStdString();
    EXPECT_EQ(start.program, program);
    EXPECT_TRUE(start.arguments.isEmpty());
}

// An ini value takes one line, so a path with a line break is refused. The box and the state then
// keep the old joystick file, nothing of the new path reaches the settings file, and the error
// carries the tag of the button's handler.
TEST(GamesTab, ABrowsedPathThatCannotBeWrittenIsRecordedAndNotKept)
{
    ListTabsProgram p(ListTabsSettings::games({"Sim"}));
    p.load();
    p.state.lastError = LastError();
    ASSERT_TRUE(p.open("mnuGamesEdit", [&](Preferences& d) {
        p.prompts.expectOpenFile(p.dir.file(QStringLiteral("two\nlines.b50")));
        QTest::mouseClick(d.games->Command4, Qt::LeftButton);
        EXPECT_EQ(d.games->Text13->text(), entry(RememberedList::Games, {"Sim"}, 0).fields[3]);
    }));
    EXPECT_EQ(p.state.lastError.LastErrorTag, "PREFS Command4_Click");
    EXPECT_EQ(p.state.gameList.GameJoystickFiles[0], entry(RememberedList::Games, {"Sim"}, 0).fields[3]);
    EXPECT_FALSE(p.file().contains("two"));
}

// The tick and the name are stored separately: ticking writes 1 and One, while unticking and then
// Apply on Two writes 0 and Two. Removing Two, the stored name, clears that name and leaves the
// tick off. The label then shows One although FavNameToLoad is empty, so a name on the label does
// not mean that one is stored.
TEST(FavouritesTab, TheAutoloadFrameTicksAppliesAndForgetsARemovedFavourite)
{
    ListTabsProgram p(ListTabsSettings::favourites({"One", "Two", "Three"}));
    p.load();
    ASSERT_TRUE(p.open("mnuFavsEdit", [&](Preferences& d) {
        FavouritesTab& f = *d.favourites;
        EXPECT_EQ(f.Label11->text(), "One");
        EXPECT_FALSE(f.LoadAppCheckBox->isChecked());
        EXPECT_TRUE(f.LoadAppCheckBox->isEnabled());
        QTest::mouseClick(f.LoadAppCheckBox, Qt::LeftButton);
        EXPECT_TRUE(p.file().contains("FavLoadOnStart= 1\r\nFavNameToLoad=One\r\n")) << p.file().toStdString();
        QTest::mouseClick(f.LoadAppCheckBox, Qt::LeftButton);
        // Apply without the tick changes the name alone.
        f.List2->setCurrentRow(1);
        QTest::mouseClick(f.Command14, Qt::LeftButton);
        EXPECT_EQ(f.Label11->text(), "Two");
        EXPECT_TRUE(p.file().contains("FavLoadOnStart= 0\r\nFavNameToLoad=Two\r\n")) << p.file().toStdString();
        p.prompts.expectMessage(QStringLiteral("Are you sure you want to remove Two from the favourites menu?"), Prompts::Yes);
        QTest::mouseClick(f.Command13, Qt::LeftButton);
        EXPECT_EQ(lines(f.List2), (QStringList{"One", "Three"}));
        EXPECT_EQ(p.menu("mnuFavArray"), (QStringList{"One", "Three"}));
        EXPECT_EQ(f.Label11->text(), "One");
        EXPECT_FALSE(f.LoadAppCheckBox->isChecked());
    }));
    p.prompts.finish();
    EXPECT_EQ(p.prompts.last().title, "Remove Two from favourites?");
    EXPECT_EQ(p.state.favourites.FavNameToLoad, "");
    EXPECT_EQ(p.state.favourites.FavLoadOnStart, 0);
    EXPECT_TRUE(p.file().contains("FavNameToLoad=\r\n")) << p.file().toStdString();
}

// An empty name is allowed while the box has the focus and shows as an empty menu caption. Leaving
// the box replaces it with "Name?" in the box, the list, the menu and the file, before the dialog
// closes. The Games tab differs: a name emptied there is still empty after the close.
TEST(FavouritesTab, AnEmptiedNameLeftByTabBecomesNameQuestionEverywhere)
{
    ListTabsProgram p(ListTabsSettings::favourites({"Mine"}));
    p.load();
    ASSERT_TRUE(p.open("mnuFavsEdit", [&](Preferences& d) {
        ASSERT_TRUE(DialogDriver::activate(&d));
        FavouritesTab& f = *d.favourites;
        EXPECT_EQ(QApplication::focusWidget(), f.Text7);
        p.typeOver(f.Text7, QStringLiteral("x"));
        DialogDriver::key(Qt::Key_Backspace);
        EXPECT_EQ(p.menu("mnuFavArray"), (QStringList{""}));
        DialogDriver::key(Qt::Key_Tab);
        EXPECT_EQ(f.Text7->text(), "Name?");
        EXPECT_EQ(lines(f.List2), (QStringList{"Name?"}));
        EXPECT_EQ(p.menu("mnuFavArray"), (QStringList{"Name?"}));
        EXPECT_TRUE(p.file().contains("FavName1=Name?\r\n")) << p.file().toStdString();
    }));
}

// Opening must cope with having no row to select: the controls listed here are disabled, the label
// is blank, and the file is the same as before the opening.
TEST(FavouritesTab, AnEmptyListShowsADisabledTabAndWritesNothing)
{
    ListTabsProgram p(ListTabsSettings::favourites({}));
    p.load();
    const QByteArray before = p.file();
    ASSERT_TRUE(p.open("mnuFavsEdit", [&](Preferences& d) {
        FavouritesTab& f = *d.favourites;
        EXPECT_EQ(f.List2->count(), 0);
        for (QWidget* w : std::initializer_list<QWidget*>{f.List2, f.Text7, f.LoadAppCheckBox, f.Command9, f.Command10,
                                                          f.Command13, f.Command14})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(f.Label11->text(), "");
        EXPECT_EQ(p.file(), before);
    }));
}

// Rows are numbered from 1 in the file and from 0 in the arrays, so CustomAppName2 is row [1]. The
// Use box can be ticked once a row has both a name and a path. Emptying the name clears the tick
// and the flag, and typing a name again enables the box but does not bring the tick back.
TEST(AppsTab, ABrowseFillsAnEmptyRowAndTheUseBoxFollowsTheNameAndThePath)
{
    ListTabsProgram p(ListTabsSettings::kUsed + "[Apps]\r\nCustomAppName2=Paint\r\nCustomAppPath2=/usr/bin/paint\r\n"
                                                "CustomAppUse2= 1\r\n");
    p.load();
    ASSERT_TRUE(p.open("mnuAppsEdit", [&](Preferences& d) {
        ASSERT_TRUE(DialogDriver::activate(&d));
        AppsTab& a = *d.apps;
        EXPECT_EQ(QApplication::focusWidget(), a.Text5);
        EXPECT_TRUE(a.CustomAppPathUse[1]->isChecked());
        EXPECT_FALSE(a.CustomAppPathUse[0]->isEnabled());

        // An empty row takes its name from the chosen file, /usr/bin/gedit giving gedit. The row
        // is then complete, but ticking it is left to the user.
        p.prompts.expectOpenFile(QStringLiteral("/usr/bin/gedit"));
        QTest::mouseClick(a.CustomAppPathBrowse[0], Qt::LeftButton);
        EXPECT_EQ(a.CustomAppPathText[0]->text(), "/usr/bin/gedit");
        EXPECT_EQ(a.CustomAppNameText[0]->text(), "gedit");
        EXPECT_TRUE(a.CustomAppPathUse[0]->isEnabled());
        EXPECT_FALSE(a.CustomAppPathUse[0]->isChecked());
        QTest::mouseClick(a.CustomAppPathUse[0], Qt::LeftButton);

        // A row with a name keeps it.
        p.prompts.expectOpenFile(QStringLiteral("/opt/paint/bin/Paint Pro"));
        QTest::mouseClick(a.CustomAppPathBrowse[1], Qt::LeftButton);
        EXPECT_EQ(a.CustomAppNameText[1]->text(), "Paint");
        EXPECT_EQ(p.state.customApps.CustomAppPaths[1], "/opt/paint/bin/Paint Pro");

        // Deleting the name of a row in use takes it out of use; a name again lets it be ticked.
        p.typeOver(a.CustomAppNameText[1], QStringLiteral("x"));
        DialogDriver::key(Qt::Key_Backspace);
        EXPECT_FALSE(a.CustomAppPathUse[1]->isChecked());
        EXPECT_FALSE(a.CustomAppPathUse[1]->isEnabled());
        EXPECT_EQ(p.state.customApps.CustomAppUseFlags[1], 0);
        // The emptied box still has the focus, so these keys go into it.
        DialogDriver::type(QStringLiteral("Paint Pro"));
        EXPECT_TRUE(a.CustomAppPathUse[1]->isEnabled());
        EXPECT_FALSE(a.CustomAppPathUse[1]->isChecked());
    }));
    p.prompts.finish();
    EXPECT_EQ(p.prompts.shown()[0].file.filter, "Executables (*.exe)|*.exe|Batch files (*.bat)|*.bat|Help files (*.hlp)|*.hlp|"
                                                "Control panel applets (*.cpl)|*.cpl|All files (*.*)|*.*");
    EXPECT_TRUE(p.prompts.shown()[0].file.programs) << "a program chooser";
    EXPECT_EQ(p.state.customApps.CustomAppUseFlags, (std::array<qint16, 4>{1, 0, 0, 0}));
    // The close rebuilt the Apps menu from the ticked rows.
    EXPECT_TRUE(p.editor.action(QStringLiteral("mnuCustomApp"), 0)->isVisible());
    EXPECT_EQ(p.editor.action(QStringLiteral("mnuCustomApp"), 0)->text(), "gedit");
    EXPECT_FALSE(p.editor.action(QStringLiteral("mnuCustomApp"), 1)->isVisible());
    EXPECT_TRUE(p.file().contains("CustomAppName1=gedit\r\nCustomAppPath1=/usr/bin/gedit\r\nCustomAppUse1= 1\r\n"))
        << p.file().toStdString();
}

// A Browse puts its prompt in the status panel even when it is cancelled, and a cancel keeps the
// stored image path. The second half opens on another tab: the close must not write the boxes of
// an Apps tab that was not shown over the stored paths.
TEST(AppsTab, TheDefaultFilesBrowseWithTheirPromptAndAreTakenOnlyAfterTheTabWasShown)
{
    const QByteArray apps = "[Apps]\r\nImageFilePath=/pics/Old.bmp\r\nTextFilePath=/docs/Old.txt\r\n";
    {
        ListTabsProgram p(ListTabsSettings::kUsed + apps);
        p.load();
        ASSERT_TRUE(p.open("mnuAppsEdit", [&](Preferences& d) {
            EXPECT_EQ(d.apps->Text5->text(), "/pics/Old.bmp");
            p.prompts.expectOpenFile(std::nullopt);
            QTest::mouseClick(d.apps->Command5, Qt::LeftButton);
            EXPECT_EQ(p.mum.panelText(1), "Locate image file");
            p.prompts.expectOpenFile(QStringLiteral("/docs/Read Me.TXT"));
            QTest::mouseClick(d.apps->Command7, Qt::LeftButton);
            EXPECT_EQ(p.mum.panelText(1), "Locate text file");
            EXPECT_EQ(d.apps->Text6->text(), "/docs/Read Me.TXT");
        }));
        p.prompts.finish();
        EXPECT_EQ(p.prompts.shown()[0].file.filter, "Picture files|*.bmp;*.jpg;*.gif;*.wmf|All files (*.*)|*.*");
        EXPECT_EQ(p.prompts.shown()[1].file.filter, "Text files|*.txt;*.rtf;*.ini;*.bat|All files (*.*)|*.*");
        EXPECT_EQ(p.state.fileLocations.ImageFilePath, "/pics/Old.bmp");
        EXPECT_TRUE(p.file().contains("TextFilePath=/docs/Read Me.TXT\r\n")) << p.file().toStdString();
    }
    {
        // Never shown: the close keeps what the settings held.
        ListTabsProgram p(ListTabsSettings::kUsed + apps);
        p.load();
        ASSERT_TRUE(p.openOn(0, [&](Preferences&) {}));
        EXPECT_EQ(p.state.fileLocations.ImageFilePath, "/pics/Old.bmp");
        // "[Apps]" is 6 characters, so mid(6) drops the section name and keeps the line break and
        // both keys, which must still follow one another in the file.
        EXPECT_TRUE(p.file().contains(apps.mid(6))) << p.file().toStdString();
    }
}

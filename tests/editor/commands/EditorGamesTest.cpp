/*
 * Runs games from the editor's Games menu and checks each stage of a run: modified documents are
 * saved, the chosen game moves to the front, its joystick file is downloaded if the option is on,
 * the program is started and the frame closes. A stage that fails ends the run there, and the
 * tests tell how far it got from what is left behind: the menu order, the downloader's record, the
 * starter's record, the message boxes and whether the frame is still visible. Expected boxes are
 * queued before the menu item is triggered, because the run meets them inside that call. The
 * remaining tests cover the Add dialog, the Edit items and the stored download option.
 */
#include "DialogDriver.h"
#include "DownloadFixture.h"
#include "commands/EnterGameName.h"
#include "platform/TextBox.h"
#include "support/MainLoop.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Kept letter for letter, trailing blank included, because
// AFailedStartSaysWhyAndLeavesTheFrameOpen compares the whole text with the box. It covers a
// missing folder, program or downloader.
const QString kNotFoundText = QStringLiteral(
    "I don't think you've setup everything for this game properly. I couldn't find one of your files - this usually "
    "occurs becuase the path to the game isn't correct. Please go back and check it. No, don't look at me like that. "
    "I'm just a computer ... I'm stupid ...I only do what I'm told to do ... and then that's not always !! :) ");
// Shown when the program was found but did not start, either because it may not be executed or
// because the starter returned false.
const QString kCannotRunText = QStringLiteral(
    "Sorry, but I couldn't run your game .... please check how you've setup Tarvik Two to run this game ... there may "
    "be an error there");
const QString kConfusedTitle = QStringLiteral("Ooopps ! I'm confused buddy!");

// The download fixture with games: three of them, each with a fake game script in its own folder under a
// name with a blank and a non-ASCII letter, and a starter that records what it is asked to start.
struct GamesFixture : DownloadFixture {
    // One call of the starter, with the arguments already split from the command line.
    struct Started {
        QString program;
        QStringList arguments;
        QString folder;
    };
    std::vector<Started> started;
    // What the fake starter returns. The call is recorded before the answer is given, so a refused
    // start still counts in `started`.
    bool starterAnswer = true;

    GamesFixture()
    {
        // The lambda keeps `this`, so the fixture must stay where it was built for as long as the
        // state can call the service.
        state.services.startProgram = [this](const QString& program, const QStringList& arguments, const QString& folder) {
            started.push_back({program, arguments, folder});
            return starterAnswer;
        };
        // Added Alpha, Bravo, Charlie: the menu lists Charlie, Bravo, Alpha.
        for (const char* name : {"Alpha", "Bravo", "Charlie"})
            addGame(name, QStringLiteral("run.sh -w \"a b\""), gameFolder(name), dir.file(QStringLiteral("My Games/%1 ö.b50").arg(name)));
    }
    // Every game folder lies one level below "Spiele ö", so the scripts of all of them write to
    // the same Spiele ö/game.log.
    QString gameFolder(const QString& name) const { return dir.file(QStringLiteral("Spiele ö/%1 dir").arg(name)); }
    // A game as the dialog hands it over, with its script written unless asked not to.
    void addGame(const QString& name, const QString& commandLine, const QString& folder, const QString& joystickFile,
                 bool withScript = true)
    {
        // Without the script nothing here creates the folder either, which is how a test gets a
        // game whose working folder is missing.
        if (withScript)
            writeScript(folder);
        // The new game goes to the front of the menu, so a test that has just added one runs it
        // with run(1).
        UpdateGamesMenu(state, {name, commandLine, folder, joystickFile});
    }
    // run.sh in the folder: it writes its working folder and its arguments, one a line, to game.log one
    // folder up.
    void writeScript(const QString& folder) const
    {
        // dir.write takes a path below the temporary folder while callers pass an absolute one,
        // hence the conversion. A start with -w and "a b" logs three lines: the folder, -w, and a
        // b.
        const QString script = dir.write(QDir(dir.path()).relativeFilePath(folder) + QStringLiteral("/run.sh"),
                                         "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > ../game.log\n");
        // The execute bit is added to the permissions the file already has. Without it the run
        // would end in kCannotRunText instead of a start.
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
    }
    // Chooses game `index` from the Games menu.
    void run(int index)
    {
        // Games count from 1, since item 0 is the divider. A failed ASSERT leaves only this
        // method, so the calling test goes on to its own checks with no game run.
        QAction* item = editor.action("mnuGameArray", index);
        ASSERT_TRUE(item && item->isVisible() && item->isEnabled()) << "game " << index;
        item->trigger();
    }
    // The divider is not in this list, so game item n stands at position n - 1: run(3) on Charlie,
    // Bravo, Alpha chooses Alpha.
    QStringList menuNames() const { return menuCaptions("mnuGameArray"); }
    // at() throws when there is no such start, but tests assert the size first so that a missing
    // start reads as a plain failure.
    QString startedFolder(int i) const { return started.at(size_t(i)).folder; }
};

} // namespace

TEST(EditorGames, RunningTheThirdGameSavesBothPutsItFirstStartsItAndCloses)
{
    GamesFixture f;
    // The last argument is the file state: 1 marks the document as modified, and a successful save
    // brings it back to 0.
    const QString jf = f.document(DocKind::Joystick, "My Games/flug ö.b50", "BTN S1 /P A", 1);
    const QString mf = f.document(DocKind::Macro, "My Games/flug ö.m50", "FIRE=a", 1);
    // The spy has to be connected before the run, because the frame unloads during it.
    QSignalSpy unloaded(&f.mum, &Mum::unloaded);
    ASSERT_EQ(f.menuNames(), QStringList({"Charlie", "Bravo", "Alpha"}));
    // The game's folder is handed to the starter as an argument. The program's own working folder
    // must be the same after the run as before it.
    const QString cwd = QDir::currentPath();

    f.run(3);

    EXPECT_EQ(f.dir.read("My Games/flug ö.b50"), "BTN S1 /P A");
    EXPECT_EQ(f.dir.read("My Games/flug ö.m50"), "FIRE=a");
    EXPECT_EQ(f.editor.documents[DocKind::Joystick].fileState(), 0);
    EXPECT_EQ(f.editor.documents[DocKind::Macro].fileState(), 0);
    // Only the chosen game moves: Alpha goes from third to first, while Charlie and Bravo keep
    // their order behind it. The GameName keys in the ini file follow the same order.
    EXPECT_EQ(f.menuNames(), QStringList({"Alpha", "Charlie", "Bravo"}));
    const QByteArray ini = f.dir.read("Tarvik2.ini");
    EXPECT_TRUE(ini.contains("GameName1=Alpha\r\n") && ini.contains("GameName2=Charlie\r\n") && ini.contains("GameName3=Bravo\r\n"))
        << ini.toStdString();
    ASSERT_EQ(f.started.size(), 1u);
    // The command line names just run.sh, so the program is looked up in the game's folder. The
    // quotes around "a b" hold the blank together and are then dropped, which gives two arguments.
    EXPECT_EQ(f.started[0].program, f.gameFolder("Alpha") + "/run.sh");
    EXPECT_EQ(f.started[0].arguments, QStringList({"-w", "a b"}));
    EXPECT_EQ(f.started[0].folder, f.gameFolder("Alpha"));
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_TRUE(f.ran().isEmpty()) << "the option is off: no download";
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(f.mum.isVisible());
    (void)jf;
    (void)mf;
}

TEST(EditorGames, TheFirstGameKeepsTheOrderAndUnmodifiedDocumentsAreNotSaved)
{
    GamesFixture f;
    const QString jf = f.joystick("My Games/kept.b50", "BTN S1");
    // The file on disk is made to differ from the text in the editor, so an unwanted save would
    // show as "BTN S1" in place of "on disk".
    f.dir.write("My Games/kept.b50", "on disk");
    f.run(1);
    EXPECT_EQ(f.menuNames(), QStringList({"Charlie", "Bravo", "Alpha"}));
    EXPECT_EQ(f.dir.read("My Games/kept.b50"), "on disk");
    EXPECT_EQ(f.editor.documents[DocKind::Joystick].fileState(), 0);
    EXPECT_EQ(f.editor.documents[DocKind::Macro].fileState(), 0) << "the new, empty macro file too";
    ASSERT_EQ(f.started.size(), 1u);
    EXPECT_EQ(f.startedFolder(0), f.gameFolder("Charlie"));
    EXPECT_FALSE(f.mum.isVisible());
    (void)jf;
}

TEST(EditorGames, TheRealStarterRunsTheGameScriptInItsFolderWithoutAShell)
{
    GamesFixture f;
    // This replaces the recording starter, so `started` stays empty and the script's log is the
    // only evidence of the start.
    f.state.services.startProgram = [](const QString& program, const QStringList& arguments, const QString& folder) {
        return ProcessRunner::StartDetached(program, arguments, folder);
    };
    // Single quotes group a word as double quotes do. The semicolon and the dollar sign must reach
    // the script as plain characters, giving the arguments -w, a b, ;echo and $HOME.
    f.addGame("Delta", "run.sh -w \"a b\" ';echo' '$HOME'", f.gameFolder("Delta"), QString());
    f.run(1);
    // The script runs detached and may still be writing when run() returns, so the test waits for
    // the line of the last argument, not merely for the file to exist.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.dir.read("Spiele ö/game.log").endsWith("$HOME\n"); }, 5000))
        << f.dir.read("Spiele ö/game.log").toStdString();
    const QStringList log = QString::fromUtf8(f.dir.read("Spiele ö/game.log")).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(log, QStringList({f.gameFolder("Delta"), "-w", "a b", ";echo", "$HOME"}));
    EXPECT_FALSE(f.mum.isVisible());
}

TEST(EditorGames, WithTheOptionOnTheGamesJoystickFileIsDownloadedFirst)
{
    GamesFixture f;
    f.downloader("b50load");
    f.editor.action("mnuGamesDownloadFirst")->trigger();
    ASSERT_TRUE(f.editor.action("mnuGamesDownloadFirst")->isChecked());

    // Item 2 of Charlie, Bravo, Alpha is Bravo, so it is Bravo's joystick file that the downloader
    // must receive.
    f.run(2);
    // The record starts with the folder the downloader ran in, and its arguments follow.
    EXPECT_EQ(f.ran(), QStringList({f.downloaderFolder, f.dir.file("My Games/Bravo ö.b50")}));
    ASSERT_EQ(f.started.size(), 1u);
    EXPECT_EQ(f.startedFolder(0), f.gameFolder("Bravo"));
    EXPECT_FALSE(f.mum.isMinimized());
    EXPECT_FALSE(f.mum.isVisible());
}

TEST(EditorGames, AGameWithoutAJoystickFileGivesTheDownloaderNoArgument)
{
    GamesFixture f;
    f.downloader("b50load");
    f.editor.action("mnuGamesDownloadFirst")->trigger();
    // An empty joystick path must not turn into an empty argument: the record below holds the
    // folder and nothing after it.
    f.addGame("Echo", "run.sh", f.gameFolder("Echo"), QString());
    f.run(1);
    EXPECT_EQ(f.ran(), QStringList({f.downloaderFolder}));
    EXPECT_EQ(f.started.size(), 1u);
}

TEST(EditorGames, NoToTheWakeUpQuestionLeavesTheFrameOpenWithTheGameAlreadyFirst)
{
    GamesFixture f;
    f.downloader("b50load");
    f.editor.action("mnuGamesDownloadFirst")->trigger();
    f.wakeUpQuestion(true);
    f.prompts.expectMessage("Wake up your joystick now", Prompts::No);
    f.run(2);
    EXPECT_EQ(f.prompts.last().title, "Shall I download your joystick file now?");
    EXPECT_TRUE(f.ran().isEmpty());
    EXPECT_TRUE(f.started.empty());
    EXPECT_TRUE(f.mum.isVisible());
    // Bravo was moved to the front before the question came up, and answering No does not move it
    // back.
    EXPECT_EQ(f.menuNames(), QStringList({"Bravo", "Charlie", "Alpha"}));
}

// The program's end (QCoreApplication::exit, as the frame's unload calls it) meeting the wake-up question,
// while it is up or just before it shows (its box then returns at once, unanswered): no download starts
// and no game either.
TEST(EditorGames, AnExitAtTheWakeUpQuestionStartsNoDownload)
{
    // Both orders are tried because they take different paths: an exit during the question closes
    // a box that is waiting, while an earlier one makes the box return as soon as it opens.
    for (const bool beforeTheQuestion : {false, true}) {
        SCOPED_TRACE(beforeTheQuestion ? "just before it" : "while it is up");
        GamesFixture f;
        f.downloader("b50load");
        f.editor.action("mnuGamesDownloadFirst")->trigger();
        f.wakeUpQuestion(true);
        // A real box is needed here, since the timer below looks for a QMessageBox as the active
        // modal widget and the exit has to meet a running event loop.
        f.prompts.expectRealMessage("Wake up your joystick now");
        bool questionUp = false;
        QTimer quitter;
        // Polls every 20 ms until the box is up, then stops itself so that exit is called once.
        QObject::connect(&quitter, &QTimer::timeout, [&] {
            if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                return;
            quitter.stop();
            questionUp = true;
            QCoreApplication::exit(0);
        });
        // The run is queued so that it happens inside runMainLoop, because QCoreApplication::exit
        // has no effect while no event loop is running.
        QTimer::singleShot(0, &f.mum, [&] {
            if (beforeTheQuestion)
                QCoreApplication::exit(0);
            else
                quitter.start(20);
            f.run(2);
        });
        ASSERT_TRUE(runMainLoop());
        // Confirms that each pass tested its own timing: the flag can be set only by the timer,
        // which is not started when the exit comes first.
        EXPECT_EQ(questionUp, !beforeTheQuestion);
        EXPECT_EQ(f.prompts.last().title, "Shall I download your joystick file now?");
        EXPECT_TRUE(f.ran().isEmpty());
        EXPECT_TRUE(f.started.empty());
    }
}

TEST(EditorGames, AFailedStartSaysWhyAndLeavesTheFrameOpen)
{
    // One way for a start to fail. Each setUp adds its game last, which makes it item 1 for the
    // run(1) below. `text` is a reference, so it must name a constant that outlives the table.
    struct Case {
        const char* what;
        std::function<void(GamesFixture&)> setUp;
        const QString& text;
        // A part of the technical reason in lastError, in UTF-8 because some paths hold a
        // non-ASCII letter. The user's box shows only the general text.
        const char* reasonPart;
        // False where the fault is found before the start, so that the starter must not have been
        // called at all.
        bool reachedStarter;
    } cases[] = {
        {"missing working folder",
         [](GamesFixture& f) { f.addGame("Gone", "run.sh", f.dir.file("Spiele ö/nowhere"), QString(), false); },
         kNotFoundText, "Spiele ö/nowhere", false},
        {"program not found", [](GamesFixture& f) { f.addGame("Typo", "rnu.sh -w", f.gameFolder("Alpha"), QString()); },
         kNotFoundText, "rnu.sh", false},
        {"downloader not found",
         [](GamesFixture& f) {
             // No file is written at this path. The game itself uses Alpha's folder, where a
             // script exists, so the downloader is the one thing missing.
             f.state.fileLocations.B50LoadPath = f.dir.file("tm folder/b50load");
             f.editor.action("mnuGamesDownloadFirst")->trigger();
             f.addGame("Foxtrot", "run.sh", f.gameFolder("Alpha"), QString());
         },
         kNotFoundText, "tm folder/b50load", false},
        {"program not executable",
         [](GamesFixture& f) {
             f.addGame("Golf", "run.sh", f.gameFolder("Golf"), QString());
             // This must follow addGame, which writes the script with its execute bit. Setting
             // only read and write takes that bit away again.
             QFile::setPermissions(f.gameFolder("Golf") + "/run.sh", QFile::ReadOwner | QFile::WriteOwner);
         },
         kCannotRunText, "Golf dir/run.sh", false},
        {"the start itself fails",
         [](GamesFixture& f) {
             f.starterAnswer = false;
             f.addGame("Hotel", "run.sh", f.gameFolder("Hotel"), QString());
         },
         kCannotRunText, "Hotel dir/run.sh", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GamesFixture f;
        c.setUp(f);
        // The first 40 characters are enough to announce the box; the full text is compared once
        // it has been shown.
        f.prompts.expectMessage(c.text.left(40));
        f.run(1);
        ASSERT_FALSE(f.prompts.shown().empty());
        EXPECT_EQ(f.prompts.last().text, c.text);
        EXPECT_EQ(f.prompts.last().title, kConfusedTitle);
        EXPECT_EQ(f.prompts.last().buttons, Prompts::OKOnly);
        EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
        EXPECT_EQ(f.state.lastError.LastErrorTag, "mnuGameArray_Click");
        EXPECT_TRUE(f.state.lastError.LastErrorDescription.contains(QString::fromUtf8(c.reasonPart)))
            << f.state.lastError.LastErrorDescription.toStdString();
        EXPECT_EQ(f.started.size(), c.reachedStarter ? 1u : 0u);
        EXPECT_TRUE(f.ran().isEmpty());
        EXPECT_TRUE(f.mum.isVisible());
    }
}

// A downloader that is there and cannot be started is the downloader's fault, not the game's: the download
// box names it, and the game is not started.
TEST(EditorGames, ADownloaderThatCannotStartIsNamedAndNoGameStarts)
{
    GamesFixture f;
    // Written without the execute bit that writeScript would add, so the file is found but cannot
    // be started. That separates this case from the "downloader not found" row above.
    const QString downloader = f.dir.write("tm folder/b50load", "#!/bin/sh\n");
    f.state.fileLocations.B50LoadPath = downloader;
    f.editor.action("mnuGamesDownloadFirst")->trigger();
    f.addGame("India", "run.sh", f.gameFolder("India"), f.dir.file("My Games/india.b50"));
    f.prompts.expectMessage("I couldn't start the downloader " + downloader);
    f.run(1);
    f.prompts.finish();
    // Exactly one box: the failed download must not be followed by a second message about the
    // game.
    ASSERT_EQ(f.prompts.shown().size(), 1u);
    EXPECT_EQ(f.prompts.last().text, "I couldn't start the downloader " + downloader
                                         + ". Please check its location on the File locations tab of the Preferences."
                                           "\n\nThe game was not started.");
    EXPECT_EQ(f.prompts.last().title, "Download failed");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
    EXPECT_EQ(f.state.lastError.LastErrorTag, "mnuGameArray_Click");
    EXPECT_TRUE(f.started.empty());
    EXPECT_TRUE(f.mum.isVisible());
}

TEST(EditorGames, AnUnsavedDocumentStopsTheRunBeforeTheGame)
{
    GamesFixture f;
    // A saved joystick file and a modified macro file that was never named: Save As opens and is cancelled.
    f.joystick("My Games/fly.b50", "BTN S1", 1);
    // Marks the macro document as modified although it has no file name yet, so saving it has to
    // ask for one.
    f.editor.documents[DocKind::Macro].setFileState(1);
    // The nullopt stands for cancelling Save As. The message about the unsaved document comes
    // after it, so the two are queued in that order.
    f.prompts.expectSaveFile(std::nullopt).expectMessage("wasn't saved, so I haven't started the game.");
    f.run(3);
    const QString name = f.editor.documents[DocKind::Macro].fileName();
    EXPECT_EQ(f.prompts.last().text, name + " wasn't saved, so I haven't started the game.");
    EXPECT_EQ(f.prompts.last().title, "Ooops!");
    EXPECT_EQ(f.editor.documents[DocKind::Macro].fileState(), 1);
    EXPECT_EQ(f.editor.documents[DocKind::Joystick].fileState(), 0) << "its save went through";
    EXPECT_EQ(f.dir.read("My Games/fly.b50"), "BTN S1");
    EXPECT_TRUE(f.started.empty());
    EXPECT_TRUE(f.mum.isVisible());
    // The game moves to the front only after all saves have succeeded, so Alpha, chosen as item 3,
    // is still third.
    EXPECT_EQ(f.menuNames(), QStringList({"Charlie", "Bravo", "Alpha"}));
}

TEST(EditorGames, TheDownloadOptionIsWrittenAtEachToggle)
{
    GamesFixture f;
    QAction* option = f.editor.action("mnuGamesDownloadFirst");
    option->trigger();
    EXPECT_TRUE(option->isChecked());
    // The option is stored as -1 for on and 0 for off, not as 1 and 0.
    EXPECT_EQ(f.state.gameList.GameDownloadOption, -1);
    EXPECT_TRUE(f.dir.read("Tarvik2.ini").contains("\r\nGameDownloadOption=-1\r\n"));
    option->trigger();
    EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(f.state.gameList.GameDownloadOption, 0);
    // A number that is not negative is written with a blank where the minus sign would stand, so
    // the line reads "= 0" here but "=-1" above.
    EXPECT_TRUE(f.dir.read("Tarvik2.ini").contains("\r\nGameDownloadOption= 0\r\n"));
}

TEST(EditorGames, AddPutsTheNewGameFirstAndCancelLeavesTheSettingsAlone)
{
    GamesFixture f;
    const QByteArray before = f.dir.read("Tarvik2.ini");
    // Triggering Add opens a modal dialog and does not return until it closes. The timer is
    // therefore set first, and it fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<EnterGameName*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->Command4->click();
    });
    f.editor.action("mnuGamesAdd")->trigger();
    EXPECT_EQ(f.dir.read("Tarvik2.ini"), before);
    EXPECT_EQ(f.menuNames(), QStringList({"Charlie", "Bravo", "Alpha"}));

    const QString folder = f.gameFolder("India");
    QTimer::singleShot(0, [folder] {
        auto* d = qobject_cast<EnterGameName*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // The dialog is activated first because typed keys go to the focused field. Tab leads from
        // the name to the command line, the folder field is clicked, and Return accepts the entry.
        ASSERT_TRUE(DialogDriver::activate(d));
        DialogDriver::type("Índia 2");
        DialogDriver::key(Qt::Key_Tab);
        DialogDriver::type("run.sh --big");
        DialogDriver::clickInto(d->Text3);
        DialogDriver::type(folder);
        DialogDriver::key(Qt::Key_Return);
    });
    f.editor.action("mnuGamesAdd")->trigger();
    EXPECT_EQ(f.menuNames(), QStringList({"Índia 2", "Charlie", "Bravo", "Alpha"}));
    // Item 0 divides the entries from Add: a line, not an item.
    const QAction* divider = f.editor.action("mnuGameArray", 0);
    EXPECT_TRUE(divider->isSeparator() && divider->isVisible() && divider->text().isEmpty());
    // The stored lists count from 0, while the menu items and the ini keys count from 1: the new
    // game is entry 0, item 1 and GameName1.
    EXPECT_EQ(f.state.gameList.GamePaths.value(0), "run.sh --big");
    EXPECT_EQ(f.state.gameList.GameDirPaths.value(0), folder);
    EXPECT_TRUE(QString::fromUtf8(f.dir.read("Tarvik2.ini")).contains("GameName1=Índia 2\r\n"));
}

TEST(EditorGames, EditOpensThePreferencesOnTheGamesTabAndFavouritesOnTheirs)
{
    GamesFixture f;
    QList<int> tabs;
    // The start tab is read while the preferences are being opened, so it must be set before the
    // hook is called: 4 for the games, 3 for the favourites.
    f.editor.setShowPreferences([&] { tabs << f.state.dialogs.PreferencesStartTab; });
    f.editor.action("mnuGamesEdit")->trigger();
    f.editor.action("mnuFavsEdit")->trigger();
    EXPECT_EQ(tabs, QList<int>({4, 3}));

    // Without the preferences neither can run, so both are disabled.
    f.editor.setShowPreferences({});
    EXPECT_FALSE(f.editor.action("mnuGamesEdit")->isEnabled());
    EXPECT_FALSE(f.editor.action("mnuFavsEdit")->isEnabled());
}

// Browse stores the program's path as it is, blanks and all; the run takes that whole line as the file.
TEST(EditorGames, AGameBrowsedInAFolderWithABlankStartsInItsFolder)
{
    GamesFixture f;
    f.state.services.startProgram = [](const QString& program, const QStringList& arguments, const QString& folder) {
        return ProcessRunner::StartDetached(program, arguments, folder);
    };
    // This folder lies directly in the temporary folder, so the script's log ends up in game.log
    // there and not under "Spiele ö".
    const QString folder = f.dir.file("My Games");
    f.writeScript(folder);
    const QString program = folder + "/run.sh";
    f.prompts.expectOpenFile(program);
    // An ASSERT inside the lambda leaves only the lambda. The flag tells the test that the dialog
    // was driven to the end.
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<EnterGameName*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->Text1->setText("Kilo");
        // Browse takes the queued path and fills two fields: the command line with the program as
        // it is, without quotes, and the folder with a closing slash.
        d->Command1[0]->click();
        EXPECT_EQ(d->Text2->text(), program);
        EXPECT_EQ(d->Text3->text(), folder + "/");
        d->Command3->click();
        driven = true;
    });
    f.editor.action("mnuGamesAdd")->trigger();
    ASSERT_TRUE(driven);
    ASSERT_EQ(f.menuNames().value(0), "Kilo");

    f.run(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(f.dir.file("game.log")); }, 5000));
    // The shell creates the log before printf writes to it, so its existence alone would not mean
    // that the line is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.dir.read("game.log").endsWith("\n"); }, 5000));
    // A single line means no arguments were passed. Had the path been split at its blank, the
    // program would have ended in "/My" and the rest would have become an argument.
    EXPECT_EQ(QString::fromUtf8(f.dir.read("game.log")), folder + "\n");
    EXPECT_FALSE(f.mum.isVisible());
}

// The game would play with whatever the controller held before: a download that failed stops the run.
TEST(EditorGames, AFailedDownloadStopsTheRunBeforeTheGameAndKeepsTheProgramOpen)
{
    // The shared rows are copied so that one more can be added for a downloader that reports
    // through a result file.
    std::vector<FailingDownloader> rows(std::begin(kFailingDownloaders), std::end(kFailingDownloaders));
    rows.push_back({"WinLoad's compile error", "winld",
                    "echo 'Compiling...'\necho 'Error: no such button XYZ' >&2\n"
                    "printf 'a\\r\\nb\\r\\n7\\r\\nUnknown word\\r\\nERROR' > winld.dat\n",
                    "Compiler reported an error at line 7: Unknown word"});
    for (const FailingDownloader& r : rows) {
        SCOPED_TRACE(r.what);
        GamesFixture f;
        f.downloader(r.name, r.body);
        f.editor.action("mnuGamesDownloadFirst")->trigger();
        QSignalSpy unloaded(&f.mum, &Mum::unloaded);
        f.prompts.expectMessage(r.ending);
        f.run(2);
        f.prompts.finish();
        ASSERT_FALSE(f.prompts.shown().empty());
        const ScriptedPrompts::Shown& box = f.prompts.last();
        EXPECT_EQ(box.title, "Download failed");
        EXPECT_EQ(box.icon, Prompts::Exclamation);
        EXPECT_TRUE(box.text.endsWith("\n\nThe last lines it wrote:\n" + kFailingOutput + "\n\nThe game was not started."))
            << box.text.toStdString();
        // The downloader did run, so it is its failure and not its absence that stopped the game.
        EXPECT_FALSE(f.ran().isEmpty());
        EXPECT_TRUE(f.started.empty());
        EXPECT_EQ(unloaded.count(), 0);
        EXPECT_TRUE(f.mum.isVisible());
        EXPECT_FALSE(f.mum.isMinimized());
    }
}

TEST(EditorGames, AGamesWinLoadRunReadsOnlyTheResultItWrote)
{
    GamesFixture f;
    f.editor.action("mnuGamesDownloadFirst")->trigger();
    // An error left by an earlier run is deleted before this one, which succeeds without a word.
    f.dir.write("tm folder/winld.dat", "a\r\nb\r\n3\r\nOld error\r\nERROR");
    f.downloader("winld");
    f.run(2);
    // This downloader writes no result of its own, so the file can be gone only because the old
    // one was deleted.
    EXPECT_FALSE(QFile::exists(f.dir.file("tm folder/winld.dat")));
    ASSERT_EQ(f.started.size(), 1u);
    EXPECT_EQ(f.startedFolder(0), f.gameFolder("Bravo"));

    // A success written by this run lets the game start.
    GamesFixture g;
    g.editor.action("mnuGamesDownloadFirst")->trigger();
    // The third line carries the file size when no ERROR line follows, so 2048 appears in the
    // panel text below.
    g.downloader("winld", "printf 'a\\r\\nb\\r\\n2048\\r\\n' > winld.dat\n");
    g.run(1);
    ASSERT_EQ(g.started.size(), 1u);
    EXPECT_EQ(g.mum.panelText(1), "Compiled and downloaded successfully! (File size: 2048 bytes)");
}

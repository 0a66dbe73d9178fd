/*
 * Drives the dialog that asks for a game's name, program, working folder and joystick file, using
 * real key and mouse events and scripted answers for the file choosers and messages. An edit to a
 * box goes into the game record at once and through the rules that switch OK on or off; pressing
 * OK then fills the record from the boxes. Example texts shown at the start are not edits, so the
 * boxes and the record can differ until then. The last tests run the rules by themselves, without
 * a dialog.
 */
#include "commands/EnterGameName.h"
#include "commands/GameDialogRules.h"
#include "platform/TextBox.h"
#include "settings/AppState.h"
#include "support/ScriptedPrompts.h"
#include "support/NotRegularFiles.h"
#include "support/TempFolder.h"
#include "DialogDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kProgramFiles = QStringLiteral("/home/u/Tarvik Files");

// A game dialog, shown and active, over a program folder of its own.
struct GameDialogTest : ::testing::Test, DialogDriver {
    // The order of these members matters: state is built from dir's path, and the dialog is given
    // state and prompts. Being declared last, the dialog is also destroyed first, while the
    // objects it was given still exist.
    TempFolder dir;
    AppState state{dir.path()};
    ScriptedPrompts prompts;
    std::unique_ptr<EnterGameName> dialog;

    GameDialogTest()
    {
        // Both settings are in place before the dialog is built. They come back in the joystick
        // file chooser as its starting folder and as the *.b50 filter.
        state.fileLocations.ProgramFilesPath = kProgramFiles;
        state.hardware.JoystickExtension = QStringLiteral("b50");
        dialog = std::make_unique<EnterGameName>(state, prompts);
        // EXPECT is used because ASSERT returns from the function on failure, which a constructor
        // does not allow.
        EXPECT_TRUE(activate(dialog.get()));
    }

    // The same order as recordMembers(): name, program, folder, joystick file. This one reads what
    // is on screen, example texts included, while recordMembers() reads what the dialog has
    // stored.
    QStringList boxes() const
    {
        return {dialog->Text1->text(), dialog->Text2->text(), dialog->Text3->text(), dialog->Text4->text()};
    }
    // The game as the dialog holds it.
    const GameEntry& game() const { return dialog->game(); }
    QStringList recordMembers() const
    {
        return {game().CurrentGameName, game().CurrentGamePath, game().CurrentGameDir, game().CurrentGameJoystickFile};
    }
    // An empty box gives false, since it has no selected text, although its text and its selection
    // would compare equal.
    bool selectedWhole(TextBox* box) const { return box->hasSelectedText() && box->selectedText() == box->text(); }
};

} // namespace

TEST_F(GameDialogTest, OpensWithItsControlsOkDisabledAndTheExampleNameSelected)
{
    EXPECT_EQ(dialog->windowTitle(), "Enter game details - click on the help buttons for information");
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    // The mask joins two flags, so the check fails if either the minimize or the maximize button
    // is present.
    EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "a fixed border";
    EXPECT_TRUE(dialog->isModal());

    const struct {
        const char* name;
        const char* text;
    } controls[] = {
        {"Label1", "Name of Game"},
        {"Text1", "eg. F22 ADF"},
        {"Label2", "Game path and name"},
        {"Text2", "eg. d:\\f22\\program\\_f22.exe"},
        {"Command1_0", "Browse"},
        {"Label3_0", "Working directory"},
        {"Text3", "eg. d:\\f22\\program"},
        {"Command2", "Select"},
        {"Label3_1", "Associated joystick file"},
        {"Text4", "eg. c:\\tm\\f22\\f22progs\\f22adf.f22"},
        {"Command1_1", "Browse"},
        {"Label3_2", "Note: you can edit these later in Preferences on the Games tab"},
        {"Command4", "Cancel"},
        {"Command3", "OK"},
    };
    // The names are Qt object names, so renaming a control in the dialog breaks the lookup. The
    // text check tries a label, then a text box, and takes what remains for a push button; a row
    // for another kind of widget needs a branch of its own.
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = dialog->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        if (auto* label = qobject_cast<QLabel*>(w))
            EXPECT_EQ(label->text(), c.text);
        else if (auto* box = qobject_cast<TextBox*>(w))
            EXPECT_EQ(box->text(), c.text);
        else
            EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), c.text);
    }
    EXPECT_TRUE(dialog->Command3->isDefault());
    EXPECT_FALSE(dialog->Command3->isEnabled());
    EXPECT_EQ(focus(), dialog->Text1);
    EXPECT_TRUE(selectedWhole(dialog->Text1));
    EXPECT_EQ(recordMembers(), QStringList({"", "", "", ""})) << "the example texts are no edits";
}

TEST_F(GameDialogTest, OkFollowsTheLastEditedOfNameProgramAndFolder)
{
    type("Falcon 4");
    EXPECT_EQ(dialog->Text1->text(), "Falcon 4") << "typing replaced the selected example";
    EXPECT_TRUE(dialog->Command3->isEnabled());
    EXPECT_EQ(game().CurrentGameName, "Falcon 4");

    // Select all and delete leaves an empty name, and emptying the box counts as an edit: OK goes
    // off again and the record's name is cleared.
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    EXPECT_EQ(dialog->Text1->text(), "");
    EXPECT_FALSE(dialog->Command3->isEnabled());
    EXPECT_EQ(game().CurrentGameName, "");

    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), dialog->Text2);
    EXPECT_TRUE(selectedWhole(dialog->Text2));
    // The name is still empty here, yet OK comes on, because the latest edit among name, program
    // and folder decides by itself.
    type("/usr/games/falcon -window");
    EXPECT_TRUE(dialog->Command3->isEnabled()) << "nothing is validated: the name may stay empty";
    EXPECT_EQ(game().CurrentGamePath, "/usr/games/falcon -window");
}

TEST_F(GameDialogTest, AClickIntoABoxSelectsItAllAndTheJoystickFileAloneLeavesOkDisabled)
{
    clickInto(dialog->Text4);
    ASSERT_EQ(focus(), dialog->Text4);
    EXPECT_TRUE(selectedWhole(dialog->Text4));
    type("/home/u/f22 ADF.b50");
    EXPECT_EQ(dialog->Text4->text(), "/home/u/f22 ADF.b50");
    EXPECT_EQ(game().CurrentGameJoystickFile, "/home/u/f22 ADF.b50");
    // The path has reached the record, but the joystick file has no say in the state of OK, which
    // stays as it was on opening.
    EXPECT_FALSE(dialog->Command3->isEnabled());

    // Back into a box that has been typed in: still all of it.
    clickInto(dialog->Text1);
    EXPECT_TRUE(selectedWhole(dialog->Text1));
    clickInto(dialog->Text4);
    EXPECT_TRUE(selectedWhole(dialog->Text4));
}

// The dialog just shown and not yet counted active when the first click comes (its activation still on its
// way from the window manager): the box clicked has all of its example selected once the activation comes.
TEST_F(GameDialogTest, AFirstClickAheadOfTheActivationSelectsTheWholeExample)
{
    for (TextBox* box : {dialog->Text2, dialog->Text3, dialog->Text4}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // A second window of the program takes the activation away from the dialog. It lives for
        // one pass of the loop, so the next box starts again from an inactive dialog.
        QWidget elsewhere;
        ASSERT_TRUE(activate(&elsewhere));
        ASSERT_FALSE(dialog->isActiveWindow());
        clickInto(box);
        // Guards the order this test depends on: if the box already had the focus, the case of a
        // click ahead of the activation would not have been exercised.
        ASSERT_FALSE(box->hasFocus()) << "the click came after the activation";
        ASSERT_TRUE(activate(dialog.get()));
        ASSERT_EQ(focus(), box);
        EXPECT_TRUE(selectedWhole(box)) << box->selectedText().toStdString();
        // Typing proves the selection works and is not merely reported: the two characters replace
        // the example instead of being added to it.
        type("/g");
        EXPECT_EQ(box->text(), "/g");
    }
}

// Keys reaching the dialog while the program counts another window active (twm lets the keyboard follow the
// pointer into a window Qt sees no activation of): Tab gives the next box the focus without a focus event, and
// that box has all of its example selected, so the text typed replaces it. Coming back to the dialog then keeps
// what was typed.
TEST_F(GameDialogTest, TabWhileTheDialogCountsInactiveSelectsTheNextBoxsWholeText)
{
    QWidget elsewhere;
    ASSERT_TRUE(activate(&elsewhere));
    ASSERT_FALSE(dialog->isActiveWindow());
    // This asks the dialog for its own focus child, which a window keeps even while inactive. The
    // application-wide focus widget would not be in the dialog at this point.
    ASSERT_EQ(dialog->focusWidget(), dialog->Text1);
    // The event goes straight to the dialog's focus child, since ordinary key input would follow
    // the active window. The target is looked up on each call, so the keys after Tab reach the
    // next box.
    const auto keyToTheDialog = [&](Qt::Key k, const QString& text = QString()) {
        QTest::sendKeyEvent(QTest::Click, dialog->focusWidget(), k, text, Qt::NoModifier);
    };
    for (const QChar c : QStringLiteral("Sim"))
        keyToTheDialog(Qt::Key(c.toUpper().unicode()), QString(c));
    keyToTheDialog(Qt::Key_Tab);
    ASSERT_EQ(dialog->focusWidget(), dialog->Text2);
    EXPECT_TRUE(selectedWhole(dialog->Text2)) << dialog->Text2->selectedText().toStdString();
    for (const QChar c : QStringLiteral("/g"))
        keyToTheDialog(Qt::Key(c.unicode()), QString(c));
    EXPECT_EQ(dialog->Text2->text(), "/g");

    // Now a real focus event arrives. If it selected the box's text again, the "x" typed next
    // would wipe out "/g" and leave "x" instead of "/gx".
    ASSERT_TRUE(activate(dialog.get()));
    ASSERT_EQ(focus(), dialog->Text2);
    EXPECT_FALSE(dialog->Text2->hasSelectedText());
    type("x");
    EXPECT_EQ(dialog->Text2->text(), "/gx");
}

TEST_F(GameDialogTest, EnterPressesOkOnlyWhileItIsEnabled)
{
    // OK is the default button but still disabled, so Return must neither close the dialog nor
    // mark it as accepted.
    key(Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->accepted());

    type("F22 ADF");
    key(Qt::Key_Tab);
    type("/home/u/Games/F22/F22.EXE -nosound");
    key(Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->accepted());
    EXPECT_EQ(game().CurrentGameName, "F22 ADF");
    EXPECT_EQ(game().CurrentGamePath, "/home/u/Games/F22/F22.EXE -nosound");
}

TEST_F(GameDialogTest, BrowseForTheProgramKeepsItsCaseAndFillsAFolderBoxThatStillShowsItsExample)
{
    const QString program = QStringLiteral("/home/u/Games/F22/F22.EXE");
    // The folder box before Browse, and after.
    const struct {
        // The folder box is overwritten when its text begins with lower-case "eg", whoever put it
        // there. "Eg. mine" has a capital and stays, and an emptied box stays empty. The new text
        // is the program's path up to and including its last slash.
        const char* before;
        const char* after;
    } cases[] = {
        {nullptr, "/home/u/Games/F22/"},  // the example
        {"egg timer", "/home/u/Games/F22/"}, // typed, but it begins with "eg"
        {"/opt/f22", "/opt/f22"},
        {"Eg. mine", "Eg. mine"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "(example)");
        // A fresh dialog for each row, so that neither the folder text nor the record of the row
        // before carries over.
        dialog = std::make_unique<EnterGameName>(state, prompts);
        EXPECT_TRUE(activate(dialog.get()));
        // Setting the text from code counts as an edit just as typing does, which is why the
        // record is expected to hold the same folder as the box further down.
        if (c.before)
            dialog->Text3->setText(QString::fromUtf8(c.before));
        prompts.expectOpenFile(program);
        // Index 0 is the program's Browse button and index 1 the joystick file's.
        dialog->Command1[0]->click();
        EXPECT_EQ(dialog->Text2->text(), program);
        EXPECT_EQ(game().CurrentGamePath, program);
        EXPECT_EQ(dialog->Text3->text(), c.after);
        EXPECT_EQ(game().CurrentGameDir, c.after);
        EXPECT_EQ(prompts.last().file.folder, "") << "no initial folder";
        EXPECT_EQ(prompts.last().file.filter, "Executables (*.exe)|*.exe|All files (*.*)|*.*");
        EXPECT_TRUE(prompts.last().file.programs) << "a program chooser";
    }
}

TEST_F(GameDialogTest, SelectPutsTheChosenFolderInTheFolderBox)
{
    prompts.expectFolder(QStringLiteral("/home/u/Games/F22"));
    dialog->Command2->click();
    EXPECT_EQ(prompts.last().title, "Select your game's working directory");
    EXPECT_EQ(dialog->Text3->text(), "/home/u/Games/F22");
    EXPECT_EQ(game().CurrentGameDir, "/home/u/Games/F22");
    // Choosing a folder is an edit like typing one, so it is enough to enable OK while name and
    // program still show their examples.
    EXPECT_TRUE(dialog->Command3->isEnabled());
}

TEST_F(GameDialogTest, BrowseForTheJoystickFileOpensInTheProgramFilesFolderOfferingTheStickExtensionFirst)
{
    prompts.expectOpenFile(kProgramFiles + "/F22 ADF.b50");
    dialog->Command1[1]->click();
    EXPECT_EQ(prompts.last().file.folder, kProgramFiles);
    EXPECT_EQ(prompts.last().file.filter, "Joystick file (*.b50)|*.b50|All files (*.*)|*.*");
    // The filter text is made of pairs, a caption and its pattern, and the index counts pairs from
    // 1. So 1 means the joystick pattern is the one offered first.
    EXPECT_EQ(prompts.last().file.filterIndex, 1);
    EXPECT_EQ(dialog->Text4->text(), kProgramFiles + "/F22 ADF.b50");
    EXPECT_EQ(game().CurrentGameJoystickFile, kProgramFiles + "/F22 ADF.b50");
    EXPECT_FALSE(dialog->Command3->isEnabled());
}

// A FIFO, a device, a folder or a socket chosen as the game's program or joystick file is refused with one
// message naming it and what it is, and the boxes keep what they held.
TEST_F(GameDialogTest, ChoosingSomethingThatIsNoRegularFileIsRefused)
{
    const QStringList boxesBefore = boxes();
    // The list also holds regular files, marked as such. They are skipped because choosing one
    // would be accepted and bring no message.
    for (const SpecialPath& p : makeSpecialPaths(dir)) {
        if (p.regular)
            continue;
        for (int chooser : {0, 1}) {
            SCOPED_TRACE(std::string(p.kind) + (chooser == 0 ? ", program" : ", joystick file"));
            // Two answers are scripted for one click: first the chooser hands back the path, then
            // the refusal is shown. The message text has to match exactly, with the path and the
            // reason for that kind of item.
            prompts.expectOpenFile(p.path).expectMessage("There's a problem here ... I couldn't read " + p.path + " ("
                                                         + p.reason + "), so I haven't opened it.");
            dialog->Command1[chooser]->click();
            EXPECT_EQ(prompts.last().title, "Can't open file");
            EXPECT_EQ(boxes(), boxesBefore);
        }
    }
}

TEST_F(GameDialogTest, CancellingAChooserChangesNothing)
{
    // A typed name first, so that there is an edit and an enabled OK to lose. On an untouched
    // dialog, a chooser that wrongly cleared something could pass unnoticed.
    type("Typed name");
    const QStringList boxesBefore = boxes();
    const QStringList recordBefore = recordMembers();
    // The answers are used in the order of the clicks below. No value stands for a cancelled
    // chooser, while an empty string stands for a choice that has no path; both must leave the
    // boxes and the record as they were.
    prompts.expectOpenFile(std::nullopt).expectOpenFile(std::nullopt).expectFolder(std::nullopt).expectFolder(QString());
    dialog->Command1[0]->click();
    dialog->Command1[1]->click();
    dialog->Command2->click();
    dialog->Command2->click(); // a chosen item without a file-system path
    EXPECT_EQ(boxes(), boxesBefore);
    EXPECT_EQ(recordMembers(), recordBefore);
    EXPECT_TRUE(dialog->Command3->isEnabled());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(GameDialogTest, OkFillsTheRecordWithTheJoystickFileOnlyWhenItsBoxWasEdited)
{
    // Before OK the record holds just the edited values. Pressing OK copies the name, program and
    // folder boxes whatever they show, examples included, but the joystick file's example is left
    // out and gives an empty string.
    const struct {
        const char* joystickFile; // typed into its box; nullptr: never edited
        const char* expected;
    } cases[] = {{nullptr, ""}, {"/home/u/new one.b50", "/home/u/new one.b50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joystickFile ? c.joystickFile : "(not edited)");
        dialog = std::make_unique<EnterGameName>(state, prompts);
        EXPECT_TRUE(activate(dialog.get()));
        type("F22 ADF");
        if (c.joystickFile)
            dialog->Text4->setText(QString::fromUtf8(c.joystickFile));
        dialog->Command3->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(dialog->accepted());
        // Boxes never edited give their example texts: nothing is validated.
        EXPECT_EQ(recordMembers(), QStringList({"F22 ADF", "eg. d:\\f22\\program\\_f22.exe", "eg. d:\\f22\\program",
                                                QString::fromUtf8(c.expected)}));
    }
}

TEST_F(GameDialogTest, CancelAndTheCloseBoxLeaveGameDialogOkAtZero)
{
    // Three ways out: the Cancel button, closing the window, and Escape. The last ignores its
    // argument and sends a key to whatever has the keyboard, so the dialog must have been
    // activated first.
    const std::function<void(EnterGameName&)> closers[] = {
        [](EnterGameName& d) { d.Command4->click(); },
        [](EnterGameName& d) { d.close(); },
        [](EnterGameName&) { DialogDriver::key(Qt::Key_Escape); },
    };
    for (const auto& closeIt : closers) {
        dialog = std::make_unique<EnterGameName>(state, prompts);
        EXPECT_TRUE(activate(dialog.get()));
        // With a name typed, OK is enabled and the record already holds text. Leaving must still
        // count as rejected, so callers have to go by accepted() and not by whether the record is
        // filled.
        type("Half typed");
        closeIt(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->accepted());
    }
}

TEST_F(GameDialogTest, TheHelpButtonsShowTheirTextsWithTheInformationIcon)
{
    const QString program = QStringLiteral(
        "Make sure you have any command line switches in here if they're required. You can get this information by "
        "right clicking on the shortcut to the game and selecting properties. For example, this is what mine is for "
        "Quake 2 .... D:\\Quake2\\quake2.exe +set cddir J:\\install\\data +set basedir d:\\QUAKE2");
    const QString folder = QStringLiteral(
        "The working directory is usually the directory the game's exe file is in. You can get this information by "
        "right clicking on the shortcut to the game and selecting properties. Copy the string from Start in to this "
        "text box.");
    const struct {
        QPushButton* button;
        QString text;
        const char* title;
    } cases[] = {{dialog->Command5, program, "Important information ... "},
                 {dialog->Command6, folder, "About the working directory ... "}};
    // Texts and titles are compared exactly, down to the blank at the end of each title.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        prompts.expectMessage(c.text);
        c.button->click();
        EXPECT_EQ(prompts.last().text, c.text);
        EXPECT_EQ(prompts.last().title, c.title);
        EXPECT_EQ(prompts.last().icon, Prompts::Information);
        EXPECT_EQ(prompts.last().buttons, Prompts::OKOnly);
    }
    // Reading the help is no edit: OK stays off and the record stays empty.
    EXPECT_FALSE(dialog->Command3->isEnabled());
    EXPECT_EQ(recordMembers(), QStringList({"", "", "", ""}));
}

TEST_F(GameDialogTest, EachOpeningStartsAfresh)
{
    // The fixture's own dialog goes first, so that the active modal widget found below is the one
    // opened by run().
    dialog.reset();
    int openings = 0;
    QStringList seen;
    const auto act = [&](bool finish) {
        // run() does not return until its dialog closes, so the steps are queued beforehand and
        // carried out by the dialog's own event loop. finish is copied because act has returned by
        // then; openings and seen belong to the test and can be held by reference.
        QTimer::singleShot(0, [&, finish] {
            auto* d = qobject_cast<EnterGameName*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            ++openings;
            ASSERT_TRUE(DialogDriver::activate(d));
            // Noted before anything is typed. Had "Game 1" from the cancelled opening been kept,
            // the second set of three values would show it.
            seen << d->Text1->text() << d->Text3->text() << (d->Command3->isEnabled() ? "on" : "off");
            type("Game " + QString::number(openings));
            if (finish)
                d->Command3->click();
            else
                d->Command4->click();
        });
    };
    // The first opening is cancelled and gives no entry; the second is accepted and returns the
    // name typed into it.
    act(false);
    EXPECT_FALSE(EnterGameName::run(state, prompts).has_value());
    act(true);
    const std::optional<GameEntry> game = EnterGameName::run(state, prompts);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->CurrentGameName, "Game 2");
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(seen, QStringList({"eg. F22 ADF", "eg. d:\\f22\\program", "off", "eg. F22 ADF", "eg. d:\\f22\\program", "off"}));
}

// The rules alone, over sequences of edits.
TEST(GameDialogRulesTest, OkStateOverSequencesOfEdits)
{
    using B = GameDialogRules;
    // Each row replays its edits on new rules. OK follows the last edit that is not of the
    // joystick file: x in the name, then p in the program, then an emptied folder gives off,
    // though two boxes are filled. With no such edit it is off.
    const struct {
        const char* what;
        std::vector<std::pair<B::Box, const char*>> edits;
        bool ok;
    } cases[] = {
        {"nothing edited", {}, false},
        {"a name", {{B::Name, "x"}}, true},
        {"name cleared", {{B::Name, "x"}, {B::Name, ""}}, false},
        {"program after an emptied name", {{B::Name, "x"}, {B::Name, ""}, {B::Program, "p"}}, true},
        {"folder emptied last", {{B::Name, "x"}, {B::Program, "p"}, {B::WorkingDirectory, ""}}, false},
        {"joystick file alone", {{B::JoystickFile, "j"}}, false},
        {"joystick file after an emptied folder", {{B::WorkingDirectory, ""}, {B::JoystickFile, "j"}}, false},
        {"joystick file emptied after a name", {{B::Name, "x"}, {B::JoystickFile, ""}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameDialogRules rules;
        for (const auto& [box, text] : c.edits)
            rules.edited(box, QString::fromUtf8(text));
        EXPECT_EQ(rules.okEnabled(), c.ok);
    }
}

TEST(GameDialogRulesTest, WorkingFolderIsCutBackToTheLastSlash)
{
    // This is a cut on the text alone, with no look at the disk. The slash itself is kept, so
    // "/f22" gives "/", a path already ending in a slash comes back unchanged, and a name without
    // a slash gives an empty folder.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/Games/F22/F22.EXE", "/home/u/Games/F22/"},
        {"/home/u/My Games/f22 -window /x", "/home/u/My Games/f22 -window /"}, // the last "/", switches or not
        {"/f22", "/"},
        {"f22.exe", ""},
        {"", ""},
        {"/home/u/Games/", "/home/u/Games/"},
    };
    for (const auto& [program, folder] : cases)
        EXPECT_EQ(GameDialogRules::workingFolderOf(QString::fromUtf8(program)), folder) << program;
}

TEST(GameDialogRulesTest, OkLeavesTheJoystickFileOnlyWhenItsBoxWasEdited)
{
    GameDialogRules rules;
    EXPECT_FALSE(rules.accepted());
    // The joystick box was not edited, so the example text handed over for it is dropped.
    rules.accept("n", "p", "d", "eg. c:\\tm\\f22\\f22progs\\f22adf.f22");
    EXPECT_TRUE(rules.accepted());
    EXPECT_EQ(rules.game(), (GameEntry{"n", "p", "d", ""}));

    GameDialogRules edited;
    // The edit decides whether the joystick file is kept; the text given to accept() decides which
    // one. So "/b.b50" ends up in the record, not the earlier "/a.b50".
    edited.edited(GameDialogRules::JoystickFile, "/a.b50");
    edited.accept("n", "p", "d", "/b.b50");
    EXPECT_EQ(edited.game(), (GameEntry{"n", "p", "d", "/b.b50"}));
}

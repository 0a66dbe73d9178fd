// The File locations and Sticky tabs over the real editor: the real lists, boxes and Browse buttons, the
// file and folder dialogs answered by script.
#include "editor/commands/DialogDriver.h"
#include "platform/files/IniFile.h"
#include "preferences/FileLocationsTab.h"
#include "preferences/PreferencesProgram.h"
#include "preferences/StickyTab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the preferences dialog from a given settings text and compares what the screen, the
// program's state and the ini files then hold. A test makes a PreferencesProgram, calls load() and
// then openOn() with a lambda that works while the dialog is open; values seen there are copied
// out, because checks after openOn() see what the close left. Chooser answers are queued before
// the click that needs them. The Sticky tests store a WinLd program, since that tab is hidden for
// a program such as b50load.
QByteArray settings(const QByteArray& fileLocations, const QByteArray& more = QByteArray())
{
    return "[FileLocations]\r\nFirstTimeUsed=0\r\n" + fileLocations + more;
}

// Reads the file again at each call, so it shows what has been written and not what the program
// holds in memory. The default "(none)" keeps an absent key apart from one stored empty.
QString key(PreferencesProgram& p, const char* section, const char* name)
{
    return IniFile(p.state.IniFilePath).readString(QLatin1String(section), QLatin1String(name), QStringLiteral("(none)"));
}

// A click on the button's left end, where a check box or option button has its box.
void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

} // namespace

struct StickCase {
    const char* what;
    QByteArray stored;
    QList<Qt::Key> keys; // pressed in the joystick list
    const char* joystick;
    const char* macro;
    int hardwareHasChanged;
};

// Opening and closing brings the extensions into line with the stored stick even if nothing is
// picked: b50 and m50 beside JoyName=0 become f22 and m22, with no change reported. Picking counts
// as a change even when the keys end on the first stick again, and three steps down still make one
// HardwareHasChanged call. A number outside the list, such as 7, leaves both extensions as stored.
TEST(FileLocationsTab, TheStickListSetsTheExtensionsAndTheCloseTellsTheEditorOfAChange)
{
    const StickCase cases[] = {
        {"stored F22 Pro with F16 extensions", "JoyName=0\r\nJoystickExtension=b50\r\nMacroExtension=m50\r\n", {}, "f22",
         "m22", 0},
        {"F16 FLCS, then F22 Pro", "JoyName=0\r\n", {Qt::Key_Down, Qt::Key_Up}, "f22", "m22", 1},
        {"Top Gun", "JoyName=0\r\n", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "adv", "mdf", 1},
        {"a stored stick 7", "JoyName=7\r\nJoystickExtension=b50\r\nMacroExtension=m50\r\n", {}, "b50", "m50", 0},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.what);
        PreferencesProgram p(settings(c.stored));
        p.load();
        // -2 is neither a row nor the -1 of an empty selection, so a lambda that did not run
        // cannot pass for stick 7.
        int shown = -2;
        ASSERT_TRUE(p.openOn(0, [&](Preferences& d) {
            QComboBox* list = d.fileLocations->ComboJoystick;
            shown = list->currentIndex();
            list->setFocus();
            for (Qt::Key k : c.keys)
                QTest::keyClick(list, k);
        }));
        if (QString::fromLatin1(c.stored).contains("JoyName=7"))
            EXPECT_EQ(shown, -1);
        EXPECT_EQ(key(p, "FileLocations", "JoystickExtension"), c.joystick);
        EXPECT_EQ(key(p, "FileLocations", "MacroExtension"), c.macro);
        EXPECT_EQ(p.host.calls.count("HardwareHasChanged"), c.hardwareHasChanged);
        // The flag is back at 0 after the close, also in the rows where it led to a call.
        EXPECT_EQ(p.state.changeFlags.HardwareChanged, 0);
    }
}

// With no Lists.ini yet, the opening records the stored program as Loader1 but fills Text1 from
// the history as it was before, hence 0 rows beside a file that already counts 1.
TEST(FileLocationsTab, TheFirstProgramGoesIntoTheHistoryButNotIntoThisOpeningsList)
{
    PreferencesProgram p(settings("B50LoadPath=/opt/tm/b50load\r\n"));
    p.load();
    int listed = -1;
    ASSERT_TRUE(p.openOn(0, [&](Preferences& d) { listed = d.fileLocations->Text1->count(); }));
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(p.dir.read(QStringLiteral("Lists.ini")), "[Loaders]\r\nNumPreviousLoaders=1\r\nLoader1=/opt/tm/b50load\r\n");
}

TEST(FileLocationsTab, NoProgramNeverMakesTheHistory)
{
    PreferencesProgram p;
    p.load();
    ASSERT_TRUE(p.openOn(0, [](Preferences&) {}));
    EXPECT_FALSE(QFile::exists(p.dir.file(QStringLiteral("Lists.ini"))));
}

// The history compares paths exactly. /opt/tm/f22load is Loader2 already, so the file stays the
// same byte for byte; /opt/TM/b50load differs from Loader1 by its capitals alone and still becomes
// Loader3, in the file and in the open list.
TEST(FileLocationsTab, ABrowseAddsOnlyANewProgramToTheHistoryAndItsList)
{
    const QByteArray two = "[Loaders]\r\nNumPreviousLoaders=2\r\nLoader1=/opt/tm/b50load\r\nLoader2=/opt/tm/f22load\r\n";
    PreferencesProgram p(settings("B50LoadPath=/opt/tm/b50load\r\n"));
    p.dir.write(QStringLiteral("Lists.ini"), two);
    p.load();
    QByteArray afterKnown;
    QStringList listed;
    ASSERT_TRUE(p.openOn(0, [&](Preferences& d) {
        p.prompts.expectOpenFile(QStringLiteral("/opt/tm/f22load"));
        click(d.fileLocations->Command1);
        afterKnown = p.dir.read(QStringLiteral("Lists.ini"));
        p.prompts.expectOpenFile(QStringLiteral("/opt/TM/b50load"));
        click(d.fileLocations->Command1);
        for (int i = 0; i < d.fileLocations->Text1->count(); ++i)
            listed << d.fileLocations->Text1->itemText(i);
    }));
    p.prompts.finish();
    EXPECT_EQ(afterKnown, two);
    EXPECT_EQ(p.dir.read(QStringLiteral("Lists.ini")),
              "[Loaders]\r\nNumPreviousLoaders=3\r\nLoader1=/opt/tm/b50load\r\nLoader2=/opt/tm/f22load\r\n"
              "Loader3=/opt/TM/b50load\r\n");
    EXPECT_EQ(listed, (QStringList{"/opt/tm/b50load", "/opt/tm/f22load", "/opt/TM/b50load"}));
    EXPECT_EQ(p.state.fileLocations.B50LoadPath, "/opt/TM/b50load");
    EXPECT_EQ(p.mum.panelText(1), "Locate Thrustmaster file");
}

struct BrowseCase {
    const char* stored;
    const char* chosen;
    const char* startFolder;
    bool stickyAfter;
};

// The chooser starts in the path up to and including its last slash: /opt/tm/b50load gives
// /opt/tm/, a bare b50load an empty folder. The Sticky tab depends on the chosen file's name, not
// its folder, as /opt/winld/b50load does not show it.
TEST(FileLocationsTab, ABrowseStartsInTheProgramsFolderAndAWinLoadProgramShowsTheStickyTab)
{
    const BrowseCase cases[] = {
        {"/opt/tm/b50load", "/opt/winld/WinLd.exe", "/opt/tm/", true},
        {"b50load", "/opt/winld/b50load", "", false},
    };
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(c.chosen);
        PreferencesProgram p(settings("B50LoadPath=" + QByteArray(c.stored) + "\r\n"));
        p.load();
        bool hiddenBefore = false, shownAfter = false, stillShown = false;
        ASSERT_TRUE(p.openOn(0, [&](Preferences& d) {
            hiddenBefore = !d.SSTab1->isTabVisible(Preferences::kStickyTab);
            p.prompts.expectOpenFile(QString::fromLatin1(c.chosen));
            click(d.fileLocations->Command1);
            shownAfter = d.SSTab1->isTabVisible(Preferences::kStickyTab);
            // Going back to a program other than WinLd does not hide the tab again during this
            // opening, so stillShown equals shownAfter in both rows.
            p.prompts.expectOpenFile(QStringLiteral("/opt/tm/b50load"));
            click(d.fileLocations->Command1);
            stillShown = d.SSTab1->isTabVisible(Preferences::kStickyTab);
        }));
        p.prompts.finish();
        ASSERT_GE(p.prompts.shown().size(), 1u);
        EXPECT_EQ(p.prompts.shown()[0].file.folder, c.startFolder);
        EXPECT_EQ(p.prompts.shown()[0].file.filter, "Executables (*.exe)|*.exe|All files (*.*)|*.*");
        EXPECT_TRUE(p.prompts.shown()[0].file.programs) << "a program chooser";
        EXPECT_TRUE(p.prompts.shown()[0].file.title.isEmpty());
        EXPECT_TRUE(hiddenBefore);
        EXPECT_EQ(shownAfter, c.stickyAfter);
        EXPECT_EQ(stillShown, c.stickyAfter);
    }
}

// Esc does not close the dialog here: with the focus on an option button of the Sticky tab it
// opens a chooser that starts in the folder of CTFJPath. Cancelling must leave the dialog open and
// the path unchanged in the box and the state.
TEST(FileLocationsTab, EscOnTheStickyTabLooksForCTFJAndACancelChangesNothing)
{
    PreferencesProgram p(settings("B50LoadPath=/opt/winld/WinLd\r\nCTFJPath=/opt/ctfj/ctfj\r\n"));
    p.load();
    bool open = false;
    QString ctfj;
    ASSERT_TRUE(p.openOn(Preferences::kStickyTab, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        QAbstractButton* none = d.sticky->WinLoadThrottle->button(2);
        none->setFocus();
        ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == none; }));
        p.prompts.expectOpenFile(std::nullopt);
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Escape")));
        open = d.isVisible();
        ctfj = d.fileLocations->Text15->text();
    }));
    p.prompts.finish();
    ASSERT_EQ(p.prompts.shown().size(), 1u);
    EXPECT_EQ(p.prompts.last().file.filter, "Executables (*.exe)|*.exe|All files (*.*)|*.*");
    EXPECT_TRUE(p.prompts.last().file.programs) << "a program chooser";
    EXPECT_EQ(p.prompts.last().file.folder, "/opt/ctfj/");
    EXPECT_EQ(p.mum.panelText(1), "Locate Orrin Vale's CTFJ");
    EXPECT_TRUE(open);
    EXPECT_EQ(ctfj, "/opt/ctfj/ctfj");
    EXPECT_EQ(p.state.fileLocations.CTFJPath, "/opt/ctfj/ctfj");
}

// The path goes into the state while it is typed, and the Launcher command is derived from it, in
// single quotes so that the space in My Joy does not split it. The command is there even after a
// cancelled folder Browse.
TEST(FileLocationsTab, TheFolderIsStoredAsTypedAndTheLauncherOpensIt)
{
    PreferencesProgram p(settings("ProgramFilesPath=/home/ann/My Joy\r\n"));
    p.load();
    QString whileOpen, afterCancel;
    ASSERT_TRUE(p.openOn(0, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        p.prompts.expectFolder(std::nullopt);
        click(d.fileLocations->Command2);
        afterCancel = key(p, "Launcher", "FilesDirectory");
        DialogDriver::clickInto(d.fileLocations->Text2);
        // The click selects the old path. Typing before that is done would put the new text into
        // the old path instead of replacing it.
        ASSERT_TRUE(UserInput::waitFor([&] { return d.fileLocations->Text2->selectedText() == "/home/ann/My Joy"; }));
        DialogDriver::type(QStringLiteral("/home/Ann/TM"));
        whileOpen = p.state.fileLocations.ProgramFilesPath;
    }));
    p.prompts.finish();
    EXPECT_EQ(p.prompts.last().text, "Select your Thrustmaster programs directory");
    EXPECT_EQ(afterCancel, "xdg-open '/home/ann/My Joy'");
    EXPECT_EQ(whileOpen, "/home/Ann/TM");
    EXPECT_EQ(key(p, "FileLocations", "ProgramFilesPath"), "/home/Ann/TM");
    EXPECT_EQ(key(p, "Launcher", "FilesDirectory"), "xdg-open '/home/Ann/TM'");

    // An emptied box stays empty, and so does the command.
    ASSERT_TRUE(p.openOn(0, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        QLineEdit* box = d.fileLocations->Text2;
        DialogDriver::clickInto(box);
        // The first half matters: in an empty box the selection equals the text as well, and the
        // wait would end with nothing there to delete.
        ASSERT_TRUE(UserInput::waitFor([&] { return !box->text().isEmpty() && box->selectedText() == box->text(); }));
        DialogDriver::key(Qt::Key_Delete);
    }));
    EXPECT_EQ(key(p, "FileLocations", "ProgramFilesPath"), "");
    EXPECT_EQ(key(p, "Launcher", "FilesDirectory"), "");
}

// ---- The Sticky tab ----

namespace {
const QByteArray kWinLoad = "B50LoadPath=/opt/winld/WinLd\r\n";
}

// Each choice adds a part to the string: throttle 1 gives /WCS, mouse 1 with row 5 gives /B6, the
// blanker /NB and the extra text /Q. Rows count from 0 but the string from 1, so WinLoadMouseType
// is stored as 5 while the string and the middle label say 6.
TEST(StickyTab, ChoicesMadeOnTheTabMakeTheStringAndAreSavedAtTheClose)
{
    PreferencesProgram p(settings(kWinLoad));
    p.load();
    QString first, built, label;
    std::array<QString, 3> labels;
    ASSERT_TRUE(p.openOn(Preferences::kStickyTab, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        StickyTab& t = *d.sticky;
        first = p.state.winLoad.WinLoadString;
        // With no [WinLoad] section the tab starts on throttle 2 and mouse 3, which add no part:
        // the string is a single space.
        EXPECT_TRUE(t.WinLoadThrottle->button(2)->isChecked());
        EXPECT_TRUE(t.OptionMouse->button(3)->isChecked());
        EXPECT_FALSE(t.FrameMouse->isVisibleTo(d.pages[Preferences::kStickyTab]));
        click(t.WinLoadThrottle->button(1));
        t.SSTab3->setCurrentIndex(1);
        click(t.OptionMouse->button(1));
        QListWidget* b = t.MouseList[1];
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, b->visualItemRect(b->item(5)).center());
        t.SSTab3->setCurrentIndex(2);
        click(t.CheckUseBlanker);
        DialogDriver::clickInto(t.ExtraText);
        DialogDriver::type(QStringLiteral("/Q"));
        click(t.CheckApplyWinLoad);
        built = p.state.winLoad.WinLoadString;
        label = t.WinLoadLabel->text();
        for (int i = 0; i < 3; ++i)
            labels[i] = t.Label5[i]->text();
    }));
    EXPECT_EQ(first, " ");
    EXPECT_EQ(built, " /WCS /B6 /NB /Q");
    EXPECT_EQ(label, built);
    EXPECT_EQ(labels, (std::array<QString, 3>{"T1", "T6", "T3"}));
    const char* const stored[][2] = {{"WinLoadExtra", "/Q"}, {"WinLoadThr", "1"}, {"WinLoadMouse", "1"},
                                     {"WinLoadMouseType", "5"}, {"WinLoadBlanker", "1"}, {"WinLoadUse", "1"},
                                     {"WinLoadString", "/WCS /B6 /NB /Q"}};
    for (const auto& kv : stored)
        EXPECT_EQ(key(p, "WinLoad", kv[0]), kv[1]) << kv[0];
}

// Leaving the tab and returning must not load the stored 0 over the choice of 1. A new opening
// does the reverse: it reads the file, not the values kept from the opening before.
TEST(StickyTab, ComingBackInTheSameOpeningShowsItsChoicesAndANewOpeningTheStoredOnes)
{
    const QByteArray tqs = settings(kWinLoad, "[WinLoad]\r\nWinLoadThr= 0\r\nWinLoadMouse= 3\r\n");
    PreferencesProgram p(tqs);
    p.load();
    int back = -1, reopened = -1;
    QString string;
    ASSERT_TRUE(p.openOn(Preferences::kStickyTab, [&](Preferences& d) {
        click(d.sticky->WinLoadThrottle->button(1));
        d.SSTab1->setCurrentIndex(0);
        d.SSTab1->setCurrentIndex(Preferences::kStickyTab);
        back = d.sticky->WinLoadThrottle->checkedId();
        string = p.state.winLoad.WinLoadString;
    }));
    EXPECT_EQ(back, 1);
    EXPECT_EQ(string, " /WCS ");
    EXPECT_EQ(key(p, "WinLoad", "WinLoadThr"), "1");
    // The first close stored 1. Putting the old settings back makes file and memory differ, so the
    // 0 at the reopening has to come from the file.
    p.dir.write(QStringLiteral("Tarvik2.ini"), tqs);
    ASSERT_TRUE(p.openOn(Preferences::kStickyTab, [&](Preferences& d) { reopened = d.sticky->WinLoadThrottle->checkedId(); }));
    EXPECT_EQ(reopened, 0);
}

// Closing must not write the boxes of a Sticky tab that was not shown over the stored choices. The
// separate parts are checked here, not the WinLoadString joined from them.
TEST(StickyTab, AnOpeningWithoutTheTabLeavesItsStoredPartsAlone)
{
    const QByteArray winLoad = "[WinLoad]\r\nWinLoadExtra=/Z\r\nWinLoadThr= 1\r\nWinLoadMouse= 2\r\nWinLoadMouseType= 4\r\n"
                               "WinLoadBlanker= 1\r\nWinLoadString= /WCS /C5 /NB /Z\r\nWinLoadUse= 1\r\n";
    PreferencesProgram p(settings(kWinLoad, winLoad));
    p.load();
    ASSERT_TRUE(p.openOn(0, [](Preferences&) {}));
    const char* const stored[][2] = {{"WinLoadExtra", "/Z"}, {"WinLoadThr", "1"}, {"WinLoadMouse", "2"},
                                     {"WinLoadMouseType", "4"}, {"WinLoadBlanker", "1"}, {"WinLoadUse", "1"}};
    for (const auto& kv : stored)
        EXPECT_EQ(key(p, "WinLoad", kv[0]), kv[1]) << kv[0];
}

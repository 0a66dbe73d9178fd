// The hardware tab against a recording editor: the labels' clicks, the popups, the port-assignment
// mode, the hardware pass on the controls and the tooltips.
#include "composer/ComposerHardware.h"
#include "composer/ComposerWindow.h"
#include "composer/HardwarePass.h"

#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "support/RecordingComposerEditor.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The tests build a Composer window on a recording editor, put a text and a caret in the joystick
// document, call the click handlers of the hardware tab directly and compare the editor calls that
// were logged. Reading the log also empties it, so each expectation covers just the calls since
// the last reading. A popup is answered by a hook that notes its shown items and triggers the one
// a test named beforehand. For the tests of captions, visibility and tooltips, the state is set
// first and then the pass is run, because a changed setting reaches the controls only through it.
constexpr qint32 kBtn = 0x0000FF;
// Differs from the button colour, so a logged insertion shows which of the two settings it was
// given.
constexpr qint32 kMisc = 0x008000;

// The order of the members matters: the state is built on the folder's path and the recording
// editor on the state. The window refers to all of them and is a plain pointer, so the destructor
// has to delete it while they still exist.
struct Tab {
    TempFolder dir;
    AppState state{dir.path()};
    ScriptedPrompts prompts;
    RecordingComposerEditor editor{state};
    ComposerWindow* w = nullptr;
    ComposerHardware* hw = nullptr;
    // The items of each popup as it opened, the shown ones only, and the item to choose in it.
    QList<QStringList> popups;
    // Compared with the whole text of an item. While no shown item matches, the popup counts as
    // closed without a choice.
    QString choose;

    // The settings file has to be in the folder before GetOptions runs, and the colours are set
    // after it so that nothing it loads can replace them. The window comes last, once the state is
    // complete.
    Tab()
    {
        dir.write("Tarvik2.ini", "[FileLocations]\r\nFirstTimeUsed=0\r\n");
        GetOptions(state);
        state.colours.BTNColour = kBtn;
        state.colours.MiscellaneousColour = kMisc;
        state.colours.InsertWithColour = 1;
        w = new ComposerWindow(state, editor.documents, editor, prompts);
        hw = w->hardware;
        // Stands in for showing the menu, which would wait for a user. It runs inside the click
        // handler, so by the time a click returns, the chosen item has already been acted on.
        hw->popUpMenu = [this](QMenu* m) {
            QStringList shown;
            QAction* chosen = nullptr;
            for (QAction* a : m->actions()) {
                if (!a->isVisible())
                    continue;
                // A separator is noted as "-", so a test can tell whether the line between two
                // groups of items is shown as well.
                shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
                if (!a->isSeparator() && a->text() == choose)
                    chosen = a;
            }
            // Noted before the choice is triggered, so the lists stand in the order the popups
            // opened, and a popup without a choice is noted too.
            popups << shown;
            if (chosen)
                chosen->trigger();
        };
    }
    // Runs before the members are destroyed, while the state and the editor that the window uses
    // are still alive.
    ~Tab() { delete w; }

    void joystick(const QString& text, int caret = 0) { editor.setJoystick(text, caret); }
    QStringList takeLog() { return editor.takeLog(); }
    // The log entry expected for a coloured insertion. The colour appears as a decimal number:
    // "BTN S1 " in the button colour 0x0000FF gives "InsertColouredString(BTN S1 , 255)".
    static QString coloured(const QString& text, qint32 colour)
    {
        return QStringLiteral("InsertColouredString(%1, %2)").arg(text).arg(colour);
    }
};

} // namespace

// "Focus" is logged even when the statement is found and nothing goes in, so it belongs to the
// search. The calls from "Begin" to "End" are the insertion, and "Check" among them goes with
// starting a new line.
TEST(ComposerHardware, AButtonIsFoundOrInsertedOnItsOwnLineInTheButtonColour)
{
    Tab h;
    h.joystick(QStringLiteral("USE TQS\r\nRATE 20"), 3);
    h.hw->BTN_Click(0);
    EXPECT_EQ(h.takeLog(), (QStringList{QStringLiteral("Focus"), QStringLiteral("Begin"), QStringLiteral("Check"),
                                        QStringLiteral("AddSpace"), Tab::coloured(QStringLiteral("BTN S1 "), kBtn),
                                        QStringLiteral("End")}));
    EXPECT_EQ(h.w->InsertNeeded, 1);

    // Already there: the caret goes after it and nothing is inserted.
    h.joystick(QStringLiteral("USE TQS\r\nbtn s1 /P X"), 0);
    h.hw->BTN_Click(0);
    EXPECT_EQ(h.takeLog(), QStringList{QStringLiteral("Focus")});
    // The search ignores case. "USE TQS" and its line break take 9 characters and "btn s1 " takes
    // 7, so the caret lands at 16, in front of "/P".
    EXPECT_EQ(h.editor.caret(1), 16);
    EXPECT_EQ(h.editor.insertPos(1), 16);

    // With colour off the whole statement goes in black, the editor putting a blank in front where needed.
    h.state.colours.InsertWithColour = 0;
    h.joystick(QStringLiteral("USE TQS"), 7);
    // InsertBlackText takes the place of both AddSpace and InsertColouredString in the log. The
    // search and the new line are the same as with colour on.
    h.hw->BTN_Click(32);
    EXPECT_EQ(h.takeLog(), (QStringList{QStringLiteral("Focus"), QStringLiteral("Begin"), QStringLiteral("Check"),
                                        QStringLiteral("InsertBlackText(BTN T1 )"), QStringLiteral("End")}));
}

// Follows the port mode through its whole life: the PORT popup inserts the port statement and
// leaves the mode on, a rocker is inserted without ending it, and a button completes the line and
// ends it.
TEST(ComposerHardware, PortStatementThenTheButtonBareOnItsLineAndTheModeEnds)
{
    Tab h;
    h.joystick(QStringLiteral("USE TQS\r\nRATE 20"), 3);
    h.choose = QStringLiteral("PortB1 IS");
    ASSERT_TRUE(h.hw->ROTARY[Composer::kPortRotary]->isEnabled());
    h.hw->ROTARY_Click(Composer::kPortRotary);
    EXPECT_EQ(h.popups.value(0), (QStringList{"PortB1 IS", "PortB2 IS", "PortB3 IS", "PortB4 IS"}));
    // The port statement is searched for and put on a new line as a button is, but it takes the
    // miscellaneous colour.
    EXPECT_EQ(h.takeLog(), (QStringList{QStringLiteral("Focus"), QStringLiteral("Begin"), QStringLiteral("Check"),
                                        QStringLiteral("AddSpace"), Tab::coloured(QStringLiteral("PortB1 IS "), kMisc),
                                        QStringLiteral("End")}));
    EXPECT_TRUE(h.hw->portMode());
    // The frame around the PORT label is the visible sign of the mode; it goes again when the mode
    // ends.
    EXPECT_EQ(h.hw->ROTARY[Composer::kPortRotary]->frameShape(), QFrame::Box);

    // A rocker leaves the mode alone.
    h.state.hardware.JoyName = 2;
    // The labels are rewritten only when this runs, so it has to follow the change of JoyName. The
    // click below relies on label 16 reading "RKR UP".
    h.hw->LabelWCS();
    ASSERT_EQ(h.hw->BTN[16]->text(), QStringLiteral("RKR UP"));
    h.hw->BTN_Click(16);
    EXPECT_EQ(h.takeLog(), (QStringList{QStringLiteral("Focus"), QStringLiteral("Begin"), QStringLiteral("Check"),
                                        QStringLiteral("AddSpace"), Tab::coloured(QStringLiteral("RKR UP "), kBtn),
                                        QStringLiteral("End")}));
    EXPECT_TRUE(h.hw->portMode());

    // The button: unsearched, no new line, and the mode ends.
    h.hw->BTN_Click(1);
    // Neither "Focus" nor "Check" is logged, and "BTN" is left out: "S2 " has to stand right
    // behind "PortB1 IS " on the same line.
    EXPECT_EQ(h.takeLog(), (QStringList{QStringLiteral("Begin"), QStringLiteral("AddSpace"),
                                        Tab::coloured(QStringLiteral("S2 "), kBtn), QStringLiteral("End")}));
    EXPECT_FALSE(h.hw->portMode());
    EXPECT_EQ(h.hw->ROTARY[Composer::kPortRotary]->frameShape(), QFrame::NoFrame);
}

// A port statement that is already there is complete, so no button is awaited and the mode must
// not stay on; otherwise the next button would go in bare at the caret.
TEST(ComposerHardware, APortAlreadyInTheFileMovesTheCaretFourPastItAndEndsTheMode)
{
    Tab h;
    h.joystick(QStringLiteral("Rem x\r\nportb1 IS TG1\r\n"), 0);
    h.choose = QStringLiteral("PortB1 IS");
    h.hw->ROTARY_Click(Composer::kPortRotary);
    EXPECT_EQ(h.takeLog(), QStringList{QStringLiteral("Focus")});
    // The first line with its break takes 7 characters, "portb1" takes 6 and " IS " takes 4. The
    // caret therefore stands at 17, in front of "TG1".
    EXPECT_EQ(h.editor.caret(1), 7 + 6 + 4);
    EXPECT_EQ(h.editor.insertPos(1), 7 + 6 + 4);
    EXPECT_FALSE(h.hw->portMode());
    // The next button searches again.
    h.hw->BTN_Click(0);
    // "Focus" as the first entry shows that the button was searched for again, which does not
    // happen while the port mode is on.
    EXPECT_EQ(h.takeLog().value(0), QStringLiteral("Focus"));

    // A second PORT click only ends the mode.
    h.choose.clear();
    h.hw->ROTARY_Click(Composer::kPortRotary);
    EXPECT_TRUE(h.hw->portMode());
    h.hw->ROTARY_Click(Composer::kPortRotary);
    EXPECT_FALSE(h.hw->portMode());
    // Three PORT clicks but two popups: the click that ended the mode opened none.
    EXPECT_EQ(h.popups.size(), 2);
}

// Opening the PORT popup is enough to start the mode, whether or not a port is chosen. The editor
// stays untouched until a button or trigger follows.
TEST(ComposerHardware, APortPopupClosedWithoutAChoiceLeavesTheNextButtonBareAtTheCaret)
{
    Tab h;
    h.joystick(QStringLiteral("USE TQS"), 7);
    h.hw->ROTARY_Click(Composer::kPortRotary);
    EXPECT_TRUE(h.hw->portMode());
    EXPECT_TRUE(h.takeLog().isEmpty());
    // The trigger's popup: TG1 goes in bare.
    h.choose = QStringLiteral("TG1");
    h.hw->TRIG_Click();
    // Index 1, because the PORT popup that was closed without a choice is noted at index 0.
    EXPECT_EQ(h.popups.value(1), (QStringList{"TG1", "TG2"}));
    EXPECT_EQ(h.takeLog(), (QStringList{QStringLiteral("Begin"), QStringLiteral("AddSpace"),
                                        Tab::coloured(QStringLiteral("TG1 "), kBtn), QStringLiteral("End")}));
    EXPECT_FALSE(h.hw->portMode());
}

// The item names are built from the hat that was clicked: index 0 gives H1 and index 2 gives H3,
// while index 4 gives a plain H. Which items are shown must be settled anew at each click, or the
// hat without corners would leave them hidden for the next one.
TEST(ComposerHardware, HatItemsAreRenamedPerHatAndTheCornerlessHatOffersNoCorners)
{
    Tab h;
    h.joystick(QStringLiteral("USE TQS"), 7);
    h.choose = QStringLiteral("H1DL");
    h.hw->HAT_Click(0);
    EXPECT_EQ(h.popups.value(0),
              (QStringList{"H1U", "H1D", "H1L", "H1R", "H1M", "-", "H1UL", "H1DL", "H1UR", "H1DR"}));
    EXPECT_TRUE(h.takeLog().contains(Tab::coloured(QStringLiteral("BTN H1DL "), kBtn)));

    // The PFCS hat: its own positions and no corners (no other hat's corner names).
    h.choose = QStringLiteral("HM");
    h.hw->HAT_Click(4);
    EXPECT_EQ(h.popups.value(1), (QStringList{"HU", "HD", "HL", "HR", "HM"}));
    EXPECT_TRUE(h.takeLog().contains(Tab::coloured(QStringLiteral("BTN HM "), kBtn)));

    // A numbered hat gets its corners back, as the pass shows them.
    h.choose = QStringLiteral("H3UR");
    h.hw->HAT_Click(2);
    // The first five items are the positions U, D, L, R and M. Skipping them leaves the separator
    // and the corners, which appear and disappear together.
    EXPECT_EQ(h.popups.value(2).mid(5), (QStringList{"-", "H3UL", "H3DL", "H3UR", "H3DR"}));
    EXPECT_TRUE(h.takeLog().contains(Tab::coloured(QStringLiteral("BTN H3UR "), kBtn)));

    // A stick without corners (FCS): no hat offers them.
    h.state.hardware.JoyName = 4;
    // Needed after the change of JoyName, since this runs the pass that takes the corners away
    // from the hats.
    h.w->UpdateTooltips();
    h.choose.clear();
    h.hw->HAT_Click(0);
    EXPECT_EQ(h.popups.value(3), (QStringList{"H1U", "H1D", "H1L", "H1R", "H1M"}));
}

// The same label gives "BTN 1 " for an .adv file and "BTN T1 " for an .f22 file. JoyName 0 occurs
// with both namings, so in these cases the extension of the file decides. The middle button of the
// picture goes with the plain numbers.
TEST(ComposerHardware, WcsLabelsInEitherNamingGiveTheirButtonStatements)
{
    Tab h;
    h.joystick(QStringLiteral("USE WCS"), 7);
    struct Case {
        qint16 joy;
        const char* caption;
        int btn;
        const char* statement;
        bool middleShown;
    };
    const Case cases[] = {
        {4, "x.adv", 23, "BTN 1 ", true},
        {0, "flight.adv", 18, "BTN 6 ", true},
        {0, "flight.f22", 23, "BTN T1 ", false},
        {1, "flight.b50", 16, "BTN T7 ", false},
        {1, "flight.b50", 17, "BTN T8 ", false},
    };
    for (const Case& c : cases) {
        h.state.hardware.JoyName = c.joy;
        h.editor.doc(1).setFileName(QString::fromLatin1(c.caption));
        // Must follow both the stick and the file name, because it reads them to caption the
        // labels that the click then turns into statements.
        h.hw->LabelWCS();
        // Asked relative to the picture, since the window is never shown here and isVisible would
        // be false for every label.
        EXPECT_EQ(h.hw->BTN[4]->isVisibleTo(h.hw->Picture1[3]), c.middleShown) << c.caption;
        h.hw->BTN_Click(c.btn);
        EXPECT_TRUE(h.takeLog().contains(Tab::coloured(QString::fromLatin1(c.statement), kBtn)))
            << c.caption << " " << c.btn;
    }
}

// The window is really shown, because isVisible is true only when all parents are visible too.
// Controls that may lie on a tab other than the current one are asked relative to their picture
// instead.
TEST(ComposerHardware, ThePassShowsTabsCaptionsAndLabels)
{
    Tab h;
    h.w->show();
    QTabWidget* tabs = h.hw->SSTabHardware;
    // F-22 Pro with a WCS MkII.
    h.state.hardware.JoyName = 0;
    h.state.hardware.ThrottleName = 2;
    h.w->UpdateTooltips();
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_FALSE(tabs->isTabVisible(2));
    EXPECT_TRUE(tabs->isTabVisible(3));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("F-22 Pro"));
    EXPECT_EQ(h.hw->BTN[23]->text(), QStringLiteral("T1"));
    EXPECT_FALSE(h.hw->mnuPort[1]->isVisible());
    EXPECT_TRUE(h.hw->ROTARY[Composer::kPortRotary]->isVisible());
    EXPECT_FALSE(h.hw->ROTARY[2]->isVisibleTo(h.hw->Picture1[2]));

    // The FCS on tab 0: the hidden tab gives way to tab 1.
    tabs->setCurrentIndex(0);
    h.state.hardware.JoyName = 4;
    h.state.hardware.ThrottleName = 0;
    h.state.hardware.RudderName = 1;
    h.w->UpdateTooltips();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("FCS"));
    EXPECT_FALSE(h.hw->ROTARY[Composer::kPortRotary]->isVisible());
    EXPECT_TRUE(h.hw->ROTARY[2]->isVisibleTo(h.hw->Picture1[2]));
    EXPECT_TRUE(h.hw->ROTARY[8]->isVisibleTo(h.hw->Picture1[3]));
    EXPECT_EQ(h.w->SlashButton[10]->text(), QStringLiteral("/A"));
    EXPECT_TRUE(h.w->SlashButton[11]->isHidden());
}

// Gathers the controls with a tooltip, then runs the pass with tooltips on, off, and at a value
// that is neither.
TEST(ComposerHardware, TooltipsFollowOnlyExactlyOneAndTheSlashButtonsFollowThePass)
{
    Tab h;
    QList<QWidget*> controls;
    // Some entries of BTN are null, so they are skipped here; the other arrays are taken whole.
    for (auto* l : h.hw->BTN)
        if (l)
            controls << l;
    for (auto* l : h.hw->HAT)
        controls << l;
    for (auto* l : h.hw->ROTARY)
        controls << l;
    for (auto* p : h.hw->Picture1)
        controls << p;
    for (auto* b : h.w->SlashButton)
        controls << b;
    controls << h.hw->TRIG << h.w->Text1[8] << h.w->Command7[0] << h.w->Command7[1] << h.w->CheckAddCR
             << h.w->CheckCopyTicks << h.w->Check1 << h.w->Command5[0] << h.w->Command5[1] << h.w->Command5[2]
             << h.w->Check2FocusThang << h.w->Command6;

    h.state.hardware.JoyName = 0;
    h.state.options.OKtoShowToolTips = 1;
    // Asks for the tooltips to be set again. The pass puts the flag back to 0, so it has to be
    // raised before each switch below.
    h.state.tooltipsChanged.ComposerTooltipsChanged = 1;
    h.w->UpdateTooltips();
    EXPECT_EQ(h.state.tooltipsChanged.ComposerTooltipsChanged, 0);
    for (QWidget* c : controls)
        EXPECT_FALSE(c->toolTip().isEmpty()) << c->objectName().toStdString();
    EXPECT_EQ(h.w->SlashButton[10]->text(), QStringLiteral("/F"));
    EXPECT_EQ(h.w->SlashButton[10]->toolTip(), QLatin1String(Composer::kSlashFTooltip));
    EXPECT_EQ(h.w->SlashButton[11]->toolTip(), QLatin1String(Composer::kSlashQTooltip));
    EXPECT_EQ(h.hw->BTN[6]->toolTip(), QStringLiteral("Insert or find this trigger statement"));
    EXPECT_EQ(h.hw->BTN[5]->toolTip(), QStringLiteral("Insert or find this button statement"));
    EXPECT_EQ(h.hw->ROTARY[9]->toolTip(), QStringLiteral("Set up for digital throttle use as opposed to normal analogue"));

    // 2 is tried as well as 0, because tooltips are on at exactly 1 and not at just any value
    // other than zero.
    for (qint16 off : {0, 2}) {
        h.state.options.OKtoShowToolTips = off;
        h.state.tooltipsChanged.ComposerTooltipsChanged = 1;
        h.w->UpdateTooltips();
        EXPECT_EQ(h.state.tooltipsChanged.ComposerTooltipsChanged, 0);
        for (QWidget* c : controls)
            EXPECT_TRUE(c->toolTip().isEmpty()) << off << " " << c->objectName().toStdString();
    }

    // Outside the three modes the pass sets no caption, so "/F" gets no text.
    h.state.options.OKtoShowToolTips = 1;
    h.state.options.ComposerImages = 5;
    // The changed flag is still 0 from the loop, yet "/Q"'s neighbours get their texts back: the
    // slash buttons' tooltips are set by each pass and do not wait for the flag.
    h.w->UpdateTooltips();
    EXPECT_TRUE(h.w->SlashButton[10]->toolTip().isEmpty());
    EXPECT_FALSE(h.w->SlashButton[9]->toolTip().isEmpty());
}

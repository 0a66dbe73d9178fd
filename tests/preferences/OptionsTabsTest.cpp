// The Open/Save/Undo and Miscellaneous tabs over the real editor in its frame: the boxes typed into, the
// boxes clicked, and the dialog closed by Enter on OK or by the close box.
#include "platform/TextBox.h"
#include "preferences/OptionsTabs.h"
#include "preferences/PreferencesProgram.h"
#include "preferences/PreferencesTooltips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Where a click ticks a check box: on its box, left of the caption.
const QPoint kOnTheBox(8, 8);

// The box loses the focus as the user leaves it, by Tab.
void leaveBox(TextBox* box)
{
    // The key goes straight to the box, but Qt reports a lost focus only in the active window, so
    // callers activate the dialog first.
    QTest::keyClick(box, Qt::Key_Tab);
}

} // namespace

TEST(OptionsTabs, TheAutosaveMinutesBoxKeepsToAWholeNumberOfMinutes)
{
    PreferencesProgram p;
    p.load();
    // Set after the load, which could overwrite it, and before the opening, which ticks the box
    // from it. Without the tick, the unticking by an emptied box could not be seen.
    p.state.options.AutoSaveEnabled = 1;
    struct Seen {
        QString text;
        qint16 stored;
    };
    QList<Seen> seen;
    // Both start as true, the opposite of what is expected, so they pass only if the callback has
    // set them.
    bool enabledAfterEmpty = true, enabledAfterLeaving = true;
    ASSERT_TRUE(p.openOn(5, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        OptionsTabs& o = *d.options;
        EXPECT_EQ(QApplication::focusWidget(), o.Text3);
        EXPECT_TRUE(o.Check3[0]->isChecked());
        // Types over the whole text and notes what the box shows next to what is stored, since the
        // two may differ.
        const auto after = [&](const char* typed) {
            p.typeOver(o.Text3, QString::fromLatin1(typed));
            seen << Seen{o.Text3->text(), p.state.options.AutoSaveTime};
        };
        after("0");
        after("-");
        after("2.9");
        // The message comes up during the typing, so it has to be expected beforehand.
        p.prompts.expectMessage(QStringLiteral("The value you entered isn't valid. I'm changing it to 10 minutes to "
                                               "prevent an error ocurring."));
        after("70000");
        QTest::keyClick(o.Text3, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(o.Text3, Qt::Key_Delete);
        // Emptying the box unticks autosave at once, before the focus moves.
        enabledAfterEmpty = o.Check3[0]->isChecked();
        seen << Seen{o.Text3->text(), p.state.options.AutoSaveTime};
        leaveBox(o.Text3);
        // Leaving puts 10 back into the box but does not bring the tick back.
        enabledAfterLeaving = o.Check3[0]->isChecked();
        seen << Seen{o.Text3->text(), p.state.options.AutoSaveTime};
    }));
    p.prompts.finish();
    ASSERT_EQ(seen.size(), 6);
    // In order: "0" and "-" both become 1, "2.9" keeps its text but stores 2, "70000" becomes 10,
    // the emptied box stays empty over a stored 10, and leaving it shows 10.
    const Seen expected[] = {{"1", 1}, {"1", 1}, {"2.9", 2}, {"10", 10}, {"", 10}, {"10", 10}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(seen[i].text, expected[i].text) << i;
        EXPECT_EQ(seen[i].stored, expected[i].stored) << i;
    }
    const auto& message = p.prompts.shown().front();
    EXPECT_EQ(message.title, "Tarvik Two");
    EXPECT_EQ(message.icon, int(Prompts::NoIcon));
    EXPECT_EQ(message.buttons, int(Prompts::OKOnly));
    // One message in all: the values that were too small are corrected without any.
    EXPECT_EQ(p.prompts.shown().size(), 1u);
    EXPECT_FALSE(enabledAfterEmpty);
    EXPECT_FALSE(enabledAfterLeaving);
}

TEST(OptionsTabs, AnEmptyMinutesBoxClosedByEnterStoresNoneAndTheNextOpeningShowsOne)
{
    // Kept outside the block so that the first program is gone before a second one starts from its
    // file.
    QByteArray ini;
    {
        PreferencesProgram p;
        p.load();
        ASSERT_TRUE(p.openOn(5, [&](Preferences& d) {
            ASSERT_TRUE(UserInput::activate(&d));
            QTest::keyClick(d.options->Text3, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(d.options->Text3, Qt::Key_Delete);
            // Tab would have put 10 back into the box. Return closes the dialog with the box still
            // empty, which is stored as 0 minutes.
            QTest::keyClick(d.options->Text3, Qt::Key_Return); // OK, the focus still in the box
        }));
        ini = p.settingsFile();
    }
    EXPECT_TRUE(ini.contains("AutoSaveTime= 0\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("AutoSaveEnabled= 0\r\n")) << ini.toStdString();
    // A fresh program reads the stored 0, and its box shows 1, the least number of minutes
    // allowed.
    PreferencesProgram next(ini);
    next.load();
    QString shown;
    ASSERT_TRUE(next.openOn(5, [&](Preferences& d) { shown = d.options->Text3->text(); }));
    EXPECT_EQ(shown, "1");
}

TEST(OptionsTabs, UndoLevelsAreHeldToTenToThirtyThousand)
{
    // The limits act on the stored value while typing and on the box only when it is left: "5"
    // stores 10 at once, yet the box reads 5 until Tab.
    struct Case {
        const char* typed;
        qint16 whileTyped;
        const char* shownAfterLeaving;
    } cases[] = {{"5", 10, "10"}, {"12abc", 12, "12"}, {"99999", 30000, "30000"}};
    PreferencesProgram p;
    p.load();
    ASSERT_TRUE(p.openOn(5, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        TextBox* box = d.options->TxtUndoLevels;
        for (const Case& c : cases) {
            p.typeOver(box, QString::fromLatin1(c.typed));
            EXPECT_EQ(box->text(), c.typed);
            EXPECT_EQ(p.state.options.UndoMax, c.whileTyped) << c.typed;
            leaveBox(box);
            EXPECT_EQ(box->text(), c.shownAfterLeaving);
        }
    }));
    // Closing with Return takes the nearest whole number and, at a half, the even one. 251.5 ends
    // as 252, where the whole part used during typing would give 251. Each text gets its own
    // program, so no earlier value can stand in for the result.
    for (const auto& [typed, stored] : {std::pair{"250.5", 250}, std::pair{"251.5", 252}}) {
        PreferencesProgram q;
        q.load();
        ASSERT_TRUE(q.openOn(5, [&](Preferences& d) {
            ASSERT_TRUE(UserInput::activate(&d));
            q.typeOver(d.options->TxtUndoLevels, QString::fromLatin1(typed));
            QTest::keyClick(d.options->TxtUndoLevels, Qt::Key_Return);
        }));
        EXPECT_EQ(q.state.options.UndoMax, stored) << typed;
    }
}

TEST(OptionsTabs, TheDlyValueFallsBackToSixtyAndTheBoxKeepsItsText)
{
    PreferencesProgram p;
    p.load();
    ASSERT_TRUE(p.openOn(6, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        // Zero, no number and a number too large all store 60. The valid 45 comes last, to show
        // that the option follows the box again.
        for (const char* typed : {"0", "abc", "99999", "45"}) {
            p.typeOver(d.options->DLYText, QString::fromLatin1(typed));
            EXPECT_EQ(d.options->DLYText->text(), typed);
            // The conversion to QByteArray makes this a comparison of the characters. Two plain
            // char pointers would be compared by address.
            EXPECT_EQ(p.state.options.DefaultDLYvalue, QByteArray(typed) == "45" ? 45 : 60) << typed;
        }
    }));
}

TEST(OptionsTabs, ShowToolTipsRaisesEveryFlagOnEachClickAndTheEditorRefreshesAfterTheClose)
{
    PreferencesProgram p;
    p.load();
    p.state.options.OKtoShowToolTips = 1;
    TooltipsChangedFlags whileOpen;
    qint16 optionWhileOpen = -1;
    // Through the Edit menu's command, which refreshes the windows' tips after the close.
    ASSERT_TRUE(p.open("mnuPreferencesEdit", [&](Preferences& d) {
        // This command is given no tab to open on, so the page with the tooltips box is brought up
        // before the clicks.
        d.SSTab1->setCurrentIndex(6);
        // The opening itself raised them: tooltips are on.
        EXPECT_EQ(p.state.tooltipsChanged.EditorTooltipsChanged, 1);
        // Lowered here so that the flags seen later can only come from the clicks.
        p.state.tooltipsChanged = TooltipsChangedFlags();
        // The first click turns the tips off and the second turns them on again. The dialog's own
        // OK button follows both at once, without a reopening.
        QTest::mouseClick(d.options->CheckShowTooltips, Qt::LeftButton, {}, kOnTheBox);
        EXPECT_EQ(d.Command3->toolTip(), "");
        QTest::mouseClick(d.options->CheckShowTooltips, Qt::LeftButton, {}, kOnTheBox);
        EXPECT_EQ(d.Command3->toolTip(), "Saves the Preferences");
        // Copied while the dialog is open, because its opener lowers flags again after the close.
        whileOpen = p.state.tooltipsChanged;
        optionWhileOpen = p.state.options.OKtoShowToolTips;
    }));
    EXPECT_EQ(optionWhileOpen, 1);
    for (qint16 flag : {whileOpen.MumTooltipsChanged, whileOpen.EditorTooltipsChanged, whileOpen.ComposerTooltipsChanged,
                        whileOpen.KestroTooltipsChanged, whileOpen.TemplateTooltipsChanged})
        EXPECT_EQ(flag, 1);
    // The opener refreshed the editor's tips and lowered its flags.
    EXPECT_EQ(p.state.tooltipsChanged.EditorTooltipsChanged, 0);
    EXPECT_EQ(p.state.tooltipsChanged.MumTooltipsChanged, 0);
}

TEST(OptionsTabs, ClearNowEmptiesBothUndoHistoriesAtOnce)
{
    PreferencesProgram p;
    p.load();
    for (DocKind kind : {DocKind::Macro, DocKind::Joystick}) {
        // The base class is named because PreferencesProgram has an open of its own, for the
        // dialog, which hides this one.
        p.EditorInFrame::open(kind, QStringLiteral("BTN S1 /P a"));
        QTest::keyClicks(p.box(kind).editor(), QStringLiteral("xy"));
        // There must be steps to clear in both documents, or the zero expected later would prove
        // nothing.
        ASSERT_GT(p.steps(kind), 0);
    }
    ASSERT_TRUE(p.editor.action(QStringLiteral("mnuEditUndo"))->isEnabled());
    // Neither starting value is the expected one, so a callback that does not run makes the test
    // fail.
    int stepsWhileOpen = -1;
    bool undoWhileOpen = true;
    ASSERT_TRUE(p.openOn(5, [&](Preferences& d) {
        QTest::mouseClick(d.options->Command11, Qt::LeftButton);
        // Read before the close, since the button has to act at once and not wait for OK. The sum
        // is 0 only if both histories are empty.
        stepsWhileOpen = p.steps(DocKind::Joystick) + p.steps(DocKind::Macro);
        undoWhileOpen = p.editor.action(QStringLiteral("mnuEditUndo"))->isEnabled();
        // The undo levels can still be changed after the clearing: 20 is within the range and is
        // stored as typed.
        p.typeOver(d.options->TxtUndoLevels, QStringLiteral("20"));
    }));
    EXPECT_EQ(stepsWhileOpen, 0);
    EXPECT_FALSE(undoWhileOpen);
    EXPECT_EQ(p.state.options.UndoMax, 20);
}

TEST(OptionsTabs, UntickingTheToolbarOpenBoxRetitlesTheOpenButtonWhileTheDialogIsOpen)
{
    PreferencesProgram p;
    p.load();
    // The button's tip is what the test reads, so tooltips have to be on.
    p.state.options.OKtoShowToolTips = 1;
    QString tip;
    ASSERT_TRUE(p.openOn(5, [&](Preferences& d) {
        EXPECT_TRUE(d.options->OpenBothChk->isChecked());
        QTest::mouseClick(d.options->OpenBothChk, Qt::LeftButton, {}, kOnTheBox);
        // Read inside the callback, as the tip must change at the click and not at the close.
        tip = p.mum.toolbarButton(2)->toolTip();
    }));
    EXPECT_EQ(tip, "Open file");
    EXPECT_EQ(p.state.options.OpenBothOnToolbar, 0);
}

// With the start sounds the program ships in its folder, the Miscellaneous tab offers the start sound,
// unticked as the option's default leaves it.
TEST(OptionsTabs, TheShippedStartSoundsOfferTheStartSound)
{
    PreferencesProgram p;
    // Copied before the load, so the sounds are in the program's folder whenever it looks for
    // them.
    for (const char* name : {"tarvik2big.wav", "tarvik2small.wav"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_DATA "/") + QLatin1String(name), p.dir.file(QLatin1String(name))));
    // Stands in for the player and reports success, so the test makes no sound and needs no audio
    // device.
    p.state.services.playSound = [](const QString&) { return true; };
    p.load();
    bool shown = false;
    bool ticked = true;
    QString text;
    ASSERT_TRUE(p.openOn(6, [&](Preferences& d) {
        shown = d.options->WavPlay->isVisible();
        ticked = d.options->WavPlay->isChecked();
        text = d.options->WavPlay->text();
    }));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ticked);
    EXPECT_EQ(text, "Wav file is enabled");
    EXPECT_EQ(p.state.options.PlayWavOnStartup, 0);
}

TEST(OptionsTabs, TheGamesCaptionAndTheValuesWithoutControlsAtTheClose)
{
    // Only an empty caption falls back to the default. A single space counts as a caption, and the
    // ampersand that marks the menu's shortcut letter is kept.
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {{"", "&Games"}, {" ", " "}, {"Fl&y", "Fl&y"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PreferencesProgram p;
        p.load();
        // These values are set after the load and must come through the close unchanged, as the
        // checks at the end show.
        p.state.options.ButtonsOnStatusBar = 0;
        p.state.options.AllowAggressiveFocus = 1;
        p.state.options.PlayWavOnStartup = 1;
        // With no sound file found the start sound box is hidden. Its option is 1 all the same,
        // and the close must not take the hidden box for an unticked one.
        p.state.dialogs.WavFileFound = 0;
        QStringList offered;
        bool wavShown = true;
        ASSERT_TRUE(p.openOn(6, [&](Preferences& d) {
            for (int i = 0; i < d.options->ComboGamesCaption->count(); ++i)
                offered << d.options->ComboGamesCaption->itemText(i);
            wavShown = d.options->WavPlay->isVisible();
            // Sets the text without a key or a choice from the list. The stored caption is checked
            // after the close, in the options and on the editor's menu.
            d.options->ComboGamesCaption->setEditText(QString::fromLatin1(c.typed));
        }));
        EXPECT_EQ(offered.size(), 15);
        // Sorted, not in the order they were added.
        EXPECT_LT(offered.indexOf("Air&borne!"), offered.indexOf("Fl&y"));
        EXPECT_FALSE(wavShown);
        EXPECT_EQ(p.state.options.GamesCaption, c.stored);
        EXPECT_EQ(p.editor.action(QStringLiteral("mnuGames"))->text(), c.stored);
        EXPECT_EQ(p.state.options.ButtonsOnStatusBar, 0);
        EXPECT_EQ(p.state.options.AllowAggressiveFocus, 1);
        EXPECT_EQ(p.state.options.PlayWavOnStartup, 1);
        EXPECT_TRUE(p.settingsFile().contains("PlayWavOnStartup= 1\r\n"));
    }
}

TEST(PreferencesTooltips, EveryControlOfTheTableIsThereAndFollowsTheOption)
{
    PreferencesProgram p;
    p.load();
    p.state.options.OKtoShowToolTips = 1;
    // Names are collected instead of checked one by one, so a single run reports every control
    // that fails.
    QStringList missing, wrongWhenOn, setWhenOff, fixedLost;
    ASSERT_TRUE(p.openOn(0, [&](Preferences& d) {
        for (const TooltipRow& row : preferencesTooltips())
            for (const char* name : row.controls) {
                // A row may hold fewer controls than it has places, and the unused places are
                // null.
                if (!name)
                    continue;
                // The search goes by object name through all levels of children, so controls on
                // tabs that are not in front are found too.
                QWidget* w = d.findChild<QWidget*>(QLatin1String(name));
                if (!w)
                    missing << name;
                else if (w->toolTip() != QLatin1String(row.tip))
                    wrongWhenOn << name;
            }
        // With the option at 2 the tips are off. UpdateTooltips has to be called here because
        // setting the option directly does not go through the check box.
        p.state.options.OKtoShowToolTips = 2;
        d.UpdateTooltips();
        for (const TooltipRow& row : preferencesTooltips())
            for (const char* name : row.controls)
                if (QWidget* w = name ? d.findChild<QWidget*>(QLatin1String(name)) : nullptr; w && !w->toolTip().isEmpty())
                    setWhenOff << name;
        // These tips do not depend on the option, so they must still be there while it is off.
        for (const TooltipRow& row : fixedPreferencesTooltips())
            if (QWidget* w = d.findChild<QWidget*>(QLatin1String(row.controls[0])); !w || w->toolTip() != QLatin1String(row.tip))
                fixedLost << row.controls[0];
    }));
    // The loops would also pass over an empty or shortened table, so the number of rows is checked
    // as well.
    EXPECT_EQ(preferencesTooltips().size(), 39u);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
    EXPECT_TRUE(wrongWhenOn.isEmpty()) << wrongWhenOn.join(' ').toStdString();
    EXPECT_TRUE(setWhenOff.isEmpty()) << setWhenOff.join(' ').toStdString();
    EXPECT_TRUE(fixedLost.isEmpty()) << fixedLost.join(' ').toStdString();
}

TEST(OptionsTabs, TheComposerPicturesAndIdentifyAreStoredAtTheClick)
{
    PreferencesProgram p;
    p.load();
    // Starts at 1 so that the one click unticks the box and 0 can be told from the value before.
    p.state.options.CheckIdentifyOK = 1;
    qint16 pictures = -1, identify = -1;
    ASSERT_TRUE(p.openOn(6, [&](Preferences& d) {
        EXPECT_TRUE(d.options->OptionImagesToShowButtons[0]->isChecked());
        // The button's index is the number stored, so the third button gives 2.
        QTest::mouseClick(d.options->OptionImagesToShowButtons[2], Qt::LeftButton, {}, kOnTheBox);
        QTest::mouseClick(d.options->CheckIdentify, Qt::LeftButton, {}, kOnTheBox);
        // Both options are copied before the close, to show that the click stores them and not OK.
        pictures = p.state.options.ComposerImages;
        identify = p.state.options.CheckIdentifyOK;
    }));
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(identify, 0);
    EXPECT_TRUE(p.settingsFile().contains("ComposerImages= 2\r\n")) << p.settingsFile().toStdString();
}

// The Composer window itself, against a recording editor: its life, options, place, tabs, buttons and
// the shortcuts it passes on, driven as the user drives it.

#include "platform/Twips.h"
#include "composer/ComposerActivation.h"
#include "composer/RecordedComposer.h"
#include "support/RecordingHelpViewer.h"
#include "platform/desktop/DesktopKeyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Records the keys that reach a control.
struct KeySpy : QObject {
    QList<int> keys;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta)
            keys << k;
        return false;
    }
};

// Counts a window's activations.
struct ActivationCount : QObject {
    int count = 0;
    explicit ActivationCount(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate)
            ++count;
        return false;
    }
};

struct Window : ComposerOnRecorder {
    RecordingHelpViewer help;

    explicit Window(const QByteArray& settings = kComposerSettings) : ComposerOnRecorder(settings)
    {
        state.services.helpViewer = &help;
    }
    QString setting(const QString& key) const
    {
        return AppState(dir.path()).ini().readString(QStringLiteral("Miscellaneous"), key, QStringLiteral("<none>"));
    }
    QLineEdit* spaces() const { return w->Text1[8]; }
    // A key as an X11 display sends it: with the text it types, control characters included.
    void key(QWidget* to, Qt::Key k, Qt::KeyboardModifiers mods, const QString& text = QString())
    {
        QTest::sendKeyEvent(QTest::Click, to, k, text, mods);
    }
};

} // namespace

TEST(ComposerWindow, WithoutKeysOpensAt10TwipsWithTheDefaultsAndWritesThemOnClose)
{
    Window f;
    ComposerWindow& w = f.show();
    EXPECT_EQ(f.state.windows.loaded(ToolWindow::Composer), &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Composer - to ease your programming somewhat !!!"));
    EXPECT_EQ(w.size(), QSize(Twips::toPixels(7920), Twips::toPixels(6285)));
    EXPECT_EQ(w.SSTab1->count(), 8);
    EXPECT_EQ(w.pos(), QPoint(Twips::toPixels(10), Twips::toPixels(10)));
    EXPECT_EQ(f.spaces()->text(), QStringLiteral("5"));
    EXPECT_EQ(w.TextRPT->text(), QStringLiteral("2"));
    EXPECT_EQ(w.DLYtext->text(), QStringLiteral("60"));
    EXPECT_FALSE(w.CheckAlwaysInsert->isChecked());
    EXPECT_FALSE(w.CheckAddCR->isChecked());
    EXPECT_TRUE(w.Check2FocusThang->isChecked());
    EXPECT_FALSE(w.CheckCopyTicks->isChecked());
    for (QCheckBox* b : w.CheckMultiAddCR)
        EXPECT_TRUE(b->isChecked());
    // Keep on top is on by default; its click handling ran at load and wrote the options.
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.setting("CompOnTop"), QStringLiteral("1"));

    f.close();
    EXPECT_TRUE(f.w.isNull());
    EXPECT_EQ(f.state.windows.loaded(ToolWindow::Composer), nullptr);
    const QByteArray file = f.dir.read("Tarvik2.ini");
    for (const char* line : {"NumberOfBlanks=5\r\n", "DefaultRPTvalue=2\r\n", "DefaultDLYvalue=60\r\n", "AlwaysInsert=0\r\n",
                             "COMPaddCR=0\r\n", "CompTabsAddCr= 1\r\n", "COMPreturnFocus=1\r\n", "COMPMacrosTickedCopy=0\r\n",
                             "ComposerTop=10\r\n", "ComposerLeft=10\r\n"})
        EXPECT_TRUE(file.contains(line)) << line << "\n" << file.toStdString();
}

TEST(ComposerWindow, PlaceOffTheScreenFallsBackAndAMinimisedCloseKeepsThePlaceKeys)
{
    {
        Window f("[Miscellaneous]\r\nComposerTop=-50\r\nComposerLeft=600\r\n");
        EXPECT_EQ(f.show().pos(), QPoint(Twips::toPixels(600), Twips::toPixels(10)));
    }
    {
        Window probe;
        const int height = probe.show().screenTwips().height();
        Window f("[Miscellaneous]\r\nComposerTop=" + QByteArray::number(height) + "\r\nComposerLeft=600\r\n");
        EXPECT_EQ(f.show().pos().y(), Twips::toPixels(height));
        f.close();
        EXPECT_EQ(f.setting("ComposerTop"), QString::number(height));
    }
    Window f("[Miscellaneous]\r\nComposerTop=300\r\nComposerLeft=450\r\nNumberOfBlanks=7\r\n");
    ComposerWindow& w = f.show();
    w.move(200, 150);
    w.showMinimized();
    f.spaces()->setText(QStringLiteral("12"));
    f.close();
    EXPECT_EQ(f.setting("ComposerTop"), QStringLiteral("300"));
    EXPECT_EQ(f.setting("ComposerLeft"), QStringLiteral("450"));
    EXPECT_EQ(f.setting("NumberOfBlanks"), QStringLiteral("12"));
}

TEST(ComposerWindow, AnyAddCarriageReturnBoxSetsAllFiveAndTheOption)
{
    Window f;
    ComposerWindow& w = f.show(3);
    QTest::mouseClick(w.CheckMultiAddCR[2], Qt::LeftButton);
    for (QCheckBox* b : w.CheckMultiAddCR)
        EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(f.state.options.CompTabsAddCr, 0);
    w.selectTab(5);
    QTest::mouseClick(w.CheckMultiAddCR[4], Qt::LeftButton);
    for (QCheckBox* b : w.CheckMultiAddCR)
        EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(f.state.options.CompTabsAddCr, 1);
}

TEST(ComposerWindow, SpacesInsertsTheNumberTheBoxBeginsWithInOneInsertion)
{
    const std::pair<const char*, int> cases[] = {{"7.9", 7}, {"0", 5}, {"-3", 5}, {"abc", 5}, {"40000", 5}, {" 12", 12}};
    Window f;
    ComposerWindow& w = f.show();
    for (const auto& [typed, blanks] : cases) {
        f.spaces()->setFocus();
        f.spaces()->selectAll();
        QTest::keyClicks(f.spaces(), QLatin1String(typed));
        f.editor.log.clear();
        QTest::mouseClick(w.Command7[1], Qt::LeftButton);
        EXPECT_EQ(f.editor.log, (QStringList{"Begin", QStringLiteral("Blanks(%1)").arg(blanks), "End"})) << typed;
        EXPECT_EQ(f.spaces()->text(), QLatin1String(typed)); // the box keeps what was typed
    }
    // Insert Carriage Return: the line end alone, no insertion opened, the focus left in the Composer.
    f.editor.log.clear();
    QTest::mouseClick(w.Command7[0], Qt::LeftButton);
    EXPECT_EQ(f.editor.log, QStringList{"CR"});
}

TEST(ComposerWindow, EnterInTheSpacesBoxPressesSpaces)
{
    Window f;
    f.show();
    f.spaces()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.w->defaultButton(), f.w->Command7[1]);
    EXPECT_EQ(f.spaces()->selectedText(), QStringLiteral("5"));
    f.editor.log.clear();
    f.key(f.spaces(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(f.editor.log, (QStringList{"Begin", "Blanks(5)", "End"}));
}

TEST(ComposerWindow, CtrlKeysRunEnabledEditorItemsAndNeverReachTheControl)
{
    Window f;
    f.show();
    QLineEdit* box = f.spaces();
    box->setFocus();
    KeySpy spy;
    box->installEventFilter(&spy);
    box->setText(QStringLiteral("12"));
    box->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("before"));

    // Undo disabled: nothing runs, and the box does not undo its own typing either.
    f.key(box, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    EXPECT_TRUE(f.editor.log.isEmpty()) << f.editor.log.join(", ").toStdString();
    EXPECT_EQ(box->text(), QStringLiteral("12"));

    // Copy enabled: the editor's Copy runs, not the box's.
    f.editor.enabledItems = {"mnuEditCopy", "mnuViewApplyColourBothFiles", "mnuEditUpdateMacros"};
    f.key(box, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    EXPECT_EQ(f.editor.log, QStringList{"Run(mnuEditCopy)"});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

    // The table is taken whole: B and T colour both files, U updates the macros, whichever document.
    f.editor.log.clear();
    for (auto [k, text] : {std::pair{Qt::Key_B, "\x02"}, std::pair{Qt::Key_T, "\x14"}, std::pair{Qt::Key_U, "\x15"}})
        f.key(box, k, Qt::ControlModifier, QLatin1String(text));
    EXPECT_EQ(f.editor.log, (QStringList{"Run(mnuViewApplyColourBothFiles)", "Run(mnuViewApplyColourBothFiles)",
                                         "Run(mnuEditUpdateMacros)"}));

    // Save both only while its item is enabled.
    f.editor.log.clear();
    f.key(box, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_TRUE(f.editor.log.isEmpty());
    f.editor.enabledItems << "mnuFileSaveBoth";
    f.key(box, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(f.editor.log, QStringList{"Run(mnuFileSaveBoth)"});
    EXPECT_TRUE(spy.keys.isEmpty()) << spy.keys.size();

    // Ctrl with Shift is no shortcut: the box gets it and nothing is forwarded.
    f.editor.log.clear();
    f.editor.enabledItems << "mnuFileSave";
    f.key(box, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x13"));
    EXPECT_TRUE(f.editor.log.isEmpty());
    EXPECT_EQ(spy.keys, QList<int>{Qt::Key_S});
}

TEST(ComposerWindow, FunctionKeysRunAtOnceWhateverTheItemsStateAndPassOn)
{
    Window f;
    f.show();
    QLineEdit* box = f.spaces();
    box->setFocus();
    KeySpy spy;
    box->installEventFilter(&spy);
    f.key(box, Qt::Key_F11, Qt::ShiftModifier);
    f.key(box, Qt::Key_F12, Qt::NoModifier);
    f.key(box, Qt::Key_F9, Qt::AltModifier);
    f.key(box, Qt::Key_F1, Qt::NoModifier);
    f.key(box, Qt::Key_F10, Qt::NoModifier);
    EXPECT_EQ(f.editor.log, (QStringList{"Run(mnuAppsJoyAnalyser)", "Run(mnuSendToJoystick)", "Run(mnuPreferencesEdit)"}));
    EXPECT_EQ(spy.keys, (QList<int>{Qt::Key_F11, Qt::Key_F12, Qt::Key_F9, Qt::Key_F1, Qt::Key_F10}));
}

TEST(ComposerWindow, CtrlTabStepsThroughTheTabsAndWrapsFromTheLast)
{
    Window f;
    ComposerWindow& w = f.show(6);
    w.SSTab1->setFocus();
    f.key(w.SSTab1, Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("\t"));
    EXPECT_EQ(w.SSTab1->currentIndex(), 7);
    f.key(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("\t"));
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
}

TEST(ComposerWindow, HideKeepsTheWindowAndShowingItAgainOnlyActivates)
{
    Window f;
    ComposerWindow& w = f.show();
    f.spaces()->setText(QStringLiteral("9"));
    f.editor.log.clear();
    QTest::mouseClick(w.Command6, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // The editor takes the keyboard back at once, so its F2 works with no other window activated.
    EXPECT_EQ(f.editor.log, QStringList{"Focus"});
    EXPECT_EQ(f.state.windows.loaded(ToolWindow::Composer), &w);
    f.state.options.DefaultDLYvalue = 80;
    ComposerWindow* again = ComposerWindow::showComposer(f.state, f.editor.insertion, f.editor, f.prompts, 0);
    f.activate();
    EXPECT_EQ(again, &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(f.spaces()->text(), QStringLiteral("9"));
    // Activation put the delay in its boxes again.
    EXPECT_EQ(w.DLYtext->text(), QStringLiteral("80"));
    EXPECT_EQ(w.TxtFlag[4]->text(), QStringLiteral("80"));
}

TEST(ComposerWindow, HelpOpensTheSelectedTabsContextAndTipShowsItsMessage)
{
    Window f;
    ComposerWindow& w = f.show(7);
    QTest::mouseClick(w.CommandHelp, Qt::LeftButton);
    w.selectTab(0);
    QTest::mouseClick(w.CommandHelp, Qt::LeftButton);
    EXPECT_EQ(f.help.requests, (QStringList{"context 2040", "context 2005"}));

    f.prompts.expectMessage(QStringLiteral("Don't forget that you can use the F2 key to view the Composer."));
    QTest::mouseClick(w.Command14, Qt::LeftButton);
    f.prompts.finish();
    EXPECT_EQ(f.prompts.last().title, QStringLiteral("Keep the Composer in memory for increased speed"));
    EXPECT_EQ(f.prompts.last().icon, Prompts::Information);
}

TEST(ComposerWindow, BottomButtonsRunTheEditorsCommandsOrAreDisabled)
{
    Window f;
    f.editor.hasPreferences = false;
    ComposerWindow& w = f.show();
    EXPECT_FALSE(w.Command5[0]->isEnabled());
    EXPECT_FALSE(w.Command5[1]->isEnabled());
    EXPECT_FALSE(w.Command5[2]->isEnabled());

    f.editor.hasPreferences = true;
    f.editor.enabledItems = {"mnuInsertRAW", "mnuViewHighlightLine"};
    // Back from another of the program's windows: the buttons follow the editor's items.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    f.activate();
    EXPECT_TRUE(w.Command5[0]->isEnabled());
    f.editor.log.clear();
    for (int i : {1, 0, 2})
        QTest::mouseClick(w.Command5[i], Qt::LeftButton);
    EXPECT_EQ(f.editor.log, (QStringList{"Preferences", "Run(mnuInsertRAW)", "Run(mnuViewHighlightLine)"}));
}

TEST(ComposerWindow, KeepOnTopClearedStaysInPlaceAndWritesTheOptions)
{
    Window f;
    ComposerWindow& w = f.show();
    const QPoint at = w.pos();
    QTest::mouseClick(w.Check1, Qt::LeftButton);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pos(), at);
    EXPECT_EQ(f.state.options.CompOnTop, 0);
    EXPECT_EQ(f.setting("CompOnTop"), QStringLiteral("0"));
}

// The focus goes back to the editor after the Composer loses it to another of the program's windows,
// once the switch is over; never while a modal dialog is open, and not when the option is off.
TEST(ComposerWindow, FocusReturnsToTheEditorButNotUnderAModalDialog)
{
    Window f;
    ComposerWindow& w = f.show();
    QWidget other;
    other.show();
    f.editor.log.clear();
    QApplication::setActiveWindow(&other);
    EXPECT_TRUE(f.editor.log.isEmpty()); // queued, not inside the deactivation
    QApplication::processEvents();
    EXPECT_EQ(f.editor.log, QStringList{"Focus"});

    f.activate();
    QDialog dialog(&w);
    dialog.setModal(true);
    dialog.show();
    f.editor.log.clear();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    EXPECT_TRUE(f.editor.log.isEmpty()) << f.editor.log.join(", ").toStdString();
    dialog.hide();

    f.activate();
    QTest::mouseClick(w.Check2FocusThang, Qt::LeftButton);
    EXPECT_EQ(w.options.COMPreturnFocus, 0);
    f.editor.log.clear();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    EXPECT_TRUE(f.editor.log.isEmpty());
}

// A command given in the Composer whose window comes up after a box of its own (the key tester's "No joystick
// detected"): the box hands the Composer no keyboard on the way, and the window the command opened keeps the
// keyboard, also where the box runs in its own event loop and a key that loop reads closes it (the ending loop's
// turn still runs what was queued as the box hid, before the command goes on). A person coming back to the
// Composer ends that.
TEST(ComposerWindow, ABoxOfACommandHandingTheKeyboardBackLeavesTheWindowItOpensTheKeyboard)
{
    const struct {
        const char* name;
        std::function<void(QDialog&)> upAndGone;
    } rows[] = {
        {"shown and hidden by the command",
         [](QDialog& box) {
             box.setModal(true);
             box.show();
             QApplication::setActiveWindow(&box);
             QApplication::processEvents();
             box.hide();
         }},
        {"run in its own loop, closed by a key",
         [](QDialog& box) {
             QTimer::singleShot(0, &box, [&box] {
                 QApplication::setActiveWindow(&box);
                 // The key closes the box; the loop's turn goes on to the events queued by then, as it does when
                 // others were waiting already.
                 box.accept();
                 QCoreApplication::sendPostedEvents();
             });
             box.exec();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Window f;
        ComposerWindow& w = f.show();
        keepModalsInSight();
        returnKeyboardAfterDialogs();
        f.editor.enabledItems = {"mnuSendToKeyTest"};
        QWidget opened;
        f.editor.onRun = [&](const QString&) {
            QDialog box(&w);
            row.upAndGone(box);
            // As the key tester comes up: shown in front with the keyboard.
            showNormalInFront(&opened);
        };
        w.SSTab1->setFocus();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        f.editor.log.clear();
        ActivationCount composerActivations(&w);
        f.key(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier, QStringLiteral("\x0b"));
        // The box's hand-back waits for the command to go on, and is dropped: the command asked for its window.
        QTest::qWait(200);
        EXPECT_EQ(composerActivations.count, 0) << "the box handed the Composer the keyboard back over the window";
        EXPECT_TRUE(opened.isActiveWindow());
        EXPECT_EQ(f.editor.log, QStringList{"Run(mnuSendToKeyTest)"});

        // The person clicks the Composer, then the window: the document has the keyboard.
        f.editor.log.clear();
        f.activate();
        QApplication::setActiveWindow(&opened);
        QApplication::processEvents();
        EXPECT_EQ(f.editor.log, QStringList{"Focus"});
    }
}

// Moving the mouse over the window's own background, the "Mice type" frame or a caption label of a box
// gives it the focus; over a control that takes no focus on hover it stays where it was.
TEST(ComposerWindowRealWindow, MovingTheMouseOverItsBackgroundTheMiceFrameOrACaptionActivatesIt)
{
    UserInput::parkPointer();
    Window f;
    ComposerWindow& w = f.show(5);
    QWidget other;
    other.setGeometry(700, 600, 200, 100);
    QList<QWidget*> targets{&w, w.FrameMice};
    // The captions of the boxes on the page shown.
    for (QLabel* label : w.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label2\\(\\d+\\)$"))))
        if (label->isVisible())
            targets << label;
    ASSERT_GE(targets.size(), 4);
    for (QWidget* target : targets) {
        ASSERT_TRUE(ComposerActivation::activate(&other)) << target->objectName().toStdString();
        ASSERT_FALSE(w.isActiveWindow());
        // Over the window, a point of its own: the gap at the right end of the bottom row.
        const QPointF at = target == &w ? QPointF(w.width() - 2, w.height() - 2) : QPointF(3, 3);
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        EXPECT_TRUE(ComposerActivation::becomesActive(&w))
            << target->objectName().toStdString();
    }
    // A control that takes no focus on hover leaves the window as it is.
    ASSERT_TRUE(ComposerActivation::activate(&other));
    ASSERT_FALSE(w.isActiveWindow());
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.Command6, &move);
    QApplication::processEvents();
    EXPECT_FALSE(w.isActiveWindow());
}

// Only the controls the tooltip list names carry one, and with tooltips off none does: the logic lines'
// option buttons, captions and boxes of every tab have none in either state.
TEST(ComposerWindow, ControlsOutsideTheTooltipListHaveNoTooltipInEitherState)
{
    static const QStringList listed = {"BTN", "HAT", "TRIG", "ROTARY", "Picture1", "SlashButton", "Text1(8)",
                                       "Command7", "DlyRptButtons", "CommandREM", "Command10", "CheckAddCR",
                                       "CheckCopyTicks", "Check1", "Command5", "Check2FocusThang", "Command6",
                                       "Combo1", "List1", "TemplatesPreview", "Command11(2)", "Templates"};
    const auto isListed = [](const QString& name) {
        for (const QString& l : listed)
            if (name == l || (name.startsWith(l + QLatin1Char('(')) && !l.contains(QLatin1Char('('))))
                return true;
        return false;
    };
    Window f;
    ComposerWindow& w = f.show(7);
    ASSERT_NE(w.findChild<QWidget*>(QStringLiteral("OptionFlag(47)")), nullptr);
    for (qint16 on : {1, 0}) {
        f.state.options.OKtoShowToolTips = on;
        w.UpdateTooltips();
        int carrying = 0;
        for (const QWidget* c : w.findChildren<QWidget*>()) {
            if (c->toolTip().isEmpty())
                continue;
            ++carrying;
            EXPECT_TRUE(on && isListed(c->objectName())) << on << " " << c->objectName().toStdString() << ": "
                                                          << c->toolTip().toStdString();
        }
        EXPECT_EQ(carrying > 0, on == 1);
    }
}

TEST(ComposerWindow, MdefBoxTakesTheMacroFileNameWithoutItsExtension)
{
    for (const auto& [name, shown] : {std::pair{"mine.m50", "mine"}, std::pair{"a.m", ""}}) {
        Window f;
        f.editor.doc(2).setFileName(QLatin1String(name));
        ComposerWindow& w = f.show();
        EXPECT_EQ(w.Text1[4]->text(), QLatin1String(shown)) << name;
        w.Text1[4]->setText(QStringLiteral("typed"));
        w.selectTab(5);
        EXPECT_EQ(w.Text1[4]->text(), QLatin1String(*shown ? shown : "typed")) << name;
        // Neither the box nor the tab touches the number of blanks.
        EXPECT_EQ(w.options.NumberOfBlanks, 5);
    }
}

// None of the load's steps, the spaces insertion or the preferences button can fail: the load ends with
// the window registered, the blanks go in inside one insertion, and nothing is recorded as an error.
TEST(ComposerWindow, TheLoadAndTheBottomButtonsRunEveryStepWithoutAnError)
{
    Window f;
    f.state.lastError.LastErrorTag.clear();
    ComposerWindow& w = f.show();
    EXPECT_EQ(f.state.windows.loaded(ToolWindow::Composer), &w); // the last of the load's steps
    EXPECT_EQ(f.spaces()->text(), QStringLiteral("5"));
    f.editor.log.clear();
    QTest::mouseClick(w.Command7[1], Qt::LeftButton);
    EXPECT_EQ(f.editor.log, (QStringList{"Begin", "Blanks(5)", "End"}));
    f.editor.log.clear();
    QTest::mouseClick(w.Command5[1], Qt::LeftButton);
    EXPECT_EQ(f.editor.log.value(0), QStringLiteral("Preferences"));
    EXPECT_TRUE(f.state.lastError.LastErrorTag.isEmpty()) << f.state.lastError.LastErrorTag.toStdString();
}

// Coming back from another application is no activation: the Composer's activation steps do not run;
// coming back from another of the program's windows they do.
TEST(ComposerWindow, ReturningFromAnotherApplicationRunsNoActivation)
{
    Window f;
    ComposerWindow& w = f.show();
    f.editor.log.clear();
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(f.editor.log.isEmpty()); // no focus handed to the editor either
    f.state.options.DefaultDLYvalue = 90;
    f.activate();
    EXPECT_EQ(w.DLYtext->text(), QStringLiteral("60"));

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    f.activate();
    EXPECT_EQ(w.DLYtext->text(), QStringLiteral("90"));
}

// Kestro's options, place, help items, tooltips and the editor's shortcuts it passes on, on the real
// editor in its frame, with the settings file of the test's own program folder.
#include "editor/colouring/ColourCommands.h"
#include "keysyntax/EditorKestroLink.h"
#include "keysyntax/KestroWindow.h"
#include "platform/files/IniFile.h"
#include "platform/ToggleLabel.h"
#include "platform/Twips.h"
#include "shell/InfoWindow.h"
#include "support/EditorInFrame.h"
#include "support/RecordingHelpViewer.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the key presses that reach a widget, the modifier keys' own left out.
struct KeySpy : QObject {
    int presses = 0;
    // Installed on the statement box to tell whether a shortcut's key press still arrives there.
    // It returns false throughout, so watching a press does not stop it.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        // The comparison adds 1 or 0. Without it, ctrl+z would count the press of Ctrl as well as
        // that of Z.
        presses += key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta;
        return false;
    }
};

// The real editor in its frame, with a recording help viewer and a heading prompt that only
// counts. Tests write the settings file first and then open Kestro, which reads it as it opens.
struct KestroOptionsRealWindow : ::testing::Test, EditorInFrame {
    EditorKestroLink link{editor};
    RecordingHelpViewer help;
    int headings = 0;

    KestroOptionsRealWindow()
    {
        UserInput::parkPointer();
        state.services.helpViewer = &help;
        load();
        mum.move(0, 0);
        // Takes the editor's present set of tools, replaces two of them and hands the set back, so
        // the others keep working.
        ToolWindows tools = editor.toolWindows();
        tools.kestro = [this] { RAWform::showKestro(state, link); };
        // Counts the call and returns an empty string in place of a prompt, so no dialog holds up
        // the test.
        tools.headingPrompt = [this] {
            ++headings;
            return QString();
        };
        editor.setToolWindows(tools);
    }
    // Kestro was given the link and the state, so it goes first, while both still exist. A test
    // that has already closed it leaves nothing loaded, and deleting null does nothing.
    ~KestroOptionsRealWindow() override { delete state.windows.loaded(ToolWindow::Kestro); }

    // The settings file as the program found it, with these entries in [Miscellaneous].
    void settings(const QByteArray& misc) { dir.write(QStringLiteral("Tarvik2.ini"), kUsedBefore + "[Miscellaneous]\r\n" + misc); }
    // The file's exact bytes, for checks that depend on the spelling and not just on the value.
    QByteArray settingsFile() const { return dir.read(QStringLiteral("Tarvik2.ini")); }
    QString value(const char* key) const
    {
        // A missing key reads as "none", which keeps it apart from a stored 0.
        return IniFile(state.IniFilePath).readString(QStringLiteral("Miscellaneous"), QLatin1String(key), QStringLiteral("none"));
    }

    RAWform* kestro()
    {
        RAWform* w = RAWform::showKestro(state, link);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns the window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    // Kestro active, with the keyboard in the statement box.
    RAWform* activeKestro()
    {
        RAWform* w = kestro();
        EXPECT_TRUE(UserInput::activate(w));
        w->TotalCombinedText->setFocus();
        // Focus can arrive later than the call that asks for it; keys sent before that would go to
        // another widget.
        EXPECT_TRUE(UserInput::waitFor([w] { return QApplication::focusWidget() == w->TotalCombinedText; }));
        return w;
    }
    // "&Close Kestro", and the window gone.
    void closeKestro(RAWform* w)
    {
        // The QPointer turns null when the window object is destroyed, so the wait covers a
        // deletion that comes after the trigger has returned.
        QPointer<RAWform> gone(w);
        w->mnuFileClose->trigger();
        EXPECT_TRUE(UserInput::waitFor([&] { return gone.isNull(); }));
        EXPECT_EQ(state.windows.loaded(ToolWindow::Kestro), nullptr);
    }
    // The ticks in menu order: AddKestroCR, AddRawBrackets, UseShfKey, KestroViewModifiers,
    // KestroOnTop, and last the extended codes, ApplyRAWTMnotes. The indexes used on mnuOption1 in
    // the tests below follow the same order.
    static std::vector<bool> checks(const RAWform& w)
    {
        std::vector<bool> v;
        for (QAction* a : w.mnuOption1)
            v.push_back(a->isChecked());
        v.push_back(w.mnuUseExtendedRAW->isChecked());
        return v;
    }
    // isHidden() reports the button's own state, whether or not the window is on screen.
    static bool modifiersShown(const RAWform& w)
    {
        bool all = !w.Command6->isHidden() && !w.Command7->isHidden();
        for (QPushButton* b : w.Command3)
            all = all && !b->isHidden();
        return all;
    }
    // Not the plain opposite of modifiersShown(): if only some of the buttons were hidden, both
    // functions would return false, so a half-done change fails either check.
    static bool modifiersHidden(const RAWform& w)
    {
        bool all = w.Command6->isHidden() && w.Command7->isHidden();
        for (QPushButton* b : w.Command3)
            all = all && b->isHidden();
        return all;
    }
};

} // namespace

TEST_F(KestroOptionsRealWindow, WithoutASettingsFileItOpensCentredWithItsDefaults)
{
    ASSERT_TRUE(QFile::remove(state.IniFilePath));
    RAWform* w = kestro();
    EXPECT_EQ(checks(*w), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_TRUE(w->ToggleButton4->isHidden());
    EXPECT_TRUE(modifiersShown(*w));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->KeyIndex, -1);
    // Centred on the screen, to the pixel the twips allow; on a screen too small for it (the offscreen
    // one), an edge that would be off the screen goes to 200 twips.
    const QRect screen = w->screen()->geometry();
    // room is what the screen leaves beside the window: 401 pixels to spare give 200, and a
    // negative number means the window does not fit.
    const auto centred = [](int room) { return room >= 0 ? room / 2 : Twips::toPixels(200); };
    EXPECT_NEAR(w->pos().x(), centred(screen.width() - w->width()), 1);
    EXPECT_NEAR(w->pos().y(), centred(screen.height() - w->height()), 1);
    // The menus as they stand: "Delay" is there for the DLY() button alone.
    QStringList bar;
    for (QAction* a : w->menuBar->actions())
        if (a->isVisible())
            bar << a->text();
    EXPECT_EQ(bar, (QStringList{"&File", "&Options", "&Help"}));

    // Unticking "Keep on top" applies it, and writes all six options.
    w->mnuOption1[4]->trigger();
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a window whose flags are changed with setWindowFlags(), so being visible again is
    // part of what is expected.
    EXPECT_TRUE(UserInput::waitFor([w] { return w->isVisible(); }));
    // The blank before the 0 is part of the expected bytes, hence the search in the raw file.
    EXPECT_TRUE(settingsFile().contains("KestroOnTop= 0\r\n"));
    EXPECT_TRUE(settingsFile().contains("AddKestroCR=1\r\n"));
    EXPECT_EQ(value("ApplyRAWTMnotes"), QStringLiteral("0"));
}

TEST_F(KestroOptionsRealWindow, AValueOtherThanOneLeavesItsItemUncheckedAndIsWrittenBackUnchanged)
{
    settings("AddKestroCR=2\r\nUseShfKey=abc\r\nKestroOnTop=0\r\n");
    RAWform* w = kestro();
    // Only a 1 ticks an item. The 2 is kept as a number, "abc" reads as 0, and the entries not in
    // the file fall back to their defaults.
    EXPECT_EQ(checks(*w), (std::vector<bool>{false, true, false, true, false, false}));
    EXPECT_EQ(w->options.AddKestroCR, 2);
    EXPECT_EQ(w->options.UseShfKey, 0);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    // Another option's click writes them all.
    w->mnuOption1[1]->trigger();
    EXPECT_EQ(value("AddKestroCR"), QStringLiteral("2"));
    EXPECT_EQ(value("UseShfKey"), QStringLiteral("0"));
    EXPECT_EQ(value("AddRawBrackets"), QStringLiteral("0"));
    // Its own click turns it on.
    w->mnuOption1[0]->trigger();
    // The click turns an unticked item on, so the 2 is replaced by 1.
    EXPECT_EQ(value("AddKestroCR"), QStringLiteral("1"));
    EXPECT_TRUE(w->mnuOption1[0]->isChecked());
}

TEST_F(KestroOptionsRealWindow, OffScreenEdgesOpenAt200TwipsAndAMinimisedCloseKeepsThePlace)
{
    // The screen's whole width and 15 twips more, so the left edge lies just past the right side,
    // while -50 puts the top above the screen.
    const int beyond = Twips::fromPixels(QGuiApplication::primaryScreen()->geometry().width()) + 15;
    settings("KestroTop=-50\r\nKestroLeft=" + QByteArray::number(beyond) + "\r\n");
    RAWform* w = kestro();
    EXPECT_EQ(w->pos(), QPoint(Twips::toPixels(200), Twips::toPixels(200)));
    // Closed where it opened: the place is written in twips as read, brought on screen.
    closeKestro(w);
    // The corrected place is written, not the -50 and the far left edge that were read.
    EXPECT_EQ(value("KestroTop"), QStringLiteral("200"));
    EXPECT_EQ(value("KestroLeft"), QStringLiteral("200"));

    // Second round, with a place that fits the screen. The window is moved before it is minimised,
    // so a close that saved the moved position would show up as something other than 300 and 450.
    settings("KestroTop=300\r\nKestroLeft=450\r\n");
    w = kestro();
    w->move(100, 120);
    w->showMinimized();
    // Minimising is up to the window system and may take a moment; closing sooner would test an
    // ordinary close.
    ASSERT_TRUE(UserInput::waitFor([w] { return w->isMinimized(); }));
    closeKestro(w);
    EXPECT_EQ(value("KestroTop"), QStringLiteral("300"));
    EXPECT_EQ(value("KestroLeft"), QStringLiteral("450"));
    // The options are written all the same.
    EXPECT_EQ(value("KestroOnTop"), QStringLiteral("1"));
}

TEST_F(KestroOptionsRealWindow, HiddenModifiersStayHiddenWhenKestroOpensAgain)
{
    RAWform* w = kestro();
    w->mnuOption1[3]->trigger();
    EXPECT_TRUE(modifiersHidden(*w));
    // The insert button is not one of the modifiers and has to stay.
    EXPECT_FALSE(w->CommandPasteJ[4]->isHidden());
    // Shows a key and puts text into the statement, so that the empty fields expected after
    // reopening prove something.
    QTest::mouseClick(w->Command1[20], Qt::LeftButton);
    QTest::mouseClick(w->Command10[0], Qt::LeftButton);
    closeKestro(w);

    w = kestro();
    // The unticked option came back from the settings file, since this is a new window object.
    EXPECT_FALSE(w->mnuOption1[3]->isChecked());
    EXPECT_TRUE(modifiersHidden(*w));
    // A fresh window: no key shown, an empty statement, the toggles off.
    EXPECT_EQ(w->KeyIndex, -1);
    EXPECT_EQ(w->TotalCombinedText->text(), QString());
    EXPECT_FALSE(w->ToggleButton1->isLit());
    w->mnuOption1[3]->trigger();
    EXPECT_TRUE(modifiersShown(*w));
    EXPECT_EQ(value("KestroViewModifiers"), QStringLiteral("1"));
}

TEST_F(KestroOptionsRealWindow, ShfSyntaxChangesTheShownKeyAtOnceAndExtendedCodesWaitForTheNextClick)
{
    RAWform* w = kestro();
    // No key shown yet: only the option changes, and it is saved.
    w->mnuOption1[2]->trigger();
    EXPECT_EQ(w->SyntaxText->text(), QString());
    EXPECT_EQ(value("UseShfKey"), QStringLiteral("0"));
    // Ticked again, so the next part starts with the SHF spelling.
    w->mnuOption1[2]->trigger();

    QTest::mouseClick(w->ToggleButton1, Qt::LeftButton);
    QTest::mouseClick(w->Command1[20], Qt::LeftButton);
    EXPECT_EQ(w->SyntaxText->text(), QStringLiteral("SHF a"));
    // Remembered because the option's click rewrites the shown key, after which the keyboard must
    // be back on the same widget.
    QWidget* focus = QApplication::focusWidget();
    const QString make = w->RMakeText->text();
    w->mnuOption1[2]->trigger();
    EXPECT_EQ(w->SyntaxText->text(), QStringLiteral("A"));
    // The option changes only how the key is spelled, "SHF a" or "A"; the codes sent stay the
    // same.
    EXPECT_EQ(w->RMakeText->text(), make);
    EXPECT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == focus; }));

    // Extended codes: "Num Lock" offered, nothing shown changes, nothing written yet.
    const QStringList shown{w->SyntaxText->text(), w->RMakeText->text(), w->RBreakText->text(), w->RCombinedText->text()};
    w->mnuUseExtendedRAW->trigger();
    EXPECT_FALSE(w->ToggleButton4->isHidden());
    EXPECT_EQ((QStringList{w->SyntaxText->text(), w->RMakeText->text(), w->RBreakText->text(), w->RCombinedText->text()}),
              shown);
    EXPECT_EQ(value("ApplyRAWTMnotes"), QStringLiteral("0"));
    // A click on any of the five other options writes the whole set, which is how the extended
    // codes reach the file here. The last part shows the other way, on closing.
    w->mnuOption1[0]->trigger();
    EXPECT_EQ(value("ApplyRAWTMnotes"), QStringLiteral("1"));
    w->mnuUseExtendedRAW->trigger();
    EXPECT_TRUE(w->ToggleButton4->isHidden());
    closeKestro(w);
    EXPECT_EQ(value("ApplyRAWTMnotes"), QStringLiteral("0"));
}

TEST_F(KestroOptionsRealWindow, HelpItemsOpenTheirPagesAndQuickHelpTopics)
{
    // Each page holds its own file name, so the text shown later tells which one was opened.
    for (const char* file : {"Kestro options.rtf", "Using the Hide button.rtf", "Kestro advanced menu.rtf"})
        dir.write(QStringLiteral("info/") + QLatin1String(file), QByteArray("{\\rtf1\\ansi This is ") + file + "\\par}");
    RAWform* w = kestro();
    w->mnuHelpContents->trigger();
    w->mnuRawOverview->trigger();
    w->mnuHelpRawcodes->trigger();
    // The viewer records requests in the order of the clicks, so one list checks both the pages
    // and their order.
    EXPECT_EQ(help.requests, (QStringList{"contents", "context 2500", "context 2510"}));

    const struct {
        std::function<void()> click;
        const char* file;
    } topics[] = {
        {[w] { w->mnuOptionsExplain->trigger(); }, "Kestro options.rtf"},
        {[w] { w->mnuUseHideButton->trigger(); }, "Using the Hide button.rtf"},
        {[w] { w->mnuAdvancedHelp_Click(); }, "Kestro advanced menu.rtf"},
    };
    for (const auto& t : topics) {
        t.click();
        // Looked up afresh after each click, so the test does not depend on whether the info
        // window is reused or replaced.
        auto* info = state.windows.find<InfoWindow>(ToolWindow::InfoWindow);
        ASSERT_TRUE(info) << t.file;
        // Trimmed because the closing \par can leave a line break at the end.
        EXPECT_EQ(info->InfoText->Text().trimmed(), QStringLiteral("This is ") + t.file);
    }
}

TEST_F(KestroOptionsRealWindow, TooltipsFollowTheOptionAndTheRefreshReachesOnlyALoadedKestro)
{
    // Switched off before Kestro opens, so the empty tips below show that loading respects the
    // option.
    state.options.OKtoShowToolTips = 0;
    RAWform* w = kestro();
    const std::vector<QWidget*> tipped{w->CommandPasteJ[0], w->CommandPasteJ[4], w->Command5, w->Command10[2],
                                       w->Command4,         w->Command14,        w->Command2};
    for (QWidget* c : tipped)
        EXPECT_EQ(c->toolTip(), QString()) << c->objectName().toStdString();

    // The preferences turn them on: the refresh after them sets the table's texts.
    state.options.OKtoShowToolTips = 1;
    // The flag asks for the refresh. The call clears it once a loaded Kestro has its new texts,
    // and leaves it at 1 when there is no window, as the end of this test shows.
    state.tooltipsChanged.KestroTooltipsChanged = 1;
    Colouring::refreshAfterPreferences(state, {});
    EXPECT_EQ(state.tooltipsChanged.KestroTooltipsChanged, 0);
    EXPECT_EQ(w->CommandPasteJ[3]->toolTip(), QStringLiteral("Insert into currently selected file"));
    EXPECT_EQ(w->Command10[1]->toolTip(), QStringLiteral("Paste into the combined section"));
    EXPECT_EQ(w->Command5->toolTip(), QStringLiteral("Paste into the combined section"));
    EXPECT_EQ(w->Command4->toolTip(), QStringLiteral("Clear the combined section text"));
    EXPECT_EQ(w->Command14->toolTip(), QStringLiteral("Locate insertion point in the currently selected file"));
    EXPECT_EQ(w->Command2->toolTip(), QStringLiteral("Hides Kestro and keeps him in memory for faster recall"));
    // The modifier and character keys have no tip even with tips turned on.
    EXPECT_EQ(w->Command3[0]->toolTip(), QString());
    EXPECT_EQ(w->Command1[20]->toolTip(), QString());

    // Closed, Kestro is not there to refresh: the flag stays for its next load.
    closeKestro(w);
    state.tooltipsChanged.KestroTooltipsChanged = 1;
    Colouring::refreshAfterPreferences(state, {});
    EXPECT_EQ(state.tooltipsChanged.KestroTooltipsChanged, 1);
}

TEST_F(KestroOptionsRealWindow, CtrlKeysRunTheEditorsEnabledItemsAndGoNoFurther)
{
    // Untitled and unchanged: Undo is disabled; Save asks for a name once.
    ASSERT_FALSE(editor.menuEnabled(QStringLiteral("mnuEditUndo")));
    RAWform* w = activeKestro();
    KeySpy spy;
    w->TotalCombinedText->installEventFilter(&spy);
    // Undo is disabled, so ctrl+z has nothing to run. Even so, none of the three presses may reach
    // the statement box, which would otherwise handle them itself.
    ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+z ctrl+F5 ctrl+q")));
    EXPECT_EQ(box(DocKind::Joystick).Text(), QString());
    EXPECT_EQ(spy.presses, 0);

    // The save prompt is answered without a file name, so nothing is written.
    prompts.expectSaveFile(std::nullopt);
    ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+s")));
    ASSERT_TRUE(UserInput::waitFor([&] { return prompts.shown().size() == 1; }));
    // Leaves time for a second prompt to turn up; counting at once could miss a save that ran
    // twice.
    QTest::qWait(50);
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ScriptedPrompts::Kind::SaveFile);
    EXPECT_EQ(spy.presses, 0);
    prompts.finish();
}

TEST_F(KestroOptionsRealWindow, FunctionKeysRunAtOnceAndGoOnAndF4PutsKestroAway)
{
    RAWform* w = activeKestro();
    KeySpy spy;
    w->TotalCombinedText->installEventFilter(&spy);
    ASSERT_TRUE(UserInput::keys(QStringLiteral("shift+F5")));
    ASSERT_TRUE(UserInput::waitFor([&] { return headings == 1; }));
    // Unlike the Ctrl keys, a function key runs its command and then still reaches the box, hence
    // one press and not zero.
    EXPECT_EQ(spy.presses, 1);
    // The analysers are not offered yet: F11 is a quiet no-op.
    ASSERT_TRUE(UserInput::activate(w));
    // The command before may have moved the keyboard, and F11 has to be pressed in Kestro.
    w->TotalCombinedText->setFocus();
    // Cleared first, so that an error text found afterwards can only come from F11.
    state.lastError = LastError();
    ASSERT_TRUE(UserInput::keys(QStringLiteral("F11")));
    EXPECT_EQ(state.lastError.LastErrorDescription, QString());

    ASSERT_TRUE(UserInput::keys(QStringLiteral("F4")));
    ASSERT_TRUE(UserInput::waitFor([w] { return w->isMinimized(); }));
    // Still the same loaded window: F4 minimises it and does not close it, and the keyboard goes
    // back to the editor.
    EXPECT_EQ(state.windows.loaded(ToolWindow::Kestro), w);
    ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == box(DocKind::Joystick).editor(); }));
}

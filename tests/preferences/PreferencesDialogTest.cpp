// The preferences dialog's life: the tab it opens on, the tab keys, Help, and the commit and save that
// every close runs, over the real editor.
#include "editor/documents/DocumentFiles.h"
#include "preferences/PreferencesProgram.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

// Keeps the Tab keys that reach a widget (X11 names Shift+Tab Backtab), press and shortcut check alike.
struct KeySpy : QObject {
    // One press can stand here twice, once as ShortcutOverride and once as KeyPress, so the tests
    // ask only whether the list is empty and not how long it is.
    QList<int> keys;
    // The spy has no parent and lives on the stack. Qt drops a destroyed event filter by itself,
    // so it may go before the watched widget does.
    explicit KeySpy(QObject* on) { on->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // ShortcutOverride comes before the press itself, so a key that a shortcut then takes is
        // still noted if the widget was asked about it.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                keys << key;
        }
        // False lets the event go on to the widget, so watching does not change what the key does.
        return false;
    }
};

// FirstTimeUsed=0 keeps the first-start welcome away, and with the WinLoad path set the Sticky
// tab, index 7, is shown.
const QByteArray kWinLoadUser = "[FileLocations]\r\nFirstTimeUsed=0\r\nB50LoadPath=/opt/winld/WinLd.exe\r\n";

} // namespace

struct OpenerCase {
    const char* what;
    const char* command; // the opener; nullptr: the Composer's Prefs button
    int startTab;        // PreferencesStartTab before it
    bool withSticky;
    int shown;
    // The tabs whose selection ran, in order; empty in the cases that open on tab 0.
    QList<int> selections;
};

TEST(Preferences, OpensOnTheTabItsOpenerAskedForAndRunsThatTabsSelection)
{
    // Each menu case starts from a tab other than the one it expects, so the command itself must
    // set it: Edit > Preferences finds 5 and opens on 0. The Composer cases name no tab and open
    // on the one already stored, unless it is hidden: 7 without Sticky falls back to 0.
    const OpenerCase cases[] = {
        {"Edit > Preferences", "mnuPreferencesEdit", 5, false, 0, {}},
        {"View > Edit colours and fonts", "mnuViewEditColours", 0, false, 1, {1}},
        {"Apps > Edit custom apps", "mnuAppsEdit", 0, false, 2, {2}},
        {"Favourites > Edit", "mnuFavsEdit", 0, false, 3, {3}},
        {"Games > Edit", "mnuGamesEdit", 0, false, 4, {4}},
        {"the Composer's Prefs on 5", nullptr, 5, false, 5, {5}},
        {"the Composer's Prefs on 7 with Sticky", nullptr, 7, true, 7, {7}},
        {"the Composer's Prefs on 7, Sticky hidden", nullptr, 7, false, 0, {}},
    };
    for (const OpenerCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new program for each case, so the openings and the noted selections start from
        // nothing.
        PreferencesProgram p(c.withSticky ? kWinLoadUser : kUsedBefore);
        p.load();
        p.state.dialogs.PreferencesStartTab = qint16(c.startTab);
        // No tab has index -1, so a look that never ran can't pass for a tab.
        int shown = -1;
        const auto look = [&](Preferences& d) { shown = d.SSTab1->currentIndex(); };
        ASSERT_TRUE(c.command ? p.open(c.command, look) : p.openFromComposer(look));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(p.selections.tabs, c.selections);
        EXPECT_EQ(p.openings, 1);
    }
}

TEST(Preferences, TheComposersPrefsOpensOnTheTabLastAskedFor)
{
    PreferencesProgram p;
    p.load();
    QList<int> shown;
    const auto look = [&](Preferences& d) { shown << d.SSTab1->currentIndex(); };
    ASSERT_TRUE(p.open("mnuFavsEdit", look));
    // Nothing sets the start tab in between: the 3 left by the Favourites command is what the
    // Composer's button opens on.
    ASSERT_TRUE(p.openFromComposer(look));
    EXPECT_EQ(shown, (QList<int>{3, 3}));
    // Each opening is a new dialog, whose selection runs again.
    EXPECT_EQ(p.selections.tabs, (QList<int>{3, 3}));
}

struct CtrlTabCase {
    int from;
    bool withSticky;
    int to;
};

TEST(Preferences, CtrlTabGoesToTheNextShownTabAndNoControlSeesIt)
{
    // The step wraps after the last shown tab: from 6 it goes to 7 when Sticky is there and to 0
    // when it is hidden.
    const CtrlTabCase cases[] = {{7, true, 0}, {6, false, 0}, {6, true, 7}, {3, false, 4}, {0, false, 1}};
    for (const CtrlTabCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from tab " << c.from << (c.withSticky ? " with Sticky" : ""));
        PreferencesProgram p(c.withSticky ? kWinLoadUser : kUsedBefore);
        p.load();
        int now = -1;
        QList<int> seen;
        ASSERT_TRUE(p.openOn(c.from, [&](Preferences& d) {
            // A failed ASSERT in this lambda leaves only the lambda. The dialog is still closed
            // and the test goes on, where `now`, still -1, makes it fail.
            ASSERT_TRUE(UserInput::activate(&d));
            // Opening on a tab other than 0 has already noted that tab's selection; cleared, the
            // list holds only what Ctrl+Tab causes.
            p.selections.tabs.clear();
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            KeySpy bar(d.SSTab1->tabBar());
            KeySpy focus(QApplication::focusWidget());
            ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+Tab")));
            now = d.SSTab1->currentIndex();
            // Copied out because both spies end with the lambda.
            seen = bar.keys + focus.keys;
        }));
        EXPECT_EQ(now, c.to);
        EXPECT_EQ(p.selections.tabs, QList<int>{c.to});
        EXPECT_TRUE(seen.isEmpty()) << seen.size() << " key events passed on";
    }
}

TEST(Preferences, CtrlShiftTabPassesOnAndEscLeavesTheDialogOpen)
{
    PreferencesProgram p;
    p.load();
    QList<int> seen;
    bool openAfterEsc = false;
    ASSERT_TRUE(p.openOn(3, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        KeySpy spy(focus);
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+shift+Tab")));
        seen = spy.keys;
        // Esc is the CTFJ Browse.
        p.prompts.expectOpenFile(std::nullopt);
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Escape")));
        // Read while the body runs, since the dialog is closed as soon as the body returns.
        openAfterEsc = d.isVisible();
    }));
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_TRUE(openAfterEsc);
    // The close that followed committed once.
    EXPECT_EQ(p.host.calls.filter(QStringLiteral("games caption")).size(), 1);
}

struct CommitCase {
    const char* what;
    qint16 autoSave;
    bool timerRunning;
    qint16 hardwareChanged;
    // The whole list of host calls in order, so an extra, missing or repeated call fails as well.
    QStringList calls;
};

TEST(Preferences, TheCommitReachesTheEditorInOrderOnceEach)
{
    const CommitCase cases[] = {
        // The loading brings the toolbar's Open tip up to date first: the Open button opens both files.
        {"autosave on, timer off", 1, false, 0, {"UpdateToolBarOpenSaveTooltips", "games caption &Joy", "timer on"}},
        {"autosave off, timer on", 0, true, 1,
         {"UpdateToolBarOpenSaveTooltips", "games caption &Joy", "timer off", "HardwareHasChanged"}},
        {"autosave on, timer on, stick changed", 1, true, 1,
         {"UpdateToolBarOpenSaveTooltips", "games caption &Joy", "timer on", "HardwareHasChanged"}},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.what);
        PreferencesProgram p;
        p.load();
        p.state.options.GamesCaption = QStringLiteral("&Joy");
        p.state.options.AutoSaveEnabled = c.autoSave;
        // The timer is put in a known state first. In the third case it runs already, and "timer
        // on" is expected all the same.
        if (c.timerRunning)
            p.editor.files().Timer1->start();
        else
            p.editor.files().Timer1->stop();
        ASSERT_TRUE(p.openOn(0, [&](Preferences&) {
            // As the stick list does when the stick changes.
            p.state.changeFlags.HardwareChanged = c.hardwareChanged;
        }));
        EXPECT_EQ(p.host.calls, c.calls);
        EXPECT_EQ(p.editor.files().Timer1->isActive(), c.autoSave == 1);
        // The watched host passes its calls on, so the caption must also have arrived in the
        // editor's real menu.
        EXPECT_EQ(p.editor.action(QStringLiteral("mnuGames"))->text(), "&Joy");
        // The commit lowers the flag once it has been handled, so a later close doesn't report the
        // same change again.
        EXPECT_EQ(p.state.changeFlags.HardwareChanged, 0);
    }
}

TEST(Preferences, ARunningAutosaveTimerGoesOnCountingThroughAnOpening)
{
    PreferencesProgram p;
    p.load();
    p.state.options.AutoSaveEnabled = 1;
    p.editor.files().Timer1->start();
    // Some of the countdown must be used up first, or a restart could not be told from a timer
    // that was left alone.
    ASSERT_TRUE(UserInput::waitFor([&] { return p.editor.files().Timer1->remainingTime() < 59900; }));
    const int before = p.editor.files().Timer1->remainingTime();
    ASSERT_TRUE(p.openOn(0, [](Preferences&) {}));
    // Needed beside the next check: a stopped timer reports -1 for its remaining time, which would
    // pass as less than `before`.
    EXPECT_TRUE(p.editor.files().Timer1->isActive());
    EXPECT_LE(p.editor.files().Timer1->remainingTime(), before);
}

TEST(Preferences, AFirstStartWelcomesThenOpensOnTheFirstTabAndOnlyOnce)
{
    QByteArray ini = "[FileLocations]\r\nFirstTimeUsed=1\r\n[Colours]\r\nTextFontName=Arial\r\n";
    {
        PreferencesProgram p(ini);
        p.state.changeFlags.FontChanged = 1;
        p.prompts.expectMessage(QStringLiteral("Hi there buddy!"));
        int shown = -1;
        // Set up ahead of load(), because on a first start load() itself opens the dialog and
        // waits for it to close.
        p.whenOpen([&](Preferences& d) {
            shown = d.SSTab1->currentIndex();
            d.close(); // the close box
        });
        p.load();
        ASSERT_TRUE(p.closed());
        p.prompts.finish();
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(p.openings, 1);
        EXPECT_EQ(p.state.changeFlags.FontChanged, 0);
        // The saved settings are taken before this program ends, and the second start runs on
        // them.
        ini = p.dir.read(QStringLiteral("Tarvik2.ini"));
    }
    // The value is saved with a space after the equals sign, and the match is exact.
    EXPECT_TRUE(ini.contains("FirstTimeUsed= 0\r\n")) << ini.toStdString();
    PreferencesProgram next(ini);
    next.load();
    next.prompts.finish();
    EXPECT_TRUE(next.prompts.shown().empty());
    EXPECT_EQ(next.openings, 0);
}

TEST(Preferences, HelpOpensEachTabsPageAndTheStickyTabsMessage)
{
    PreferencesProgram p(kWinLoadUser);
    p.load();
    QStringList shownOnSticky;
    ASSERT_TRUE(p.openOn(0, [&](Preferences& d) {
        for (int tab = 0; tab < Preferences::kTabCount; ++tab) {
            d.SSTab1->setCurrentIndex(tab);
            if (tab == Preferences::kStickyTab)
                p.prompts.expectMessage(QStringLiteral(
                    "There is no help in the help file for the Sticky tab. You should instead refer to the ReadMe.txt "
                    "file distributed with WinLoad for an explaination of the options on this tab"));
            QTest::mouseClick(d.Command6, Qt::LeftButton);
        }
    }));
    p.prompts.finish();
    // Tabs 0 to 6 each ask for their own page, in the loop's order, 5305 up to 5335 in steps of 5.
    // Tab 7 adds no request, only the message.
    EXPECT_EQ(p.help.requests, (QStringList{"context 5305", "context 5310", "context 5315", "context 5320",
                                            "context 5325", "context 5330", "context 5335"}));
    ASSERT_EQ(p.prompts.shown().size(), 1u);
    EXPECT_EQ(p.prompts.last().title, "See Orrin's ReadMe.txt file");
    EXPECT_EQ(p.prompts.last().icon, int(Prompts::Information));
    EXPECT_EQ(p.prompts.last().buttons, int(Prompts::OKOnly));
}

TEST(Preferences, EditColoursAndFontsRefreshesTheEditorAfterTheClose)
{
    PreferencesProgram p;
    p.load();
    qint16 raisedWhileOpen = 0;
    ASSERT_TRUE(p.open("mnuViewEditColours", [&](Preferences& d) {
        EXPECT_EQ(d.SSTab1->currentIndex(), 1);
        // As the "Show ToolTips" box does: the editor is to set its tooltips again.
        p.state.tooltipsChanged.EditorTooltipsChanged = 1;
        raisedWhileOpen = p.state.tooltipsChanged.EditorTooltipsChanged;
    }));
    // The flag was still up when the body ended, so the 0 found below comes from the close or what
    // follows it.
    EXPECT_EQ(raisedWhileOpen, 1);
    EXPECT_EQ(p.state.tooltipsChanged.EditorTooltipsChanged, 0);
}

TEST(Preferences, AFailingStepIsRecordedAndTheNextRuns)
{
    PreferencesProgram p;
    p.load();
    // A settings file the user may not write: every save fails, the timer still follows.
    p.state.options.AutoSaveEnabled = 1;
    // Stopped beforehand, so a running timer at the end shows that the commit went on past the
    // failed save.
    p.editor.files().Timer1->stop();
    QFile::setPermissions(p.state.IniFilePath, QFileDevice::ReadOwner);
    // Emptied here so that a tag found afterwards can only come from this opening.
    p.state.lastError = LastError();
    ASSERT_TRUE(p.openOn(0, [](Preferences&) {}));
    QFile::setPermissions(p.state.IniFilePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(p.state.lastError.LastErrorTag.isEmpty());
    EXPECT_TRUE(p.editor.files().Timer1->isActive());
    EXPECT_EQ(p.host.calls.last(), "timer on");
}

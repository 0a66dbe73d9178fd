// Every way into the preferences follows their hook: without it each is disabled, CTFJ's messages stand
// alone and the welcome comes back at each start until the preferences have been closed once.
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/documents/Editor.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"
#include "support/EditorInFrame.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The program as main wires it, the Composer built in, the preferences only when asked for.
struct Program : EditorInFrame {
    // Doubles as a count of the runs, since each run appends one entry.
    QList<int> preferencesTabs; // PreferencesStartTab each time the preferences ran
    EditorComposerLink composerLink{editor};

    // Without the preferences, tools.preferences stays an empty function, and that is the state
    // under test. The hook must be set before load(), as the tests call it, because the welcome at
    // the start already uses it.
    explicit Program(bool withPreferences, const QByteArray& ini = kUsedBefore) : EditorInFrame(ini)
    {
        mum.setEditor(&editor);
        ToolWindows tools;
        tools.composer = [this](int tab) { ComposerWindow::showComposer(state, editor.documents, composerLink, prompts, tab); };
        if (withPreferences)
            tools.preferences = [this] {
                // The tab is read when the hook runs, so an opener has to set PreferencesStartTab
                // before it calls the hook.
                preferencesTabs << state.dialogs.PreferencesStartTab;
                // As closing them does.
                state.options.FirstTimeUsed = 0;
                // Writing the settings out carries FirstTimeUsed = 0 over to a later Program
                // started from the same ini text.
                SaveOptions(state);
            };
        editor.setToolWindows(tools);
    }
    // The Composer window was given composerLink, prompts and state, so it is deleted here, while
    // these still exist: members and the base are destroyed after this body has run. If no window
    // is loaded the pointer is null and delete does nothing.
    ~Program() { delete state.windows.loaded(ToolWindow::Composer); }
    // Opens the Composer through its menu item first, since its button exists only once the window
    // does. Gives null when no window came up, which the caller asserts on.
    QPushButton* composerPrefs()
    {
        editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
        auto* c = state.windows.find<ComposerWindow>(ToolWindow::Composer);
        return c ? c->Command5[1] : nullptr;
    }
};

// tab is the value PreferencesStartTab must hold when the hook runs for this opener.
struct Opener {
    const char* what;
    std::function<QAction*(Program&)> item; // null for the Composer's button
    int tab;
};

const Opener kOpeners[] = {
    {"Edit > Preferences (F9)", [](Program& p) { return p.editor.action(QStringLiteral("mnuPreferencesEdit")); }, 0},
    {"toolbar button 46", [](Program& p) { return p.mum.toolbarButton(46); }, 0},
    {"View > Edit colours and fonts", [](Program& p) { return p.editor.action(QStringLiteral("mnuViewEditColours")); }, 1},
    {"Apps > Edit custom apps", [](Program& p) { return p.editor.action(QStringLiteral("mnuAppsEdit")); }, 2},
    {"Favourites > Edit", [](Program& p) { return p.editor.action(QStringLiteral("mnuFavsEdit")); }, 3},
    {"Games > Edit", [](Program& p) { return p.editor.action(QStringLiteral("mnuGamesEdit")); }, 4},
    {"the Composer's Prefs", nullptr, 5},
};

} // namespace

TEST(PreferencesHook, EveryOpenerIsDisabledWithoutThePreferencesAndRunsThemWithThem)
{
    for (const bool withPreferences : {false, true}) {
        Program p(withPreferences);
        p.load();
        for (const Opener& o : kOpeners) {
            SCOPED_TRACE(std::string(o.what) + (withPreferences ? " with the preferences" : " without them"));
            // Set again before each opener, so that a tab left by the previous one cannot hide a
            // missing assignment: both F9 and toolbar button 46 want 0, and the second would pass
            // on the first one's value.
            p.state.dialogs.PreferencesStartTab = 5; // where the Composer's button opens them
            if (!o.item) {
                QPushButton* prefs = p.composerPrefs();
                ASSERT_NE(prefs, nullptr);
                EXPECT_EQ(prefs->isEnabled(), withPreferences);
                if (withPreferences)
                    QTest::mouseClick(prefs, Qt::LeftButton);
            } else {
                QAction* item = o.item(p);
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->isEnabled(), withPreferences);
                if (withPreferences)
                    item->trigger();
            }
            if (withPreferences)
                EXPECT_EQ(p.preferencesTabs.value(p.preferencesTabs.size() - 1, -1), o.tab);
        }
        // Exactly one run for each opener, which also catches an opener that runs the hook twice;
        // the check of the last entry alone would miss that.
        EXPECT_EQ(p.preferencesTabs.size(), withPreferences ? qsizetype(std::size(kOpeners)) : 0);
    }
}

TEST(PreferencesHook, CTFJsMessagesStandAloneWithoutThePreferences)
{
    Program p(false);
    p.load();
    // Clears whatever loading may have recorded, so that the check of LastErrorTag below speaks
    // for the two menu clicks alone.
    p.state.lastError = LastError();
    p.state.services.startProgram = [](const QString&, const QStringList&, const QString&) {
        ADD_FAILURE() << "nothing is started";
        return false;
    };
    // A path inside the test's own folder whose directory is never created, so CTFJ cannot be
    // found there on whatever machine runs the test.
    const QString missing = p.dir.file("no such/ctfj");
    // The two messages belong to two cases: an empty path first, then a path that is set but leads
    // nowhere. Each is announced before the trigger that brings it up.
    p.state.fileLocations.CTFJPath.clear();
    p.prompts.expectMessage("You need to enter the path in preferences for whichever version of CTFJ you have on your "
                            "system. I'll take you there now.");
    p.editor.action(QStringLiteral("mnuAppsCTFJ"))->trigger();
    p.state.fileLocations.CTFJPath = missing;
    p.prompts.expectMessage("You need to enter the correct path in preferences for whichever version of CTFJ you have on "
                            "your system. At the moment, you have told me it is located here: "
                            + missing + ", and I can't find it there! I'll take you to the Preferences window now.");
    p.editor.action(QStringLiteral("mnuAppsCTFJ"))->trigger();
    p.prompts.finish();
    // Two prompts for two clicks: no further message follows when the preferences the text speaks
    // of cannot be opened.
    ASSERT_EQ(p.prompts.shown().size(), 2u);
    EXPECT_EQ(p.prompts.last().title, "Where is CTFJ on your hard disk?");
    EXPECT_TRUE(p.state.lastError.LastErrorTag.isEmpty()) << p.state.lastError.LastErrorDescription.toStdString();
    EXPECT_TRUE(p.preferencesTabs.isEmpty());
}

TEST(PreferencesHook, TheWelcomeComesBackAtEachStartUntilThePreferencesHaveBeenClosed)
{
    // Handed from one start to the next, as a settings file on disk would be. FirstTimeUsed stays
    // 1 through the first two starts, becomes 0 when the hook saves in the third, and so the
    // fourth gives no welcome.
    QByteArray ini = "[FileLocations]\r\nFirstTimeUsed=1\r\n";
    // Two starts without the preferences, then two with them: the first of those closes them once.
    const struct {
        bool withPreferences, welcomed;
    } starts[] = {{false, true}, {false, true}, {true, true}, {true, false}};
    for (const auto& s : starts) {
        SCOPED_TRACE(ini.toStdString());
        // A new Program for each start, so nothing but the ini text survives between them. The
        // welcome has to be expected before load(), which is what shows it.
        Program p(s.withPreferences, ini);
        if (s.welcomed)
            p.prompts.expectMessage("Hi there buddy!");
        p.load();
        p.prompts.finish();
        EXPECT_EQ(p.prompts.shown().size(), s.welcomed ? 1u : 0u);
        // The welcome opens the preferences by itself, on tab 0, when the hook is there; without
        // the hook, or without a welcome, the list stays empty.
        EXPECT_EQ(p.preferencesTabs, s.withPreferences && s.welcomed ? QList<int>{0} : QList<int>{});
        ini = p.dir.read("Tarvik2.ini");
    }
}

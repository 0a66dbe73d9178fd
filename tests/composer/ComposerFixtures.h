#pragma once

// The Composer as the tests open it: the real window on a recording editor, or on the real editor as
// main wires the two.
#include "composer/ComposerEditor.h"
#include "composer/ComposerWindow.h"
#include "editor/documents/Editor.h"
#include "editor/macros/InsertionFixture.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "support/RecordingComposerEditor.h"
#include "support/ScriptedPrompts.h"
#include "support/StandInCommands.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// The real window on a recording editor, shown on a tab and active; the load's calls are not in the log.
struct RecordedComposer {
    TempFolder dir;
    AppState state{dir.path()};
    ScriptedPrompts prompts;
    RecordingComposerEditor editor{state};
    QPointer<ComposerWindow> w;

    explicit RecordedComposer(int tab)
    {
        dir.write("Tarvik2.ini", "[FileLocations]\r\nFirstTimeUsed=0\r\n");
        GetOptions(state);
        w = ComposerWindow::showComposer(state, editor, prompts, tab);
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        editor.log.clear();
    }
    ~RecordedComposer() { delete w.data(); }

    QStringList takeLog()
    {
        const QStringList l = editor.log;
        editor.log.clear();
        return l;
    }
};

// The loaded editor in its frame, the commands not built in yet standing in, and the Composer hooked in.
struct ComposerOnEditor : InsertionFixture {
    StandInCommands standIns;

    ComposerOnEditor()
    {
        standIns.registerIn(mum.commands());
        mum.setEditor(&editor);
        ToolWindows tools = editor.toolWindows();
        tools.composer = [this](int tab) { ComposerWindow::showComposer(state, editor.composerEditor(), prompts, tab); };
        editor.setToolWindows(tools);
    }
    ~ComposerOnEditor() { delete state.windows.ComposerLoaded.data(); }

    // Opened as F2 opens it.
    ComposerWindow* openComposer()
    {
        editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
        return qobject_cast<ComposerWindow*>(state.windows.ComposerLoaded.data());
    }
};

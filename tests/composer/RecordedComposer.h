#pragma once

// The real Composer window on a recording editor, as the tests of its pages open it.
#include "composer/ComposerWindow.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "support/RecordingComposerEditor.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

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

    explicit RecordedComposer(int tab, const QByteArray& settings = "[FileLocations]\r\nFirstTimeUsed=0\r\n")
    {
        dir.write("Tarvik2.ini", settings);
        GetOptions(state);
        w = ComposerWindow::showComposer(state, editor, prompts, tab);
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        editor.log.clear();
    }
    ~RecordedComposer() { delete w.data(); }
};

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

// A settings file that only says the program has been used before.
inline const QByteArray kComposerSettings = QByteArrayLiteral("[FileLocations]\r\nFirstTimeUsed=0\r\n");

// A program folder with its settings read and a recording editor; a test sets up what the window
// should find there, then shows it.
struct ComposerOnRecorder {
    TempFolder dir;
    AppState state{dir.path()};
    ScriptedPrompts prompts;
    RecordingComposerEditor editor{state};
    QPointer<ComposerWindow> w;

    explicit ComposerOnRecorder(const QByteArray& settings = kComposerSettings)
    {
        dir.write("Tarvik2.ini", settings);
        GetOptions(state);
    }
    ~ComposerOnRecorder() { delete w.data(); }

    // Shows the Composer (loading it when it is not loaded) on a tab, as the active window.
    ComposerWindow& show(int tab = 0)
    {
        w = ComposerWindow::showComposer(state, editor.documents, editor, prompts, tab);
        activate();
        return *w;
    }
    void activate()
    {
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Closes the window as its close box does, and lets it go.
    void close()
    {
        w->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The real window shown on a tab and active; the load's calls are not in the log.
struct RecordedComposer : ComposerOnRecorder {
    explicit RecordedComposer(int tab, const QByteArray& settings = kComposerSettings) : ComposerOnRecorder(settings)
    {
        show(tab);
        editor.log.clear();
    }
};

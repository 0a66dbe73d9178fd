#pragma once

// The Composer on the real editor in its frame, wired as main wires them, with the commands not built
// in yet standing in; F2 opens it and makes it the active window.
#include "composer/EditorComposerLink.h"
#include "composer/ComposerWindow.h"
#include "editor/documents/Editor.h"
#include "editor/macros/InsertionFixture.h"
#include "support/StandInCommands.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

struct ComposerProgram : InsertionFixture {
    StandInCommands standIns;
    EditorComposerLink composerLink{editor};

    ComposerProgram()
    {
        standIns.registerIn(mum.commands());
        mum.setEditor(&editor);
        ToolWindows tools = editor.toolWindows();
        tools.composer = [this](int tab) { ComposerWindow::showComposer(state, editor.documents, composerLink, prompts, tab); };
        editor.setToolWindows(tools);
    }
    ~ComposerProgram() { delete state.windows.loaded(ToolWindow::Composer); }

    // F2: the Composer, active; nullptr when it did not open.
    ComposerWindow* openComposer()
    {
        editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
        auto* c = state.windows.find<ComposerWindow>(ToolWindow::Composer);
        if (!c)
            return nullptr;
        QApplication::setActiveWindow(c);
        EXPECT_TRUE(QTest::qWaitForWindowActive(c));
        return c;
    }
};

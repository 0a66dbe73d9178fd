#pragma once

// The program as the insertion tables drive it: a joystick file and its macro file opened together from the
// File menu, the Composer built in as main builds it, Kestro, Speedy and the wizards too.
#include "WizardsProgram.h"

#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"

#include <QTabBar>
#include <QTabWidget>

#include <initializer_list>
#include <utility>

struct OpenPairProgram : WizardsProgram {
    EditorComposerLink composerLink{editor};
    QString paths[2];

    // `joystickName` and `macroName` written with their texts into the program's folder, with `templates`
    // (a name under Templates/ and its bytes), then the joystick file opened.
    OpenPairProgram(const QString& joystickName, const QString& joystickText, const QString& macroName,
                    const QString& macroText, std::initializer_list<std::pair<const char*, QByteArray>> templates)
    {
        mum.setEditor(&editor);
        ToolWindows tools = editor.toolWindows();
        tools.composer = [this](int tab) {
            ComposerWindow::showComposer(state, editor.insertion().service(), composerLink, prompts, tab);
        };
        editor.setToolWindows(tools);
        for (const auto& [name, bytes] : templates)
            dir.write(QStringLiteral("Templates/") + QLatin1String(name), bytes);
        paths[0] = dir.write(joystickName, joystickText.toLatin1());
        paths[1] = dir.write(macroName, macroText.toLatin1());
        prompts.expectOpenFile(paths[0]);
        editor.runMenuCommand(EditorCommands::mnuFileOpen);
        prompts.finish();
    }
    ~OpenPairProgram() { delete state.windows.loaded(ToolWindow::Composer); }

    Document& document(DocKind kind) { return editor.document(kind); }
    const QString& path(DocKind kind) const { return paths[kind == DocKind::Joystick ? 0 : 1]; }

    // F2's Composer, on its tab `tab`, out of the way.
    ComposerWindow* composer(int tab)
    {
        editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
        auto* c = state.windows.find<ComposerWindow>(ToolWindow::Composer);
        if (!c || !aside(c))
            return nullptr;
        QTabBar* bar = c->SSTab1->tabBar();
        if (c->SSTab1->currentIndex() != tab && !UserInput::click(bar, bar->tabRect(tab).center()))
            return nullptr;
        return UserInput::waitFor([&] { return c->SSTab1->currentIndex() == tab; }) ? c : nullptr;
    }
};

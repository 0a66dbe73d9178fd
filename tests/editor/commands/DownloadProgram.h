#pragma once

#include "DownloadFixture.h"
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/macros/EditorInsertion.h"
#include "keysyntax/EditorKestroLink.h"
#include "keysyntax/KestroWindow.h"
#include "support/UserInput.h"
#include "templates/TemplateForm.h"

#include <QAction>
#include <optional>

// The program as main builds it, with the Composer, Kestro and the template editor, on a stand-in downloader.
struct DownloadProgram : DownloadFixture {
    EditorComposerLink composerLink{editor};
    EditorKestroLink kestroLink{editor};
    bool unloaded = false;

    DownloadProgram()
    {
        UserInput::parkPointer();
        mum.move(0, 0);
        mum.setEditor(&editor);
        ToolWindows tools = editor.toolWindows();
        tools.composer = [this](int tab) {
            ComposerWindow::showComposer(state, editor.insertion().service(), composerLink, prompts, tab);
        };
        tools.kestro = [this] { RAWform::showKestro(state, kestroLink); };
        TemplateForm::plugIn(tools, state, mum, prompts);
        editor.setToolWindows(tools);
        QObject::connect(&mum, &Mum::unloaded, [this] { unloaded = true; });
    }
    ~DownloadProgram()
    {
        for (ToolWindow w : {ToolWindow::Composer, ToolWindow::Kestro, ToolWindow::TemplateForm})
            delete state.windows.loaded(w);
    }

    bool loaded(ToolWindow w) const { return state.windows.loaded(w) && state.windows.loaded(w)->isVisible(); }

    // The window a download key is pressed in: the frame with the joystick file's box focused, or Kestro or the
    // Composer opened from the editor's menu; active and with the keyboard once this returns it.
    QWidget* keyboardIn(std::optional<ToolWindow> tool)
    {
        QWidget* window = &mum;
        if (tool == ToolWindow::Kestro)
            editor.action(QStringLiteral("mnuInsertRAW"))->trigger();
        if (tool == ToolWindow::Composer)
            editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
        if (tool)
            window = state.windows.loaded(*tool);
        if (!window || !UserInput::activate(window))
            return nullptr;
        if (!tool) {
            editor.FocusEditorText();
            if (!UserInput::waitFor([&] { return editor.JoystickText->editor()->hasFocus(); }))
                return nullptr;
        }
        return window;
    }
};

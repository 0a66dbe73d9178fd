#pragma once

// The program at its first start with the real message boxes, file dialogs and prompts, which a person
// answers by keys and clicks: the editor in its frame at the screen's top left, as main builds it.
#include "editor/window/Editor.h"
#include "platform/Prompts.h"
#include "settings/AppState.h"
#include "shell/Mum.h"
#include "support/EditorInFrame.h"
#include "support/TempFolder.h"
#include "support/UserInput.h"

struct RealPromptsProgram {
    TempFolder dir;
    AppState state{dir.path()};
    QtPrompts prompts;
    Mum mum{state, prompts};
    Editor editor{state, prompts, mum};

    RealPromptsProgram()
    {
        UserInput::parkPointer();
        dir.write(QStringLiteral("Tarvik2.ini"), kUsedBefore);
        prompts.setParent(&mum);
        mum.setEditor(&editor);
    }
    // Shows the frame at `size` and loads the editor: after the tool windows are set, as main does.
    void start(QSize size)
    {
        mum.resize(size);
        mum.move(0, 0);
        mum.show();
        GetOptions(state);
        editor.showEditor();
    }
};

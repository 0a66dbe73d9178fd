#pragma once

// The frame and its editor over a temporary program folder, for the benchmarks that go through the
// editor's own routines.
#include "BenchSupport.h"
#include "editor/documents/Editor.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

struct BenchEditor {
    QTemporaryDir dir;
    AppState state{dir.path()};
    NoPrompts prompts;
    std::unique_ptr<Mum> mum;
    std::unique_ptr<Editor> editor;

    // The folder holds a settings file past the first run; files the program reads at start go in
    // before load().
    BenchEditor()
    {
        QFile ini(dir.filePath(QStringLiteral("Tarvik2.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[FileLocations]\r\nFirstTimeUsed=0\r\n");
    }

    // Reads the settings, makes the frame and shows the editor.
    void load()
    {
        GetOptions(state);
        mum = std::make_unique<Mum>(state, prompts);
        editor = std::make_unique<Editor>(state, prompts, *mum);
        mum->resize(1000, 800);
        mum->show();
        editor->showEditor();
    }
};

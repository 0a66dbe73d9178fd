#pragma once

// The program as the tests of the editor drive it: a program folder of its own with a settings file, the
// frame shown, and the editor in it. A fixture sets up what its tests need (services, tool windows,
// folders), then calls load(), which reads the settings and loads the editor as the frame's start-up does.
#include "editor/surface/DocumentViews.h"
#include "editor/window/Editor.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTabBar>
#include <QString>

// A settings file that only says the program has been used before (no first-time preferences).
inline const QByteArray kUsedBefore = QByteArrayLiteral("[FileLocations]\r\nFirstTimeUsed=0\r\n");

struct EditorInFrame {
    TempFolder dir;
    AppState state{dir.path()};
    ScriptedPrompts prompts;
    Mum mum{state, prompts};
    Editor editor{state, prompts, mum};

    // `settings` is written as the settings file (none when empty); the frame is shown at `size`.
    explicit EditorInFrame(const QByteArray& settings = kUsedBefore, QSize size = QSize(900, 700))
    {
        if (!settings.isEmpty())
            dir.write(QStringLiteral("Tarvik2.ini"), settings);
        mum.resize(size);
        mum.show();
    }

    // Reads the settings and loads the editor.
    void load()
    {
        GetOptions(state);
        if (m_userFilesInFilesFolder)
            state.fileLocations.ProgramFilesPath = dir.file(QStringLiteral("files")) + QLatin1Char('/');
        editor.showEditor();
    }
    // Before load(): the user's files in files/ of the program folder, the backup folder beside it.
    void keepUserFilesInFilesFolder()
    {
        for (const char* sub : {"files", "Backup"})
            QDir().mkpath(dir.file(QLatin1String(sub)));
        m_userFilesInFilesFolder = true;
    }

    RichTextBox& box(DocKind kind) const { return *editor.box(kind); }
    // A saved document holding `text`, put there without the change handling of typing.
    void setDocument(DocKind kind, const QString& text)
    {
        editor.documents.IgnoreTextChange = 1;
        box(kind).setText(text);
        editor.documents.IgnoreTextChange = 0;
        editor.document(kind).setFileState(0);
    }
    // The document named `relative` in the program folder and holding `text`, in file state `fileState`
    // (0 saved, 1 modified), its tab captioned; nothing is written to disk. Returns its path.
    QString nameDocument(DocKind kind, const QString& relative, const QString& text, int fileState = 1)
    {
        Document& d = editor.document(kind);
        d.setFilePath(dir.file(relative));
        d.setFileName(QFileInfo(d.filePath()).fileName());
        editor.TabStrip1->setTabText(kind == DocKind::Joystick ? 0 : 1, d.fileName());
        setDocument(kind, text);
        d.setFileState(qint16(fileState));
        return d.filePath();
    }
    // The document as the opening commands leave it: its tab selected, its text, saved, one undo snapshot,
    // the caret (and its saved insertion point) at `caret` with `selLength` selected.
    void open(DocKind kind, const QString& text, int caret = 0, int selLength = 0)
    {
        editor.selectTab(kind == DocKind::Joystick ? 1 : 2);
        setDocument(kind, text);
        editor.views().resetUndo(kind);
        box(kind).setSelStart(caret);
        box(kind).setSelLength(selLength);
        editor.document(kind).setInsertPos(caret);
    }
    // The undo steps a document holds.
    int steps(DocKind kind) { return editor.document(kind).undoHistory().undoCount(); }

private:
    bool m_userFilesInFilesFolder = false;
};

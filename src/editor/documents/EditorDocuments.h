#pragma once

#include "editor/documents/DocumentAccess.h"

#include <QString>
#include <QtGlobal>

// One of the editor's two documents. The joystick file's members are the Joystick... values
// (JoystickFilePath, JoystickFileState, JoystickInsertPos ...), the macro file's the Macro... ones.
struct EditorDocument {
    QString FilePath;
    QString FileName;
    qint16 FileState = -1; // -1 new and empty, 0 saved, 1 modified
    int InsertPos = 0;     // the saved insertion point
    int SelLength = 0;
    qint16 TakeUndo = 1;   // the next change takes an undo snapshot
};

// The two documents: the joystick file on tab 1, the macro file on tab 2.
struct EditorDocuments {
    EditorDocument Joystick;
    EditorDocument Macro;
    // Raised while the program itself replaces a document's text: the change handlers stay idle.
    qint16 IgnoreTextChange = 0;

    EditorDocument& operator[](DocKind kind) { return kind == DocKind::Joystick ? Joystick : Macro; }
    const EditorDocument& operator[](DocKind kind) const { return kind == DocKind::Joystick ? Joystick : Macro; }
};

#pragma once

#include <QString>

// What the main window needs of the editor. The frame never links the editor: its toolbar and its
// File menu reach the editor only through this view, which the editor implements.
class EditorAccess {
public:
    virtual ~EditorAccess() = default;

    // Shows the editor, loading it first when it is not loaded.
    virtual void showEditor() = 0;
    // Runs the handler of the editor's menu item of that name ("mnuFileSave" runs mnuFileSave_Click).
    virtual void runMenuCommand(const QString& mnuName) = 0;
    // True when that menu item is enabled.
    virtual bool menuEnabled(const QString& mnuName) const = 0;
    // The save questions before the frame closes; false cancels the close.
    virtual bool queryClose() = 0;
    // The editor's selected tab: 1 the joystick file, 2 the macro file. The toolbar's New, Open, Print
    // and colour buttons act on it. An editor that cannot tell answers 1 (the joystick file).
    virtual int selectedTab() const { return 1; }
};

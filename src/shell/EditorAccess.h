#pragma once

#include "shell/CommandNames.h"

#include <QString>

// What the main window needs of the editor. The frame never links the editor: its toolbar and its
// File menu reach the editor only through this view, which the editor implements.
class EditorAccess {
public:
    virtual ~EditorAccess() = default;

    // Shows the editor, loading it first when it is not loaded.
    virtual void showEditor() = 0;
    // Runs the handler of the editor's menu item of that name ("mnuFileSave" runs mnuFileSave_Click).
    // The name comes from a table (the toolbar's) or an action.
    virtual void runMenuCommand(const QString& mnuName) = 0;
    // The same for a command code names: runMenuCommand(EditorCommands::mnuFileOpen).
    void runMenuCommand(const CommandId& id, int index = -1)
    {
        runMenuCommand(index >= 0 ? QLatin1String(id.name) + u'(' + QString::number(index) + u')' : QLatin1String(id.name));
    }
    // True when that menu item is enabled.
    virtual bool menuEnabled(const QString& mnuName) const = 0;
    // The save questions before the frame closes, and nothing more; false cancels the close. Nothing is
    // unloaded until every document window has agreed.
    virtual bool queryUnload() = 0;
    // The editor's unload once every document window agreed to close (its view settings, its tool windows).
    virtual void unload() = 0;
    // The editor's selected tab: 1 the joystick file, 2 the macro file. The toolbar's New, Open, Print
    // and colour buttons act on it. An editor that cannot tell answers 1 (the joystick file).
    virtual int selectedTab() const { return 1; }
};

#pragma once

#include "settings/RememberedLists.h"

#include <QString>

// The game dialog's rules without its window: OK's state over the edits of the boxes, the working
// folder a program path suggests, and the game OK gives.
class GameDialogRules {
public:
    enum Box { Name, Program, WorkingDirectory, JoystickFile };

    // An edit of a box, typed or set by the dialog. The game follows every box; OK follows the last
    // edited of the first three (enabled unless that box is now empty); the joystick file leaves OK alone.
    void edited(Box box, const QString& text);
    bool okEnabled() const { return m_okEnabled; }
    // The game as the edits left it: boxes never edited are empty (their example texts are no edits).
    const GameEntry& game() const { return m_game; }
    // OK: the game is the boxes' texts, and the dialog has given one. The joystick file only when its box
    // was edited while the dialog was open; otherwise none.
    void accept(const QString& name, const QString& program, const QString& folder, const QString& joystickFile);
    bool accepted() const { return m_accepted; }

    // The folder of a program path, cut back to its last "/", which stays; empty when it has none.
    static QString workingFolderOf(const QString& programPath);
    // Whether the working-directory box still shows its example text, so a chosen program may fill it.
    static bool showsExample(const QString& folderBoxText);
    // The filters of the two Browse buttons.
    static QString programFilter();
    static QString joystickFilter(const QString& extension);

private:
    GameEntry m_game;
    bool m_accepted = false;
    bool m_okEnabled = false;
    bool m_joystickEdited = false;
};

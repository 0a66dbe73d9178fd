#pragma once

#include <QString>

struct GameList;

// The game dialog's rules without its window: OK's state over the edits of the boxes, the working
// folder a program path suggests, and what OK leaves in the games record.
class GameDialogRules {
public:
    enum Box { Name, Program, WorkingDirectory, JoystickFile };

    explicit GameDialogRules(GameList& record) : m_record(record) {}

    // An edit of a box, typed or set by the dialog. The record follows every box; OK follows the last
    // edited of the first three (enabled unless that box is now empty); the joystick file leaves OK alone.
    void edited(Box box, const QString& text);
    bool okEnabled() const { return m_okEnabled; }
    // OK: GameDialogOK 1 and the boxes' texts into the record. The joystick file only when its box was
    // edited while the dialog was open; otherwise none, never one left over from an earlier game.
    void accept(const QString& name, const QString& program, const QString& folder, const QString& joystickFile);

    // The folder of a program path, cut back to its last "/", which stays; empty when it has none.
    static QString workingFolderOf(const QString& programPath);
    // Whether the working-directory box still shows its example text, so a chosen program may fill it.
    static bool showsExample(const QString& folderBoxText);
    // The filters of the two Browse buttons.
    static QString programFilter();
    static QString joystickFilter(const QString& extension);

private:
    GameList& m_record;
    bool m_okEnabled = false;
    bool m_joystickEdited = false;
};

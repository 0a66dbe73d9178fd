/*
 * Keeps the game entry in step with the edits of the dialog's boxes, decides from them whether OK
 * is enabled, and holds the text rules for folders, example texts and file filters.
 */
#include "commands/GameDialogRules.h"

void GameDialogRules::edited(Box box, const QString& text)
{
    switch (box) {
    case Name: m_game.CurrentGameName = text; break;
    case Program: m_game.CurrentGamePath = text; break;
    case WorkingDirectory: m_game.CurrentGameDir = text; break;
    case JoystickFile:
        m_game.CurrentGameJoystickFile = text;
        // Never cleared again, so a box edited and then emptied still counts as edited.
        m_joystickEdited = true;
        return;
    }
    // Nothing is validated: the last edited box alone decides.
    m_okEnabled = !text.isEmpty();
}

void GameDialogRules::accept(const QString& name, const QString& program, const QString& folder, const QString& joystickFile)
{
    m_accepted = true;
    m_game.CurrentGameName = name;
    m_game.CurrentGamePath = program;
    m_game.CurrentGameDir = folder;
    m_game.CurrentGameJoystickFile = m_joystickEdited ? joystickFile : QString();
}

QString GameDialogRules::workingFolderOf(const QString& programPath)
{
    // For "C:/Games/a.exe" the last "/" is at 8, so nine characters stay: "C:/Games/". Without a
    // "/" the sum is -1 + 1 = 0, which gives an empty string.
    return programPath.left(programPath.lastIndexOf(QLatin1Char('/')) + 1);
}

bool GameDialogRules::showsExample(const QString& folderBoxText)
{
    return folderBoxText.startsWith(QLatin1String("eg"));
}

QString GameDialogRules::programFilter()
{
    // Shown after the chooser's own "Programs", which lists the programs whatever their name.
    return QStringLiteral("Executables (*.exe)|*.exe|All files (*.*)|*.*");
}

QString GameDialogRules::joystickFilter(const QString& extension)
{
    // One arg call fills both places: "abc" gives "Joystick file (*.abc)|*.abc" and so on.
    return QStringLiteral("Joystick file (*.%1)|*.%1|All files (*.*)|*.*").arg(extension);
}

#include "commands/GameDialogRules.h"

#include "settings/RememberedLists.h"

void GameDialogRules::edited(Box box, const QString& text)
{
    switch (box) {
    case Name: m_record.CurrentGameName = text; break;
    case Program: m_record.CurrentGamePath = text; break;
    case WorkingDirectory: m_record.CurrentGameDir = text; break;
    case JoystickFile:
        m_record.CurrentGameJoystickFile = text;
        m_joystickEdited = true;
        return;
    }
    // Nothing is validated: the last edited box alone decides.
    m_okEnabled = !text.isEmpty();
}

void GameDialogRules::accept(const QString& name, const QString& program, const QString& folder, const QString& joystickFile)
{
    m_record.GameDialogOK = 1;
    m_record.CurrentGameName = name;
    m_record.CurrentGamePath = program;
    m_record.CurrentGameDir = folder;
    m_record.CurrentGameJoystickFile = m_joystickEdited ? joystickFile : QString();
}

QString GameDialogRules::workingFolderOf(const QString& programPath)
{
    return programPath.left(programPath.lastIndexOf(QLatin1Char('/')) + 1);
}

bool GameDialogRules::showsExample(const QString& folderBoxText)
{
    return folderBoxText.startsWith(QLatin1String("eg"));
}

QString GameDialogRules::programFilter()
{
    // Linux programs have no extension.
    return QStringLiteral("Programs (*)|*|Windows programs (*.exe)|*.exe");
}

QString GameDialogRules::joystickFilter(const QString& extension)
{
    return QStringLiteral("Joystick file (*.%1)|*.%1|All files (*.*)|*.*").arg(extension);
}

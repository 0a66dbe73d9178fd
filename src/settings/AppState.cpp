/*
 * Derives the program's paths from one folder and runs commands so that an exception ends as an
 * error record and a false result instead of reaching the caller.
 */
#include "settings/AppState.h"

#include <exception>

#include "platform/ProcessRunner.h"

#include <QCoreApplication>

// An empty folder stays empty when no application object exists yet, and the paths below are then
// built on it.
AppState::AppState(QString folder)
    : programFolder(folder.isEmpty() && QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : std::move(folder))
{
    IniFilePath = programFile(QStringLiteral("Tarvik2.ini"));
    BackupFolder = programFile(QStringLiteral("Backup")) + u'/';
    RtfFolder = programFile(QStringLiteral("Rtf")) + u'/';
}

QString AppState::programFile(const QString& name) const { return ProcessRunner::JoinPath(programFolder, name); }

void AppState::recordError(const QString& tag, const QString& description, float number)
{
    ::recordError(lastError, tag, number, description);
}

bool AppState::runCommand(const QString& tag, const std::function<void()>& command)
{
    QString description;
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        description = QStringLiteral("unknown error");
    }
    // Both catch branches meet here, so an untagged failure still returns false.
    if (!tag.isEmpty())
        recordError(tag, description);
    return false;
}

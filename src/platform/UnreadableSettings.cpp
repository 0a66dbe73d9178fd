/*
 * Checks at start whether the settings file can be read and then whether its lock path can be
 * used. If either fails, it holds writes to the file, tells the user why and returns true, so the
 * result does not say which check failed.
 */
#include "platform/UnreadableSettings.h"

#include "platform/files/IniFile.h"
#include "platform/Prompts.h"
#include "platform/files/DiskFile.h"

bool startOnDefaultsIfUnreadable(const QString& path, Prompts& prompts)
{
    const QString title = QStringLiteral("Settings file not read");
    if (const QString why = IniFile::whyUnreadable(path); !why.isEmpty()) {
        // The hold is set before the message, so it is already in place while the message is up.
        IniFile::holdWrites(path);
        prompts.message(QStringLiteral("There's a problem here ... I couldn't read the settings file ") + path
                            + QStringLiteral(" (") + why
                            + QStringLiteral("). I'm starting with the default settings, and I won't write any settings "
                                             "to that file until the next start."),
                        Prompts::OKOnly, Prompts::Exclamation, title);
        return true;
    }
    // No write could take the lock beside the file either: said once here rather than failing every write.
    const QString lockPath = IniFile::lockPath(path);
    const DiskFile::PathCheck lock = DiskFile::checkPath(lockPath);
    // Only a refused path counts; with every other kind the start goes on normally.
    if (lock.kind != DiskFile::PathCheck::Refused)
        return false;
    IniFile::holdWrites(path);
    prompts.message(QStringLiteral("There's a problem here ... I couldn't use the settings file's lock ") + lockPath
                        + QStringLiteral(" (") + lock.reason + QStringLiteral("), so I won't write any settings to ")
                        + path + QStringLiteral(" until the next start."),
                    Prompts::OKOnly, Prompts::Exclamation, title);
    return true;
}

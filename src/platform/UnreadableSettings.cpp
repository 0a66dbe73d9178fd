#include "platform/UnreadableSettings.h"

#include "platform/IniFile.h"
#include "platform/Prompts.h"

bool startOnDefaultsIfUnreadable(const QString& path, Prompts& prompts)
{
    const QString why = IniFile::whyUnreadable(path);
    if (why.isEmpty())
        return false;
    IniFile::holdWrites(path);
    prompts.message(QStringLiteral("There's a problem here ... I couldn't read the settings file ") + path + QStringLiteral(" (")
                        + why
                        + QStringLiteral("). I'm starting with the default settings, and I won't write any settings to "
                                         "that file until the next start."),
                    Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Settings file not read"));
    return true;
}

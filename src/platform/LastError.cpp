/*
 * Sends failure messages to one logging category as warnings.
 */
#include "platform/LastError.h"

Q_LOGGING_CATEGORY(lcTarvikErrors, "tarvik.errors", QtWarningMsg)

void logError(const QString& tag, float number, const QString& description)
{
    // Zero stands for no number: "IniFile: text" rather than "IniFile (5): text".
    if (number != 0)
        qCWarning(lcTarvikErrors).noquote() << tag << QStringLiteral("(%1):").arg(number) << description;
    else
        qCWarning(lcTarvikErrors).noquote() << tag + u':' << description;
}

void LogError(const LastError& rec) { logError(rec.LastErrorTag, rec.LastErrorNumber, rec.LastErrorDescription); }

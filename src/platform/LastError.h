#pragma once

#include <QLoggingCategory>
#include <QString>

// Failures recorded in the last-error record also go to this category, so a person running the program
// from a terminal sees what failed. The tests switch it off unless asked for.
Q_DECLARE_LOGGING_CATEGORY(lcTarvikErrors)

// The last-error record: what the most recent failing procedure left behind.
// Every handler fills it before calling the error sink.
struct LastError {
    QString LastErrorTag;
    float LastErrorNumber = 0;
    QString LastErrorDescription;
    QString LastErrorDllError;

    void record(const QString& tag, float number, const QString& description, const QString& dllError = QString())
    {
        LastErrorTag = tag;
        LastErrorNumber = number;
        LastErrorDescription = description;
        LastErrorDllError = dllError;
    }
};

// Writes one failure to the logging category; shows nothing.
void logError(const QString& tag, float number, const QString& description);

// The error sink every handler calls after filling the record: the record goes to the logging category.
void LogError(const LastError& rec);

// Fill the record and call the sink in one step.
inline void recordError(LastError& rec, const QString& tag, float number, const QString& description)
{
    rec.record(tag, number, description);
    LogError(rec);
}

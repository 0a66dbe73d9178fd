#pragma once

#include <QString>

// The last-error record: what the most recent failing procedure left behind.
// Every handler fills it before calling the error sink, which ignores it.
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

// The error sink every handler calls after filling the record. It does nothing, on purpose:
// errors are kept for a debugger to look at, never shown.
inline void LogError() {}

// Fill the record and call the sink in one step.
inline void recordError(LastError& rec, const QString& tag, float number, const QString& description)
{
    rec.record(tag, number, description);
    LogError();
}

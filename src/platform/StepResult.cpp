/*
 * Turns a step's failure into a filled last-error record, then logs it.
 */
#include "platform/StepResult.h"

bool checkStep(LastError& record, const StepTag& where, const StepResult& result, OnFailure onFailure)
{
    if (result.ok())
        return true;
    // An empty tag also leaves the failure unrecorded; the caller still gets false.
    if (onFailure == OnFailure::Skip || where.procedure.isEmpty())
        return false;
    // Step 3 with "disk full" gives "Step 3: disk full"; step 0 adds no prefix.
    const QString description =
        where.step > 0 ? QStringLiteral("Step %1: ").arg(where.step) + result.description() : result.description();
    record.record(where.procedure, result.number(), description, result.dllError());
    LogError(record);
    return false;
}

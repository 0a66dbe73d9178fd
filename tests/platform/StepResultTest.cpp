#include "platform/StepResult.h"

#include <gtest/gtest.h>

namespace {

// A step that reads a value and fails outside its range, as a routine's steps do.
Checked<int> percentOf(int value)
{
    if (value < 0 || value > 100)
        return StepResult::failed(QStringLiteral("%1 is outside 0 to 100").arg(value));
    return value;
}

} // namespace

TEST(StepResult, AFailedStepIsRecordedUnderItsTagAndTheRoutineGoesOn)
{
    LastError rec;
    QList<int> read;
    // A routine of three steps: the failing middle one is recorded, the third still runs.
    for (int v : {40, 140, 60}) {
        const Checked<int> r = percentOf(v);
        if (checkStep(rec, "ED_Form_Load", r))
            read << r.value();
    }
    EXPECT_EQ(read, QList<int>({40, 60}));
    EXPECT_EQ(rec.LastErrorTag, "ED_Form_Load");
    EXPECT_EQ(rec.LastErrorDescription, "140 is outside 0 to 100");
    EXPECT_EQ(rec.LastErrorNumber, 0);
    EXPECT_TRUE(rec.LastErrorDllError.isEmpty());
}

TEST(StepResult, NumbersAndSkippedStepsAndSuccessesLeaveTheirOwnTrace)
{
    struct Case {
        StepTag where;
        StepResult result;
        OnFailure onFailure;
        bool passed;
        const char* tag;         // the record afterwards
        const char* description;
    };
    const Case cases[] = {
        {"MODULE GetOptions", StepResult::failed("disk full", 61, "28"), OnFailure::Record, false, "MODULE GetOptions",
         "disk full"},
        {{"mnuEditUpdateMacros_Click", 4}, StepResult::failed("no macro file"), OnFailure::Record, false,
         "mnuEditUpdateMacros_Click", "Step 4: no macro file"},
        // Skipped, or a success: the record keeps what the case before left there.
        {"Timer1_Timer", StepResult::failed("busy"), OnFailure::Skip, false, "mnuEditUpdateMacros_Click",
         "Step 4: no macro file"},
        {"BeginColInsert", StepResult(), OnFailure::Record, true, "mnuEditUpdateMacros_Click", "Step 4: no macro file"},
        {"SaveOptions", StepResult::check(true, "unused"), OnFailure::Record, true, "mnuEditUpdateMacros_Click",
         "Step 4: no macro file"},
        {"SaveOptions", StepResult::check(false, "read-only"), OnFailure::Record, false, "SaveOptions", "read-only"},
    };
    LastError rec;
    for (const Case& c : cases) {
        EXPECT_EQ(checkStep(rec, c.where, c.result, c.onFailure), c.passed) << c.where.procedure.toStdString();
        EXPECT_EQ(rec.LastErrorTag, QLatin1String(c.tag)) << c.where.procedure.toStdString();
        EXPECT_EQ(rec.LastErrorDescription, QLatin1String(c.description)) << c.where.procedure.toStdString();
    }
    // The first case's number and system error went into the record with it.
    LastError first;
    EXPECT_FALSE(checkStep(first, cases[0].where, cases[0].result));
    EXPECT_EQ(first.LastErrorNumber, 61);
    EXPECT_EQ(first.LastErrorDllError, "28");
}

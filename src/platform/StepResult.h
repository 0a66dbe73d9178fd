#pragma once

#include "platform/LastError.h"

#include <QString>
#include <optional>
#include <utility>

// The result of one step of a routine that can fail: a file read or written, a printer, a process
// started, a value outside its range. A step that cannot fail returns nothing and is simply called.
//
// Every routine goes on with its next step after one that failed; the failure is recorded in the
// last-error record under the routine's tag, or left unrecorded where the routine ignores it:
//
//     checkStep(state.lastError, "ED_Form_Load", loadRecentFiles(state));
//     checkStep(state.lastError, {"ED_Form_Load", 3}, readLayout(state));   // step 3 of a numbered routine
//     checkStep(state.lastError, "Timer1_Timer", autoSave(doc), OnFailure::Skip);
//
// A step table (a constexpr array of rows, each a step number and a function returning a StepResult)
// runs the same way, row by row, through one line:
//
//     for (const Step& s : kSteps)
//         checkStep(state.lastError, {kTag, s.number}, s.run(context));
//
// Nothing here catches: what throws (memory gone, a test's fake) is caught once, where the command
// that ran it started (CommandRegistry::run).
class [[nodiscard]] StepResult {
public:
    StepResult() = default; // success

    static StepResult failed(QString description, float number = 0, QString dllError = QString())
    {
        StepResult r;
        r.m_failed = true;
        r.m_description = std::move(description);
        r.m_number = number;
        r.m_dllError = std::move(dllError);
        return r;
    }
    // A success when `ok`, else a failure described so.
    static StepResult check(bool ok, QString description) { return ok ? StepResult() : failed(std::move(description)); }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString& description() const { return m_description; }
    float number() const { return m_number; }
    const QString& dllError() const { return m_dllError; }

private:
    bool m_failed = false;
    QString m_description;
    float m_number = 0;
    QString m_dllError;
};

// A step that gives a value when it succeeds.
template <class T>
class [[nodiscard]] Checked {
public:
    Checked(T value) : m_value(std::move(value)) {} // NOLINT: a value is a success
    Checked(StepResult failure) : m_status(std::move(failure)) {} // NOLINT: a failure has no value

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *m_value; }
    T& value() { return *m_value; }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return &*m_value; }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    // The step's result without its value, for checkStep.
    StepResult status() const { return m_value ? StepResult() : m_status; }

private:
    std::optional<T> m_value;
    StepResult m_status;
};

// Where a failure is recorded: the routine's tag and, where the routine numbers its steps, the step.
struct StepTag {
    StepTag(const char* procedure) : procedure(QString::fromLatin1(procedure)) {} // NOLINT
    StepTag(QString procedure, int step = 0) : procedure(std::move(procedure)), step(step) {} // NOLINT
    StepTag(const char* procedure, int step) : procedure(QString::fromLatin1(procedure)), step(step) {}
    QString procedure;
    int step = 0; // 0: the routine does not number its steps
};

// Whether a failed step is recorded, or skipped unrecorded because the routine ignores it.
enum class OnFailure { Record, Skip };

// Records a failed result under `where` (the description begins "Step n: " for a numbered step) and
// calls the error sink; a success, or a failure skipped, records nothing. Returns whether the step
// succeeded: the routine goes on with its next step either way, and may use the answer to leave out
// what depended on it.
bool checkStep(LastError& record, const StepTag& where, const StepResult& result,
               OnFailure onFailure = OnFailure::Record);
template <class T>
bool checkStep(LastError& record, const StepTag& where, const Checked<T>& result,
               OnFailure onFailure = OnFailure::Record)
{
    return checkStep(record, where, result.status(), onFailure);
}

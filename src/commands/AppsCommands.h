#pragma once

#include "launching/LaunchMessages.h"
#include "platform/Prompts.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the Apps menu's outside programs do, decided without a window: which program starts with which
// arguments in which folder, or which message the user gets instead. The editor carries it out.
namespace AppsCommands {

using Message = LaunchMessages::Message;

struct Start {
    QString program;
    QStringList arguments;
    QString folder; // empty: the program gets no folder of its own
};

struct Plan {
    std::optional<Start> start;     // nothing started when empty
    std::optional<Message> message; // shown before anything else
    bool thenPreferences = false;   // the Preferences command runs after the message
    QString failure;                // recorded under the command's tag, nothing shown
    bool quiet = false;             // a start that fails is recorded only, not shown
};

// The Control Centre's F-22 utilities, one command each: the program started, the word the message
// names it by and the tag its failures are recorded under.
struct F22Utility {
    const char* program;
    const char* word;
    const char* tag;
};
enum class F22 { Setup, Clear, Reset, Delay };
inline constexpr F22Utility kF22Utilities[] = {
    {"f22setup.exe", "Setup", "mnuF22Setup_Click"},
    {"f22clear.exe", "f22clear", "ED_mnuF22Clear_Click"},
    {"f22reset.exe", "F22Reset", "ED_mnuF22Reset_Click"},
    {"f22dly2.exe", "F22dly2", "ED_mnuF22Delay_Click"},
};
constexpr const F22Utility& f22Utility(F22 which) { return kF22Utilities[static_cast<int>(which)]; }

// The Control Centre's folder: the path cut back to its last "/", which it keeps; empty without one.
QString controlCentreFolder(const QString& CandCCPath);

// The Control Centre: the whole path, one program, in its folder.
Plan controlCentre(const QString& CandCCPath);
// TMScope: "tmscope.exe", else "tms.exe", found in the Control Centre's folder.
Plan tmScope(const QString& CandCCPath);
// Calibrate controllers: the calibration tool found on the PATH (empty: none found).
Plan calibrate(const QString& calibrationTool);
// The calibration tool looked for on the PATH; empty when it is not there.
QString findCalibrationTool();
// CTFJ: the whole path, one program, when it exists; else a message and the Preferences.
Plan ctfj(const QString& CTFJPath);
// A custom app: the command line as the user gave it, split into the program and its arguments. A
// line that names an existing file as a whole is that file, blanks and all.
Plan customApp(const QString& commandLine);

// An F-22 utility: found in the Control Centre's folder and started there without arguments. An empty
// CandCCPath gets the "Where is it?" box; a utility that is not there is recorded only.
Plan f22Utility(const QString& CandCCPath, const F22Utility& utility);
// The Launcher: found in the program folder and started there without arguments, else the user is told.
Plan launcher(const QString& programFolder);

} // namespace AppsCommands

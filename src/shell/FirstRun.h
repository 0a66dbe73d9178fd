#pragma once

#include <QString>

struct AppState;

// First-run detection of the controller maker's DOS software and the default colour scheme. The
// software's drive root of the old layout ("c:\") is the legacy root: the file system's root in the
// program, a temporary folder in tests.
namespace FirstRun {

// Writes the default colour scheme (ColoursSortOut), then looks for the software under the legacy
// root and, when it finds it, sets the file locations and hardware and saves the options.
// Returns true when a folder was found.
bool AutoDetect(AppState& state, const QString& legacyRoot);

// Sets the default colour scheme in memory and writes it to [Colours] - unless the settings file
// already holds a colour scheme, which is the user's and is kept.
void ColoursSortOut(AppState& state);

// What Tm.cfg says of the throttle and rudder; -1 where it says nothing. Lines compare whole and
// case-sensitive; the last throttle line wins. A file that cannot be read says nothing.
struct TmConfig {
    int throttle = -1;
    int rudder = -1;
};
TmConfig readTmConfig(const QString& path);

} // namespace FirstRun

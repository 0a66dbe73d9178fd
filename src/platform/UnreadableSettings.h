#pragma once

#include <QString>

class Prompts;

// A settings file that stands there but cannot be read as one (a folder, a FIFO, a link to a device, no
// permission, a size past a settings file's bound): the program says so once, naming the path and the
// reason, runs on its defaults and writes nothing to that path for the rest of the run. True when that is
// the case. Both programs check their settings file here before they read it. A lock file beside it that is
// no regular file (a FIFO, a folder) is said once the same way, and the run writes nothing to the file.
bool startOnDefaultsIfUnreadable(const QString& path, Prompts& prompts);

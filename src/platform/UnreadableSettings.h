#pragma once

#include <QString>

class Prompts;

// A settings file that stands there but cannot be read as one (a folder, a FIFO, a link to a device, no
// permission): the program says so once, naming the path and the reason, runs on its defaults and writes
// nothing to that path for the rest of the run. True when that is the case. Both programs check their
// settings file here before they read it.
bool startOnDefaultsIfUnreadable(const QString& path, Prompts& prompts);

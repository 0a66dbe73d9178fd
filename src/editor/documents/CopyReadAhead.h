#pragma once

#include "platform/Rtf.h"

#include <QString>

#include <optional>

// A coloured copy read and parsed ahead of its use, on a worker: at start, the copy of the file named on
// the command line is read while the windows are built. What is taken is always the copy as it stands:
// the one read ahead only when it was this file and the file has not changed since.
class CopyReadAhead {
public:
    // Starts reading the copy at `path`; one at a time (a new start waits for the last and drops it).
    static void start(const QString& path);
    // The copy at `path`, or nothing when there is no copy or it cannot be opened. `ahead`, when given,
    // says whether it came from the read ahead.
    static std::optional<Rtf::Document> take(const QString& path, bool* ahead = nullptr);
    // Reads and parses the copy at `path` now.
    static std::optional<Rtf::Document> readNow(const QString& path);
    // Whether the copy at `path` is being or has been read ahead and is not taken yet.
    static bool pending(const QString& path);
};

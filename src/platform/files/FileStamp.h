#pragma once

#include <QString>

#include <sys/types.h>
#include <time.h>

#include <optional>

// A file as a stat of it finds it: a write by anyone, in place or by a rename, changes its change time,
// and a rename its inode too.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    // Nothing when the file cannot be found.
    static std::optional<FileStamp> of(const QString& path);
    static timespec now();

    // A file system keeps file times in ticks of up to two seconds. A file whose times lay further back
    // than that at `time` cannot be written again without its times moving on; one written more recently
    // could, within the same tick, leaving this stamp as it was.
    bool settledAt(const timespec& time) const;

    bool operator==(const FileStamp& o) const;
};

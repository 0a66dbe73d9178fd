#pragma once

#include <QString>
#include <memory>

class FileLock;
class Prompts;

// Tells whether another copy of a program already runs on the same program folder. The first copy
// holds a lock on a lock file for as long as it lives; the system drops it when the copy ends, so a copy
// that ended without releasing it (a crash) does not count. Taking the lock writes nothing to the disk,
// and checking touches nothing in the program folder.
class SingleInstance {
public:
    // key: the program and its folder; each program of each folder has its own lock, so the editor and
    // the Launcher of one folder run side by side.
    explicit SingleInstance(const QString& programFolder, const QString& programName = QStringLiteral("TarvikTwo"));
    ~SingleInstance();

    // True when this copy is the only one (it now holds the lock); false when another copy runs.
    bool acquire();
    bool held() const { return m_held; }
    // Says, when acquire() could use no lock (something other than a regular file stands at its path, or it
    // cannot be made) and the copy runs all the same, that it cannot keep to one copy of `shownName` per
    // program folder, naming the lock's path and why. Called once, at the start.
    void sayIfUnchecked(Prompts& prompts, const QString& shownName) const;

    // Where the lock of a program of a folder lives: the user's runtime folder (else the temporary folder),
    // named after the program and a hash of the folder's path.
    static QString lockPath(const QString& programFolder, const QString& programName = QStringLiteral("TarvikTwo"));

private:
    QString m_path;
    std::unique_ptr<FileLock> m_lock;
    bool m_held = false;
    QString m_whyUnchecked; // why no lock could be used; empty when one is held or another copy holds it
};

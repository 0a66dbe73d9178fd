#pragma once

#include <QProcess>

// Whether a child program has ended, now or within `ms`. QProcess reads a child's end whenever the tests' waits
// run its events, and its waitForFinished() answers false for a child it has already seen end.
inline bool endedWithin(QProcess& process, int ms = 30000)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(ms);
}

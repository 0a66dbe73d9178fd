#pragma once

// The CPU time another process has used, from /proc: to tell a program that waits from one that spins.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

// The CPU time (user and system) the process has used so far, in milliseconds; -1 when it cannot be read.
inline long long cpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The name in brackets may hold blanks: the fields are counted after its closing bracket.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime, in clock ticks, are fields 14 and 15 of the line: 12 and 13 after the name.
    if (fields.size() <= 12)
        return -1;
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / ::sysconf(_SC_CLK_TCK);
}

// A disk that refuses the data only when it is synced (a network file system, a quota, a disk in user
// space): the write does not count, the old file stays byte for byte, no temporary file is left and the
// reason is the system's. A file system that cannot sync at all is no failure.
#include "support/TempFolder.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

TEST(WriteSync, AFailedSyncKeepsTheOldFileAndGivesTheSystemsReason)
{
    struct Case {
        const char* name;
        int syncErrno;
        bool written;
    };
    const Case cases[] = {
        {"the disk fails at the sync", EIO, false},
        {"a quota is exceeded at the sync", EDQUOT, false},
        {"the file system cannot sync", EINVAL, true},
        {"the file system does not support a sync", ENOTSUP, true},
    };
    const QByteArray old = "old text\r\nsecond line\r\n";
    const QByteArray replacement = "new text";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const QString target = dir.write(QStringLiteral("pilot.b50"), old);
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TARVIK_SYNC_FAILS));
        env.insert(QStringLiteral("TARVIK_SYNC_ERRNO"), QString::number(c.syncErrno));
        writer.setProcessEnvironment(env);
        writer.start(QStringLiteral(TARVIK_WRITE_FILE), {target, QString::fromLatin1(replacement)});
        ASSERT_TRUE(writer.waitForFinished(30000));
        ASSERT_EQ(writer.exitStatus(), QProcess::NormalExit);
        const QString reason = QString::fromLocal8Bit(writer.readAllStandardOutput());
        if (c.written) {
            EXPECT_EQ(writer.exitCode(), 0) << reason.toStdString();
            EXPECT_EQ(dir.read(QStringLiteral("pilot.b50")), replacement);
        } else {
            EXPECT_EQ(writer.exitCode(), 1);
            EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(c.syncErrno)));
            EXPECT_EQ(dir.read(QStringLiteral("pilot.b50")), old);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pilot.b50")})
            << "a temporary file was left";
    }
}

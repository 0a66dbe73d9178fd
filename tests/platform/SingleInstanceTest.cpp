#include "platform/files/SingleInstance.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

TEST(SingleInstance, OneCopyPerProgramFolder)
{
    TempFolder a, b;
    SingleInstance first(a.path());
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(SingleInstance(a.path()).acquire());
    EXPECT_TRUE(SingleInstance(b.path()).acquire());
    EXPECT_FALSE(QFile::exists(a.file("Tarvik2.ini")));
}

// The editor's lock keeps a second editor out and leaves the Launcher of the same folder alone.
TEST(SingleInstance, EachProgramOfAFolderHasItsOwnLock)
{
    TempFolder a;
    SingleInstance editor(a.path());
    ASSERT_TRUE(editor.acquire());
    SingleInstance launcher(a.path(), "Launcher");
    EXPECT_TRUE(launcher.acquire());
    EXPECT_FALSE(SingleInstance(a.path(), "TarvikTwo").acquire());
    EXPECT_FALSE(SingleInstance(a.path(), "Launcher").acquire());
    EXPECT_NE(SingleInstance::lockPath(a.path()), SingleInstance::lockPath(a.path(), "Launcher"));
}

TEST(SingleInstance, ACopyThatDiedLeavesNoLockBehind)
{
    TempFolder a;
    // The lock of a copy whose process is gone (a crash).
    QFile lock(SingleInstance::lockPath(a.path()));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("2147480000\nTarvikTwo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    SingleInstance next(a.path());
    EXPECT_TRUE(next.acquire());
}

// Another process holds the lock (flock(1) takes the same kind of lock): this copy is refused while it
// lives, and the lock is gone the moment it is killed, with the lock file left behind.
TEST(SingleInstance, ALockHeldByAnotherProcessRefusesUntilItIsKilled)
{
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        GTEST_SKIP() << "no flock program";
    TempFolder a;
    const QString path = SingleInstance::lockPath(a.path());
    QProcess holder;
    // One process: the shell takes the lock on its descriptor 9 and becomes the sleep that keeps it.
    holder.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 9>\"$1\" && flock 9 && echo locked && exec sleep 60"),
                                        QStringLiteral("sh"), path});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readAllStandardOutput().trimmed(), "locked");
    EXPECT_FALSE(SingleInstance(a.path()).acquire());
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_TRUE(QFile::exists(path));
    SingleInstance next(a.path());
    EXPECT_TRUE(next.acquire());
    EXPECT_TRUE(next.held());
}

} // namespace

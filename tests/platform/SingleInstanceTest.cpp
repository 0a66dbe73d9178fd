#include "platform/SingleInstance.h"
#include "support/TempFolder.h"

#include <QFile>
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

} // namespace

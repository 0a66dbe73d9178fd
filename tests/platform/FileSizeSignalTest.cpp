// A write past the file-size limit fails like a write to a full disk instead of ending the program, and
// every program it starts, by either way it starts programs, gets the signal at its default again.
#include "platform/files/FileSizeSignal.h"
#include "platform/ProcessRunner.h"
#include "platform/files/DiskFile.h"
#include "support/SignalState.h"
#include "support/TempFolder.h"
#include "support/UserInput.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// This process's handling of SIGXFSZ for the length of a test, as it was afterwards.
struct SignalKept {
    struct sigaction old = {};
    SignalKept() { sigaction(SIGXFSZ, nullptr, &old); }
    ~SignalKept() { sigaction(SIGXFSZ, &old, nullptr); }
};

// What a program started by `start` says about SIGXFSZ: it writes its own status to `out`.
SignalDisposition startedProgramsSignal(const TempFolder& dir, bool detached)
{
    const QString out = dir.file(detached ? QStringLiteral("detached") : QStringLiteral("waited"));
    const QString command = QStringLiteral("cat /proc/self/status > '%1.part' && mv '%1.part' '%1'").arg(out);
    if (detached)
        EXPECT_TRUE(ProcessRunner::StartDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}));
    else
        EXPECT_TRUE(ProcessRunner::RunToEnd(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}).started);
    EXPECT_TRUE(UserInput::waitFor([&] { return QFile::exists(out); })) << "the started program wrote nothing";
    QFile f(out);
    f.open(QIODevice::ReadOnly);
    const std::optional<SignalDisposition> d = signalDisposition(f.readAll(), SIGXFSZ);
    EXPECT_TRUE(d) << "no signal masks in the status";
    return d.value_or(SignalDisposition{true, true});
}

} // namespace

TEST(FileSizeSignal, AWritePastTheLimitFailsAndTheProgramGoesOn)
{
    SignalKept kept;
    writesPastSizeLimitFail();
    TempFolder dir;
    const QByteArray old(1000, 'o');
    const QString target = dir.write(QStringLiteral("big.b50"), old);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit lowered = before;
    lowered.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    QString reason;
    const bool written = DiskFile::writeBytes(target, QByteArray(28000, 'n'), &reason);
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(dir.read(QStringLiteral("big.b50")), old);
}

// An ignored signal would be inherited by every program started; the caught one is back at its default
// in each, whether the program is waited for (a downloader) or left to run (a game, the editor).
TEST(FileSizeSignal, ProgramsStartedGetTheSignalAtItsDefault)
{
    SignalKept kept;
    writesPastSizeLimitFail();
    for (bool detached : {false, true}) {
        SCOPED_TRACE(detached ? "started and left to run" : "started and waited for");
        TempFolder dir;
        const SignalDisposition d = startedProgramsSignal(dir, detached);
        EXPECT_FALSE(d.ignored);
        EXPECT_FALSE(d.caught);
    }
    // What the test would see of a program that ignored the signal instead.
    std::signal(SIGXFSZ, SIG_IGN);
    TempFolder dir;
    EXPECT_TRUE(startedProgramsSignal(dir, false).ignored);
}

/*
 * Covers the path from a command line to a finished program: splitting and quoting words, finding
 * a program and building file paths, then running it with RunToEnd. The run tests write small
 * shell scripts into a temporary folder, run them there and check the returned Finished: whether
 * it started, how it ended and what it printed. RunToEnd blocks its caller but keeps an event loop
 * turning, and the quit and disabled-window tests depend on that, because their timers fire during
 * the wait.
 */
#include "platform/ProcessRunner.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>

using namespace ProcessRunner;

namespace {
// Writes an executable shell script and returns its path. The execute permission is added after
// writing; without it the program could not start.
QString script(const TempFolder& dir, const QString& name, const QByteArray& body)
{
    const QString p = dir.write(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(p, QFile::permissions(p) | QFile::ExeOwner | QFile::ExeUser);
    return p;
}
} // namespace

TEST(SplitCommandLine, SplitsAsAShellWould)
{
    // Quotes and backslashes group words as in a shell, but nothing is carried out or expanded:
    // "x;" keeps its semicolon and "~" stays a tilde. An empty line gives no words.
    struct Case {
        const char* line;
        QStringList words;
    } cases[] = {
        {"game.exe -fly", {"game.exe", "-fly"}},
        {"  \"/opt/my game/run\"  -w 'a b' ", {"/opt/my game/run", "-w", "a b"}},
        {"a\\ b c", {"a b", "c"}},
        {"x; rm -rf ~", {"x;", "rm", "-rf", "~"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

TEST(QuoteArgument, ReadsBackAsOneUnchangedWord)
{
    const char* const texts[] = {"/home/ann/My Joy", "it's", "say \"hi\"", "a\\b", "$HOME", "'", "", " ",
                                 "x'\"$\\ y", "end\\"};
    for (const char* text : texts) {
        const QString t = QString::fromUtf8(text);
        // The quoted text goes back through SplitCommandLine, so the two functions must agree on
        // quoting. The empty text is the sharpest case: it has to return as a second, empty word
        // instead of vanishing.
        EXPECT_EQ(SplitCommandLine(QStringLiteral("xdg-open ") + QuoteArgument(t)), (QStringList{"xdg-open", t})) << text;
    }
}

TEST(FindProgram, WithOrWithoutExeAnyCase)
{
    TempFolder dir;
    dir.write("B50Load", "");
    dir.write("tmscope.EXE", "");
    // The asked name ends in ".exe" but the file has no extension, and the case differs too. The
    // next line finds a file that does have the extension, and a name with no match gives an empty
    // string.
    EXPECT_EQ(FindProgram(dir.path(), "b50load.exe"), dir.file("B50Load"));
    EXPECT_EQ(FindProgram(dir.path(), "TMSCOPE.exe"), dir.file("tmscope.EXE"));
    EXPECT_EQ(FindProgram(dir.path(), "f22load.exe"), QString());
}

TEST(JoinPath, OneSeparator)
{
    EXPECT_EQ(JoinPath("/a/b", "c.b50"), "/a/b/c.b50");
    EXPECT_EQ(JoinPath("/a/b/", "c.b50"), "/a/b/c.b50");
    EXPECT_EQ(JoinPath("/", "c"), "/c");
    // An empty folder adds no separator, since "/c" would turn a relative name into one at the
    // root.
    EXPECT_EQ(JoinPath("", "c"), "c");
}

// Only the file name decides whether an extension is there; a dot in a folder does not count.
TEST(WithDefaultExtension, AddsItOnlyToANameWithout)
{
    EXPECT_EQ(withDefaultExtension("/a/pic", "bmp"), "/a/pic.bmp");
    EXPECT_EQ(withDefaultExtension("/a/pic.BMP", "bmp"), "/a/pic.BMP");
    EXPECT_EQ(withDefaultExtension("/a/pic.jpg", "bmp"), "/a/pic.jpg");
    EXPECT_EQ(withDefaultExtension("/a.d/pic", "bmp"), "/a.d/pic.bmp");
    // With an empty extension the name stays as it is, without a trailing dot.
    EXPECT_EQ(withDefaultExtension("/a/pic", ""), "/a/pic");
}

// A name taken from a file, a list or the user stays inside its folder or gives no path at all.
TEST(ChildPath, OnlyAPlainNameJoins)
{
    // An empty expected text stands for a refusal. Two dots inside a name, as in "my..file.b50",
    // are allowed; separators, a drive path and the names "." and ".." are not.
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {
        {"/prog/Rtf/", "viper.b50", "/prog/Rtf/viper.b50"},
        {"/prog/Rtf", "my..file.b50", "/prog/Rtf/my..file.b50"},
        {"/prog/Rtf/", "a/b", ""},
        {"/prog/Rtf/", "..", ""},
        {"/prog/Rtf/", ".", ""},
        {"/prog/Rtf/", "", ""},
        {"/prog/Rtf/", "x/../y", ""},
        {"/prog/Rtf/", "../../etc/x", ""},
        {"/prog/Rtf/", "/etc/passwd", ""},
        {"/prog/Rtf/", "c:\\games\\x.b50", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProcessRunner::childPath(c.folder, c.name), QString(c.expected)) << c.name;
    // A name with a null character in it can't stand in the table, because a const char* would end
    // there.
    EXPECT_EQ(ProcessRunner::childPath("/prog", QString("a") + QChar(0) + "b"), QString());
}

TEST(RunToEnd, TellsHowTheProgramEndedWithItsOutputAndErrorsMerged)
{
    TempFolder dir;
    const struct {
        const char* what;
        QByteArray body;
        bool crashed;
        int exitCode;
        QString ending;
    } rows[] = {
        {"success", "echo fine\n", false, 0, "ended with exit code 0"},
        {"exit status", "echo to out\necho to err >&2\nexit 3\n", false, 3, "ended with exit code 3"},
        {"segmentation fault", "echo before the crash\nkill -SEGV $$\n", true, SIGSEGV, "crashed (signal 11: Segmentation fault)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const Finished f = RunToEnd(script(dir, "end.sh", r.body), {}, dir.path());
        EXPECT_TRUE(f.started);
        // For a crash, exitCode holds the signal number, so the last row expects SIGSEGV (11)
        // there and not an exit status.
        EXPECT_EQ(f.crashed, r.crashed);
        EXPECT_EQ(f.exitCode, r.exitCode);
        EXPECT_EQ(EndDescription(f), r.ending);
    }
    const Finished merged = RunToEnd(script(dir, "both.sh", "echo one\necho two >&2\necho three\nexit 3\n"), {}, dir.path());
    // Both output channels land in one text in the order written. The line break at the end does
    // not count as a further empty line, so the last two lines are "two" and "three".
    EXPECT_EQ(merged.output, "one\ntwo\nthree\n");
    EXPECT_EQ(LastLines(merged.output, 2), QStringList({"two", "three"}));
}

TEST(RunToEnd, PathWithBlanksAndQuotesIsOneArgument)
{
    TempFolder dir;
    // The script writes how many arguments it got and then the first one. It names "out" without a
    // folder, so the file turning up in the temporary folder also shows that RunToEnd's third
    // argument is the working directory.
    const QString s = script(dir, "args.sh", "printf '%s\\n' \"$#\" \"$1\" > out\n");
    const QString odd = dir.path() + "/my \"games\" folder/it's a file.b50";
    const Finished f = RunToEnd(s, {odd}, dir.path());
    EXPECT_TRUE(f.started);
    EXPECT_EQ(f.exitCode, 0);
    EXPECT_EQ(dir.read("out"), ("1\n" + odd + "\n").toUtf8());
}

// A quit ends every event loop, the wait's too; the program it waits on still runs to its own end, and
// only then does the wait return (and the program's loop after it).
TEST(RunToEnd, AQuitMeanwhileDoesNotCutTheProgramShort)
{
    TempFolder dir;
    const QString s = script(dir, "slow.sh", "echo starting\nsleep 1\necho finished\necho done > flag\nexit 4\n");
    Finished f;
    bool quitAsked = false;
    // Starts the run from inside exec(), so that there is an outer event loop for the quit to end
    // as well.
    QTimer::singleShot(0, qApp, [&] {
        // This timer must be set before RunToEnd, which doesn't return until the script ends. It
        // fires after 200 ms, well within the script's one-second sleep.
        QTimer::singleShot(200, qApp, [&] {
            quitAsked = true;
            QCoreApplication::quit();
        });
        f = RunToEnd(s, {}, dir.path());
    });
    QCoreApplication::exec();
    ASSERT_TRUE(quitAsked);
    EXPECT_TRUE(f.started);
    EXPECT_TRUE(f.quitMeanwhile);
    EXPECT_FALSE(f.crashed) << "the program was killed";
    EXPECT_EQ(f.exitCode, 4);
    EXPECT_EQ(f.output, "starting\nfinished\n");
    // The script writes this file after its sleep, so its contents prove that it ran on past the
    // quit.
    EXPECT_EQ(dir.read("flag"), "done\n");

    // The same script without a quit: quitMeanwhile belongs to one run and does not carry over to
    // the next.
    const Finished undisturbed = RunToEnd(s, {}, dir.path());
    EXPECT_FALSE(undisturbed.quitMeanwhile);
    EXPECT_EQ(undisturbed.exitCode, 4);
}

TEST(RunToEnd, KeepsTheEndOfALongOutputAndReadsNothing)
{
    TempFolder dir;
    // Reading its input would wait for ever if the program were given one to wait on.
    const Finished f = RunToEnd(script(dir, "long.sh", "cat\ni=0\nwhile [ $i -lt 3000 ]; do echo \"line $i of a long output, padded out to make it longer\"; i=$((i+1)); done\necho last line\n"),
                                {}, dir.path());
    ASSERT_TRUE(f.started);
    // The script prints about 170,000 bytes, more than is kept. The text is cut at its front to
    // exactly kOutputKept bytes, so the last lines survive whole.
    EXPECT_EQ(f.output.size(), kOutputKept);
    EXPECT_TRUE(f.output.endsWith("line 2999 of a long output, padded out to make it longer\nlast line\n"));
    EXPECT_EQ(LastLines(f.output, 10).size(), 10);
    EXPECT_EQ(LastLines(f.output, 10).last(), "last line");
}

TEST(RunToEnd, AProgramThatCannotStartSaysWhy)
{
    TempFolder dir;
    const QString notExecutable = dir.write("plain.txt", "echo hi\n");
    // Three ways to fail: a path that doesn't exist, a file without the execute permission that
    // script() would add, and an empty name. Each must leave a reason in startError.
    for (const QString& program : {QStringLiteral("/no/such/program"), notExecutable, QString()}) {
        const Finished f = RunToEnd(program, {}, dir.path());
        EXPECT_FALSE(f.started) << program.toStdString();
        EXPECT_FALSE(f.startError.isEmpty());
    }
}

TEST(RunToEnd, TheWindowsAreDisabledWhileItRunsAndEnabledAfter)
{
    TempFolder dir;
    QWidget window;
    window.show();
    bool disabledMeanwhile = false;
    QTimer sampler;
    // The windows are enabled again by the time RunToEnd returns, so their state has to be sampled
    // while it waits: every 10 ms against a script of 300 ms.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!window.isEnabled())
            disabledMeanwhile = true;
    });
    sampler.start(10);
    const Finished f = RunToEnd(script(dir, "slow.sh", "sleep 0.3\n"), {}, dir.path());
    EXPECT_TRUE(f.started);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(window.isEnabled());
}

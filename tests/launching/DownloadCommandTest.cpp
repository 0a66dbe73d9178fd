/*
 * Checks how a downloader is started and how WinLoad's answer is read, mostly with tables of cases
 * run through the free functions of DownloadCommand. buildDownload turns a downloader path, a
 * joystick file and the settings into program, arguments, working folder and result file.
 * parseWinLoadResult and downloadStatusText then turn a result text into an error line and a
 * sentence. The program lookup is tried on a real file in a temporary folder.
 */
#include "launching/DownloadCommand.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace DownloadCommand;

// The file name counts as soon as it contains winld in any case, so mywinldr matches, while the
// folder part is ignored.
TEST(DownloadCommand, IsWinLoadLooksAtTheDownloadersOwnNameInAnyCase)
{
    struct Case {
        const char* path;
        bool winLoad;
    } cases[] = {
        {"/opt/w/winld.exe", true},
        {"/opt/w/WinLd.exe", true},
        {"/opt/w/WINLD", true},
        {"/opt/w/mywinldr", true},
        {"/opt/winld/b50load.exe", false}, // a folder of that name is not the program
        {"/opt/tm/b50load.exe", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isWinLoad(QString::fromUtf8(c.path)), c.winLoad) << c.path;
}

TEST(DownloadCommand, BuildDownloadTable)
{
    const QString jf = QStringLiteral("/home/u/My Games/fly.b50");
    const QString options = QStringLiteral("-p 2 \"a b\"");
    struct Case {
        const char* downloader;
        const char* joystick;
        // Puts a Q behind the joystick file for b50load; the WinLoad rows get the same arguments
        // with it on or off.
        bool quiet;
        // With 1 WinLoad gets the split options, with 0 the joystick file alone; b50load's rows
        // expect no options either way.
        int winLoadUse;
        QStringList arguments;
        const char* folder;
        // The downloader's path with its extension replaced by .dat, or .dat added where there is
        // none; empty for a downloader that is not WinLoad.
        const char* resultFile;
    } cases[] = {
        {"/opt/tm/b50load.exe", "/home/u/My Games/fly.b50", true, 1, {jf, "Q"}, "/opt/tm", ""},
        {"/opt/tm/b50load.exe", "/home/u/My Games/fly.b50", false, 0, {jf}, "/opt/tm", ""},
        {"/opt/w/WinLd.exe", "/home/u/My Games/fly.b50", false, 1, {jf, "-p", "2", "a b"}, "/opt/w", "/opt/w/WinLd.dat"},
        {"/opt/w/WinLd.exe", "/home/u/My Games/fly.b50", true, 1, {jf, "-p", "2", "a b"}, "/opt/w", "/opt/w/WinLd.dat"},
        {"/opt/w/WinLd.exe", "/home/u/My Games/fly.b50", true, 0, {jf}, "/opt/w", "/opt/w/WinLd.dat"},
        {"/opt/w/winld", "/home/u/My Games/fly.b50", false, 0, {jf}, "/opt/w", "/opt/w/winld.dat"},
        // A joystick file under a folder named winld does not make the downloader WinLoad.
        {"/opt/tm/b50load.exe", "/x/winld/fly.b50", true, 1, {"/x/winld/fly.b50", "Q"}, "/opt/tm", ""},
        {"/opt/tm/b50load.exe", "/x/winld/fly.b50", false, 1, {"/x/winld/fly.b50"}, "/opt/tm", ""},
        // A game without a joystick file: no empty word for it.
        {"/opt/tm/b50load.exe", "", true, 1, {"Q"}, "/opt/tm", ""},
        {"/opt/w/winld", "", false, 1, {"-p", "2", "a b"}, "/opt/w", "/opt/w/winld.dat"},
    };
    for (const Case& c : cases) {
        const Download d = buildDownload(QString::fromUtf8(c.downloader), QString::fromUtf8(c.joystick), c.quiet,
                                         c.winLoadUse, options);
        EXPECT_EQ(d.arguments, c.arguments) << c.downloader << " quiet " << c.quiet << " use " << c.winLoadUse;
        EXPECT_EQ(d.workingFolder, QString::fromUtf8(c.folder)) << c.downloader;
        EXPECT_EQ(d.resultFile, QString::fromUtf8(c.resultFile)) << c.downloader;
        // A row names a result file exactly when its downloader is WinLoad, so that column also
        // gives the expected flag.
        EXPECT_EQ(d.winLoad, *c.resultFile != 0) << c.downloader;
        EXPECT_TRUE(d.program.isEmpty()) << "no such program on this machine: " << c.downloader;
    }
}

TEST(DownloadCommand, ProgramIsFoundInItsFolderWithoutExeAndInAnyCase)
{
    TempFolder dir;
    const QString script = dir.write(QStringLiteral("B50Load"), "#!/bin/sh\n");
    const Download d = buildDownload(dir.file(QStringLiteral("b50load.exe")), QStringLiteral("/j/a.b50"), false, 0, {});
    EXPECT_EQ(d.program, script);
    EXPECT_EQ(d.workingFolder, dir.path());
    EXPECT_TRUE(buildDownload(QString(), QStringLiteral("/j/a.b50"), false, 0, {}).program.isEmpty());
}

TEST(DownloadCommand, WinLoadResultTable)
{
    struct Case {
        const char* text;
        // The third line read as a number when the text holds ERROR, else 0: a success with 3456
        // there keeps 0, since that number is the file size.
        int errorLine;
        const char* status;
    } cases[] = {
        {"a\r\nb\r\n 12\r\nSyntax error\r\nERROR", 12, "Compiler reported an error at line 12: Syntax error"},
        {"a\r\nb\r\n0\r\nSyntax error\r\nERROR", 0, "Compiler reported the following error: Syntax error"},
        {"a\r\nb\r\nabc\r\nSyntax error\r\nERROR", 0, "Compiler reported the following error: Syntax error"},
        {"a\r\nb\r\n-3\r\nSyntax error\r\nERROR", -3, "Compiler reported an error at line-3: Syntax error"},
        {"a\r\nb\r\n12.9 x\r\nBad\r\nERROR", 12, "Compiler reported an error at line 12: Bad"},
        {"a\nb\n7\nUnix ends\nERROR", 7, "Compiler reported an error at line 7: Unix ends"},
        // Only capitals mark a failure.
        {"a\r\nb\r\n3456\r\nerror", 0, "Compiled and downloaded successfully! (File size: 3456 bytes)"},
        {"ok\r\nok\r\n3456\r\n", 0, "Compiled and downloaded successfully! (File size: 3456 bytes)"},
        // Missing lines read as empty.
        {"ERROR", 0, "Compiler reported the following error: "},
        {"a\r\nb", 0, "Compiled and downloaded successfully! (File size:  bytes)"},
    };
    for (const Case& c : cases) {
        const WinLoadResult r = parseWinLoadResult(QString::fromUtf8(c.text));
        EXPECT_EQ(r.errorLine, c.errorLine) << c.text;
        EXPECT_EQ(downloadStatusText(r), QString::fromUtf8(c.status)) << c.text;
    }
}

// Text after the number is ignored and text without one gives 0. Rounding goes towards minus
// infinity, so -3.5 becomes -4, and values beyond int stop at its limits.
TEST(DownloadCommand, LeadingWholeNumberRoundsDownAndStaysAnInt)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"  12", 12}, {"12abc", 12}, {"-3.5", -4}, {"+4", 4}, {".5", 0}, {"", 0}, {"x1", 0}, {"-", 0},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingWholeNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

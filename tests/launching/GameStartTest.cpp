/*
 * Checks how a game's command line becomes a program with arguments and a working folder, and
 * which problem is reported when it cannot start. planStart looks for real files, so GameFolders
 * makes them with chosen permissions, and it takes the search path as a parameter, which keeps the
 * machine's own PATH out of those results. startGame hands a plan that succeeded to a starter;
 * here that is a lambda that records the call, so no game is run.
 */
#include "launching/GameStart.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace GameStart;

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A game folder with a blank and a non-ASCII letter in its name, and a second folder standing for $PATH.
struct GameFolders {
    // Must stay the first member: the two paths below are built from it, and members are
    // initialised in order of declaration.
    TempFolder dir;
    QString game = dir.file(QStringLiteral("Spiele ö/Flug sim"));
    QString path = dir.file(QStringLiteral("bin on path"));

    GameFolders()
    {
        QDir().mkpath(game);
        QDir().mkpath(path);
    }
    QString program(const QString& relative, bool executable = true) const
    {
        const QString p = dir.write(relative, "#!/bin/sh\n");
        // setPermissions replaces the whole set, so without the flag the file ends up with no
        // execute bit, however it was written.
        QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            perms |= QFile::ExeOwner;
        QFile::setPermissions(p, perms);
        return p;
    }
};

} // namespace

TEST(GameStart, TheProgramIsFoundInTheWorkingFolderThenOnThePath)
{
    GameFolders f;
    const QString runSh = f.program(QStringLiteral("Spiele ö/Flug sim/run.sh"));
    // Upper case on disk, so f22 and f22.exe reach it only if the lookup ignores case and supplies
    // a missing extension.
    const QString exe = f.program(QStringLiteral("Spiele ö/Flug sim/F22.EXE"));
    const QString nested = f.program(QStringLiteral("Spiele ö/Flug sim/bin/start game"));
    const QString onPath = f.program(QStringLiteral("bin on path/pathgame"));
    f.program(QStringLiteral("bin on path/run.sh")); // the working folder's comes first
    f.program(QStringLiteral("bin on path/helper"));
    const QString absolute = f.program(QStringLiteral("elsewhere/abs game"));

    struct Case {
        QString commandLine;
        // Empty marks a row for which planStart must report NotFound.
        QString program;
        QStringList arguments;
    } cases[] = {
        {QStringLiteral("run.sh -w \"a b\""), runSh, {"-w", "a b"}},
        {QStringLiteral("./run.sh"), runSh, {}},
        {QStringLiteral("f22 +set 'cd dir' x\\ y"), exe, {"+set", "cd dir", "x y"}},
        {QStringLiteral("f22.exe"), exe, {}},
        {QStringLiteral("\"bin/start game\" -fast"), nested, {"-fast"}},
        {QStringLiteral("pathgame --window"), onPath, {"--window"}},
        {QStringLiteral("'") + absolute + QStringLiteral("' ;rm -rf x"), absolute, {";rm", "-rf", "x"}},
        // A whole line naming a file is that file, blanks and all, as Browse stores it; with switches it is quoted.
        {absolute, absolute, {}},
        {QStringLiteral("\"") + absolute + QStringLiteral("\" -w"), absolute, {"-w"}},
        {QStringLiteral("  ") + absolute + QStringLiteral(" "), absolute, {}},
        {QStringLiteral("bin/start game"), nested, {}},
        {absolute + QStringLiteral(" -fast"), QString(), {}},
    };
    for (const Case& c : cases) {
        const Start s = planStart(c.commandLine, f.game, f.path);
        if (c.program.isEmpty()) {
            // Unquoted with switches: split at its blanks, the first word names nothing.
            EXPECT_EQ(s.problem, Problem::NotFound) << c.commandLine.toStdString();
            continue;
        }
        EXPECT_EQ(s.problem, Problem::None) << c.commandLine.toStdString() << ": " << s.reason.toStdString();
        EXPECT_EQ(s.program, c.program) << c.commandLine.toStdString();
        EXPECT_EQ(s.arguments, c.arguments) << c.commandLine.toStdString();
        // The game's folder stays the working folder even when the program lies in a subfolder, on
        // the path or elsewhere.
        EXPECT_EQ(s.workingFolder, f.game);
    }
}

// NotFound is for a folder or program that is missing or not given, Other for a path that exists
// but cannot be run.
TEST(GameStart, WhatCannotStartIsNotFoundOrOther)
{
    GameFolders f;
    f.program(QStringLiteral("Spiele ö/Flug sim/notes.txt"), false);
    f.program(QStringLiteral("bin on path/helper"));
    // A folder usually carries execute permission too, so that permission alone does not tell it
    // from a program.
    QDir().mkpath(f.dir.file(QStringLiteral("Spiele ö/Flug sim/adir")));

    struct Case {
        const char* what;
        QString commandLine;
        QString folder;
        Problem problem;
        QString reasonPart;
    } cases[] = {
        {"missing folder", "run.sh", f.dir.file("Spiele ö/gone"), Problem::NotFound, "Spiele ö/gone"},
        {"no folder", "run.sh", QString(), Problem::NotFound, "No working folder"},
        {"no program", "  ", f.game, Problem::NotFound, "No program"},
        {"missing program", "nosuch -x", f.game, Problem::NotFound, "nosuch"},
        {"missing absolute", "'" + f.dir.file("none/game") + "'", f.game, Problem::NotFound, "none/game"},
        // A path with a folder part is never looked for on the PATH.
        {"relative not on PATH", "sub/helper", f.game, Problem::NotFound, "sub/helper"},
        {"not executable", "notes.txt", f.game, Problem::Other, "Flug sim/notes.txt"},
        {"a folder", "'" + f.dir.file("Spiele ö/Flug sim/adir") + "'", f.game, Problem::Other, "adir"},
    };
    for (const Case& c : cases) {
        const Start s = planStart(c.commandLine, c.folder, f.path);
        EXPECT_EQ(s.problem, c.problem) << c.what;
        EXPECT_TRUE(s.reason.contains(c.reasonPart)) << c.what << ": " << s.reason.toStdString();
    }
}

TEST(GameStart, StartGameHandsThePlanToTheStarterAndClassifiesItsFailure)
{
    GameFolders f;
    const QString runSh = f.program(QStringLiteral("Spiele ö/Flug sim/run.sh"));
    QStringList seen;
    bool answer = true;
    // Captures by reference, so the later change of answer takes effect in this same starter.
    const Starter starter = [&](const QString& program, const QStringList& arguments, const QString& folder) {
        seen = QStringList{program, folder} + arguments;
        return answer;
    };
    Start s = startGame(QStringLiteral("run.sh -w \"a b\""), f.game, starter);
    EXPECT_EQ(s.problem, Problem::None);
    EXPECT_EQ(seen, QStringList({runSh, f.game, "-w", "a b"}));

    answer = false;
    s = startGame(QStringLiteral("run.sh"), f.game, starter);
    // The plan succeeded and the starter refused, so nothing is missing and the problem is Other.
    EXPECT_EQ(s.problem, Problem::Other);
    EXPECT_TRUE(s.reason.contains(runSh)) << s.reason.toStdString();

    // Nothing reaches the starter when the plan fails.
    seen.clear();
    s = startGame(QStringLiteral("run.sh"), f.dir.file("gone"), starter);
    EXPECT_EQ(s.problem, Problem::NotFound);
    EXPECT_TRUE(seen.isEmpty());

    // With folder and program both present the answer is Other; with either one missing it is
    // NotFound.
    EXPECT_EQ(gameStartProblem(f.game, runSh), Problem::Other);
    EXPECT_EQ(gameStartProblem(f.game, f.dir.file("x")), Problem::NotFound);
    EXPECT_EQ(gameStartProblem(f.dir.file("gone"), runSh), Problem::NotFound);
}

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starting a user's game from its command line and working folder. The editor's Games menu and the
// Launcher both start games, so these rules live apart from any window.
namespace GameStart {

// Why a game could not start. NotFound: its working folder does not exist, or its program (or the
// downloader before it) cannot be found. Other: anything else, such as a file that cannot be run.
enum class Problem { None, NotFound, Other };

// Starts a program with its arguments in a working folder and returns at once, without a shell;
// false when it could not be started.
using Starter = std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)>;

// One start of a game, or why there is none.
struct Start {
    QString program;       // the program found, as an absolute path
    QStringList arguments; // the command line's other words
    QString workingFolder; // the game's working folder, as given
    Problem problem = Problem::None;
    QString reason;        // what went wrong, for the last-error record
};

// Resolves a game's command line in its working folder. A whole line that names an existing file (as it
// stands, or inside the working folder) is that program, with no arguments. Otherwise the line is split
// as a shell would split it and its first word is the program: an absolute path is taken as it is; a bare or relative name is
// looked for in the working folder (with or without ".exe", in any case), then, when it holds no "/",
// in the folders of searchPath (the form of $PATH). Nothing is started.
Start planStart(const QString& commandLine, const QString& workingFolder, const QString& searchPath);

// planStart with the process's own $PATH, then the start through `starter` when the plan holds.
Start startGame(const QString& commandLine, const QString& workingFolder, const Starter& starter);

// What a failed start of `program` in `workingFolder` counts as: NotFound when the folder is not
// there or the program is not a file; Other when both are there.
Problem gameStartProblem(const QString& workingFolder, const QString& program);

} // namespace GameStart

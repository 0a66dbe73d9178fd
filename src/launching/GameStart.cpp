#include "launching/GameStart.h"

#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace GameStart {

namespace {

Start refused(Start s, Problem problem, const QString& reason)
{
    s.problem = problem;
    s.reason = reason;
    return s;
}

// The program named by a bare or relative word: in the working folder first, then on the search path.
QString findRelative(const QString& word, const QString& workingFolder, const QString& searchPath)
{
    const QFileInfo named(word);
    const QString folder = named.path() == QStringLiteral(".") ? workingFolder : ProcessRunner::JoinPath(workingFolder, named.path());
    if (const QString found = ProcessRunner::FindProgram(folder, named.fileName()); !found.isEmpty())
        return found;
    if (word.contains(u'/'))
        return QString();
    const QStringList folders = searchPath.split(u':', Qt::SkipEmptyParts);
    return folders.isEmpty() ? QString() : QStandardPaths::findExecutable(word, folders);
}

} // namespace

Problem gameStartProblem(const QString& workingFolder, const QString& program)
{
    if (workingFolder.isEmpty() || !QFileInfo(workingFolder).isDir())
        return Problem::NotFound;
    if (program.isEmpty() || !QFileInfo(program).isFile())
        return Problem::NotFound;
    return Problem::Other;
}

Start planStart(const QString& commandLine, const QString& workingFolder, const QString& searchPath)
{
    Start s;
    s.workingFolder = workingFolder;
    if (workingFolder.isEmpty())
        return refused(s, Problem::NotFound, QStringLiteral("No working folder is set for this game."));
    if (!QFileInfo(workingFolder).isDir())
        return refused(s, Problem::NotFound, QStringLiteral("The game's working folder was not found: ") + workingFolder);

    // A path chosen with Browse is stored as it is, blanks and all: a whole line that names a file is that
    // file. Only a line with switches needs its program quoted.
    const QString whole = commandLine.trimmed();
    const QString wholeFile = whole.isEmpty() ? QString()
                              : QFileInfo(whole).isAbsolute() ? whole
                                                               : ProcessRunner::JoinPath(workingFolder, whole);
    QString word;
    if (!wholeFile.isEmpty() && QFileInfo(wholeFile).isFile()) {
        word = wholeFile;
    } else {
        QStringList words = ProcessRunner::SplitCommandLine(commandLine);
        if (words.isEmpty())
            return refused(s, Problem::NotFound, QStringLiteral("No program is set for this game."));
        word = words.takeFirst();
        s.arguments = words;
    }

    const QString found = QFileInfo(word).isAbsolute() ? word : findRelative(word, workingFolder, searchPath);
    const QFileInfo program(found);
    if (found.isEmpty() || !program.exists())
        return refused(s, Problem::NotFound, QStringLiteral("The game's program was not found: ") + word);
    // Absolute, so that the start does not look for it again from the working folder.
    s.program = program.absoluteFilePath();
    if (!program.isFile() || !program.isExecutable())
        return refused(s, Problem::Other, QStringLiteral("The game's program cannot be run (it is not an executable file): ")
                                              + s.program);
    return s;
}

Start startGame(const QString& commandLine, const QString& workingFolder, const Starter& starter)
{
    Start s = planStart(commandLine, workingFolder, qEnvironmentVariable("PATH"));
    if (s.problem != Problem::None)
        return s;
    if (!starter(s.program, s.arguments, s.workingFolder))
        return refused(s, gameStartProblem(s.workingFolder, s.program), QStringLiteral("The game could not be started: ") + s.program);
    return s;
}

} // namespace GameStart

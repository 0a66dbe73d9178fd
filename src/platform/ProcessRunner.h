#pragma once

#include <QString>
#include <QStringList>

// Starting outside programs. Programs start with an argument list, never through a shell: a file path
// the program adds is always one argument, and nothing in a path can become a second command.
namespace ProcessRunner {

// How a program run by RunToEnd ended.
struct Finished {
    bool started = false;  // false: it could not be started (startError says why)
    bool crashed = false;  // ended by a signal
    int exitCode = 0;      // its exit code, or the signal's number when it crashed
    QByteArray output;     // the last kOutputKept bytes of its output and errors, merged
    QString startError;
    // The program was asked to quit while this waited: the wait went on to the program's end all the same.
    bool quitMeanwhile = false;
};
inline constexpr qsizetype kOutputKept = 64 * 1024;

// Starts the program with its arguments in the working folder, owned by this program, and waits for its
// end without a time limit, so that how it ended can be told. Its output and errors are collected as
// one stream; it reads nothing. While it waits the program's windows are disabled but keep painting.
// A quit of this program (QCoreApplication::quit or exit, a session's end) does not cut the wait short:
// what was started runs to its end, and RunToEnd returns only then, with quitMeanwhile set.
Finished RunToEnd(const QString& program, const QStringList& arguments, const QString& workingFolder = QString());

// The last `count` lines of a program's output, without trailing empty lines.
QStringList LastLines(const QByteArray& output, int count);

// "ended with exit code 3", or "crashed (signal 11: Segmentation fault)".
QString EndDescription(const Finished& finished);

// Starts a program and returns at once. False when it could not be started.
bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder = QString());

// Splits a command line the user typed into words as a POSIX shell would: blanks separate words,
// single and double quotes group, a backslash outside single quotes escapes the next character.
// Nothing is expanded or run.
QStringList SplitCommandLine(const QString& commandLine);
// The text as one word that SplitCommandLine reads back unchanged, whatever it holds.
QString QuoteArgument(const QString& text);

// A Windows program name ("b50load.exe") as found in its folder: with or without ".exe", without
// regard to case. Empty when no such file exists.
QString FindProgram(const QString& folder, const QString& windowsName);

// Joins a folder and a name with exactly one separator.
QString JoinPath(const QString& folder, const QString& name);

// A chosen name without an extension gets the default one, as a save dialog's default extension does.
QString withDefaultExtension(const QString& path, const QString& extension);

// A file directly inside a folder: the folder joined to the name, or empty when the name could reach
// elsewhere (it is empty, ".", "..", or holds a separator '/' or '\\' or a NUL). Every path built from
// a name that came from a file, a list or the user goes through this.
QString childPath(const QString& folder, const QString& name);

} // namespace ProcessRunner

#pragma once

#include "platform/ProcessRunner.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// How the joystick file is handed to the outside downloader, and what its result file says. The editor
// and the Launcher both download, so these rules live apart from the editor's windows.
namespace DownloadCommand {

// The WinLoad downloader is told by its own file name: it holds "winld", in any case. The joystick
// file's path plays no part.
bool isWinLoad(const QString& downloaderPath);

// One start of the downloader.
struct Download {
    QString program;       // the downloader as found in its folder; empty when it is not there
    QStringList arguments; // the joystick file's path is always one argument
    QString workingFolder; // the downloader's folder
    bool winLoad = false;
    QString resultFile;    // WinLoad only: <downloader folder>/<base name>.dat
};

// An empty joystickPath gives no argument for it.
// quietUsable: the quiet item is visible, enabled and checked. WinLoad never gets "Q"; only WinLoad,
// with winLoadUse 1, gets the words of winLoadString.
Download buildDownload(const QString& downloader, const QString& joystickPath, bool quietUsable, int winLoadUse,
                       const QString& winLoadString);

// What WinLoad's result file says.
struct WinLoadResult {
    bool failed = false; // "ERROR" (capitals) somewhere in the file
    int errorLine = 0;   // failed: line 3's leading number, rounded down; 0 when it has none
    QString message;     // failed: line 4
    QString size;        // succeeded: line 3, as written
};
WinLoadResult parseWinLoadResult(const QString& text);

// The status bar's text for a result.
QString downloadStatusText(const WinLoadResult& result);

// What one run of the downloader came to.
struct Outcome {
    ProcessRunner::Finished process;
    std::optional<WinLoadResult> result; // WinLoad only: the result file this run wrote
};

// The downloader started and the download went through: a result file written by this run says so
// or, without one, the downloader ended by itself with exit code 0.
bool succeeded(const Outcome& outcome);

// The "Download failed" box's text for a run that started and did not succeed: how it ended (the
// result file's words when there is one) and the last ten lines of the downloader's output.
QString failureText(const Outcome& outcome, const QString& downloader);
inline const QString kDownloadFailedTitle = QStringLiteral("Download failed");

// The same box when the download came before a game: the game waits until a download works, so that it
// does not run on whatever the controller held before.
QString gameNotStartedText(const Outcome& outcome, const QString& downloader);

// What the program that downloads does around one run of the downloader. Each may be left empty.
struct RunSteps {
    std::function<bool()> wakeUpAnswered;            // the wake-up question when it is on: false when answered No
    std::function<void()> starting;                   // just before the downloader starts
    std::function<void()> ended;                      // once it has ended, or could not start
    std::function<void(const WinLoadResult&)> resultRead; // WinLoad's result file of this run, read
    std::function<void(const QString&)> noteError;    // a step that failed without stopping the run
};

// One run of the downloader, for a download alone and before a game alike: WinLoad's last result file
// deleted, the wake-up question, then the downloader run to its end (a quit of the program meanwhile
// waits for it too: see ProcessRunner::RunToEnd) and the result file this run wrote read. Empty when the
// question was answered No.
std::optional<Outcome> runDownload(const Download& run, const RunSteps& steps);

// The leading number of a text (blanks skipped, optional sign and fraction), rounded down and held
// to the range of an int; 0 when the text does not begin with a number.
int leadingWholeNumber(const QString& text);

} // namespace DownloadCommand

#include "launching/DownloadCommand.h"

#include "platform/ProcessRunner.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace DownloadCommand {

namespace {

// How far a result file's time may lag the start of the run and still count as this run's: file systems
// stamp from a coarse clock, and some (FAT) only to two seconds.
constexpr qint64 kResultClockSlackMs = 3000;

void note(const RunSteps& steps, const QString& why)
{
    if (steps.noteError)
        steps.noteError(why);
}

} // namespace

bool isWinLoad(const QString& downloaderPath)
{
    return QFileInfo(downloaderPath).fileName().contains(QLatin1String("winld"), Qt::CaseInsensitive);
}

Download buildDownload(const QString& downloader, const QString& joystickPath, bool quietUsable, int winLoadUse,
                       const QString& winLoadString)
{
    Download d;
    const QFileInfo info(downloader);
    d.workingFolder = info.path();
    if (!downloader.isEmpty())
        d.program = ProcessRunner::FindProgram(d.workingFolder, info.fileName());
    d.winLoad = isWinLoad(downloader);
    // A game may have no joystick file: the downloader then gets no file at all, not an empty word.
    if (!joystickPath.isEmpty())
        d.arguments << joystickPath;
    if (d.winLoad) {
        d.resultFile = ProcessRunner::JoinPath(d.workingFolder, info.completeBaseName() + QStringLiteral(".dat"));
        if (winLoadUse == 1)
            d.arguments << ProcessRunner::SplitCommandLine(winLoadString);
    } else if (quietUsable) {
        d.arguments << QStringLiteral("Q");
    }
    return d;
}

int leadingWholeNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[ \\t]*([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    const double v = std::floor(m.captured(1).toDouble());
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

WinLoadResult parseWinLoadResult(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\n|\\r"));
    QStringList lines = text.split(lineEnd);
    // Missing lines read as empty.
    while (lines.size() < 4)
        lines << QString();
    WinLoadResult r;
    r.failed = text.contains(QLatin1String("ERROR"));
    if (r.failed) {
        r.errorLine = leadingWholeNumber(lines[2]);
        r.message = lines[3];
    } else {
        r.size = lines[2];
    }
    return r;
}

QString downloadStatusText(const WinLoadResult& result)
{
    if (!result.failed)
        return QStringLiteral("Compiled and downloaded successfully! (File size: ") + result.size + QStringLiteral(" bytes)");
    if (result.errorLine == 0)
        return QStringLiteral("Compiler reported the following error: ") + result.message;
    // The number is written with a sign place: a blank before a positive number.
    const QString number = (result.errorLine > 0 ? QStringLiteral(" ") : QString()) + QString::number(result.errorLine);
    return QStringLiteral("Compiler reported an error at line") + number + QStringLiteral(": ") + result.message;
}

bool succeeded(const Outcome& outcome)
{
    if (!outcome.process.started)
        return false;
    if (outcome.result)
        return !outcome.result->failed;
    return !outcome.process.crashed && outcome.process.exitCode == 0;
}

QString failureText(const Outcome& outcome, const QString& downloader)
{
    // A result file already says what went wrong; the exit code that goes with it adds nothing.
    QString text = outcome.result ? downloadStatusText(*outcome.result)
                                  : QStringLiteral("The downloader ") + downloader + u' '
                                        + ProcessRunner::EndDescription(outcome.process) + u'.';
    const QStringList lines = ProcessRunner::LastLines(outcome.process.output, 10);
    if (lines.isEmpty())
        return text + QStringLiteral("\n\nIt wrote nothing.");
    return text + QStringLiteral("\n\nThe last lines it wrote:\n") + lines.join(u'\n');
}

QString gameNotStartedText(const Outcome& outcome, const QString& downloader)
{
    return failureText(outcome, downloader) + QStringLiteral("\n\nThe game was not started.");
}

std::optional<Outcome> runDownload(const Download& run, const RunSteps& steps)
{
    if (run.winLoad) {
        // Last run's result must not be taken for this one's.
        const QString stale = DiskFile::locateOnDisk(run.resultFile);
        if (!stale.isEmpty() && !QFile::remove(stale))
            note(steps, QStringLiteral("Could not delete ") + stale);
        QCoreApplication::processEvents();
    }
    if (steps.wakeUpAnswered && !steps.wakeUpAnswered())
        return std::nullopt;

    Outcome outcome;
    const QDateTime runStarted = QDateTime::currentDateTime();
    if (steps.starting)
        steps.starting();
    outcome.process = ProcessRunner::RunToEnd(run.program, run.arguments, run.workingFolder);
    if (steps.ended)
        steps.ended();
    if (!run.winLoad || !outcome.process.started)
        return outcome;

    const QString resultPath = DiskFile::locateOnDisk(run.resultFile);
    // A file that could not be deleted before the run, and was not written since, is not this run's.
    if (resultPath.isEmpty() || QFileInfo(resultPath).lastModified().msecsTo(runStarted) > kResultClockSlackMs)
        return outcome;
    QString why;
    const std::optional<QString> text = TextFile::read(resultPath, DiskFile::FileKind::Document, &why);
    if (!text) {
        note(steps, why);
        return outcome;
    }
    outcome.result = parseWinLoadResult(*text);
    if (steps.resultRead)
        steps.resultRead(*outcome.result);
    return outcome;
}

} // namespace DownloadCommand

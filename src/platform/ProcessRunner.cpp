#include "platform/ProcessRunner.h"

#include "platform/desktop/DesktopKeyboard.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace ProcessRunner {

namespace {

// Disables the program's windows for the length of a wait and enables again those it disabled.
class WindowsDisabled {
public:
    WindowsDisabled()
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isEnabled() && w->isVisible()) {
                w->setEnabled(false);
                m_disabled << w;
            }
        }
    }
    ~WindowsDisabled()
    {
        for (const auto& w : m_disabled)
            if (w)
                w->setEnabled(true);
    }

private:
    QList<QPointer<QWidget>> m_disabled;
};

// How long one blocking step of a wait that outlived a quit lasts.
constexpr int kQuitWaitStepMs = 100;

} // namespace

Finished RunToEnd(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    Finished f;
    if (program.isEmpty()) {
        f.startError = QStringLiteral("No program to start");
        return f;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // Only the end of a long output is kept: what a person needs is how it ended.
    const auto takeOutput = [&] {
        f.output += process.readAllStandardOutput();
        if (f.output.size() > kOutputKept)
            f.output.remove(0, f.output.size() - kOutputKept);
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, takeOutput);
    // The program started takes the keyboard as the window managers give it: the program hands it on its own no
    // longer.
    endKeyboardIntent();
    process.start();
    if (!process.waitForStarted(-1)) {
        f.startError = process.errorString();
        return f;
    }
    f.started = true;

    if (process.state() != QProcess::NotRunning) {
        WindowsDisabled disabled;
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Only a quit of the whole program ends the loop before the program does: it ends every event loop,
        // and none runs again until the program's own has returned. The program is not left to ~QProcess,
        // which would kill it partway (a downloader stopped halfway leaves a controller half written): the
        // wait goes on in short blocking steps, the windows painting between them.
        while (process.state() != QProcess::NotRunning) {
            f.quitMeanwhile = true;
            QCoreApplication::processEvents();
            process.waitForFinished(kQuitWaitStepMs);
        }
    }
    takeOutput();
    f.crashed = process.exitStatus() == QProcess::CrashExit;
    f.exitCode = process.exitCode();
    return f;
}

QStringList LastLines(const QByteArray& output, int count)
{
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\n|\\r"));
    QStringList lines = QString::fromUtf8(output).split(lineEnd);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.mid(std::max<qsizetype>(0, lines.size() - count));
}

QString EndDescription(const Finished& finished)
{
    if (!finished.crashed)
        return QStringLiteral("ended with exit code %1").arg(finished.exitCode);
    const char* name = ::strsignal(finished.exitCode);
    return QStringLiteral("crashed (signal %1%2)")
        .arg(finished.exitCode)
        .arg(name ? QStringLiteral(": ") + QString::fromLocal8Bit(name) : QString());
}

bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.isEmpty())
        return false;
    endKeyboardIntent();
    return QProcess::startDetached(program, arguments, workingFolder);
}

QString QuoteArgument(const QString& text)
{
    // Inside single quotes nothing is special but the closing quote: a quote of the text ends the
    // quoting, comes escaped, and the quoting goes on.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QStringList SplitCommandLine(const QString& commandLine)
{
    QStringList words;
    QString word;
    bool inWord = false;
    enum { None, Single, Double } quote = None;
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        if (quote == Single) {
            if (c == u'\'')
                quote = None;
            else
                word += c;
            continue;
        }
        if (quote == Double) {
            if (c == u'"') {
                quote = None;
            } else if (c == u'\\' && i + 1 < commandLine.size()
                       && QStringView(u"\"\\$`").contains(commandLine[i + 1])) {
                word += commandLine[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            if (inWord) {
                words << word;
                word.clear();
                inWord = false;
            }
            continue;
        }
        inWord = true;
        if (c == u'\'')
            quote = Single;
        else if (c == u'"')
            quote = Double;
        else if (c == u'\\' && i + 1 < commandLine.size())
            word += commandLine[++i];
        else
            word += c;
    }
    if (inWord)
        words << word;
    return words;
}

QString FindProgram(const QString& folder, const QString& windowsName)
{
    QString stem = windowsName;
    if (stem.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        stem.chop(4);
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
    // An exact name wins over a name that differs only in case.
    for (const QString& wanted : {windowsName, stem, stem + QStringLiteral(".exe")})
        if (entries.contains(wanted))
            return dir.filePath(wanted);
    for (const QString& e : entries)
        if (e.compare(stem, Qt::CaseInsensitive) == 0 || e.compare(stem + QStringLiteral(".exe"), Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

QString JoinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    QString f = folder;
    while (f.size() > 1 && f.endsWith(u'/'))
        f.chop(1);
    QString n = name;
    while (n.startsWith(u'/'))
        n.remove(0, 1);
    if (f == QStringLiteral("/"))
        return f + n;
    return f + u'/' + n;
}

QString withDefaultExtension(const QString& path, const QString& extension)
{
    if (extension.isEmpty() || QFileInfo(path).fileName().contains(u'.'))
        return path;
    return path + u'.' + extension;
}

QString childPath(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") || name.contains(u'/') || name.contains(u'\\')
        || name.contains(QChar(0)))
        return QString();
    return JoinPath(folder, name);
}

} // namespace ProcessRunner

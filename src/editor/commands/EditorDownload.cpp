// Download to the controller: the joystick file goes to the outside downloader, which compiles it and
// sends it on; WinLoad leaves a result file that is reported on the status bar.
#include "editor/documents/Editor.h"

#include "editor/documents/EditorCommandTable.h"
#include "editor/documents/FileOpening.h"
#include "launching/DownloadCommand.h"
#include "launching/LaunchMessages.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/TextFile.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTabBar>

namespace {

// Sends the joystick file to the downloader in two halves. The menu command first makes sure there
// is a saved file with a short enough name, then builds the command line; runDownload asks the
// wake-up question, runs the program with the main window minimised and collects the result. The
// games menu uses runDownload as well, so it reports only to the status bar and the error record
// and leaves message boxes about failure to its caller. The two tick items below steer later
// downloads.
constexpr const char* kTag = "mnuSendToJoystick_Click";

// Title for both refusals where there is nothing to send: an empty document and one without a file
// on disk.
const QString kNothingToTransfer = QStringLiteral("Nothing to transfer ...");

// How far a result file's time may lag the start of the run and still count as this run's: file systems
// stamp from a coarse clock, and some (FAT) only to two seconds.
constexpr qint64 kResultClockSlackMs = 3000;

// Tells a setting that was never filled in from one that does not work. It takes the path from the
// preferences, so the user sees the text they have to correct.
QString cannotStartText(const QString& downloader)
{
    if (downloader.isEmpty())
        return QStringLiteral("No downloader is set. Please enter its location on the File locations tab of the Preferences.");
    return QStringLiteral("I couldn't start the downloader ") + downloader
           + QStringLiteral(". Please check its location on the File locations tab of the Preferences.");
}

} // namespace

void Editor::mnuSendToJoystick_Click()
{
    DocumentAccess& docs = documentAccess();
    const DocKind jf = DocKind::Joystick;

    // Tests the text in the editor, not the file on disk, so an emptied document is refused even
    // if its old file still exists.
    if (docs.text(jf).isEmpty()) {
        m_prompts.message(QStringLiteral("The Joystick file is empty, so there's not much point in me sending that off to "
                                         "your joystick. Load up a joystick file, or create one, or just put your feet up "
                                         "and watch TV."),
                          Prompts::OKOnly, Prompts::Information, kNothingToTransfer);
        return;
    }

    // State 1 marks edits that are not on disk. The joystick tab is selected first because the
    // save command works on the selected document.
    if (docs.fileState(jf) == 1) {
        loadStep(kTag, [&] {
            selectTab(1);
            mnuFileSave_Click();
        });
    }

    // A file never saved has nothing on disk to send.
    const QString joystickPath = docs.filePath(jf);
    // The path was read after the save attempt, so a name given during it already counts. A folder
    // or a file that has since vanished is refused too.
    if (joystickPath.isEmpty() || !QFileInfo(joystickPath).isFile()) {
        m_prompts.message(QStringLiteral("Your joystick file has never been saved, so there's no file for me to send. Save "
                                         "it first, then download it."),
                          Prompts::OKOnly, Prompts::Exclamation, kNothingToTransfer);
        return;
    }

    // Still 1 here means that the save did not go through, so the disk holds an older text. No is
    // the default button, and only No stops the download.
    if (docs.fileState(jf) == 1) {
        const Prompts::Answer go = m_prompts.message(
            QStringLiteral("The joystick file isn't saved, so you won't be sending the currently edited file to your "
                           "Thrustmaster hardware. Do you want to continue anyway?"),
            Prompts::YesNo | Prompts::DefaultButton2, Prompts::Exclamation, QStringLiteral("Hang on a minute ..."));
        if (go == Prompts::No)
            return;
    }

    // The whole name with its extension: 12 characters pass.
    if (TabStrip1->tabText(0).size() > 12) {
        // For example, "FALCON4A.B50" is 8 + 1 + 3 = 12 characters and passes; "FALCON4AB.B50" has
        // 13 and ends up here.
        m_prompts.message(QStringLiteral("The joystick file's name is too long - it must be 8 characters or less (excluding "
                                         "the extension .f22, .b50.adv). You must resave it with a different (ie. shorter) "
                                         "name."),
                          Prompts::YesNo | Prompts::DefaultButton2, Prompts::Exclamation,
                          QStringLiteral("Unable to download - filename too long"));
        // Save As also works on the selected document, hence the tab change. The download is not
        // resumed afterwards: the user has to choose the command again under the new name.
        loadStep(kTag, [&] {
            if (selectedTab() != 1)
                selectTab(1);
            repaint();
            mnuFileSaveAs_Click();
        });
        return;
    }

    // Noted before anything is minimised, so that runDownload can put the window back exactly as
    // it was, maximised or not.
    const Qt::WindowStates noted = m_mum.windowState();

    const QAction* quiet = action(QStringLiteral("mnuAppsQuiet"));
    // A tick counts only while the item can be seen and used; one left on a hidden or disabled
    // item is ignored.
    const bool quietUsable = quiet && quiet->isVisible() && quiet->isEnabled() && quiet->isChecked();
    const QString downloader = m_state.fileLocations.B50LoadPath;
    const DownloadCommand::Download run = DownloadCommand::buildDownload(
        downloader, joystickPath, quietUsable, m_state.winLoad.WinLoadUse, m_state.winLoad.WinLoadString);
    // An empty program is how buildDownload says that it has nothing to run.
    if (run.program.isEmpty()) {
        m_prompts.message(cannotStartText(downloader), Prompts::OKOnly, Prompts::Exclamation, DownloadCommand::kDownloadFailedTitle);
        return;
    }

    // An empty outcome means the user said No to the wake-up question, so it ends quietly. It must
    // be tested before the outcome is read.
    const std::optional<DownloadCommand::Outcome> outcome = runDownload(kTag, run, noted);
    if (!outcome)
        return;
    if (!outcome->process.started) {
        m_state.recordError(QString::fromLatin1(kTag), outcome->process.startError);
        m_prompts.message(cannotStartText(downloader), Prompts::OKOnly, Prompts::Exclamation, DownloadCommand::kDownloadFailedTitle);
        return;
    }
    // WinLoad's result file speaks for itself on the status bar; without one, how the downloader ended
    // is all there is to tell a failure from success.
    if (const auto& result = outcome->result) {
        if (result->failed && result->errorLine != 0)
            HighlightErrorLine(result->errorLine);
        return;
    }
    if (!DownloadCommand::succeeded(*outcome))
        m_prompts.message(DownloadCommand::failureText(*outcome, run.program), Prompts::OKOnly, Prompts::Exclamation,
                          DownloadCommand::kDownloadFailedTitle);
}

// True means go on. With the item missing or unticked the question is never asked, because the
// tests stop at the first one that holds.
bool Editor::wakeUpAnswered()
{
    const QAction* wake = action(QStringLiteral("mnuUseWakeWarning"));
    return !wake || !wake->isChecked()
           || m_prompts.message(LaunchMessages::wakeUpText(), Prompts::YesNo, Prompts::Information,
                                LaunchMessages::kWakeUpTitle)
                  != Prompts::No;
}

// Returns nothing only when the user declines. Otherwise process.started tells whether the program
// ran, and result is filled only for a WinLoad run that left a fresh, readable file.
std::optional<DownloadCommand::Outcome> Editor::runDownload(const char* tag, const DownloadCommand::Download& run,
                                                            Qt::WindowStates noted)
{
    // A failed deletion is recorded but does not stop the run; the time check further down then
    // keeps the old file out.
    if (run.winLoad) {
        // Last run's result must not be taken for this one's.
        const QString stale = FileOpening::locateOnDisk(run.resultFile);
        if (!stale.isEmpty() && !QFile::remove(stale))
            m_state.recordError(QString::fromLatin1(tag), QStringLiteral("Could not delete ") + stale);
        QCoreApplication::processEvents();
    }
    if (!wakeUpAnswered())
        return std::nullopt;

    DownloadCommand::Outcome outcome;
    // Taken after the wake-up question, so the time the user spends answering does not let an
    // older file pass as fresh.
    const QDateTime runStarted = QDateTime::currentDateTime();
    // Adding the minimised flag to the noted state keeps the others, such as maximised.
    m_mum.setWindowState(noted | Qt::WindowMinimized);
    outcome.process = ProcessRunner::RunToEnd(run.program, run.arguments, run.workingFolder);
    m_mum.setWindowState(noted);
    loadStep(tag, [&] {
        if (m_subWindow)
            m_subWindow->setFocus();
        FocusEditorText();
    });
    QCoreApplication::processEvents();
    if (!run.winLoad || !outcome.process.started)
        return outcome;

    // The difference is positive when the file is older than the start: 2000 ms older is within
    // the slack and accepted, 5000 ms older is refused, and a file written during the run gives a
    // negative number and passes.
    const QString resultPath = FileOpening::locateOnDisk(run.resultFile);
    // A file that could not be deleted before the run, and was not written since, is not this run's.
    if (resultPath.isEmpty() || QFileInfo(resultPath).lastModified().msecsTo(runStarted) > kResultClockSlackMs)
        return outcome;
    QString why;
    const std::optional<QString> text = TextFile::read(resultPath, &why);
    // Without a result the caller falls back on how the process ended.
    if (!text) {
        m_state.recordError(QString::fromLatin1(tag), why);
        return outcome;
    }
    outcome.result = DownloadCommand::parseWinLoadResult(*text);
    m_mum.setPanelText(1, DownloadCommand::downloadStatusText(*outcome.result));
    return outcome;
}

void Editor::mnuUseWakeWarning_Click()
{
    QAction* item = action(QStringLiteral("mnuUseWakeWarning"));
    item->setChecked(!item->isChecked());
    // Stored as 1 or 0, unlike the -1 of the quiet option. wakeUpAnswered reads the menu item, not
    // this field.
    UseWakeUpWarning = item->isChecked() ? 1 : 0;
}

void Editor::mnuAppsQuiet_Click()
{
    QAction* item = action(QStringLiteral("mnuAppsQuiet"));
    item->setChecked(!item->isChecked());
    // The check state as it has always been stored: -1 on, 0 off, written without a blank.
    m_state.options.UseQonDownload = item->isChecked() ? -1 : 0;
    // Announced once the field holds the new value, and before the write: if writing fails, the
    // choice still holds for this session.
    emit m_state.changed.options();
    if (!m_state.ini().writeNumber(Settings::kMiscellaneous, QStringLiteral("UseQonDownload"), m_state.options.UseQonDownload,
                                   false))
        m_state.recordError(QStringLiteral("ED_mnuAppsQuiet_Click"),
                            QStringLiteral("Could not write UseQonDownload to ") + m_state.IniFilePath);
}

namespace {

constexpr EditorCommand kDownloadCommands[] = {
    {"mnuSendToJoystick", &Editor::mnuSendToJoystick_Click},
    {"mnuUseWakeWarning", &Editor::mnuUseWakeWarning_Click},
    {"mnuAppsQuiet", &Editor::mnuAppsQuiet_Click},
};

} // namespace

// The view refers to a static table, so callers may keep it.
std::span<const EditorCommand> downloadCommands() { return kDownloadCommands; }

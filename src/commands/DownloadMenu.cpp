#include "commands/DownloadMenu.h"

#include "commands/CommandContext.h"
#include "editor/surface/DocumentViews.h"
#include "commands/MenuRegistrar.h"
#include "document/DocumentSet.h"
#include "launching/DownloadCommand.h"
#include "launching/LaunchMessages.h"
#include "platform/CloseHold.h"
#include "platform/Prompts.h"
#include "platform/desktop/WindowShown.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace {

constexpr const char* kTag = "mnuSendToJoystick_Click";
// How long the frame may take to come back on the screen after the downloader.
constexpr int kBackOnScreenMs = 3000;

const QString kNothingToTransfer = QStringLiteral("Nothing to transfer ...");

void reportDownloaderNotStarted(CommandContext& c, const QString& downloader)
{
    LaunchMessages::show(c.prompts, LaunchMessages::downloaderNotStarted(downloader, LaunchMessages::DownloaderSetting::Preferences));
}

} // namespace

void mnuSendToJoystick_Click(CommandContext& c)
{
    DocumentSet& docs = c.documents;
    const DocKind jf = DocKind::Joystick;

    if (docs[jf].text().Text().isEmpty()) {
        c.prompts.message(QStringLiteral("The Joystick file is empty, so there's not much point in me sending that off to "
                                         "your joystick. Load up a joystick file, or create one, or just put your feet up "
                                         "and watch TV."),
                          Prompts::OKOnly, Prompts::Information, kNothingToTransfer);
        return;
    }

    if (docs[jf].fileState() == 1) {
        c.host.selectTab(1);
        c.host.saveSelected();
    }

    // A file never saved has nothing on disk to send.
    const QString joystickPath = docs[jf].filePath();
    if (joystickPath.isEmpty() || !QFileInfo(joystickPath).isFile()) {
        c.prompts.message(QStringLiteral("Your joystick file has never been saved, so there's no file for me to send. Save "
                                         "it first, then download it."),
                          Prompts::OKOnly, Prompts::Exclamation, kNothingToTransfer);
        return;
    }

    if (docs[jf].fileState() == 1) {
        const Prompts::Answer go = c.prompts.message(
            QStringLiteral("The joystick file isn't saved, so you won't be sending the currently edited file to your "
                           "Thrustmaster hardware. Do you want to continue anyway?"),
            Prompts::YesNo | Prompts::DefaultButton2, Prompts::Exclamation, QStringLiteral("Hang on a minute ..."));
        if (go == Prompts::No)
            return;
    }

    // The whole name with its extension: 12 characters pass.
    if (c.host.tabCaption(1).size() > 12) {
        c.prompts.message(QStringLiteral("The joystick file's name is too long - it must be 8 characters or less (excluding "
                                         "the extension .f22, .b50.adv). You must resave it with a different (ie. shorter) "
                                         "name."),
                          Prompts::YesNo | Prompts::DefaultButton2, Prompts::Exclamation,
                          QStringLiteral("Unable to download - filename too long"));
        if (c.host.selectedTab() != 1)
            c.host.selectTab(1);
        c.host.repaintNow();
        c.host.saveSelectedAs();
        return;
    }

    const Qt::WindowStates noted = c.frame.windowState();

    const QString downloader = c.state.fileLocations.B50LoadPath;
    const DownloadCommand::Download run = DownloadCommand::buildDownload(
        downloader, joystickPath, quietTransferTicked(c), c.state.winLoad.WinLoadUse, c.state.winLoad.WinLoadString);
    if (run.program.isEmpty()) {
        reportDownloaderNotStarted(c, downloader);
        return;
    }

    // A close of the frame, the Composer or Kestro during the download waits until this command has
    // shown its result.
    const CloseHold held(downloadWindows(c));
    const std::optional<DownloadCommand::Outcome> outcome = DownloadCommand::runDownload(run, editorRunSteps(c, kTag, noted));
    if (!outcome)
        return;
    if (!outcome->process.started) {
        c.state.recordError(QString::fromLatin1(kTag), outcome->process.startError);
        reportDownloaderNotStarted(c, downloader);
        return;
    }
    // WinLoad's result file speaks for itself on the status bar; without one, how the downloader ended
    // is all there is to tell a failure from success.
    if (const auto& result = outcome->result) {
        if (result->failed && result->errorLine != 0)
            c.views.HighlightErrorLine(result->errorLine);
        return;
    }
    if (!DownloadCommand::succeeded(*outcome))
        c.prompts.message(DownloadCommand::failureText(*outcome, run.program), Prompts::OKOnly, Prompts::Exclamation,
                          DownloadCommand::kDownloadFailedTitle);
}

bool wakeUpAnswered(CommandContext& c)
{
    const QAction* wake = c.host.menuItem(EditorCommands::mnuUseWakeWarning);
    return !wake || !wake->isChecked() || LaunchMessages::askWakeUp(c.prompts);
}

QList<QWidget*> downloadWindows(const CommandContext& c)
{
    return {&c.frame, c.state.windows.loaded(ToolWindow::Composer), c.state.windows.loaded(ToolWindow::Kestro)};
}

DownloadCommand::RunSteps editorRunSteps(CommandContext& c, const char* tag, Qt::WindowStates noted)
{
    DownloadCommand::RunSteps steps;
    steps.wakeUpAnswered = [&c] { return wakeUpAnswered(c); };
    // The person as the download starts.
    auto started = std::make_shared<PersonMark>();
    steps.starting = [&c, noted, started] {
        *started = personMark();
        c.frame.setWindowState(noted | Qt::WindowMinimized);
    };
    steps.ended = [&c, noted, started] {
        // A person who acted meanwhile (went to another program by a click, or by the pointer where the keyboard
        // follows it) keeps the keyboard where they are: what they type next is meant for it, not for the joystick
        // file. Read before the frame is back, which would take the keyboard from under the pointer.
        if (personActedSince(*started))
            restoreWithoutKeyboard(&c.frame, noted);
        else
            c.frame.setWindowState(noted);
        // The keyboard is asked for once the frame is back on the screen: asked while it is still iconified,
        // some window managers (metacity) leave it with the window they gave it to meanwhile.
        waitUntilShown(&c.frame, kBackOnScreenMs);
        c.host.focusDocument();
        QCoreApplication::processEvents();
    };
    steps.resultRead = [&c](const DownloadCommand::WinLoadResult& result) {
        c.frame.setPanelText(1, DownloadCommand::downloadStatusText(result));
    };
    steps.noteError = [&c, tag](const QString& why) { c.state.recordError(QString::fromLatin1(tag), why); };
    return steps;
}

void mnuUseWakeWarning_Click(CommandContext& c)
{
    QAction* item = c.host.menuItem(EditorCommands::mnuUseWakeWarning);
    item->setChecked(!item->isChecked());
}

void mnuAppsQuiet_Click(CommandContext& c)
{
    QAction* item = c.host.menuItem(EditorCommands::mnuAppsQuiet);
    item->setChecked(!item->isChecked());
    // The check state as it has always been stored: -1 on, 0 off, written without a blank.
    c.state.options.UseQonDownload = item->isChecked() ? -1 : 0;
    emit c.state.changed.options();
    if (!c.state.ini().writeNumber(Settings::kMiscellaneous, QStringLiteral("UseQonDownload"), c.state.options.UseQonDownload,
                                   false))
        c.state.recordError(QStringLiteral("ED_mnuAppsQuiet_Click"),
                            QStringLiteral("Could not write UseQonDownload to ") + c.state.IniFilePath);
}

bool quietTransferTicked(const CommandContext& c)
{
    const QAction* quiet = c.host.menuItem(EditorCommands::mnuAppsQuiet);
    return quiet && quiet->isVisible() && quiet->isEnabled() && quiet->isChecked();
}

void registerDownloadCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    MenuRegistrar menu(registry, c, owner);
    menu.add(EditorCommands::mnuSendToJoystick, mnuSendToJoystick_Click);
    menu.add(EditorCommands::mnuUseWakeWarning, mnuUseWakeWarning_Click);
    menu.add(EditorCommands::mnuAppsQuiet, mnuAppsQuiet_Click);
}

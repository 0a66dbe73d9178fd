// The games menu: a game runs after the modified documents are saved and, when the option is ticked,
// after its joystick file went to the controller; then the program closes.
#include "commands/GamesMenu.h"

#include "commands/AppsMenu.h"
#include "commands/CommandContext.h"
#include "editor/surface/DocumentViews.h"
#include "commands/DownloadMenu.h"
#include "commands/EnterGameName.h"
#include "commands/MenuRegistrar.h"
#include "document/DocumentSet.h"
#include "editor/documents/ToolWindows.h"
#include "launching/DownloadCommand.h"
#include "launching/GameStart.h"
#include "launching/LaunchMessages.h"
#include "platform/CloseHold.h"
#include "platform/Prompts.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>

namespace {

constexpr const char* kRunTag = "mnuGameArray_Click";

const QString kCannotRunText = QStringLiteral(
    "Sorry, but I couldn't run your game .... please check how you've setup Tarvik Two to run this game ... there may "
    "be an error there");

// Saves each modified document before a game; false, after saying so, when one stays unsaved.
bool saveBeforeGame(CommandContext& c)
{
    DocumentSet& docs = c.documents;
    for (const DocKind kind : kBothDocuments) {
        if (docs[kind].fileState() != 1)
            continue;
        c.host.selectTab(kind == DocKind::Joystick ? 1 : 2);
        c.host.saveSelected();
        // The program closes once the game starts: edits that did not reach the disk would be lost.
        if (docs[kind].fileState() == 1) {
            c.prompts.message(docs[kind].fileName() + QStringLiteral(" wasn't saved, so I haven't started the game."),
                              Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Ooops!"));
            return false;
        }
    }
    // Nothing is left to ask about when the program closes.
    for (const DocKind kind : kBothDocuments)
        docs[kind].setFileState(0);
    c.views.UpdateSavedIcon();
    return true;
}

// The game run's one failure box, after recording `reason` in the last-error record.
void reportGameProblem(CommandContext& c, bool notFound, const QString& reason)
{
    c.state.recordError(QString::fromLatin1(kRunTag), reason);
    c.prompts.message(notFound ? LaunchMessages::kNotFoundText : kCannotRunText, Prompts::OKOnly, Prompts::Exclamation,
                      QStringLiteral("Ooopps ! I'm confused buddy!"));
}

} // namespace

void mnuGameArray_Click(CommandContext& c, int Index)
{
    const GameList& g = c.state.gameList;
    if (Index < 1 || Index > g.GameArrayNum || Index > g.GameNames.size())
        return;
    if (!saveBeforeGame(c))
        return;

    const GameEntry game{g.GameNames.value(Index - 1), g.GamePaths.value(Index - 1), g.GameDirPaths.value(Index - 1),
                         g.GameJoystickFiles.value(Index - 1)};
    UpdateGamesMenu(c.state, game);

    if (c.host.menuItem(EditorCommands::mnuGamesDownloadFirst)->isChecked()) {
        const Qt::WindowStates noted = c.frame.windowState();
        const DownloadCommand::Download run =
            DownloadCommand::buildDownload(c.state.fileLocations.B50LoadPath, game.CurrentGameJoystickFile, quietTransferTicked(c),
                                           c.state.winLoad.WinLoadUse, c.state.winLoad.WinLoadString);
        if (run.program.isEmpty()) {
            reportGameProblem(c, true, QStringLiteral("The downloader was not found: ") + c.state.fileLocations.B50LoadPath);
            return;
        }
        // A close of the frame during the download waits for the run to end here, and then no game starts.
        const CloseHold held(downloadWindows(c));
        const std::optional<DownloadCommand::Outcome> outcome =
            DownloadCommand::runDownload(run, editorRunSteps(c, kRunTag, noted));
        if (!outcome)
            return;
        if (!outcome->process.started) {
            const QString reason = QStringLiteral("The downloader could not be started: ") + run.program + QStringLiteral(": ")
                                   + outcome->process.startError;
            if (GameStart::gameStartProblem(run.workingFolder, run.program) == GameStart::Problem::NotFound) {
                reportGameProblem(c, true, reason);
                return;
            }
            // There and not startable: the downloader is at fault, not the game, and the message names it.
            c.state.recordError(QString::fromLatin1(kRunTag), reason);
            LaunchMessages::show(c.prompts, LaunchMessages::downloaderNotStarted(
                                                c.state.fileLocations.B50LoadPath, LaunchMessages::DownloaderSetting::Preferences, true));
            return;
        }
        // The program is ending: the downloader had its end, and no game starts behind the user's back.
        if (outcome->process.quitMeanwhile)
            return;
        if (!DownloadCommand::succeeded(*outcome)) {
            const QString text = DownloadCommand::gameNotStartedText(*outcome, run.program);
            c.state.recordError(QString::fromLatin1(kRunTag), text);
            c.prompts.message(text, Prompts::OKOnly, Prompts::Exclamation, DownloadCommand::kDownloadFailedTitle);
            return;
        }
        // The user closed the program meanwhile: the close goes on once this returns, without the game.
        if (held.held(&c.frame))
            return;
    }

    const GameStart::Start started = GameStart::startGame(game.CurrentGamePath, game.CurrentGameDir, c.state.services.startProgram);
    if (started.problem != GameStart::Problem::None) {
        reportGameProblem(c, started.problem == GameStart::Problem::NotFound, started.reason);
        return;
    }
    c.frame.close();
}

void mnuGamesAdd_Click(CommandContext& c)
{
    if (const std::optional<GameEntry> game = EnterGameName::run(c.state, c.prompts, c.host.dialogParent()))
        UpdateGamesMenu(c.state, *game);
}

void mnuGamesDownloadFirst_Click(CommandContext& c)
{
    QAction* item = c.host.menuItem(EditorCommands::mnuGamesDownloadFirst);
    item->setChecked(!item->isChecked());
    c.state.gameList.GameDownloadOption = item->isChecked() ? -1 : 0;
    if (!c.state.ini().writeNumber(QStringLiteral("Games"), QStringLiteral("GameDownloadOption"),
                                   c.state.gameList.GameDownloadOption, true))
        c.state.recordError(QStringLiteral("mnuGamesDownloadFirst_Click"),
                            QStringLiteral("Could not write GameDownloadOption to ") + c.state.IniFilePath);
}

void mnuGamesEdit_Click(CommandContext& c) { editListInPreferences(c, 4); }

void registerGamesCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    MenuRegistrar menu(registry, c, owner);
    menu.add(EditorCommands::mnuGameArray, mnuGameArray_Click);
    menu.add(EditorCommands::mnuGamesAdd, mnuGamesAdd_Click);
    menu.add(EditorCommands::mnuGamesDownloadFirst, mnuGamesDownloadFirst_Click);
    // The preferences report their own errors.
    menu.add(EditorCommands::mnuGamesEdit, mnuGamesEdit_Click,
             {[&c] { return bool(c.tools.preferences); }, CommandFlag::None, QString(), OnFailure::Skip});
}

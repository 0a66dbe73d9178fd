// The games menu: a game runs after the modified documents are saved and, when the option is ticked,
// after its joystick file went to the controller; then the program closes.
#include "editor/documents/Editor.h"

#include "editor/commands/EnterGameName.h"
#include "editor/documents/DocumentAccess.h"
#include "editor/documents/EditorCommandTable.h"
#include "launching/DownloadCommand.h"
#include "launching/GameStart.h"
#include "launching/LaunchMessages.h"
#include "platform/Prompts.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>

namespace {

// Starts a game in a fixed order: save, note the chosen game, download if asked, launch, close.
// Every step can stop the chain, and the program stays open whenever it does, so closing is
// reached only after a successful launch. The chosen game is kept in the shared settings, where
// the menu update and the launch read it. The download itself is done by runDownload, shared with
// the download command.
constexpr const char* kRunTag = "mnuGameArray_Click";

const QString kCannotRunText = QStringLiteral(
    "Sorry, but I couldn't run your game .... please check how you've setup Tarvik Two to run this game ... there may "
    "be an error there");

} // namespace

// Returns false as soon as one document stays unsaved. The joystick file comes before the macro
// file if kBothDocuments lists it so, and a file saved before the refusal stays saved.
bool Editor::saveBeforeGame()
{
    DocumentAccess& docs = documentAccess();
    for (const DocKind kind : kBothDocuments) {
        // Only state 1, unsaved edits, needs a save; empty and unchanged documents are passed
        // over.
        if (docs.fileState(kind) != 1)
            continue;
        loadStep(kRunTag, [&] {
            selectTab(kind == DocKind::Joystick ? 1 : 2);
            mnuFileSave_Click();
        });
        // The program closes once the game starts: edits that did not reach the disk would be lost.
        if (docs.fileState(kind) == 1) {
            m_prompts.message(docs.fileName(kind) + QStringLiteral(" wasn't saved, so I haven't started the game."),
                              Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Ooops!"));
            return false;
        }
    }
    // Nothing is left to ask about when the program closes.
    for (const DocKind kind : kBothDocuments)
        docs.setFileState(kind, 0);
    // The states were set directly above, so the icon has to be brought into line by hand.
    loadStep(kRunTag, [&] { docs.updateSavedIcon(); });
    return true;
}

// The user sees one of two general texts; the exact reason goes only to the error record.
void Editor::reportGameProblem(bool notFound, const QString& reason)
{
    m_state.recordError(QString::fromLatin1(kRunTag), reason);
    m_prompts.message(notFound ? LaunchMessages::kNotFoundText : kCannotRunText, Prompts::OKOnly, Prompts::Exclamation,
                      QStringLiteral("Ooopps ! I'm confused buddy!"));
}

void Editor::mnuGameArray_Click(int Index)
{
    GameList& g = m_state.gameList;
    // Counts from 1. Both the stored count and the real list length are checked, so a count that
    // is too high cannot select a missing game.
    if (Index < 1 || Index > g.GameArrayNum || Index > g.GameNames.size())
        return;
    if (!saveBeforeGame())
        return;

    // Filled only after the save succeeded, so a refused start leaves the previous current game
    // alone.
    g.CurrentGameName = g.GameNames.value(Index - 1);
    g.CurrentGamePath = g.GamePaths.value(Index - 1);
    g.CurrentGameDir = g.GameDirPaths.value(Index - 1);
    g.CurrentGameJoystickFile = g.GameJoystickFiles.value(Index - 1);
    loadStep(kRunTag, [&] { UpdateGamesMenu(m_state); });

    if (action(QStringLiteral("mnuGamesDownloadFirst"))->isChecked()) {
        const Qt::WindowStates noted = m_mum.windowState();
        const QAction* quiet = action(QStringLiteral("mnuAppsQuiet"));
        const bool quietUsable = quiet && quiet->isVisible() && quiet->isEnabled() && quiet->isChecked();
        // Sends the game's own joystick file, which need not be the one open in the editor.
        const DownloadCommand::Download run =
            DownloadCommand::buildDownload(m_state.fileLocations.B50LoadPath, g.CurrentGameJoystickFile, quietUsable,
                                           m_state.winLoad.WinLoadUse, m_state.winLoad.WinLoadString);
        if (run.program.isEmpty()) {
            reportGameProblem(true, QStringLiteral("The downloader was not found: ") + m_state.fileLocations.B50LoadPath);
            return;
        }
        const std::optional<DownloadCommand::Outcome> outcome = runDownload(kRunTag, run, noted);
        // Saying No to the wake-up question calls off the game as well, without a message.
        if (!outcome)
            return;
        if (!outcome->process.started) {
            // The start is examined again to choose between the "not found" text and the general
            // one.
            reportGameProblem(GameStart::gameStartProblem(run.workingFolder, run.program) == GameStart::Problem::NotFound,
                              QStringLiteral("The downloader could not be started: ") + run.program + QStringLiteral(": ")
                                  + outcome->process.startError);
            return;
        }
        // The game would run with whatever the controller held before: it waits until the download works.
        if (!DownloadCommand::succeeded(*outcome)) {
            // Recorded as it is, but shown with an added line saying that the game did not start.
            const QString text = DownloadCommand::failureText(*outcome, run.program);
            m_state.recordError(QString::fromLatin1(kRunTag), text);
            m_prompts.message(text + QStringLiteral("\n\nThe game was not started."), Prompts::OKOnly, Prompts::Exclamation,
                              DownloadCommand::kDownloadFailedTitle);
            return;
        }
    }

    // startProgram is handed over as the function that does the launching, so games start the same
    // way as the outside programs of the Apps menu.
    const GameStart::Start started = GameStart::startGame(g.CurrentGamePath, g.CurrentGameDir, startProgram);
    if (started.problem != GameStart::Problem::None) {
        reportGameProblem(started.problem == GameStart::Problem::NotFound, started.reason);
        return;
    }
    // The documents were marked as saved in saveBeforeGame, so closing has no changes left to ask
    // about.
    m_mum.close();
}

void Editor::mnuGamesAdd_Click()
{
    GameList& g = m_state.gameList;
    // Cleared first, or a 1 left from an earlier dialog would pass for a confirmation when this
    // one is cancelled.
    g.GameDialogOK = 0;
    loadStep("mnuGamesAdd_Click", [&] { EnterGameName::run(m_state, m_prompts, this); });
    if (g.GameDialogOK == 1)
        loadStep("mnuGamesAdd_Click", [&] { UpdateGamesMenu(m_state); });
}

void Editor::mnuGamesDownloadFirst_Click()
{
    QAction* item = action(QStringLiteral("mnuGamesDownloadFirst"));
    item->setChecked(!item->isChecked());
    // Stored as -1 for on and 0 for off, like the quiet option. The field changes before the
    // write, so a failed write still leaves the choice in force for this session.
    m_state.gameList.GameDownloadOption = item->isChecked() ? -1 : 0;
    if (!m_state.ini().writeNumber(QStringLiteral("Games"), QStringLiteral("GameDownloadOption"),
                                   m_state.gameList.GameDownloadOption, true))
        m_state.recordError(QStringLiteral("mnuGamesDownloadFirst_Click"),
                            QStringLiteral("Could not write GameDownloadOption to ") + m_state.IniFilePath);
}

void Editor::mnuGamesEdit_Click() { editListInPreferences(4); }

namespace {

// The game entry sits in the indexed slot because one method serves the whole list of games, told
// apart by their number.
constexpr EditorCommand kGameCommands[] = {
    {"mnuGameArray", nullptr, &Editor::mnuGameArray_Click},
    {"mnuGamesAdd", &Editor::mnuGamesAdd_Click},
    {"mnuGamesDownloadFirst", &Editor::mnuGamesDownloadFirst_Click},
    {"mnuGamesEdit", &Editor::mnuGamesEdit_Click, nullptr, CommandFlag::None,
     [](const ToolWindows& t) { return bool(t.preferences); }},
};

} // namespace

std::span<const EditorCommand> gameCommands() { return kGameCommands; }

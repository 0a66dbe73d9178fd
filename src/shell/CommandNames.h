#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <span>

// The windows that have menus of their own. A command is known by its window and its menu item's name,
// so two windows may each have their own "mnuFileSave".
enum class CommandWindow {
    Editor,         // the frame with the editor: its menus, toolbar, context menus and quick buttons
    TemplateEditor, // the template editor, when its library registers its commands
};

// One command of a window's list: code names it as EditorCommands::mnuFileSave, so a misspelt name
// does not compile.
struct CommandId {
    CommandWindow window;
    const char* name;
    bool indexed; // a control array's handler: "mnuTMhelp" runs the items "mnuTMhelp(0)", "mnuTMhelp(1)", ...
};

// The editor frame's commands, menu by menu, then the context menus, the macro list's menu and the
// quick buttons. X(name) is a plain item, A(name) a control array. A window of its own gets a list of
// its own beside this one, with its own namespace of ids.
#define TARVIK_EDITOR_COMMANDS(X, A)                                                                               \
    /* File */                                                                                                     \
    X(mnuFile) X(mnuFileNewJoystick) X(mnuFileNewMacro) X(mnuFileNewBoth) X(mnuFileJoystickLoad)                    \
    X(MnuFileMacroLoad) X(mnuFileOpen) X(mnuFileSave) X(mnuFileSaveAs) X(mnuFileSaveBoth) X(mnuFileClose)           \
    X(mnuFileCloseBoth) X(mnuFilePrintJoystick) X(mnuFilePrintMacro) X(mnuFilePrinterSetup) A(mnuJFArray)           \
    X(mnuPreviousClearAllJ) A(mnuMFArray) X(mnuPreviousClearAllM) X(mnuJoyPopUpSingleFile) X(mnuFileExit)           \
    /* Edit */                                                                                                     \
    X(mnuEditUndo) X(mnuEditRedo) X(mnuEditCut) X(mnuEditCopy) X(mnuEditPaste) X(mnuEditDelete)                     \
    X(mnuEditSelectAll) X(mnuEditFind) X(mnuEditReplace) X(mnuEditGoto) X(mnuPreferencesEdit)                       \
    /* View */                                                                                                     \
    X(mnuViewTileVertically) X(mnuViewHighlightLine) X(mnuViewColourJoystick) X(mnuViewColourMacro)                \
    X(mnuViewApplyColourBothFiles) X(mnuRemoveColourJoystick) X(mnuRemoveColourMacro)                               \
    X(mnuRemoveColourSelectedText) X(mnuViewEditColours) X(mnuViewrefreshIndent) X(mnuViewReformat)                 \
    /* Insert */                                                                                                   \
    X(mnuShowInsertWindow) X(mnuComposerPlugin) X(mnuInsertRAW) X(mnuInsertTitle) X(mnuInsertHeading)               \
    X(mnuInsertRemStatement) X(mnuInsertWithColour) A(mnuSlashModifier) X(mnuSlashModifierQ)                        \
    X(mnuSlashModifierDLY) X(mnuInsertQuickTip)                                                                     \
    /* Macros */                                                                                                   \
    X(mnuViewMacros) X(mnuViewIdentify) X(mnuEditUpdateMacros) X(mnuPreferencesProtectMacroFile)                    \
    A(mnuMacrosSaveOptions) X(mnuWizSpeedy)                                                                         \
    /* Apps */                                                                                                     \
    X(mnuAppsImageViewer) X(mnuSendToKeyTest) X(mnuAppsTemplate) X(mnuAppsJoyAnalyser) X(mnuLauncher)               \
    X(mnuAppsCandCC) X(mnuAppsTMScope) X(mnuAppsProPanel) X(mnuAppsCTFJ) X(mnuF22Setup) X(mnuF22Clear)              \
    X(mnuF22Reset) X(mnuF22Delay) X(mnuEditTmCFG) A(mnuCustomApp) X(mnuAppsEdit)                                    \
    /* Favourites */                                                                                               \
    X(mnuFavouritesAddCurrent) A(mnuFavArray) X(mnuFavsEdit)                                                        \
    /* Download */                                                                                                 \
    X(mnuSendToJoystick) X(mnuAppsQuiet) X(mnuUseWakeWarning)                                                       \
    /* Games */                                                                                                    \
    X(mnuGamesAdd) A(mnuGameArray) X(mnuGamesDownloadFirst) X(mnuGamesEdit)                                         \
    /* Wizards */                                                                                                  \
    X(mnuWizBeginnersAdvice) X(mnuhelpWizCreateMacroFile) X(mnuhelpWizCreateJoyFile) A(mnuWixUnderstandSlash)       \
    X(mnuWizOswinTip1)                                                                                              \
    /* Window */                                                                                                   \
    A(mnuWindowCascade)                                                                                             \
    /* Help */                                                                                                     \
    X(mnuHelpContents) X(mnuHelpTips) A(mnuTMhelp) A(mnuHowDoIArray) A(mnuWebTarvik2) X(mnuHelpAbout)               \
    /* The documents' context menu items with handlers of their own (the others run a menu item's command) */      \
    X(mnuPopUpRefresh) X(mnuRHMProtect)                                                                             \
    /* The macro list's menu */                                                                                    \
    X(mnuRHListInsert) X(mnuFindInJF) X(mnuRHListIdentify) X(mnuRHListTip) X(mnuRHListEdit)                         \
    /* The quick buttons under the macro list */                                                                   \
    A(Command1)

namespace EditorCommands {
#define TARVIK_PLAIN_COMMAND(n) inline constexpr CommandId n{CommandWindow::Editor, #n, false};
#define TARVIK_ARRAY_COMMAND(n) inline constexpr CommandId n{CommandWindow::Editor, #n, true};
TARVIK_EDITOR_COMMANDS(TARVIK_PLAIN_COMMAND, TARVIK_ARRAY_COMMAND)
#undef TARVIK_PLAIN_COMMAND
#undef TARVIK_ARRAY_COMMAND

#define TARVIK_COMMAND_ENTRY(n) n,
inline constexpr CommandId kAll[] = {TARVIK_EDITOR_COMMANDS(TARVIK_COMMAND_ENTRY, TARVIK_COMMAND_ENTRY)};
#undef TARVIK_COMMAND_ENTRY
} // namespace EditorCommands

// A window's list.
std::span<const CommandId> commandList(CommandWindow window);
// The command a name of a window's list stands for, for callers that read names from tables or actions;
// none for a name that is not in the list.
std::optional<CommandId> commandId(CommandWindow window, QStringView name);
inline QString commandName(const CommandId& id) { return QLatin1String(id.name); }

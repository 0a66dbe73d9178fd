#pragma once

#include "shell/CommandNames.h"

#include <QString>
#include <QStringList>
#include <functional>

class CommandRegistry;
class DocumentArea;
class DocumentFiles;
class DocumentSet;
class DocumentViews;
class FindAndReplace;
class EditorInsertion;
class MacroPanel;
class Mum;
class Prompts;
class QAction;
class QObject;
class QWidget;
class QuickButtons;
class Refreshes;
struct AppState;
struct ToolWindows;
namespace Colouring {
class ColouringHost;
struct PreferencesRefresh;
} // namespace Colouring

// What is still the editor window's own and its menus' handlers need: the tabs, saving the selected
// document, the focus, the menu items. The editor supplies it; a handler never reaches the window itself.
class CommandHost {
public:
    virtual ~CommandHost() = default;

    // 1 the joystick file, 2 the macro file.
    virtual int selectedTab() const = 0;
    // Selects the tab and runs the tab strip's click, also when it is selected already.
    virtual void selectTab(int tab) = 0;
    // The caption of a tab (1 or 2): the document's file name.
    virtual QString tabCaption(int tab) const = 0;
    // Save and Save as of the selected tab's document; the document's file state tells the outcome.
    virtual void saveSelected() = 0;
    virtual void saveSelectedAs() = 0;
    // Opens a file of a favourite by its own single load, as its extension says.
    virtual void openFavouriteFile(const QString& path) = 0;
    // The saved-state icon of the selected document's tab, after its file state was set.
    virtual void updateSavedIcon() = 0;
    // What every opener of the preferences refreshes after they close; the calibrate command only when
    // asked for.
    virtual Colouring::PreferencesRefresh preferencesRefresh(bool withCalibrate) = 0;
    // The editor's window in front with the focus on the selected document.
    virtual void focusDocument() = 0;
    // Paints the window now (before a dialog that takes a while to come up).
    virtual void repaintNow() = 0;
    // The parent of the dialogs the commands show.
    virtual QWidget* dialogParent() = 0;
    // The menu item of a command of the editor's list (an array's item with its index); nullptr when none.
    virtual QAction* menuItem(const CommandId& id, int index = -1) const = 0;
    // Runs another menu command as its item would, and whether its items are enabled.
    virtual void runMenuCommand(const CommandId& id) = 0;
    virtual bool commandAvailable(const CommandId& id) const = 0;
    // The one find and replace window, loaded when needed.
    virtual FindAndReplace& findWindow() = 0;
};

// What the handlers of the editor frame's menus work on: the settings, the prompts, the frame (status
// line, window state, help, tips, toolbar), the tool windows, the documents and the editor's side.
// Handlers take it by reference; a test builds the editor and runs commands through the registry.
struct CommandContext {
    AppState& state;
    Prompts& prompts;
    Mum& frame;
    const ToolWindows& tools;
    DocumentSet& documents;
    CommandHost& host;
    MacroPanel& macroPanel;
    EditorInsertion& insertion;
    QuickButtons& quickButtons;
    DocumentFiles& files;
    // The colouring runs' view of the documents, their tabs and the status line.
    Colouring::ColouringHost& colouring;
    // The tab strip and the document boxes beside the macro panel.
    DocumentArea& area;
    // What follows a change of the settings or of the joystick file: the download offer among them.
    Refreshes& refreshes;
    // The two document views: the tab the commands target, the items that follow the documents, the
    // saved-state icon, the line highlight.
    DocumentViews& views;
};

// Each menu's commands, registered for the editor's window by the menu's own file. `owner` is the
// editor, whose going away takes them away again.
void registerHelpCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerAppsCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerGamesCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerFavouritesCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerDownloadCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerWindowCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerInsertCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerEditCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerEditUndoCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerViewCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerColourCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerFileCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);
void registerTabCommands(CommandRegistry& registry, CommandContext& context, const QObject* owner);

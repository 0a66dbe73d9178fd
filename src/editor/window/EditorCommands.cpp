// The editor's menu commands by item name: the frame's toolbar, the forwarding tool windows, the
// context menu, the boxes' shortcuts and the menus themselves run a command through runMenuCommand,
// which finds it in the registry the areas fill from their tables.
#include "editor/window/Editor.h"
#include "editor/surface/DocumentViews.h"

#include "commands/CommandContext.h"
#include "editor/colouring/ColourCommands.h"
#include "editor/documents/DocumentFiles.h"
#include "editor/commands/FindAndReplace.h"
#include "editor/documents/Refreshes.h"
#include "editor/macros/QuickButtons.h"
#include "editor/surface/KeyTables.h"
#include "editor/documents/ToolWindows.h"
#include "editor/macros/MacroPanel.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QTabBar>

// What the menus' handlers reach of this window.
class Editor::CommandHostImpl final : public CommandHost {
public:
    explicit CommandHostImpl(Editor& editor)
        : e(editor), context{editor.m_state,       editor.m_prompts,    editor.m_mum,
                             editor.m_tools,       editor.documents,    *this,
                             *editor.m_macroPanel, *editor.m_insertion, *editor.m_quickButtons,
                             *editor.m_files,      *editor.m_colouringHost,
                             *editor.m_area,       *editor.m_refreshes,
                             *editor.m_views}
    {
    }

    int selectedTab() const override { return e.selectedTab(); }
    void selectTab(int tab) override { e.selectTab(tab); }
    QString tabCaption(int tab) const override { return e.TabStrip1->tabText(tab - 1); }
    void saveSelected() override { e.m_files->save(); }
    void saveSelectedAs() override { e.m_files->saveAs(); }
    void openFavouriteFile(const QString& path) override { e.m_files->OpenFavouriteFile(path); }
    void updateSavedIcon() override { e.m_views->UpdateSavedIcon(); }
    Colouring::PreferencesRefresh preferencesRefresh(bool withCalibrate) override
    {
        return e.m_refreshes->preferencesRefresh(withCalibrate);
    }
    void focusDocument() override
    {
        if (e.m_subWindow)
            e.m_subWindow->setFocus();
        e.FocusEditorText();
    }
    void repaintNow() override { e.repaint(); }
    QWidget* dialogParent() override { return &e; }
    QAction* menuItem(const CommandId& id, int index) const override
    {
        return e.action(CommandRegistry::itemName(id, index));
    }
    void runMenuCommand(const CommandId& id) override { e.runMenuCommand(id); }
    bool commandAvailable(const CommandId& id) const override { return e.commandAvailable(commandName(id)); }
    FindAndReplace& findWindow() override { return *e.findAndReplace(); }

    Editor& e;
    CommandContext context;
};

void Editor::registerCommands()
{
    CommandRegistry& registry = m_mum.commands();
    // The frame and the menus set their items once, for all of them.
    const CommandRegistry::Batch batch(registry);
    m_macroPanel->registerCommands(registry, this);
    m_quickButtons->registerCommand(registry, this);
    m_commandHost = std::make_shared<CommandHostImpl>(*this);
    CommandContext& context = m_commandHost->context;
    m_commandContext = &context;
    for (auto area : {registerHelpCommands, registerAppsCommands, registerGamesCommands, registerFavouritesCommands,
                      registerDownloadCommands, registerWindowCommands, registerEditCommands, registerEditUndoCommands,
                      registerInsertCommands, registerFileCommands, registerColourCommands, registerViewCommands,
                      registerTabCommands})
        area(registry, context, this);
}

void Editor::setToolWindows(ToolWindows tools)
{
    m_tools = std::move(tools);
    m_mum.commands().readinessChanged();
}

void Editor::setShowPreferences(std::function<void()> show)
{
    m_tools.preferences = std::move(show);
    m_mum.commands().readinessChanged();
}

bool Editor::commandAvailable(const QString& mnuName) const
{
    // A context item runs the menu command of the selected tab: it stands or falls with both of them.
    if (const ContextItem* c = contextItem(mnuName); c && c->joystickTabCommand)
        return commandAvailable(QLatin1String(c->joystickTabCommand)) && commandAvailable(QLatin1String(c->macroTabCommand));
    return m_mum.commands().available(mnuName);
}

void Editor::runMenuCommand(const QString& mnuName)
{
    if (m_views->runContextItem(mnuName))
        return;
    runCommand(mnuName, std::nullopt);
}

void Editor::runCommand(const QString& mnuName, const std::optional<QString>& failureTag)
{
    // A command meets the document as a line blink would have left it.
    m_views->endBlink();
    if (m_views->refusedWhileProtected(mnuName))
        return;
    const CommandRegistry& registry = m_mum.commands();
    if (!registry.available(mnuName)) {
        // Its items are disabled, so only a caller that bypasses them gets here: say so.
        m_state.recordError(QStringLiteral("runMenuCommand"),
                            (registry.find(mnuName) ? QStringLiteral("The command is not available: ")
                                                    : QStringLiteral("No such command: "))
                                + mnuName);
        return;
    }
    if (failureTag)
        registry.runAs(mnuName, *failureTag);
    else
        registry.run(mnuName);
}

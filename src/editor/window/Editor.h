#pragma once

#include "editor/colouring/ColouringHost.h"
#include "editor/documents/DocumentSaving.h"
#include "document/DocumentSet.h"
#include "editor/documents/MenuTable.h"
#include "editor/documents/ToolWindows.h"
#include "document/UndoHistory.h"
#include "platform/ProcessRunner.h"
#include "platform/desktop/WindowFront.h"
#include "settings/RememberedLists.h"
#include "shell/EditorAccess.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

struct CommandContext;
class DocumentArea;
class DocumentFiles;
class DocumentViews;
class EditorInsertion;
class MacroPanel;
class QuickButtons;
class ListMenus;
class Refreshes;
class Mum;
class Prompts;
class QKeyEvent;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QPrinter;
class QPushButton;
class QTabBar;
class QTimer;
class RichTextBox;
struct AppState;
class DocumentSaver;
class FindAndReplace;
namespace Colouring {
struct Pass;
class PassObserver;
} // namespace Colouring

// The editor: the frame's one document window holding the joystick file (tab 1) and the macro file
// (tab 2), the macro panel and the editor's menu bar, which the frame shows while the editor is active.
// Its work is shared: each area adds its routines in a file of its own and declares them below in a
// block of its own.
class Editor : public QWidget, public EditorAccess {
    Q_OBJECT
public:
    Editor(AppState& state, Prompts& prompts, Mum& mum, QWidget* parent = nullptr);
    ~Editor() override;

    // EditorAccess
    void showEditor() override;
    void runMenuCommand(const QString& mnuName) override;
    using EditorAccess::runMenuCommand;
    bool menuEnabled(const QString& mnuName) const override;
    bool queryUnload() override;
    void unload() override;
    int selectedTab() const override;
    // The editor's own close: its questions, then its unload; false when the user kept it.
    bool queryClose();

    // The menu bar's actions by name: action("mnuFileOpen"), action("mnuJFArray", 3).
    QAction* action(const QString& name) const { return m_menus.action(name); }
    QAction* action(const QString& arrayName, int index) const { return m_menus.action(arrayName, index); }
    QMenu* menu(const QString& name) const { return m_menus.menu(name); }
    // The top-level menus the frame shows while the editor is active, in order.
    QList<QAction*> menuBarActions() const;
    bool isLoaded() const { return m_loaded; }
    QMdiSubWindow* subWindow() const { return m_subWindow; }

    // The windows the editor opens that live in libraries built on top of it; main sets them. A command
    // whose window is unset stays disabled.
    void setToolWindows(ToolWindows tools);
    const ToolWindows& toolWindows() const { return m_tools; }
    // Sets only the preferences (modal, on tab PreferencesStartTab).
    void setShowPreferences(std::function<void()> show);

    // Whether the command a menu item, context item, button or key runs exists and is ready; what
    // does not is disabled wherever it shows.
    bool commandAvailable(const QString& mnuName) const;

    AppState& state() const { return m_state; }
    Prompts& prompts() const { return m_prompts; }
    Mum& mum() const { return m_mum; }

    // Controls.
    RichTextBox* JoystickText = nullptr;
    RichTextBox* MacroText = nullptr;
    RichTextBox* TempRichTextBox = nullptr; // hidden scratch box
    RichTextBox* CompareRTF = nullptr;      // hidden; the coloured copy while it is compared on opening
    QTabBar* TabStrip1 = nullptr;
    std::array<QPushButton*, 13> Command1{};

    // The document of a kind and its view.
    Document& document(DocKind kind) { return documents[kind]; }
    RichTextBox* box(DocKind kind) const { return kind == DocKind::Joystick ? JoystickText : MacroText; }
    // The document whose tab is selected.
    DocKind selectedDocument() const;
    // The two document views: keys, mouse, the items that follow the documents, the undo histories'
    // resets and the line highlight.
    DocumentViews& views() const { return *m_views; }
    // Selects a tab (1 or 2) and runs TabStrip1_Click before returning, also when it is selected already.
    void selectTab(int tab);

    DocumentSet documents;
    // The macro panel: the heading chooser, the macro lists, the list menu and the splitter.
    MacroPanel& macroPanel() const { return *m_macroPanel; }

    // The files: opening, saving, new, the autosave timer and printing.
    DocumentFiles& files() const { return *m_files; }

    // Life of the window.
    void Form_Load();
    // The activation's steps; the keyboard goes to the selected document only when `takeKeyboard`.
    void Form_Activate(bool takeKeyboard = true);
    // The closing questions; false keeps the window open.
    bool Form_QueryUnload();
    void Form_Unload();
    void GetOpenSingleOnly();
    void SaveOpenSingleOnly();

    // Layout.
    void Form_Resize();

    // Gives the focus back to the selected document.
    void FocusEditorText();

public:
    // ---- Document tabs ----
    // The tab switch (TabStrip1_Click) and the macro file's protection are commands over the context
    // (commands/DocumentTabs.cpp). The tab strip, its pictures and the document boxes beside the macro
    // panel (editor/surface/DocumentArea.cpp).
    DocumentArea& documentArea() const { return *m_area; }

    // What follows a change of the settings: the text font, the stick, the tooltips, the download offer,
    // the calibrate command (editor/documents/Refreshes.cpp).
    Refreshes& refreshes() const { return *m_refreshes; }

public:
    // ---- Find and replace (editor/commands/FindAndReplace.cpp) ----
    // The one find and replace window, loaded when needed.
    FindAndReplace* findAndReplace();

    // The design's size: what a cascaded or restored editor opens at (it has no layout to ask).
    QSize sizeHint() const override;

    // ---- The insertion part: the bracket, the primitives, the transfers and the text tools; the quick
    // buttons ----
    EditorInsertion& insertion() { return *m_insertion; }
    QuickButtons& quickButtons() { return *m_quickButtons; }

private:
    class InsertionHostImpl;
    std::shared_ptr<InsertionHostImpl> m_insertionHost; // shared: its deleter is fixed where the class is complete
    std::unique_ptr<EditorInsertion> m_insertion;
    std::unique_ptr<QuickButtons> m_quickButtons;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // F1 on a highlighted menu item opens the help at the item's context.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenuBar();
    void registerCommands();
    // Runs a menu command; a failure is recorded under the command's tag, or under failureTag when
    // given (none when that is empty).
    void runCommand(const QString& mnuName, const std::optional<QString>& failureTag);
    void subWindowActivated(QMdiSubWindow* window);
    void firstRunWelcome();
    bool askToSave(DocKind kind);


    AppState& m_state;
    Prompts& m_prompts;
    Mum& m_mum;
    QMdiSubWindow* m_subWindow = nullptr;
    ActiveChildChange m_activeChild;
    std::unique_ptr<QMenuBar> m_menuBar; // holds the menus; the frame shows their actions
    MenuActions m_menus;
    std::unique_ptr<ListMenus> m_listMenus; // the remembered lists' menus
    bool m_loaded = false;
    bool m_loading = false;
    ToolWindows m_tools;

    // The menus' handlers in commands/ reach the window through this.
    class CommandHostImpl;
    std::shared_ptr<CommandHostImpl> m_commandHost; // shared: its deleter is fixed where the class is complete
    CommandContext* m_commandContext = nullptr; // the handlers' context, which the host holds

    // The macro panel and what it reaches of this window.
    class MacroPanelHostImpl;
    std::shared_ptr<MacroPanelHostImpl> m_macroPanelHost; // shared: its deleter is fixed where the class is complete
    std::unique_ptr<MacroPanel> m_macroPanel;

    // The files part and its view of this window (EditorFiles.cpp).
    class FilesHostImpl;
    std::shared_ptr<FilesHostImpl> m_filesHost; // shared: its deleter is fixed where the class is complete
    std::unique_ptr<DocumentFiles> m_files;
    void makeFiles();

    // The colouring runs' and the colour picker's view of this window (EditorColouringHost.cpp).
    class ColouringHostImpl;
    std::shared_ptr<Colouring::ColouringHost> m_colouringHost; // shared: its deleter is fixed where the class is complete
    void makeColouringHost();
    std::unique_ptr<Refreshes> m_refreshes;
    std::unique_ptr<DocumentArea> m_area;

    // The document views and what they reach of this window.
    class ViewsHostImpl;
    std::shared_ptr<ViewsHostImpl> m_viewsHost; // shared: its deleter is fixed where the class is complete
    std::unique_ptr<DocumentViews> m_views;
};

#pragma once

#include "editor/colouring/ColouringHost.h"
#include "editor/documents/DocumentSaving.h"
#include "document/DocumentSet.h"
#include "editor/documents/MenuTable.h"
#include "editor/documents/ToolWindows.h"
#include "document/UndoHistory.h"
#include "platform/ProcessRunner.h"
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
    bool queryClose() override;
    int selectedTab() const override;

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
    QTimer* TimerBlinkLine = nullptr;

    // The document of a kind and its view.
    Document& document(DocKind kind) { return documents[kind]; }
    RichTextBox* box(DocKind kind) const { return kind == DocKind::Joystick ? JoystickText : MacroText; }
    // The document whose tab is selected.
    DocKind selectedDocument() const;
    // Selects a tab (1 or 2) and runs TabStrip1_Click before returning, also when it is selected already.
    void selectTab(int tab);

    DocumentSet documents;
    // The macro panel: the heading chooser, the macro lists, the list menu and the splitter.
    MacroPanel& macroPanel() const { return *m_macroPanel; }

    // The files: opening, saving, new, the autosave timer and printing.
    DocumentFiles& files() const { return *m_files; }

    // Window variables.
    qint16 MacroTabImage = 9;

    // Life of the window.
    void Form_Load();
    void Form_Activate();
    // The closing questions; false keeps the window open.
    bool Form_QueryUnload();
    void Form_Unload();
    void GetOpenSingleOnly();
    void SaveOpenSingleOnly();
    // The welcome shown at the first start.
    static QString welcomeText();

    // Layout.
    void Form_Resize();

    // Gives the focus back to the selected document.
    void FocusEditorText();

    // ---- Keys, mouse, focus and the context menu of the documents (editor/surface/EditorKeys.cpp, EditorMouse.cpp) ----
    // The two boxes share one handler each, with the document as argument.
    void Text_KeyDown(DocKind kind, QKeyEvent* event);
    void Text_KeyUp(DocKind kind);
    void Text_Click(DocKind kind);
    void Text_DblClick(DocKind kind);
    void Text_GotFocus(DocKind kind);
    void Text_LostFocus(DocKind kind);
    void Text_MouseDown(DocKind kind, Qt::MouseButton button);
    void Text_MouseMove(DocKind kind);
    void Text_MouseUp(DocKind kind, Qt::MouseButton button);
    // Whether the document the Edit commands act on (the selected tab's) is protected.
    bool commandTargetProtected() const;
    // Shows a menu at the mouse pointer and returns when it has closed; tests replace it.
    std::function<void(QMenu*)> popUpMenu;
    // A context item's click runs the command of its menu item; false for other names.
    bool runContextItem(const QString& name);
    void wireDocumentBoxes();
    static QByteArray boxTag(DocKind kind, const char* event);
    void showLineNumber(DocKind kind);
    void showCaretColour(DocKind kind);
    void applyStatusRule(bool keepCompile);
    void popUpInsertMenu();
    void setContextMenuStates(DocKind kind);
    // Shows picture `picture` of the tab strip's images on tab 1 or 2 (0: none).
    void setTabPicture(int tab, int picture);
    // The box's focus came from the program's own setFocus, not from the user.
    bool focusFromProgram = false;

    // The edit commands that follow the selection or the clipboard (EditorEditState.cpp).
    void UpdateCCPButtons();

public:
    // ---- Edit menu: the find window's openers (editor/commands/EditorEditCommands.cpp) ----
    // The one find window on its Find, Replace or Go to tab, filled from the selection.
    void mnuEditFind_Click();
    void mnuEditReplace_Click();
    void mnuEditGoto_Click();

private:
    FindAndReplace* showFindWindow(int tab);

public:
    // ---- Document tabs and the macro file's protection (editor/surface/EditorView.cpp) ----
    // The tab switch: makes the selected tab's document current. selectTab runs it.
    void TabStrip1_Click();
    // The tab strip and the document boxes beside the macro panel (editor/surface/DocumentArea.cpp).
    DocumentArea& documentArea() const { return *m_area; }
    // Protects the macro file or lets it be edited again (the Preferences menu's item, the context menu's).
    void mnuPreferencesProtectMacroFile_Click();
    // While a document is protected no command may change its text.
    bool documentProtected(DocKind kind) const;
    // Whether the menu command (a runMenuCommand name) is refused because it would change the text of
    // the selected document, which is protected.
    bool refusedWhileProtected(const QString& mnuName) const;

    // What follows a change of the settings: the text font, the stick, the tooltips, the download offer,
    // the calibrate command (editor/documents/Refreshes.cpp).
    Refreshes& refreshes() const { return *m_refreshes; }

    // ---- Modified state, undo and redo, saved-state icon, line highlight (editor/surface/EditorUndo.cpp) ----
    // The documents' change and key-press handlers, one piece of code for both documents.
    void JoystickText_Change();
    void MacroText_Change();
    void documentText_Change(DocKind kind);
    void JoystickText_KeyPress(QKeyEvent* event);
    void MacroText_KeyPress(QKeyEvent* event);
    void documentText_KeyPress(DocKind kind, QKeyEvent* event);
    // Record one change of a document: modified, and one undo step when armed.
    void JoystickTextChanged();
    void MacroTextChanged();
    void documentTextChanged(DocKind kind);
    // The document's history holds its current text alone, caret 0 (after opening, or saving with
    // UndoClearOnSave); the Edit items follow.
    void resetUndo(DocKind kind);
    void DeleteUndosOnSaveJ();
    void DeleteUndosOnSaveM();
    // The preferences' "Clear now": both documents.
    void DeleteUndosFromMemory();
    // Both histories back to one empty snapshot, as at start-up.
    void ResetUndoHistories();
    // The present content (and caret) as the newest snapshot, without a new step: the insertion
    // bracket and the layout refresh.
    void storeNewestUndoSnapshot(DocKind kind);
    // The present content as the snapshot the document shows, its caret kept (the colouring runs) or
    // with the present caret (the layout refresh).
    void storeCurrentUndoSnapshot(DocKind kind, bool withCaret = false);
    void UpdateUndoRedoMenus();
    void UpdateSavedIcon();
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void HighlightLineAtIP();
    void mnuViewHighlightLine_Click();
    void TimerBlinkLine_Timer();
    // Selects line ErrorLine (from 1) of the joystick file, as a download reported it.
    void HighlightErrorLine(int ErrorLine);
    qint16 BlinkStep = 0;
    int BlinkCaretPos = 0;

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
    void playStartSound();
    void firstRunWelcome();
    bool askToSave(DocKind kind);
    // Runs one step of a routine: a failure is recorded under the routine's tag and the next step runs.
    void loadStep(const char* what, const std::function<void()>& step);
    // The same for routines that skip a failing step without recording it.
    static void skipOnError(const std::function<void()>& step);

    // View (editor/surface/EditorView.cpp)
    void updateProtectedCommands();

    // Undo (EditorUndo.cpp)
    void connectUndo();
    void clearHistory(DocKind kind);
    void moveThroughHistory(bool older);
    void selectLine(DocKind kind, int start, int length, int line);
    void startBlink();
    std::array<QIcon, 3> m_savedPictures;

    AppState& m_state;
    Prompts& m_prompts;
    Mum& m_mum;
    QMdiSubWindow* m_subWindow = nullptr;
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

    // The colouring runs' and the colour picker's view of this window (editor/colouring/EditorColouringHost.cpp).
    class ColouringHostImpl;
    std::shared_ptr<Colouring::ColouringHost> m_colouringHost; // shared: its deleter is fixed where the class is complete
    void makeColouringHost();
    std::unique_ptr<Refreshes> m_refreshes;
    std::unique_ptr<DocumentArea> m_area;
};

#pragma once

#include "shell/CommandRegistry.h"
#include "shell/MumPosition.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class EditorAccess;
class Prompts;
class QAction;
class QIcon;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QSessionManager;
class QTimer;
class QToolBar;
class SingleInstance;
struct AppState;

// The program's frame: the multi-document area with the main toolbar, the colour swatch over one of
// its buttons, the hidden progress bar and the eight-panel status bar. Its load is the program's
// start-up, its unload the last step of shut-down.
class Mum : public QMainWindow {
    Q_OBJECT
public:
    explicit Mum(AppState& state, Prompts& prompts, QWidget* parent = nullptr);
    ~Mum() override;

    // Where first-run detection looks for the controller software's folders (the file system's root
    // unless set).
    void setLegacyRoot(const QString& root) { m_legacyRoot = root; }
    void setEditor(EditorAccess* editor) { m_editor = editor; }
    EditorAccess* editor() const { return m_editor; }
    // Makes the colour picker the swatch opens, placed under the swatch (the picker's owner sets it, as
    // it knows the picker's placement rule); the frame shows it.
    void setColourSelectorFactory(std::function<QWidget*()> factory) { m_colourSelectorFactory = std::move(factory); }
    // A document window's part in the frame's close (the template editor's, for one): its save
    // questions, asked after the editor's (false cancels the close), and its unload, run only once every
    // document window has agreed. A Cancel anywhere unloads nothing.
    struct DocumentWindowClose {
        std::function<bool()> queryUnload;
        std::function<void()> unload;
    };
    void addDocumentWindow(DocumentWindowClose window) { m_documentWindows.push_back(std::move(window)); }
    // Shows the tip of the day modally (the tip's own window unless replaced).
    void setTipShower(std::function<void()> shower) { m_tipShower = std::move(shower); }
    void showTip()
    {
        if (m_tipShower)
            m_tipShower();
    }

    QMdiArea* mdiArea() const { return m_mdiArea; }

    // Every command of the program by its menu item's name; the areas register theirs, and the
    // toolbar's buttons, like the editor's items, are disabled while their command is missing.
    CommandRegistry& commands() { return m_commands; }
    const CommandRegistry& commands() const { return m_commands; }

    // The menus of a document window that brings its own (the editor, the template editor): shown in
    // the menu bar while that window is active, the frame's own otherwise. No actions: the window
    // has none now (it unloaded).
    void setDocumentMenus(QMdiSubWindow* subWindow, const QList<QAction*>& menus);
    // The top-level menus in the menu bar now.
    QList<QAction*> shownMenus() const;
    // The Window menu's arrangements of the document windows.
    enum class Arrangement { Cascade, TileHorizontally, TileVertically, ArrangeIcons };
    void Arrange(Arrangement how);
    // Adds the open document windows to the end of a Window menu, the active one ticked; choosing one
    // brings it forward. Earlier entries of the list are replaced.
    void listChildWindows(QMenu* windowMenu);

    // Status bar panels, 1 to 8.
    static constexpr int kPanelCount = 8;
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    void setPanelPicture(int panel, const QIcon& icon);
    void setPanelToolTip(int panel, const QString& tip);
    QLabel* panel(int panel) const;
    QStatusBar* StatusBar() const { return statusBar(); }

    QToolBar* Toolbar1() const { return m_toolbar; }
    // Buttons 1 to 47, separators counted.
    QAction* toolbarButton(int index) const;
    // The buttons that run a command (on either tab, with either option) for which `test` holds.
    QList<QAction*> toolbarButtonsRunning(const std::function<bool(const QString& command)>& test) const;
    QProgressBar* ProgressBar1() const { return m_progress; }
    QLabel* Picture1() const { return m_swatch; }
    // Lays the colour swatch over toolbar button 29.
    void layColourSwatch();
    // The swatch's colour: the colour of the text at the caret.
    void setSwatchColour(const QColor& colour);
    QColor swatchColour() const;
    void showToolbar(bool visible);
    // The frame's own File and Help menus, in view while no document window with menus of its own is
    // active. Hidden, their shortcuts are off too.
    void showFrameMenus(bool visible);

    // The program's command line: its arguments joined by one blank, one pair of enclosing quotes removed.
    static QString joinCommandLine(const QStringList& arguments);

    const MumPosition& position() const { return m_position; }

    // The start-up. False when another copy runs: the refusal was shown and the program must end.
    bool MDIForm_Load(const QStringList& arguments = {});
    // The last step of shut-down, after every document window agreed to close.
    void MDIForm_Unload();
    // Follows the desktop session (needs the application object): a save request that lets the program
    // ask the user gets the closing questions as Exit asks them, and a Cancel there stops the log-out;
    // the session's end ("die") then closes the program without asking again.
    void followDesktopSession();
    // The session manager's save request. Nothing is asked or written unless the manager lets the
    // program ask; nothing closes either way.
    void commitDataRequest(QSessionManager& manager);
    void MDIForm_Resize();

    // First-run detection and default colours.
    void AutoDetect();
    void ReleaseGradientInEmergency();
    void SaveMumPosition();
    void GetMumPosition();
    void MoreThan1open();
    void UpdateTooltips();
    void ShowExtraButtons();

    // Menus and controls. X and Y are in twips in the control's own coordinates.
    void mnuMumAppsEditor_Click(int index);
    void mnuMumFileExit_Click();
    void mnuHelpContents_Click();
    void Toolbar1_ButtonClick(int index);
    void Toolbar1_MouseMove(int button, int shift, double x, double y);
    void Picture1_Click();
    void Picture1_MouseMove(int button, int shift, double x, double y);
    void StatusBar_MouseMove(int button, int shift, double x, double y);

signals:
    // The frame has unloaded: the program ends.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void applyCommandStates();
    void showMenusOf(QMdiSubWindow* active);
    void forgetMenusOf(QObject* subWindow);
    void buildStatusBar();
    void refreshKeyboardPanels();
    void watchMouse(QWidget* widget);
    void recordError(const QString& where, const QString& description);
    // Every document window's save questions, the editor's first; false at the first Cancel, which
    // leaves the rest unasked.
    bool askEveryDocumentWindow();

    AppState& m_state;
    Prompts& m_prompts;
    CommandRegistry m_commands;
    EditorAccess* m_editor = nullptr;
    QString m_legacyRoot = QStringLiteral("/");
    std::function<QWidget*()> m_colourSelectorFactory;
    std::function<void()> m_tipShower;
    std::vector<DocumentWindowClose> m_documentWindows;
    std::unique_ptr<SingleInstance> m_instance;
    MumPosition m_position;
    bool m_unloaded = false;
    // The session has ended: its save request was the time to ask.
    bool m_sessionEnded = false;

    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolbar = nullptr;
    std::array<QAction*, 47> m_buttons{};
    QActionGroup* m_readyButtons = nullptr;   // buttons whose command exists: enabled as set
    QActionGroup* m_missingButtons = nullptr; // buttons whose command is missing: always disabled
    QList<QAction*> m_frameMenus;             // the frame's own File and Help menus
    QHash<QObject*, QList<QPointer<QAction>>> m_documentMenus; // by sub-window
    QPointer<QMdiSubWindow> m_menusShownFor;
    QLabel* m_swatch = nullptr;
    QColor m_swatchColour;
    QProgressBar* m_progress = nullptr;
    std::array<QLabel*, kPanelCount> m_panels{};
    QTimer* m_clock = nullptr;
};

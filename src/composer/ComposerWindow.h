#pragma once

#include "composer/ComposerOptions.h"
#include "composer/FindButton.h"
#include "editor/colouring/ColourCommands.h"
#include "platform/KeyPreview.h"
#include "platform/desktop/DesktopKeyboard.h"

#include <QMap>
#include <QPointer>
#include <QWidget>
#include <array>

class ComposerEditor;
class Document;
class DocumentSet;
class InsertionService;
struct InsertionPlan;
class ComposerLogic;
class ComposerMacros;
class ComposerMice;
class ComposerSlash;
class ComposerTemplates;
class ComposerHardware;
class ComposerSetupTabs;
class Prompts;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
struct AppState;

// The Composer, `InsertOptions`: the tool window beside the editor that builds statements from pictures
// and setup tabs and hands them to the editor's insertion protocol. One instance at most, made on its
// first show and released when it closes; Hide keeps it loaded. While it is the active window it passes
// the editor's shortcuts on (keyShortcut). The pages of its tabs are filled by their own parts; this
// class holds the window's life, options, place, bottom row and tab switch.
class ComposerWindow : public QWidget, public Colouring::TooltipsWindow {
    Q_OBJECT
public:
    // The documents are the insertion service's.
    ComposerWindow(AppState& state, InsertionService& insertion, ComposerEditor& editor, Prompts& prompts,
                   QWidget* parent = nullptr);
    ~ComposerWindow() override;

    // Shows the one Composer, loading it when it is not loaded, in front and in normal state, and
    // selects `tab`: the tab switch runs also when that tab is shown already.
    static ComposerWindow* showComposer(AppState& state, InsertionService& insertion, ComposerEditor& editor,
                                        Prompts& prompts, int tab);

    // The editor's documents, which the Composer reads, and the service it writes into them through.
    DocumentSet& documents() const { return m_documents; }
    InsertionService& insertion() const { return m_insertion; }
    // The document of the editor's selected tab: the one the insertion protocol writes into.
    Document& selectedDocument() const;
    // A statement into the selected document by the standard insertion sequence.
    void insert(const InsertionPlan& plan);

    static constexpr int kTabCount = 8;
    static constexpr int kFirstHelpContext = 2005; // tab 0; 5 more for each tab

    // ---- Controls ----
    QTabWidget* SSTab1 = nullptr;
    std::array<QWidget*, kTabCount> pages{};
    // The bottom row.
    QCheckBox* Check1 = nullptr;               // "Keep on top"
    std::array<QPushButton*, 3> Command5{};    // 0 "Kestro", 1 "Prefs", 2 "Find IP"
    QCheckBox* Check2FocusThang = nullptr;     // "Return focus to Editor"
    QPushButton* Command14 = nullptr;          // "Tip"
    QPushButton* CommandHelp = nullptr;
    QPushButton* Command6 = nullptr;           // "Hide"
    // Tab 0.
    QCheckBox* CheckAlwaysInsert = nullptr;
    QCheckBox* HighlightStatement = nullptr;   // hidden and disabled
    std::array<QPushButton*, 2> Command7{};    // 0 "Insert Carriage Return", 1 "Spaces"
    QLineEdit* TextRPT = nullptr;
    QLineEdit* DLYtext = nullptr;
    QCheckBox* CheckAddCR = nullptr;           // the macro frame's "Add carriage return on insert"
    QCheckBox* CheckCopyTicks = nullptr;       // the macro frame's "Refresh macro list on focus"
    // One on each of the tabs 1 to 5, always showing the same value.
    std::array<QCheckBox*, 5> CheckMultiAddCR{};
    // Number boxes by index: 8 the spaces box (tab 0), 4 the "MDEF" box (tab 5). Their parts add the others.
    QMap<int, QLineEdit*> Text1;
    // The logic toolbox's DLY (4) and RPT (5) boxes.
    QMap<int, QLineEdit*> TxtFlag;
    QGroupBox* FrameMice = nullptr;            // "Mice type" (tab 5)
    // The popup menus of the pages; never shown as a menu bar.
    QMenu* mnuTemplates = nullptr;
    QMenu* mnuHatPos = nullptr;
    QMenu* mnuTrigger = nullptr;
    QMenu* mnuPortAll = nullptr;
    QMenu* mnuRHList = nullptr;
    // The pictures of the hardware on tab 0, their labels, popups and port-assignment mode.
    ComposerHardware* hardware = nullptr;
    // The slash modifier buttons, made by their own part (named "SlashButton(n)"); the hardware pass
    // captions 10 and shows or hides 11.
    std::array<QPushButton*, 12> SlashButton{};

    // The parts that fill the pages.
    ComposerTemplates* templates = nullptr;
    ComposerLogic* logic = nullptr;
    ComposerMacros* macros = nullptr;
    ComposerSlash* slash = nullptr;  // tab 0's slash modifiers, delay, repeat and notes
    ComposerMice* mice = nullptr;    // the "Mice type" frame
    ComposerSetupTabs* setupTabs = nullptr;

    // ---- Window state ----
    ComposerOptions options;
    QString TemplatesFolder;
    qint16 InsertNeeded = 1;

    // ---- Life ----
    void Form_Load();
    void Form_Activate();
    // Another of the program's windows became active.
    void Form_Deactivate();
    void PositionComposer();
    // The mouse-type lists, filled once at load.
    void FillMiceListBoxes();
    void GetSpaces();
    void SaveSpaces();

    // ---- Tabs ----
    // Selects a tab; the tab switch runs even when it is the tab shown.
    void selectTab(int tab);
    void SSTab1_Click();
    // The button Enter presses (none: Enter does nothing).
    QPushButton* defaultButton() const { return m_defaultButton; }
    void setDefaultButton(QPushButton* button);

    // ---- Bottom row and tab 0's buttons ----
    void Check1_Click();
    void Command5_Click(int Index);
    void Command6_Click();
    void Command7_Click(int Index);
    void Command14_Click();
    void CommandHelp_Click();
    void InsertSpaces();

    // Every tooltip of the window, on or off by OKtoShowToolTips; then the hardware pass.
    void UpdateTooltips() override;

    // The find-or-insert rule with the window's "Always insert BTN statement"; sets InsertNeeded.
    qint16 FindButton(const QString& Head, Composer::WhenMissing missing = Composer::WhenMissing::FocusDocument);

    // Moving the mouse over this widget gives the window the focus (the window's own background, the "Mice
    // type" frame, the Label2 captions, the template preview).
    void takeFocusOnHover(QWidget* widget);
    // A caption label that names a box: one of the Label2 family, which gives the window the focus on
    // mouse-over.
    void addCaptionLabel(QLabel* label);

    // The editor's shortcuts while the window is active: what a key press (or, with `override`, the
    // shortcut check before it) does. True when the Composer consumed the key.
    bool keyShortcut(QKeyEvent* event, bool override);

    // The screen's size in twips, for the place rule.
    QSize screenTwips() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void buildBottomRow();
    void wire();
    void setOnTop(bool on);
    void updateCommandButtons();
    void showOptions();
    // A box took the focus: a number box selects its text; a box with an Insert or OK beside it makes
    // that the default button.
    void boxFocused(QLineEdit* box);
    // The "MDEF" box shows the macro file's name without its extension.
    void showMacroFileName();
    // Runs one of the editor's commands for the person at the Composer (a forwarded key, a bottom button),
    // noting the windows it opens or brings forward: they keep the keyboard it gave them.
    void runEditorCommand(const QString& item);

    // The parts that fill the pages.
    void FillTemplateList();      // the templates tab's list, from TemplatesFolder
    void FillLogicToolbox();      // the logic toolbox
    void SetTooltips();           // every control's tooltip
    void CopyMacroList();         // the copy of the editor's macro list
    void ShowHardwareTabs();      // the picture tabs of the hardware
    void LabelWCS();              // the names of the WCS buttons
    void ShowFirstTemplate();     // the templates tab shows its first entry
    void FindCurrentLogicLine();  // the logic tab's current line takes the focus

    AppState& m_state;
    InsertionService& m_insertion;
    DocumentSet& m_documents;
    ComposerEditor& m_editor;
    Prompts& m_prompts;
    QPushButton* m_defaultButton = nullptr;
    bool m_awayInOtherApp = false; // the last deactivation went to another application
    int m_captionLabels = 0;        // members of the Label2 family so far
    // The place as read, in twips and as placed in pixels: a window not moved writes back what it read,
    // not the pixels rounded to twips.
    QPoint m_placeTwips;
    QPoint m_placePixels;
    KeyPressLooks m_keyLooks;
    // The windows the last command given here opened or brought forward, until the person comes back to the
    // Composer.
    QList<QPointer<QWidget>> m_broughtForward;
    // One of them has been the active window since the command.
    bool m_forwardReached = true;
    // The person as the last command given here ended (its own dialogs answered).
    PersonMark m_commandEnd;
    // The person came to the Composer (a press, the pointer over its hover parts or into it), rather than a window
    // manager activating it on its own: only then does leaving it hand the keyboard back to the document.
    bool m_personCame = false;
    // The Composer asked for the keyboard as the pointer went over a hover part.
    bool m_hoverAsked = false;
    // The pointer entered the Composer after the program's request numbered so (keyboardRequestCount); -1: not since.
    long long m_enteredAfterRequest = -1;
};

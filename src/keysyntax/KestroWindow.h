#pragma once

#include "editor/colouring/ColourCommands.h"
#include "keysyntax/KestroOptions.h"
#include "keysyntax/KeyCodes.h"
#include "platform/KeyPreview.h"

#include <QString>
#include <QWidget>
#include <array>

class KestroEditor;
class QAction;
class QLineEdit;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QPushButton;
class ToggleLabel;
struct AppState;

// Kestro, `RAWform`: the on-screen keyboard that turns a key click into the key syntax and RAW codes,
// builds a statement from them and inserts either into the editor's selected document. One instance at
// most, a window of its own (no frame shortcut is live while it is active), released when it unloads;
// Hide keeps it loaded. It keeps six options and its place in the settings file and passes the editor's
// keyboard shortcuts on to the editor.
class RAWform : public QWidget, public Colouring::TooltipsWindow {
    Q_OBJECT
public:
    RAWform(AppState& state, KestroEditor& editor, QWidget* parent = nullptr);
    ~RAWform() override;

    // Shows the one Kestro, loading it when it is not loaded, restored and in front.
    static RAWform* showKestro(AppState& state, KestroEditor& editor);

    static constexpr int kKeyButtons = 102; // indexes 0 to 101; 54 has none

    // ---- Controls ----
    std::array<QPushButton*, kKeyButtons> Command1{};
    ToggleLabel* ToggleButton1 = nullptr; // "Shift held"
    ToggleLabel* ToggleButton2 = nullptr; // "Ctrl held"
    ToggleLabel* ToggleButton3 = nullptr; // "Alt held"
    ToggleLabel* ToggleButton4 = nullptr; // "Num Lock"
    QLineEdit* SyntaxText = nullptr;
    QLineEdit* RMakeText = nullptr;
    QLineEdit* RBreakText = nullptr;
    QLineEdit* RCombinedText = nullptr;
    QLineEdit* TotalCombinedText = nullptr; // the statement
    QPushButton* Command5 = nullptr;        // append the key syntax
    std::array<QPushButton*, 3> Command10{}; // append make, break, combined
    QPushButton* Command4 = nullptr;         // clear the statement
    std::array<QPushButton*, 5> CommandPasteJ{}; // "Insert": syntax, make, break, combined, statement
    std::array<QPushButton*, 8> Command3{};  // slash modifiers
    QPushButton* Command6 = nullptr;         // "DLY()"
    QPushButton* Command7 = nullptr;         // "Rem"
    QPushButton* Command14 = nullptr;        // "Find IP"
    QPushButton* Command2 = nullptr;         // "Hide"
    QMenu* mnuDelay = nullptr;               // the pop-up of "DLY()", hidden in the menu bar
    std::array<QAction*, 10> mnuDelayValue{};

    // ---- Menus ----
    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuOptions = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuFileClose = nullptr;
    std::array<QAction*, 5> mnuOption1{};
    QAction* mnuUseExtendedRAW = nullptr;
    QAction* mnuOptionsExplain = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuRawOverview = nullptr;
    QAction* mnuHelpRawcodes = nullptr;
    QAction* mnuUseHideButton = nullptr;

    // ---- Window state ----
    int KeyIndex = -1;
    QString KeySyntax, RawMake, RawBreak, RawCombined;
    int LastAppendedKind = 0;
    Kestro::KestroOptions options; // only 1 counts as on

    // ---- Life ----
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void GetKestroOptions();
    void SaveKestroOptions();
    void PositionKestro();
    void SavePosition();
    // Sets or empties the tooltips by OKtoShowToolTips; the refresh after the preferences calls it.
    void UpdateTooltips() override;

    // ---- Menus ----
    void mnuFileClose_Click();
    void mnuOption1_Click(int Index);
    void mnuUseExtendedRAW_Click();
    void mnuOptionsExplain_Click();
    void mnuHelpContents_Click();
    void mnuRawOverview_Click();
    void mnuHelpRawcodes_Click();
    void mnuUseHideButton_Click();
    // Quick help on Kestro's advanced menu; no menu item offers it.
    void mnuAdvancedHelp_Click();

    // ---- Keys ----
    // Sees every key of the window first: the editor's shortcuts are passed on to the editor. True when
    // the key goes no further.
    bool Form_KeyDown(QKeyEvent* event, bool shortcutOverride);

    // ---- Handlers ----
    void Command1_Click(int Index);
    void ToggleButton1_Click();
    void ToggleButton2_Click();
    void ToggleButton3_Click();
    void ToggleButton4_Click();
    void GetKeystrings();
    void Command5_Click();
    void Command10_Click(int Index);
    void Command3_Click(int Index);
    void Command6_Click();
    void mnuDelayValue_Click(int Index);
    void Command7_Click();
    void Command4_Click();
    void CommandPasteJ_Click(int Index);
    void Command14_Click();
    void Command2_Click();
    void TotalCombinedText_Change();
    void FormatCombinedText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls(QWidget* body);
    void buildMenus();
    // The eight slash-modifier buttons, "DLY()" and "Rem" shown or hidden.
    void showModifiers(bool on);
    // "Num Lock" and its menu item after the extended codes.
    void showExtendedRaw(bool on);
    // Top-most or not, the window staying where it is.
    void setOnTop(bool on);
    void setStatement(const QString& text, int kind);
    // The last translation into the four result boxes.
    void showKeyStrings();
    void setKeyDisabled(int index, bool disabled);
    // Ctrl or Alt held: the toggle turns over and its two keys follow it.
    void toggleHeld(ToggleLabel* toggle, int left, int right);

    AppState& m_state;
    KestroEditor& m_editor;
    // The place read at load, in twips and as moved to: written back unchanged while the window has
    // not moved, so the rounding to pixels never creeps.
    QPoint m_placeTwips;
    QPoint m_placePixels;
    bool m_unloaded = false;
    KeyPressLooks m_keyLooks;
};

#pragma once

#include "keysyntax/KeyCodes.h"

#include <QString>
#include <QWidget>
#include <array>

class KestroEditor;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class ToggleLabel;
struct AppState;

// Kestro, `RAWform`: the on-screen keyboard that turns a key click into the key syntax and RAW codes,
// builds a statement from them and inserts either into the editor's selected document. One instance at
// most, a window of its own (no frame shortcut is live while it is active), released when it closes;
// Hide keeps it loaded.
class RAWform : public QWidget {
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
    QMenu* mnuDelay = nullptr;               // the pop-up of "DLY()"
    std::array<QAction*, 10> mnuDelayValue{};

    // ---- Window state ----
    int KeyIndex = -1;
    QString KeySyntax, RawMake, RawBreak, RawCombined;
    int LastAppendedKind = 0;
    // The options (only 1 counts as on).
    int AddKestroCR = 1;
    int AddRawBrackets = 1;
    int UseShfKey = 1;
    int KestroOnTop = 1;
    int KestroViewModifiers = 1;
    int ApplyRAWTMnotes = 0;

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

private:
    void buildControls();
    void setStatement(const QString& text, int kind);
    // The last translation into the four result boxes.
    void showKeyStrings();
    void setKeyDisabled(int index, bool disabled);
    // Ctrl or Alt held: the toggle turns over and its two keys follow it.
    void toggleHeld(const char* tag, ToggleLabel* toggle, int left, int right);

    AppState& m_state;
    KestroEditor& m_editor;
};

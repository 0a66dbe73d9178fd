#pragma once

#include "composer/LogicBuilder.h"

#include <QObject>
#include <array>

class ComposerEditor;
class ComposerWindow;
class Prompts;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
struct AppState;

// The Composer's logic tab: 48 logic lines, one of them current, composed from the toolbox's words and
// put into the editor one or all at a time; and the logic statements of the joystick file loaded back.
class ComposerLogic : public QObject {
    Q_OBJECT
public:
    ComposerLogic(ComposerWindow& window, AppState& state, ComposerEditor& editor, Prompts& prompts, QWidget* page);

    // ---- Controls ----
    QTabWidget* SSTab7 = nullptr;     // "Toolbox", "Misc"
    QTabWidget* SSTabFlags = nullptr; // "1 - 8" ... "41 - 48"
    std::array<QLineEdit*, Composer::kLogicLineCount> RichTexFlag{};
    std::array<QRadioButton*, Composer::kLogicLineCount> OptionFlag{};
    std::array<QComboBox*, 6> FlagList{};
    std::array<QLineEdit*, 6> TxtFlag{};
    std::array<QPushButton*, 9> CMDCompare{};
    std::array<QPushButton*, 10> CMDFlagInsert{};
    std::array<QPushButton*, 12> CMDFlagSlash{};
    std::array<QPushButton*, 3> Command13{};

    int CurrentLogicLine = 0;

    // ---- Interfaces ----
    void FillLogicLists();
    void WhichLogicText();
    void ColourFlagTextBack();
    void AnalyseJoystickLogic();
    // The tab was chosen: the current line takes the focus.
    void focusCurrentLine();

    // ---- Handlers ----
    void CMDCompare_Click(int Index);
    void CMDFlagInsert_Click(int Index);
    void CMDFlagSlash_Click(int Index);
    void Command13_Click(int Index);
    void OptionFlag_Click(int Index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(QWidget* page);
    QWidget* buildToolbox();
    QWidget* buildMisc();
    void buildLines();
    void wire();
    // Composes a word into the current line at its caret.
    void compose(const QString& word);
    void insertLines(const QString& text);
    Composer::ToolboxValues toolboxValues() const;
    void updateCommands();

    ComposerWindow& m_window;
    AppState& m_state;
    ComposerEditor& m_editor;
    Prompts& m_prompts;
    QButtonGroup* m_lineGroup = nullptr;
};

#pragma once

#include "commands/GameDialogRules.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class Prompts;
class QLabel;
class QPushButton;
class TextBox;
struct AppState;

// The game dialog: one game's name, program (with its switches), working folder and joystick file. It
// only gives the game; its opener adds it to the list.
class EnterGameName : public QDialog {
    Q_OBJECT
public:
    EnterGameName(AppState& state, Prompts& prompts, QWidget* parent = nullptr);

    // Opens a new dialog modally, so each opening starts afresh with the example texts; the game when
    // it closed with OK, nothing otherwise.
    static std::optional<GameEntry> run(AppState& state, Prompts& prompts, QWidget* parent = nullptr);

    // The game as the boxes' edits left it, and whether OK gave it.
    const GameEntry& game() const { return m_rules.game(); }
    bool accepted() const { return m_rules.accepted(); }

    QLabel* Label1 = nullptr;
    TextBox* Text1 = nullptr;                    // name
    QLabel* Label2 = nullptr;
    TextBox* Text2 = nullptr;                    // program with its switches
    std::array<QPushButton*, 2> Command1{};      // Browse: 0 the program, 1 the joystick file
    QPushButton* Command5 = nullptr;             // help on the program box
    std::array<QLabel*, 3> Label3{};
    TextBox* Text3 = nullptr;                    // working directory
    QPushButton* Command2 = nullptr;             // Select
    QPushButton* Command6 = nullptr;             // help on the working directory
    TextBox* Text4 = nullptr;                    // joystick file
    QPushButton* Command4 = nullptr;             // Cancel
    QPushButton* Command3 = nullptr;             // OK, the default button

    void Command1_Click(int Index);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();

    // The two help texts, word for word, and their titles.
    static const char* const kProgramHelp;
    static const char* const kProgramHelpTitle;
    static const char* const kFolderHelp;
    static const char* const kFolderHelpTitle;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Text_Change(GameDialogRules::Box box, TextBox* text, const char* tag);

    AppState& m_state;
    Prompts& m_prompts;
    GameDialogRules m_rules;
};

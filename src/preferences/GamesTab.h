#pragma once

#include "preferences/ListPage.h"

class QListWidget;
class QPushButton;
class TextBox;

// The Games tab: the games list with the selected game's name, the program that runs it, its working
// folder and its joystick file. Every edit changes the list and the editor's Games menu at once.
class GamesTab : public ListPage {
    Q_OBJECT
public:
    GamesTab(Preferences& dialog, QWidget* page);

    QListWidget* List3 = nullptr;
    TextBox* Text12 = nullptr;        // "Name for menu"
    QPushButton* Command12 = nullptr; // "Remove"
    TextBox* Text11 = nullptr;        // "File that runs game"
    QPushButton* Command16 = nullptr;
    TextBox* Text4 = nullptr;         // "Working directory", Browse only
    QPushButton* Command15 = nullptr;
    TextBox* Text13 = nullptr;        // "Joystick file", Browse only
    QPushButton* Command4 = nullptr;

    // The tab's filling when there are games, and its clearing when there are none.
    void UpdateGamesControls();
    void DisableGamesControls();

    void List3_Click();
    void Text12_Change();
    void Text12_LostFocus();
    void Text11_Change();
    void Text11_LostFocus();
    StepResult Command16_Click();
    StepResult Command15_Click();
    StepResult Command4_Click();
    void Command12_Click();

protected:
    void fill() override { UpdateGamesControls(); }
    void clear() override { DisableGamesControls(); }

private:
    GamesModel m_games;
};

#pragma once

#include "preferences/ListPage.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class TextBox;

// The Favourites tab: the favourites list with the selected favourite's name and its two files, and the
// favourite the editor opens at start. Every edit changes the list and the editor's Favourites menu at once.
class FavouritesTab : public ListPage {
    Q_OBJECT
public:
    FavouritesTab(Preferences& dialog, QWidget* page);

    QListWidget* List2 = nullptr;
    TextBox* Text7 = nullptr;  // "Name"
    TextBox* Text8 = nullptr;  // "Joystick file", Browse only
    QPushButton* Command9 = nullptr;
    TextBox* Text9 = nullptr;  // "Macro file", Browse only
    QPushButton* Command10 = nullptr;
    QLabel* Label11 = nullptr; // the favourite opened at start
    QPushButton* Command14 = nullptr; // "Apply"
    QCheckBox* LoadAppCheckBox = nullptr;
    QPushButton* Command13 = nullptr; // "Remove"

    void UpdateFavouritesControls();
    void DisableFavouritesControls();

    void List2_Click();
    void Text7_Change();
    void Text7_LostFocus();
    StepResult Command9_Click();
    StepResult Command10_Click();
    void Command14_Click();
    void LoadAppCheckBox_Click();
    void Command13_Click();

protected:
    void fill() override { UpdateFavouritesControls(); }
    void clear() override { DisableFavouritesControls(); }

private:
    // Label11 and the box show the autoload as the model holds it.
    void showAutoload();

    FavouritesModel m_favourites;
};

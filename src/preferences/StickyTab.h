#pragma once

#include "preferences/WinLoadOptions.h"

#include <QObject>

#include <array>

class Preferences;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTabWidget;
class QWidget;

// The Sticky tab: the WinLoad downloader's options and the option string they make, which it keeps in
// WinLoadString while the dialog is open.
class StickyTab : public QObject {
    Q_OBJECT
public:
    StickyTab(Preferences& dialog, QWidget* page);

    QTabWidget* SSTab3 = nullptr;
    QButtonGroup* WinLoadThrottle = nullptr; // ids 0 to 2
    QButtonGroup* OptionMouse = nullptr;     // ids 0 to 3
    QGroupBox* FrameMouse = nullptr;
    QStackedWidget* mouseLists = nullptr;     // the three lists stacked at one place
    std::array<QListWidget*, WinLoad::kMouseLists> MouseList{};
    std::array<QLabel*, 3> Label5{};          // what the left, middle and right buttons give
    QCheckBox* CheckUseBlanker = nullptr;
    QLineEdit* ExtraText = nullptr;
    QCheckBox* CheckApplyWinLoad = nullptr;
    QLabel* WinLoadLabel = nullptr;

    // The tab's values, which the close saves once the tab has been filled in this opening.
    WinLoad::Choices choices;
    bool filled() const { return m_filled; }

    // The tab's selection: its first inner tab, the lists, then the choices: the stored ones at the first
    // selection of an opening, this opening's own after that.
    void select();
    void FillMiceListBoxes();

private:
    void buildControls(QWidget* page);
    // The controls show the choices, and WinLoadString follows the string.
    void showChoices();

    Preferences& m_dialog;
    bool m_filled = false;
};

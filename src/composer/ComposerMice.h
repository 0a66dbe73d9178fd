#pragma once

#include "composer/FindButton.h"

#include <QObject>
#include <QString>
#include <array>

class ComposerEditor;
class ComposerWindow;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
struct AppState;

namespace Composer {

// "USE MTYPE " and the type code, on a line of its own; the code goes in plain after the keyword.
InsertionPlan mouseTypePlan(const QString& code, bool lineEnd);

} // namespace Composer

// The "Mice type" frame of the Use / Misc. tab: the kind of mouse, its list of type codes, the throttle
// buttons that stand for the mouse's buttons under the chosen type, and "Insert".
class ComposerMice : public QObject {
    Q_OBJECT
public:
    ComposerMice(ComposerWindow& window, AppState& state, ComposerEditor& editor, QGroupBox* frame);

    // ---- Controls ----
    std::array<QRadioButton*, 3> Option1{};   // "2 button", "3 button", "Logitech"
    std::array<QListWidget*, 3> MouseList{};  // one place; the chosen kind's list is the one shown
    std::array<QLabel*, 3> Label4{};          // "Left", "Middle", "Right"
    std::array<QLabel*, 3> Label5{};          // the button beside each
    QPushButton* Command9 = nullptr;          // "Insert"

    // The lists filled, the first kind and its first type chosen.
    void FillMiceListBoxes();

    // ---- Handlers ----
    void Option1_Click(int Index);
    void MouseList_Click(int Index);
    void Command9_Click();

private:
    void build(QGroupBox* frame);
    // The list whose kind is chosen (the first when none is).
    int chosenList() const;

    ComposerWindow& m_window;
    AppState& m_state;
    ComposerEditor& m_editor;
};

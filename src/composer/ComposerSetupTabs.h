#pragma once

#include "composer/SetupStatements.h"
#include "platform/ToggleLabel.h"

#include <QColor>
#include <QMap>
#include <QObject>
#include <array>
#include <functional>

class ComposerEditor;
class ComposerWindow;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
struct AppState;

namespace Composer {
class PictureLabel;
}

// The Composer's setup tabs: range, antenna, throttle and axes (tabs 1 to 4) with their inner tabs,
// fields and Insert buttons, the axis toggles, and the Use / Misc. tab's "Use" and "Miscellaneous"
// frames (tab 5); also the set-up labels over the pictures, which find their statement or open its tab.
// The fields, toggles and port mode are the design's at every load; none of it is saved.
class ComposerSetupTabs : public QObject {
    Q_OBJECT
public:
    ComposerSetupTabs(ComposerWindow& window, AppState& state, ComposerEditor& editor);

    // ---- Controls ----
    QTabWidget* SSTab2 = nullptr; // range
    QTabWidget* SSTab3 = nullptr; // antenna
    QTabWidget* SSTab4 = nullptr; // axes
    QTabWidget* SSTab5 = nullptr; // throttle
    // The fields by index, as the window's Text1 holds its number boxes.
    QMap<int, QLineEdit*> Text2;
    QMap<int, QLineEdit*> RichTextBox1;
    QMap<int, QLineEdit*> RichTextBox2;
    std::array<Composer::PictureLabel*, 3> ToggleButton1{}; // "Joystick X axis", "Joystick Y axis", "Rudder"
    std::array<QPushButton*, 9> Command1{};
    std::array<QPushButton*, 2> Command15{}; // "No Throttle" (tab 3), "No Rudders" (tab 4)
    std::array<QPushButton*, 3> Command2{};  // Rate, MDEF, NULLCHR
    QGroupBox* FrameUse = nullptr;
    QGroupBox* FrameMisc = nullptr;

    // ---- Handlers ----
    // A set-up label over the pictures (PORT is the hardware tab's own).
    void ROTARY_Click(int Index);
    // An Insert button of the statement table.
    void insertSetupStatement(int row);
    void ToggleButton1_Click(int Index);
    void Command1_Click(int Index);
    void Command15_Click(int Index);
    void Command2_Click(int Index);
    // An inner tab was chosen: its Insert button becomes the default and a field takes the focus.
    void innerTabChosen(QTabWidget* strip);

    // The word of the axis toggle that is on.
    QString axisWord() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStatementPages();
    QWidget* buildInnerTab(const Composer::StatementDef& def, int row);
    void buildAxisToggles(QWidget* page);
    QWidget* buildThrottleMisc();
    void buildUseTab(QWidget* page);
    QLineEdit* field(const Composer::FieldRef& ref) const;
    QLineEdit* makeField(const Composer::FieldRef& ref);
    QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent);
    QTabWidget* strip(int outerTab) const;
    void wire();
    bool lineEnd() const;

    ComposerWindow& m_window;
    AppState& m_state;
    ComposerEditor& m_editor;
};

#pragma once

#include "composer/FindButton.h"

#include <QObject>
#include <QString>
#include <array>

class ComposerEditor;
class ComposerWindow;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct AppState;

namespace Composer {

// The pieces the first tab's small tools put at the caret of the selected document: they continue the
// statement being written, so none starts a line or ends one.
// A slash modifier: the caption and a blank.
InsertionPlan slashModifierPlan(const QString& caption);
// A delay or repeat: "DLY(" or "RPT(", the box's text exactly as typed, ") ".
InsertionPlan delayRepeatPlan(const QString& keyword, const QString& boxText);
// A remark: "Rem ", the words, a blank.
InsertionPlan remarkPlan(const QString& words);

} // namespace Composer

// The three small tools of the Composer's first tab, between the pictures and the macro frame: the
// frame "Slash modifiers", the frame "Delay, Repeat" with the window's DLY and RPT boxes, and the frame
// "Notes  (Rem)". The slash buttons are the window's (the hardware pass captions them).
class ComposerSlash : public QObject {
    Q_OBJECT
public:
    ComposerSlash(ComposerWindow& window, AppState& state, ComposerEditor& editor, QWidget* page);

    // ---- Controls ----
    QGroupBox* FrameSlash = nullptr;
    QGroupBox* FrameDlyRpt = nullptr;
    QGroupBox* FrameRem = nullptr;
    std::array<QLabel*, 2> LabelDlyRpt{}; // "DLY", "RPT"
    std::array<QPushButton*, 2> DlyRptButtons{};
    QLineEdit* RemTextBox = nullptr;
    QPushButton* CommandREM = nullptr;
    QPushButton* Command10 = nullptr; // "Clear"

    // ---- Handlers ----
    void SlashButton_Click(int Index);
    void DlyRptButtons_Click(int Index);
    void CommandREM_Click();
    void Command10_Click();
    void RemTextBox_GotFocus();
    void DLYText_Change();
    void TextRPT_Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(QWidget* page);

    ComposerWindow& m_window;
    AppState& m_state;
    ComposerEditor& m_editor;
};

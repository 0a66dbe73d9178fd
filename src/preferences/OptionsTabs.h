#pragma once

#include <QObject>

#include <array>

class Preferences;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QWidget;
class TextBox;

// The Open/Save/Undo and Miscellaneous tabs: the plain options. Some controls store their setting as
// they change, the others are read when the dialog closes.
class OptionsTabs : public QObject {
    Q_OBJECT
public:
    OptionsTabs(Preferences& dialog, QWidget* openSaveUndo, QWidget* miscellaneous);

    // Open/Save/Undo.
    TextBox* Text3 = nullptr;                 // autosave minutes
    std::array<QCheckBox*, 2> Check3{};       // autosave "Enabled", backups
    QCheckBox* OpenBothChk = nullptr;
    QCheckBox* SaveBothChk = nullptr;
    TextBox* TxtUndoLevels = nullptr;
    QPushButton* Command11 = nullptr;         // "Clear now"
    QCheckBox* CheckUndoSave = nullptr;
    QCheckBox* CheckHighlightOnUndo = nullptr;
    // Miscellaneous.
    QButtonGroup* OptionImagesToShow = nullptr; // ids 0 to 2
    std::array<QRadioButton*, 3> OptionImagesToShowButtons{};
    std::array<QCheckBox*, 3> CheckFlattenToolbar{}; // flat, gradient, wrappable
    QCheckBox* CheckMinimiseAll = nullptr;
    QCheckBox* CheckShowTooltips = nullptr;
    QCheckBox* CheckIdentify = nullptr;
    QCheckBox* CheckExtraToolbar = nullptr;
    QCheckBox* CheckDisableCalibrate = nullptr;
    QCheckBox* CheckUseTCA = nullptr;
    QComboBox* ComboGamesCaption = nullptr;
    TextBox* DLYText = nullptr;
    QCheckBox* WavPlay = nullptr;

    // Loading: every control from its setting, in the dialog's order; each change runs its handler.
    void fill();
    // The close: what is read only then, before the Games menu gets its caption, and after it.
    void commitBeforeCaption();
    void commitAfterCaption();

    void Text3_Change();
    void Text3_LostFocus();
    void TxtUndoLevels_Change();
    void TxtUndoLevels_LostFocus();
    void DLYText_Change();
    void Command11_Click();
    void OpenBothChk_Click();
    void SaveBothChk_Click();
    void CheckShowTooltips_Click();
    void CheckIdentify_Click();
    void OptionImagesToShow_Click(int index);

private:
    void buildOpenSaveUndo(QWidget* page);
    void buildMiscellaneous(QWidget* page);

    Preferences& m_dialog;
};

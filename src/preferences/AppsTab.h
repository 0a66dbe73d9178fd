#pragma once

#include "platform/StepResult.h"
#include "settings/RememberedLists.h"

#include <QObject>

#include <array>

class Preferences;
class QCheckBox;
class QPushButton;
class QWidget;
class TextBox;

// The Apps tab: the image viewer's and the template editor's default files, and the four custom apps of
// the editor's Apps menu. Every edit changes its setting at once; the close writes them.
class AppsTab : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = CustomApps::kSlots;

    AppsTab(Preferences& dialog, QWidget* page);

    TextBox* Text5 = nullptr; // the default image
    QPushButton* Command5 = nullptr;
    TextBox* Text6 = nullptr; // the template editor's default file
    QPushButton* Command7 = nullptr;
    // Row i edits custom app i + 1.
    std::array<TextBox*, kRows> CustomAppNameText{};
    std::array<TextBox*, kRows> CustomAppPathText{};
    std::array<QPushButton*, kRows> CustomAppPathBrowse{};
    std::array<QCheckBox*, kRows> CustomAppPathUse{};

    // The tab's selection: every box from the settings; the close takes the default files only after it.
    void select();
    bool filled() const { return m_filled; }

    void CustomAppNameText_Change(int i);
    void CustomAppPathText_Change(int i);
    void CustomAppPathUse_Click(int i);
    StepResult CustomAppPathBrowse_Click(int i);
    void Text5_Change();
    void Text6_Change();
    StepResult Command5_Click();
    StepResult Command7_Click();

private:
    void buildControls(QWidget* page);
    // A row's use box may be ticked only while the row has a name and a path.
    void applyUseRule(int i);
    // The Open dialog for a default file, its prompt in the status bar; the choice kept in `value`.
    StepResult browseDefault(QString& value, TextBox* box, const char* filter, const char* prompt);
    void record(const char* tag, const StepResult& result);

    Preferences& m_dialog;
    bool m_filled = false;
};

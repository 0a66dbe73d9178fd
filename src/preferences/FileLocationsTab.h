#pragma once

#include "preferences/FileLocations.h"

#include <QObject>

#include <optional>

class Preferences;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The File locations tab: the download program with its history, the folder of the user's files, the
// Control Centre's batch file, CTFJ, and the controllers. Every edit changes its setting at once.
class FileLocationsTab : public QObject {
    Q_OBJECT
public:
    FileLocationsTab(Preferences& dialog, QWidget* page);

    QComboBox* Text1 = nullptr;   // the download program, over its history
    QLineEdit* Text2 = nullptr;   // the folder of joystick and macro files
    QLineEdit* Text10 = nullptr;  // the Control Centre's batch file
    QLineEdit* Text15 = nullptr;  // CTFJ
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command20 = nullptr;
    QComboBox* ComboJoystick = nullptr;
    QComboBox* ComboThrottle = nullptr;
    QComboBox* ComboRudders = nullptr;

    FileLocationRules::LoaderHistory history;

    // The handlers, as the user's edits run them and the dialog's filling calls them.
    void ComboJoystick_Click();
    void ComboThrottle_Click();
    void ComboRudders_Click();
    void Text1_Change();
    void Text2_Change();
    void Text10_Change();
    void Text15_Change();
    void Command1_Click();
    void Command2_Click();
    void Command8_Click();
    void Command20_Click();

    // The history read again into Text1's list; the box's text stays.
    void GetPreviousLoaders();

    // Filling: a box's text, or a list's choice (none for a value outside it), then its handler.
    void fillText(QLineEdit* box, const QString& text);
    void fillText1(const QString& text);
    void fillList(QComboBox* list, int choice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(QWidget* page);
    // The Open dialog for a path setting, a program chooser when `programs`; nothing when cancelled.
    std::optional<QString> browse(const QString& value, const char* filter, const char* prompt, bool programs);
    // The same, the choice put in the setting and its box.
    void browseInto(QString& value, QLineEdit* box, const char* filter, const char* prompt, bool programs);

    Preferences& m_dialog;
};

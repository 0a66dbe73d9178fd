#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class TextBox;

// The favourite name dialog: shows the pair of files the editor holds, proposes a name (FavouriteSuggestedName,
// which may be empty) and gives the name the user chose for them.
class EnterFavouritename : public QDialog {
    Q_OBJECT
public:
    EnterFavouritename(const QString& FavouriteSuggestedName, const QString& joystickFile, const QString& macroFile,
                       QWidget* parent = nullptr);

    // Opens a new dialog modally; the name entered, empty for none.
    static QString run(const QString& FavouriteSuggestedName, const QString& joystickFile, const QString& macroFile,
                       QWidget* parent = nullptr);
    // The name OK gave; empty while none was given.
    QString chosenName() const { return m_chosenName; }

    QLabel* Label1 = nullptr;
    TextBox* Text1 = nullptr;        // the name
    std::array<QLabel*, 2> Label2{}; // 0 "Joystick file:", 1 the explanation
    QLabel* Label3 = nullptr;        // the joystick file's path
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;        // the macro file's path
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command1 = nullptr; // OK, the default button

    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_chosenName;
};

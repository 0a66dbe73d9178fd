#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class TextBox;
struct AppState;

// The favourite name dialog: shows the pair of files the editor holds and returns the name the user
// gives it in CurrentFavName. Its opener sets the two paths and FavouriteSuggestedName first.
class EnterFavouritename : public QDialog {
    Q_OBJECT
public:
    explicit EnterFavouritename(AppState& state, QWidget* parent = nullptr);

    // Opens a new dialog modally with CurrentFavName cleared; the name entered, empty for none.
    static QString run(AppState& state, QWidget* parent = nullptr);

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
    AppState& m_state;
};

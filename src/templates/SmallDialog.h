#pragma once

#include <QDialog>

#include <initializer_list>
#include <optional>
#include <utility>

class QPushButton;

// What the prompts and the title dialog share: a fixed border without minimise and maximise buttons, kept
// above the other windows, centred on the screen when shown, refilled (Form_Activate) whenever it becomes
// the active window, a default button and no answer to Esc. A box clicked before the dialog became the
// active window keeps the focus through the refill.
class SmallDialog : public QDialog {
    Q_OBJECT
public:
    // The client area's size is given in twips.
    SmallDialog(QWidget* parent, int widthTwips, int heightTwips);

protected:
    // At the first showing and whenever the user comes back to the dialog.
    virtual void Form_Activate() = 0;

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc does nothing: no button answers it.
    void keyPressEvent(QKeyEvent* event) override;

    static void name(std::initializer_list<std::pair<QWidget*, const char*>> controls);
    // `button` is the one Enter presses; the others press only when clicked or given Space.
    static void makeDefault(QPushButton* button, std::initializer_list<QPushButton*> others);

private:
    // Where the last click into the dialog landed while it was not yet the active window.
    std::optional<QPoint> m_pressBeforeActive;
};

// A prompt's answer: a new dialog shown modally, then its PromptText ("" when cancelled).
template <class Dialog, class State>
QString promptAnswer(State& state, QWidget* parent)
{
    Dialog dialog(state, parent);
    dialog.exec();
    return dialog.PromptText;
}

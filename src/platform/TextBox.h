#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWindow>

// A one-line text box of the dialogs and tool windows: whenever it gets the focus, by the keyboard, by a
// click or from the program, its whole text is selected, so that typing replaces what it holds. That holds too
// when it becomes its window's focus widget while the window is not the active one, which gives it no focus
// event: the program's focus before the window's activation, or Tab while the window manager lets the keyboard
// follow the pointer into a window the program counts inactive (twm).
// Coming back to the window (or from a popup or the menu bar) keeps the selection the user left.
// Focus that only comes back to a control by itself, not given by the user or the program: with its
// window's activation, when a popup or menu closes, when the menu bar's keyboard mode ends (and the
// matching focus out).
bool focusComesBack(Qt::FocusReason reason);

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void GotFocus();
    // The focus went to another control of the program; not when the window itself loses it.
    void LostFocus();

protected:
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Follows the focus widget of the window the box stands in, whose changes reach no box of a window that is
    // not active.
    void watchWindow();
    void windowFocusMoved(QObject* focus);
    QPointer<QWindow> m_window;
    bool m_windowFocus = false; // the box is its window's focus widget
    // The click that brought the focus: it keeps the whole text selected instead of placing the caret.
    bool m_focusClick = false;
    bool m_holdSelection = false;
};

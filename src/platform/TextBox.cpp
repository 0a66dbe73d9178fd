#include "platform/TextBox.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include <utility>

bool focusComesBack(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

void TextBox::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    watchWindow();
}

void TextBox::watchWindow()
{
    QWindow* shown = window()->windowHandle();
    if (shown == m_window)
        return;
    if (m_window)
        disconnect(m_window, &QWindow::focusObjectChanged, this, &TextBox::windowFocusMoved);
    m_window = shown;
    m_windowFocus = window()->focusWidget() == this;
    if (m_window)
        connect(m_window, &QWindow::focusObjectChanged, this, &TextBox::windowFocusMoved);
}

void TextBox::windowFocusMoved(QObject* focus)
{
    const bool mine = focus == this;
    // In the active window the focus comes as a focus event.
    if (std::exchange(m_windowFocus, mine) || !mine || isActiveWindow())
        return;
    selectAll();
    emit GotFocus();
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (focusComesBack(event->reason()))
        return;
    selectAll();
    // The press that gave the focus arrives after this and would place the caret.
    m_focusClick = event->reason() == Qt::MouseFocusReason;
    emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    m_focusClick = false;
    m_holdSelection = false;
    QLineEdit::focusOutEvent(event);
    if (!focusComesBack(event->reason()))
        emit LostFocus();
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    // A click into a window whose activation is still on its way (a dialog just shown, under a window
    // manager that moves the keyboard as the pointer enters) gives the box the focus only with that
    // activation, which counts as coming back: the click is still the one that gave the focus.
    if (!hasFocus() && event->button() == Qt::LeftButton)
        m_focusClick = true;
    QLineEdit::mousePressEvent(event);
    // Only the press that gave the focus holds the selection, until its release (which a paste of the
    // middle button's selection may take before it gets here).
    m_holdSelection = m_focusClick;
    if (m_focusClick) {
        m_focusClick = false;
        selectAll();
    }
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    // A shaky click must not turn into a drag that shrinks the selection it just made.
    if (!m_holdSelection)
        QLineEdit::mouseMoveEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    m_holdSelection = false;
    QLineEdit::mouseReleaseEvent(event);
}

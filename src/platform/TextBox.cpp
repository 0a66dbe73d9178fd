#include "platform/TextBox.h"

#include <QFocusEvent>
#include <QMouseEvent>

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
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
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit LostFocus();
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (m_focusClick) {
        m_focusClick = false;
        m_holdSelection = true;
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

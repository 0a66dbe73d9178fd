/*
 * Shows a two-state label by recolouring its own palette. A left click only emits clicked; the
 * state changes through setLit, so the owner decides what a click does.
 */
#include "platform/ToggleLabel.h"

#include <QEvent>
#include <QMouseEvent>

ToggleLabel::ToggleLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this the label would not fill itself with the Window colour that paintState sets.
    setAutoFillBackground(true);
    paintState();
}

void ToggleLabel::setLit(bool lit)
{
    if (m_lit == lit)
        return;
    m_lit = lit;
    paintState();
}

QColor ToggleLabel::colour() const { return palette().color(QPalette::Window); }

void ToggleLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Letting go outside the label gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ToggleLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new style or palette brings its own button colour for the unlit state.
    if (event->type() == QEvent::StyleChange)
        paintState();
}

void ToggleLabel::paintState()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, m_lit ? kLit : p.color(QPalette::Button));
    setPalette(p);
}

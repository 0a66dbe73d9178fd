#include "templates/SmallDialog.h"

#include "platform/Twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

SmallDialog::SmallDialog(QWidget* parent, int widthTwips, int heightTwips)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    setFixedSize(Twips::toPixels(widthTwips), Twips::toPixels(heightTwips));
}

void SmallDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    // Every click into the dialog passes its window first, whichever control it is for.
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
    Form_Activate();
}

void SmallDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // A person may click into a box before the window manager's activation arrives (the dialog just
    // mapped, or come back to by that click): the box took the focus from the click, and keeps it.
    QWidget* clicked = nullptr;
    if (const std::optional<QPoint> at = std::exchange(m_pressBeforeActive, std::nullopt))
        if (QWidget* box = focusWidget(); box && box->rect().contains(box->mapFrom(this, *at)))
            clicked = box;
    Form_Activate();
    if (clicked && focusWidget() != clicked)
        clicked->setFocus(Qt::MouseFocusReason);
}

bool SmallDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == windowHandle() && !isActiveWindow())
        m_pressBeforeActive = static_cast<QMouseEvent*>(event)->position().toPoint();
    return QDialog::eventFilter(watched, event);
}

void SmallDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SmallDialog::name(std::initializer_list<std::pair<QWidget*, const char*>> controls)
{
    for (const auto& [widget, objectName] : controls)
        widget->setObjectName(QLatin1String(objectName));
}

void SmallDialog::makeDefault(QPushButton* button, std::initializer_list<QPushButton*> others)
{
    for (QPushButton* other : others)
        other->setAutoDefault(false);
    button->setAutoDefault(false);
    button->setDefault(true);
}

#include "templates/SmallDialog.h"

#include "platform/Twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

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
    Form_Activate();
}

void SmallDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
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

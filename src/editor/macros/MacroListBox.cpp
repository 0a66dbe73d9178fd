#include "editor/macros/MacroListBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

MacroListBox::MacroListBox(QWidget* parent) : QListWidget(parent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

QMimeData* MacroListBox::mimeData(const QList<QListWidgetItem*>&) const
{
    auto* data = new QMimeData;
    if (fillDrag)
        fillDrag(*data);
    return data;
}

QStringList MacroListBox::mimeTypes() const { return {QStringLiteral("text/plain")}; }

void MacroListBox::startDrag(Qt::DropActions)
{
    // A move would take the entry out of the list once dropped.
    QListWidget::startDrag(Qt::CopyAction);
}

void MacroListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    emit MouseDown(event->button(), event->modifiers(), viewport()->mapTo(this, event->position().toPoint()));
}

void MacroListBox::mouseMoveEvent(QMouseEvent* event)
{
    QListWidget::mouseMoveEvent(event);
    emit MouseMove(event->buttons(), event->modifiers(), viewport()->mapTo(this, event->position().toPoint()));
}

void MacroListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    emit DblClick();
}

void MacroListBox::keyPressEvent(QKeyEvent* event)
{
    QListWidget::keyPressEvent(event);
    emit KeyDown(event->key(), event->modifiers());
}

void MacroListBox::keyReleaseEvent(QKeyEvent* event)
{
    QListWidget::keyReleaseEvent(event);
    emit KeyUp(event->key(), event->modifiers());
}

bool takeCurrentEntry(const QListWidget* list, QString& selectedMacro)
{
    if (!list)
        return false;
    const QListWidgetItem* item = list->currentItem();
    selectedMacro = item ? item->text() : QString();
    return true;
}

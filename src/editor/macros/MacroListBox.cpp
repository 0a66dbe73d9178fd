/*
 * Shows one list of the macro model and turns the user's mouse and keys into signals, usually
 * after the base view has handled them. Two pieces of state decide when that order changes: the
 * move being handled, which a starting drag reports early, and the keys that are down, which tell
 * a key meant for the list from one used in a shortcut. The functions at the end read the current
 * entry and match the set of boxes to a rebuilt model.
 */
#include "editor/macros/MacroListBox.h"

#include "editor/macros/MacroList.h"

#include <QComboBox>
#include <QCursor>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <utility>

MacroListBox::MacroListBox(QWidget* parent) : QListView(parent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
}

void MacroListBox::showList(MacroList* model, int list)
{
    // Setting a model resets the view, so it is done only when the model differs. The root must be
    // set every time, since a model reset clears it.
    if (QListView::model() != model)
        setModel(model);
    setRootIndex(model->listIndex(list));
    setCurrentIndex(QModelIndex());
}

// Without a valid root the model would count its top rows, which are the lists and not their
// entries.
int MacroListBox::count() const { return model() && rootIndex().isValid() ? model()->rowCount(rootIndex()) : 0; }

QModelIndex MacroListBox::entryIndex(int row) const
{
    return model() && rootIndex().isValid() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

QString MacroListBox::text(int row) const { return entryIndex(row).data().toString(); }

bool MacroListBox::isTicked(int row) const { return entryIndex(row).data(Qt::CheckStateRole).toInt() == Qt::Checked; }

int MacroListBox::currentRow() const
{
    const QModelIndex current = currentIndex();
    // The current index counts only if it lies under the list shown; otherwise its row number
    // would belong to another list.
    return current.isValid() && current.parent() == rootIndex() ? current.row() : -1;
}

QString MacroListBox::currentText() const { return text(currentRow()); }

// A row out of range, such as -1, gives an invalid index and leaves no entry current.
void MacroListBox::setCurrentRow(int row) { setCurrentIndex(entryIndex(row)); }

// The caller owns the data returned; startDrag passes it on to the QDrag.
QMimeData* MacroListBox::dragData() const
{
    auto* data = new QMimeData;
    if (fillDrag)
        fillDrag(*data);
    return data;
}

void MacroListBox::startDrag(Qt::DropActions)
{
    const QModelIndexList chosen = selectedIndexes();
    if (chosen.isEmpty())
        return;
    // Taking the pointer here marks the move as reported, so mouseMoveEvent finds it null once the
    // drag is over and doesn't report it again.
    if (QMouseEvent* move = std::exchange(m_move, nullptr))
        reportMove(*move);
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData());
    const QRect rect = visualRect(chosen.first());
    drag->setPixmap(viewport()->grab(rect));
    // Keeps the picture under the pointer where the entry was grabbed: the hot spot is the
    // pointer's place within the entry's rectangle.
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft());
    // A copy only: the list keeps its entry whatever the drop target does.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void MacroListBox::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    // The event's position is relative to the viewport; it is mapped to the list's own
    // coordinates.
    emit MouseDown(event->button(), event->modifiers(), viewport()->mapTo(this, event->position().toPoint()));
}

void MacroListBox::mouseMoveEvent(QMouseEvent* event)
{
    // The base handler may call startDrag, which runs until the drop, so the event is left where
    // startDrag can reach it.
    m_move = event;
    QListView::mouseMoveEvent(event);
    if (std::exchange(m_move, nullptr))
        reportMove(*event);
}

void MacroListBox::reportMove(const QMouseEvent& event)
{
    emit MouseMove(event.buttons(), event.modifiers(), viewport()->mapTo(this, event.position().toPoint()));
}

void MacroListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    emit DblClick();
}

namespace {

// The keys that begin the program's shortcuts (Ctrl+F8, Alt+F).
bool beginsShortcut(int key) { return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta; }

} // namespace

// For Ctrl+F8, the override for F8 differs from the held Ctrl and drops it, so Ctrl's later
// release reports nothing. Ctrl's own repeats leave it held.
bool MacroListBox::event(QEvent* event)
{
    // Every key pressed is offered as a shortcut first: one other than the held key makes a shortcut with it.
    if (event->type() == QEvent::ShortcutOverride && m_held && static_cast<QKeyEvent*>(event)->key() != m_held->key)
        m_held.reset();
    return QListView::event(event);
}

void MacroListBox::keyPressEvent(QKeyEvent* event)
{
    if (beginsShortcut(event->key())) {
        // A repeat must not set the held key again, or Ctrl kept down after a shortcut would count
        // as pressed on its own.
        if (!event->isAutoRepeat())
            m_held = HeldKey{event->key(), event->modifiers()};
        QListView::keyPressEvent(event);
        return;
    }
    if (!m_keysDown.contains(event->key()))
        m_keysDown.append(event->key());
    QListView::keyPressEvent(event);
    emit KeyDown(event->key(), event->modifiers());
}

void MacroListBox::keyReleaseEvent(QKeyEvent* event)
{
    QListView::keyReleaseEvent(event);
    // Press and release are reported together here, the press with the modifiers it had when the
    // key went down.
    if (m_held && event->key() == m_held->key && !event->isAutoRepeat()) {
        // Let go on its own: a key of the list's, which went down then.
        const HeldKey held = *std::exchange(m_held, std::nullopt);
        emit KeyDown(held.key, held.modifiers);
        emit KeyUp(event->key(), event->modifiers());
        return;
    }
    // A held key repeats its press and release; the last release ends it.
    if (!m_keysDown.contains(event->key()))
        return;
    if (!event->isAutoRepeat())
        m_keysDown.removeAll(event->key());
    emit KeyUp(event->key(), event->modifiers());
}

void MacroListBox::focusOutEvent(QFocusEvent* event)
{
    // The releases may go to another widget once the focus has left, so keys still noted as down
    // are forgotten.
    m_keysDown.clear();
    m_held.reset();
    QListView::focusOutEvent(event);
}

bool takeCurrentEntry(const MacroListBox* list, QString& selectedMacro)
{
    if (!list)
        return false;
    selectedMacro = list->currentText();
    return true;
}

void showMacroLists(MacroList& model, QComboBox& chooser, QList<MacroListBox*>& boxes,
                    const std::function<MacroListBox*()>& newBox)
{
    chooser.clear();
    chooser.addItems(model.chooserEntries());
    // Boxes go from the end, so those that stay keep their list numbers. An emptied model still
    // has one list, which keeps the first box alive.
    while (boxes.size() > model.listCount())
        delete boxes.takeLast();
    while (boxes.size() < model.listCount())
        boxes.append(newBox());
    // Every box is pointed at its list again, the old ones too, because the rebuild cleared their
    // roots.
    for (int k = 0; k < boxes.size(); ++k)
        boxes[k]->showList(&model, k);
}

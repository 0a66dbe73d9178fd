#pragma once

#include <QListWidget>
#include <functional>

class QMimeData;

// A macro list: a sorted list of macro names with a tick box each, that starts a drag by itself. It
// reports the user's mouse and keys after its own handling, so that the entry they made current is
// the one the handlers read; a drag offers what `fillDrag` puts in, and only as a copy, so the list
// never loses an entry to a drop.
class MacroListBox : public QListWidget {
    Q_OBJECT
public:
    explicit MacroListBox(QWidget* parent = nullptr);

    // Fills the data a drag of the current entry carries.
    std::function<void(QMimeData& data)> fillDrag;

signals:
    void DblClick();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void KeyUp(int key, Qt::KeyboardModifiers modifiers);
    // Positions in the list's own coordinates.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint at);

public:
    // The data a drag of these items would carry.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
};

// The entry a macro list's cursor is on becomes the selected macro (empty when none is); false, and
// nothing taken, when there is no such list.
bool takeCurrentEntry(const QListWidget* list, QString& selectedMacro);

#pragma once

#include <QList>
#include <QListView>
#include <functional>
#include <optional>

class MacroList;
class QComboBox;
class QMimeData;

// A macro list box: a view of one list of a MacroList, sorted names with a tick box each, that starts a
// drag by itself. It reports the user's mouse and keys after its own handling, so that the entry they
// made current is the one the handlers read; a drag offers what `fillDrag` puts in, and only as a copy.
// The move that starts a drag is reported before the drag begins: reported after its own handling it would
// come once the drop is over and act on what the drop did. Ctrl, Alt or the Windows key pressed in the list is
// reported once it is let go on its own; held for a shortcut (Ctrl+F8's Save both) it is the program's key, not
// the list's.
class MacroListBox : public QListView {
    Q_OBJECT
public:
    explicit MacroListBox(QWidget* parent = nullptr);

    // Shows list `list` of `model`; its current entry goes.
    void showList(MacroList* model, int list);

    // The entries of the list shown, as a list box counts and reads them.
    int count() const;
    QString text(int row) const;
    bool isTicked(int row) const;
    // The current entry: -1 and the empty text when there is none.
    int currentRow() const;
    QString currentText() const;
    // Makes an entry current and selected, as a click on it does.
    void setCurrentRow(int row);
    QModelIndex entryIndex(int row) const;

    // Fills the data a drag of the current entry carries.
    std::function<void(QMimeData& data)> fillDrag;
    // The data a drag carries now.
    QMimeData* dragData() const;

signals:
    void DblClick();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void KeyUp(int key, Qt::KeyboardModifiers modifiers);
    // Positions in the list's own coordinates.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint at);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void reportMove(const QMouseEvent& event);
    // The move being handled, until it is reported.
    QMouseEvent* m_move = nullptr;
    // The keys whose press the list had. A release without one belongs to a key that did something else
    // (a shortcut such as F7's identify, which made another entry current): it is no move in the list.
    QList<int> m_keysDown;
    // Ctrl, Alt or the Windows key pressed, until it is let go on its own or another key makes a shortcut with it.
    struct HeldKey {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
    };
    std::optional<HeldKey> m_held;
};

// The entry a macro list's cursor is on becomes the selected macro (empty when none is); false, and
// nothing taken, when there is no such list.
bool takeCurrentEntry(const MacroListBox* list, QString& selectedMacro);

// Brings a heading chooser and its list boxes in step with a macro list just rebuilt: the chooser holds
// its entries, and there is one box per list showing it; boxes beyond the lists are destroyed, missing
// ones made by `newBox`.
void showMacroLists(MacroList& model, QComboBox& chooser, QList<MacroListBox*>& boxes,
                    const std::function<MacroListBox*()>& newBox);

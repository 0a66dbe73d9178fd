#pragma once

#include "document/DocKind.h"

#include <QByteArray>
#include <QObject>

#include <optional>

class Document;
class DocumentViews;
class QKeyEvent;
class RichTextBox;

// One document box bound to its Document: what its keys, mouse, focus and text changes do, the caret's
// line and colour on the status bar, and the state of its context menu. Both boxes are views of this
// one class, told apart by their document's kind; what they share (the undo items, the clipboard
// items, the tab the commands target) is DocumentViews'.
class DocumentView : public QObject {
    Q_OBJECT
public:
    DocumentView(DocumentViews& views, Document& document, RichTextBox& box);

    DocKind kind() const { return m_kind; }
    Document& document() const { return m_document; }
    RichTextBox& box() const { return m_box; }

    // The box's event handlers.
    void Text_KeyDown(QKeyEvent* event);
    void Text_KeyUp();
    void Text_KeyPress(QKeyEvent* event);
    void Text_Click();
    void Text_DblClick();
    void Text_GotFocus();
    void Text_LostFocus();
    void Text_MouseDown(Qt::MouseButton button);
    void Text_MouseMove();
    void Text_MouseUp(Qt::MouseButton button);
    // Text dropped into the box, from another control or program or moved within it.
    void Text_OLEDragDrop();
    // The text changed (typed or written): the document is modified and, unless the program is
    // rewriting it, the change is recorded.
    void Text_Change();
    // Records one change of the document: modified, and one undo step when armed, whose undo gives the
    // caret back to `changeStart` when given.
    void TextChanged(std::optional<int> changeStart);

    // "Line no:" of the joystick file's caret on status panel 3; the macro file dims the panel.
    void showLineNumber();
    // The frame's colour swatch shows the colour at the caret (not while text is selected).
    void showCaretColour();
    // The items of the context menu mnuRHMouse as a right press in this box sets them.
    void setContextMenuStates();

private:
    // What a failure of one of the box's handlers is recorded under.
    QByteArray tag(const char* event) const;

    DocumentViews& m_views;
    Document& m_document;
    RichTextBox& m_box;
    DocKind m_kind;
};

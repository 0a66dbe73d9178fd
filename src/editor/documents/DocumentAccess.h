#pragma once

#include "document/DocKind.h"

#include <QString>

class RichTextBox;
namespace Rtf {
struct Document;
}

// How every area of the editor reaches its two documents: their file, state, text, box, saved insertion
// point and undo history, and which of them is selected. The areas take this and their own services, not
// the window, so that a test drives them over a fake.
class DocumentAccess {
public:
    virtual ~DocumentAccess() = default;

    virtual QString filePath(DocKind kind) const = 0;
    // The file name without folder; it is also the caption of the document's tab.
    virtual QString fileName(DocKind kind) const = 0;
    // Path and name, as opening and Save as set them.
    virtual void setFile(DocKind kind, const QString& path, const QString& name) = 0;
    virtual int fileState(DocKind kind) const = 0; // -1 new and empty, 0 saved, 1 modified
    virtual void setFileState(DocKind kind, int state) = 0;
    // The saved insertion point (JoystickInsertPos, MacroInsertPos), where selecting the document puts
    // the caret.
    virtual int insertPos(DocKind kind) const = 0;
    virtual void setInsertPos(DocKind kind, int pos) = 0;

    // The document's rich-text box (JoystickText, MacroText).
    virtual RichTextBox& box(DocKind kind) = 0;
    // The whole plain text (CR LF line ends) and rich text.
    virtual QString text(DocKind kind) const = 0;
    virtual QString textRTF(DocKind kind) const = 0;
    // Replaces the text with a file's plain text.
    virtual void setText(DocKind kind, const QString& text) = 0;
    // Replaces the text with a coloured copy's rich text (which carries the layout indent), caret at 0.
    virtual void setColouredText(DocKind kind, const Rtf::Document& rich) = 0;
    // Caret at the position, nothing selected.
    virtual void setCaret(DocKind kind, int pos) = 0;
    virtual int selStart(DocKind kind) const = 0;
    virtual int selLength(DocKind kind) const = 0;
    virtual void setSelection(DocKind kind, int start, int length) = 0;
    // Whether the document is protected against editing (the macro file, while "Pr&otect macro file" is
    // ticked): no command may change its text, its colours or its font.
    virtual bool documentProtected(DocKind kind) const = 0;
    // Raised while the program itself rewrites a document, so that its change handlers record nothing.
    virtual void setIgnoreTextChange(bool on) = 0;

    // The undo history holds the current text alone, caret 0.
    virtual void resetUndo(DocKind kind) = 0;
    // Replaces the snapshot at the document's current undo position by the box's present content; the
    // position, the snapshot's caret and the number of steps stay (the colouring runs).
    virtual void storeColouredSnapshot(DocKind kind) = 0;
    // The saved-state icon of the selected document's tab.
    virtual void updateSavedIcon() = 0;

    // The document whose tab is selected; the editor's commands act on it.
    virtual DocKind selectedDocument() const = 0;
    // Selects the document's tab and brings it to the front, as a click on the tab does.
    virtual void selectDocument(DocKind kind) = 0;
    // The caption of the document's tab.
    virtual void setCaption(DocKind kind, const QString& caption) = 0;
};

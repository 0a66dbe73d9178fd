#pragma once

#include <QString>

class QProgressBar;
class RichTextBox;

namespace Colouring {

// The editor's two documents, numbered as their tabs.
enum class Document { Joystick = 1, Macro = 2 };

// Where a colouring run reports while it works: the main window's status panel 1 and its progress bar.
class ColouringFeedback {
public:
    virtual ~ColouringFeedback() = default;
    virtual void setStatusText(const QString& text) = 0;
    // The main window's progress bar (hidden except while a long operation runs); null when there is none.
    virtual QProgressBar* progressBar() = 0;
};

// What the colouring runs and the colour-removal commands need of the editor window.
class ColouringHost : public ColouringFeedback {
public:
    // The document's rich-text box (JoystickText, MacroText).
    virtual RichTextBox& documentBox(Document doc) = 0;
    // The document's file name without folder; it is also the caption of its tab.
    virtual QString fileName(Document doc) const = 0;
    // -1 new and empty, 0 saved, 1 modified.
    virtual int fileState(Document doc) const = 0;
    virtual void setFileState(Document doc, int state) = 0;
    // The document's saved insertion point (JoystickInsertPos, MacroInsertPos).
    virtual int insertPos(Document doc) const = 0;
    // Raised while the program rewrites a document, so that its change handlers record nothing.
    virtual void setIgnoreTextChange(bool on) = 0;
    // The selected tab (1 joystick file, 2 macro file); selecting one runs the tab switch.
    virtual int selectedTab() const = 0;
    virtual void selectTab(int tab) = 0;
    // Whether the document is protected against editing; a protected one takes no colouring, no colour
    // removal and no new font, and this then says "<name> is protected and can't be edited." in
    // status panel 1. The one rule every colouring path asks.
    virtual bool refuseIfProtected(Document doc) = 0;
    // Replaces the undo snapshot at the document's current undo position by the box's present content;
    // the position, the snapshot's caret and the number of steps stay.
    virtual void storeColouredSnapshot(Document doc) = 0;
};

} // namespace Colouring

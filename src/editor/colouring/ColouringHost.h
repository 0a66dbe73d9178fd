#pragma once

#include "document/DocKind.h"

#include <QString>

class Document;
class DocumentSet;
class QFont;
class QProgressBar;
class RichTextBox;

namespace Colouring {

// Where a colouring run reports while it works: the main window's status panel 1 and its progress bar.
class ColouringFeedback {
public:
    virtual ~ColouringFeedback() = default;
    virtual void setStatusText(const QString& text) = 0;
    // The main window's progress bar (hidden except while a long operation runs); null when there is none.
    virtual QProgressBar* progressBar() = 0;
};

// The one rule every colouring path asks (the runs, colour removal, a new text font, the picker): a
// protected document is refused, and `feedback` says "<name> is protected and can't be edited.".
// True when refused.
bool refuseIfProtected(const Document& document, ColouringFeedback& feedback);

// What the colouring runs and the colour-removal commands need of the editor window: its documents, their
// views and tabs, and where to report.
class ColouringHost : public ColouringFeedback {
public:
    virtual DocumentSet& documents() = 0;
    // The document's view (JoystickText, MacroText).
    virtual RichTextBox& documentBox(DocKind kind) = 0;
    // Gives the document's view the text font, and the hidden scratch box with it: plain text pasted into
    // a document takes the scratch box's empty format.
    virtual void setTextFont(DocKind kind, const QFont& font) = 0;
    // The document whose tab is selected, and selecting one as a click on its tab does.
    virtual DocKind selectedDocument() const = 0;
    virtual void selectDocument(DocKind kind) = 0;
    // Replaces the snapshot at the document's current undo position by its present content; the
    // position, the snapshot's caret and the number of steps stay.
    virtual void storeColouredSnapshot(DocKind kind) = 0;
};

} // namespace Colouring

#pragma once

#include "document/DocKind.h"

#include <QString>

// What opening and saving need of the window that shows the documents: its tabs and the view's side of
// a document. The documents themselves are handed over as a DocumentSet.
class DocumentTabs {
public:
    virtual ~DocumentTabs() = default;

    // The document whose tab is selected; the editor's commands act on it.
    virtual DocKind selectedDocument() const = 0;
    // Selects the document's tab and brings it to the front, as a click on the tab does.
    virtual void selectDocument(DocKind kind) = 0;
    // The caption of the document's tab.
    virtual void setCaption(DocKind kind, const QString& caption) = 0;
    // The undo history holds the current text alone, caret 0.
    virtual void resetUndo(DocKind kind) = 0;
    // The saved-state icon of the selected document's tab.
    virtual void updateSavedIcon() = 0;
};

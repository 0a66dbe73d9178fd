#pragma once

#include "editor/colouring/ColouringHost.h"

#include <QString>

class QByteArray;
class RichTextBox;
struct AppState;

namespace Colouring {

// The editor's colouring runs and colour-removal commands, over the editor through ColouringHost.
// Each leaves the documents' modified states, saved insertion points and undo steps as it found them.
class DocumentColouring {
public:
    DocumentColouring(AppState& state, ColouringHost& host);

    // Colours the joystick file (tab 1) or the macro file (tab 2) with the configured colours, keeps the
    // coloured text in the current undo snapshot and writes the coloured copy to the Rtf folder.
    void ApplyColourHighlighting() { colourDocument(DocKind::Joystick); }
    void ApplyMacroColourHighlighting() { colourDocument(DocKind::Macro); }
    void colourDocument(DocKind doc);
    // The same for a document not shown whose box is to take `text` (its file's text, CR LF line ends)
    // only when first used: the same status texts, progress and coloured copy, and the box then holds
    // what the run over the text loaded into it would have left, its caret at the start.
    void colourDocumentLater(DocKind doc, const QString& text);

    // Makes a whole document black again.
    void mnuRemoveColourJoystick_Click() { removeColour(DocKind::Joystick); }
    void mnuRemoveColourMacro_Click() { removeColour(DocKind::Macro); }
    void removeColour(DocKind doc);
    // Makes the selection of the selected document black (the macro file only while tab 2 is selected).
    void mnuRemoveColourSelectedText_Click();

private:
    // A run over the box's text, or (laterText) over a text that goes into the box when first used.
    void colour(DocKind doc, const QString* laterText);

    AppState& m_state;
    ColouringHost& m_host;
    DocumentSet& m_docs;
};

// The coloured copy of a document, its rich text in the Rtf folder under the document's file name: the
// one writer of these copies, after a colouring run and after each save. A name that would leave the
// folder and a read-only copy are refused; every failure is recorded, none is shown.
// `rtf`, when given, is the copy's bytes as its colouring run worked them out (what TextRTF would read).
void writeColouredCopy(AppState& state, const Document& document, const QByteArray* rtf = nullptr);

// The template editor's colouring of its text box; `name` is the template's file name as shown in its
// file-name box. Unlike the documents' runs it raises no guard, so the template counts as modified.
void colourTemplateText(AppState& state, RichTextBox& box, const QString& name, ColouringFeedback& feedback);

} // namespace Colouring

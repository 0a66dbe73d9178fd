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
    // The same for a file's text just read for the document (CR LF line ends), as loading it into the box
    // and colouring it there would: the same status texts, progress and coloured copy, and the box holds
    // what that run would have left, written in one pass. With `later` (a document not shown) the box takes
    // it only when first used, its caret at the start.
    void colourLoadedText(DocKind doc, const QString& text, bool later);

    // Makes a whole document black again.
    void mnuRemoveColourJoystick_Click() { removeColour(DocKind::Joystick); }
    void mnuRemoveColourMacro_Click() { removeColour(DocKind::Macro); }
    void removeColour(DocKind doc);
    // Makes the selection of the selected document black (the macro file only while tab 2 is selected).
    void mnuRemoveColourSelectedText_Click();

private:
    // A run over the box's text, or over a loaded text (written into the box, or when first used).
    void colour(DocKind doc, const QString* loaded, bool later);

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

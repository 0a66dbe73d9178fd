// The Undo and Redo commands and the line highlight of the View menu.
#include "editor/documents/Editor.h"

#include "editor/documents/EditorCommandTable.h"
#include "editor/surface/DocumentViews.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

#include <QTimer>

void Editor::mnuEditUndo_Click() { moveThroughHistory(true); }
void Editor::mnuEditRedo_Click() { moveThroughHistory(false); }

void Editor::moveThroughHistory(bool older)
{
    documents.IgnoreTextChange = 1;
    DocumentViews& v = *m_views;
    const DocKind kind = v.selectedDocument();
    Document& doc = document(kind);
    // Never offered at the ends nor in a protected document; should it come anyway, nothing moves.
    if (!v.documentProtected(kind) && (older ? doc.undo() : doc.redo())) {
        const int caret = doc.undoHistory().current().caret();
        box(kind)->setSelStart(caret);
        doc.setInsertPos(caret);
        v.UpdateUndoRedoMenus();
        if (m_state.options.HighlightLineOnUndo == 1)
            v.startBlink();
        // The restored text comes with its own selection, or none.
        v.UpdateCCPButtons();
    }
    documents.IgnoreTextChange = 0;
}

void Editor::mnuViewHighlightLine_Click() { m_views->startBlink(); }

// ---- The area's commands ----

namespace {

namespace C = EditorCommands;

constexpr EditorCommand kUndoCommands[] = {
    {C::mnuEditUndo, &Editor::mnuEditUndo_Click, nullptr, CommandFlag::ChangesText},
    {C::mnuEditRedo, &Editor::mnuEditRedo_Click, nullptr, CommandFlag::ChangesText},
    {C::mnuViewHighlightLine, &Editor::mnuViewHighlightLine_Click},
};

} // namespace

std::span<const EditorCommand> undoCommands() { return kUndoCommands; }

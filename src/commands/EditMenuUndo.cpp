// The Edit menu's Undo and Redo, and the View menu's line highlight that Undo also blinks.
#include "commands/EditMenuUndo.h"

#include "commands/CommandContext.h"
#include "commands/MenuRegistrar.h"
#include "document/DocumentSet.h"
#include "editor/surface/DocumentViews.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

namespace {

namespace C = EditorCommands;

void moveThroughHistory(CommandContext& c, bool older)
{
    DocumentViews& views = c.views;
    // A blink still running gives its document's place back before the text changes under it.
    views.endBlink();
    c.documents.IgnoreTextChange = 1;
    const DocKind kind = views.selectedDocument();
    Document& doc = c.documents[kind];
    // Never offered at the ends nor in a protected document; should it come anyway, nothing moves.
    if (!views.documentProtected(kind) && (older ? doc.undo() : doc.redo())) {
        // Where the undone change began, or the caret the state was recorded with; nothing selected.
        doc.restoreSnapshotCaret(older);
        views.UpdateUndoRedoMenus();
        if (c.state.options.HighlightLineOnUndo == 1)
            views.startBlink();
        // The restored text comes with nothing selected.
        views.UpdateCCPButtons();
    }
    c.documents.IgnoreTextChange = 0;
}

} // namespace

void mnuEditUndo_Click(CommandContext& c) { moveThroughHistory(c, true); }
void mnuEditRedo_Click(CommandContext& c) { moveThroughHistory(c, false); }
void mnuViewHighlightLine_Click(CommandContext& c) { c.views.startBlink(); }

void registerEditUndoCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    MenuRegistrar menu(registry, c, owner);
    const unsigned text = CommandFlag::ChangesText;
    menu.add(C::mnuEditUndo, mnuEditUndo_Click, {{}, text});
    menu.add(C::mnuEditRedo, mnuEditRedo_Click, {{}, text});
    menu.add(C::mnuViewHighlightLine, mnuViewHighlightLine_Click);
}

#pragma once

struct CommandContext;

// The Edit menu's Undo and Redo, on the document whose tab is selected: one step older or newer in its
// history, the caret where that step had it. Never in a protected document.
void mnuEditUndo_Click(CommandContext& c);
void mnuEditRedo_Click(CommandContext& c);
// The View menu's "Find insertion line": the caret's line of the selected document blinks.
void mnuViewHighlightLine_Click(CommandContext& c);

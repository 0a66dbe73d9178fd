#pragma once

struct CommandContext;

// The Edit menu's clipboard commands and Select all. Each acts on the selected tab's document, wherever
// the focus is. Copy offers the selection as plain text and RTF; Paste takes RTF before plain text, at
// the indent, as one insertion.
void mnuEditCut_Click(CommandContext& c);
void mnuEditCopy_Click(CommandContext& c);
void mnuEditPaste_Click(CommandContext& c);
void mnuEditDelete_Click(CommandContext& c);
void mnuEditSelectAll_Click(CommandContext& c);

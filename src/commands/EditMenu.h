#pragma once

struct CommandContext;

// The Edit menu's clipboard commands, Select all and the find window's openers. Each acts on the selected
// tab's document, wherever the focus is. Copy offers the selection as plain text and RTF; Paste takes RTF
// before plain text, at the indent, as one insertion.
void mnuEditCut_Click(CommandContext& c);
void mnuEditCopy_Click(CommandContext& c);
void mnuEditPaste_Click(CommandContext& c);
void mnuEditDelete_Click(CommandContext& c);
void mnuEditSelectAll_Click(CommandContext& c);

// The openers of the one find window, on its Find, Replace or Go to tab, filled from the selected
// document's selection.
void mnuEditFind_Click(CommandContext& c);
void mnuEditReplace_Click(CommandContext& c);
void mnuEditGoto_Click(CommandContext& c);

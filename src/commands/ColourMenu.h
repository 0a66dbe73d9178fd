#pragma once

struct CommandContext;

// The View menu's colour commands: colour highlighting of a document or both, removing it from a
// document or the selection, and the Edit menu's insertion with colour.
void mnuViewColourJoystick_Click(CommandContext& c);
void mnuViewColourMacro_Click(CommandContext& c);
// Colours both files, then selects the tab that was selected before.
void mnuViewApplyColourBothFiles_Click(CommandContext& c);
void mnuRemoveColourJoystick_Click(CommandContext& c);
void mnuRemoveColourMacro_Click(CommandContext& c);
void mnuRemoveColourSelectedText_Click(CommandContext& c);
// The preferences on their colours and fonts tab, then the refreshes after them.
void mnuViewEditColours_Click(CommandContext& c);
// Flips insertion with colour, as its item's check mark says, and keeps it in the settings.
void mnuInsertWithColour_Click(CommandContext& c);

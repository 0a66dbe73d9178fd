#pragma once

struct CommandContext;

// The Insert menu: the statement-building windows, heading blocks and Rem statements, the slash
// modifiers, "/Q" and DLY, and the quick tip. Every insertion goes into the selected tab's document.
void mnuShowInsertWindow_Click(CommandContext& c);
void mnuInsertRAW_Click(CommandContext& c);
void mnuInsertTitle_Click(CommandContext& c);
// A heading block, or a Rem statement, from the dialog's text; a cancelled dialog inserts nothing.
void mnuInsertHeading_Click(CommandContext& c);
void mnuInsertRemStatement_Click(CommandContext& c);
// Slash item Index (0 to 10), "/Q" and DLY: the quick button's insertion.
void mnuSlashModifier_Click(CommandContext& c, int Index);
void mnuSlashModifierQ_Click(CommandContext& c);
void mnuSlashModifierDLY_Click(CommandContext& c);
void mnuInsertQuickTip_Click(CommandContext& c);

// The items that put text in follow the selected document's protection, both ways (their toolbar
// buttons too, while their command is ready).
void updateInsertItems(CommandContext& c, bool targetProtected);

#pragma once

struct CommandContext;

// The document tabs: the tab switch, the commands the macro file's protection leaves idle, and the
// Preferences menu's protection of the macro file (the context menu's item too).

// The tab switch: makes the selected tab's document current (the download offer, the status text, the
// tab's picture and saved-state icon, the document shown, its caret and the focus, the undo items and
// the commands protection disables). Selecting a tab runs it, also when the tab is selected already.
void TabStrip1_Click(CommandContext& c);
// Disables what changes the selected document's text while it is protected; what enables these again
// follows the selection, the clipboard and the history. The quick buttons and the Insert items follow
// the protection both ways.
void updateProtectedCommands(CommandContext& c);
// Protects the macro file or lets it be edited again.
void mnuPreferencesProtectMacroFile_Click(CommandContext& c);

#pragma once

struct CommandContext;

// Runs game Index (1 to the number of games): saves the modified documents, sends the game's joystick
// file to the controller when that option is ticked, puts the game first, starts it in its working
// folder and closes the program. A failure leaves the program open and says why.
void mnuGameArray_Click(CommandContext& c, int Index);
// Adds a game through the game dialog.
void mnuGamesAdd_Click(CommandContext& c);
// Download before running, on or off, written to the settings at once.
void mnuGamesDownloadFirst_Click(CommandContext& c);
// The preferences on their games tab.
void mnuGamesEdit_Click(CommandContext& c);

#pragma once

#include <QString>

struct CommandContext;

// Opens favourite `index` of the favourites menu: its macro file, then its joystick file.
void mnuFavArray_Click(CommandContext& c, int index);
// Adds the two saved documents as a favourite under a name the user gives.
void mnuFavouritesAddCurrent_Click(CommandContext& c);
// The preferences on their favourites tab.
void mnuFavsEdit_Click(CommandContext& c);
// The name proposed for a favourite of this joystick file: the name after the last "/" less its last
// four characters, capitalised; empty for a path without "/".
QString suggestFavouriteName(const QString& path);

#pragma once

struct CommandContext;

// The View menu's commands on the document area and the layout: the two documents side by side, the
// macro panel shown or hidden, and the layout refresh of the selected document (the context menu's
// Refresh too).
void mnuViewTileVertically_Click(CommandContext& c);
void mnuViewMacros_Click(CommandContext& c);
// Refresh layout: the text font, black and the standard indent over the whole document.
void mnuViewReformat_Click(CommandContext& c);
// Refresh layout of the selected document when its file's text is not in its box yet and goes in laid out
// and coloured (Colouring::DocumentColouring::colourLoadedText): the refresh's status texts and saved-state
// picture alone.
void reformatWhenFilled(CommandContext& c);
// Refresh indent: the standard indent alone.
void mnuViewrefreshIndent_Click(CommandContext& c);
void mnuPopUpRefresh_Click(CommandContext& c);

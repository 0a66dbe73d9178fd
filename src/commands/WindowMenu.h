#pragma once

struct CommandContext;

// Cascade, tile horizontally, tile vertically, arrange icons (items 0 to 3).
void mnuWindowCascade_Click(CommandContext& c, int Index);

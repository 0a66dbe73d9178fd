#pragma once

#include "settings/RememberedLists.h"

// After an entry was taken out of the games or favourites: the numbered keys of `position` (the old
// last one) are written empty, then the count as the record holds it.
void WriteRemovedEntry(AppState& state, RememberedList list, int position);

#pragma once

#include <QIcon>
#include <QString>

#include <optional>

// Panel 2 of the status bar: a picture and a tooltip for the selected document's state
// (-1 new and empty, 0 saved, 1 modified).
struct SavedStateLook {
    int picture = 0; // 1 new and empty, 2 saved, 3 modified
    QString toolTip;
};

// Nothing for a state outside -1 to 1.
std::optional<SavedStateLook> savedStateLook(int state, const QString& fileName);

// The three pictures, 16 by 15 pixels, drawn here: a blank page, a page with a green tick, a page
// with a red pencil. `picture` counts from 1; a null icon for any other number.
QIcon savedStatePicture(int picture);

#pragma once

#include <QRect>
#include <QSize>
#include <QtGlobal>

struct AppState;

// The frame's saved placement, in twips; the window state 0 normal or 2 maximised.
struct MumPosition {
    float top = 0;
    float left = 0;
    float width = 0;
    float height = 0;
    qint16 windowState = 0;
};

namespace MumPlacement {

// Reads the placement of [Miscellaneous] into `position`; a text that is not a number leaves its
// member as it was.
void read(AppState& state, MumPosition& position);
// The placement to store for a frame at `frame` (pixels) on a screen of `screen` (pixels): a place
// off the top or left is stored at 0, a size larger than the screen at the screen's size.
MumPosition clip(const QRect& frame, const QSize& screen, bool maximised);
// Writes the placement, each number in the blank form.
void write(AppState& state, const MumPosition& position);

} // namespace MumPlacement

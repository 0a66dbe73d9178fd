#pragma once

#include <QList>
#include <QRect>

// Where the Window menu's arrangements put the frame's document windows.
namespace MumArrangement {

// `count` windows in `area`: tiled in rows (horizontally) or in columns (vertically), the last taking
// what division leaves.
QList<QRect> tilePlaces(const QRect& area, int count, bool vertically);
// Minimised windows of `iconSize` in a row along the bottom, from the left, a new row above when one
// is full.
QList<QRect> iconPlaces(const QRect& area, const QSize& iconSize, int count);

} // namespace MumArrangement

/*
 * Computes rectangles only and moves no window. Both functions divide the given area with integer
 * arithmetic and list the places in index order.
 */
#include "shell/MumArrangement.h"

#include <algorithm>

namespace MumArrangement {

QList<QRect> tilePlaces(const QRect& area, int count, bool vertically)
{
    QList<QRect> out;
    if (count <= 0)
        return out;
    const int total = vertically ? area.width() : area.height();
    const int each = total / count;
    for (int i = 0; i < count; ++i) {
        const int from = i * each;
        // A height of 100 for three windows gives 33, 33 and 34.
        const int size = i == count - 1 ? total - from : each;
        out << (vertically ? QRect(area.x() + from, area.y(), size, area.height())
                           : QRect(area.x(), area.y() + from, area.width(), size));
    }
    return out;
}

QList<QRect> iconPlaces(const QRect& area, const QSize& iconSize, int count)
{
    QList<QRect> out;
    if (iconSize.width() <= 0 || iconSize.height() <= 0)
        return out;
    // At least one column, or an area narrower than an icon would divide by zero below.
    const int perRow = std::max(1, area.width() / iconSize.width());
    for (int i = 0; i < count; ++i) {
        const int x = area.x() + (i % perRow) * iconSize.width();
        // Row 0 rests on the area's bottom edge.
        const int y = area.y() + area.height() - (i / perRow + 1) * iconSize.height();
        out << QRect(QPoint(x, y), iconSize);
    }
    return out;
}

} // namespace MumArrangement

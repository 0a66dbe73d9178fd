#include "analysers/ViewerLayout.h"

#include <cmath>

namespace {

struct Axis {
    int margin;
    int maximum;
    int largeChange;
};

Axis layAxis(int viewport, int picture, int previousLargeChange)
{
    Axis a;
    // Half the free space rounded down, as whole pixels; never closer to the edge than the minimum.
    a.margin = static_cast<int>(std::floor((viewport - picture) / 2.0));
    if (a.margin < kViewerMinimumMargin)
        a.margin = kViewerMinimumMargin;
    a.maximum = picture - viewport + 2 * a.margin;
    // A fifth of the range to the nearest whole number, a half to the even neighbour.
    const int fifth = static_cast<int>(std::nearbyint(a.maximum / 5.0));
    a.largeChange = fifth >= 1 ? fifth : previousLargeChange;
    return a;
}

} // namespace

ViewerLayout viewerLayout(QSize viewport, QSize picture, QSize previousLargeChanges)
{
    const Axis h = layAxis(viewport.width(), picture.width(), previousLargeChanges.width());
    const Axis v = layAxis(viewport.height(), picture.height(), previousLargeChanges.height());
    ViewerLayout l;
    l.MarginX = h.margin;
    l.MarginY = v.margin;
    l.hMaximum = h.maximum;
    l.vMaximum = v.maximum;
    l.hLargeChange = h.largeChange;
    l.vLargeChange = v.largeChange;
    // One direction that does not fit shows both bars.
    l.barsShown = h.maximum >= 1 || v.maximum >= 1;
    return l;
}

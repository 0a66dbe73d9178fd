#pragma once

#include <QPoint>
#include <QSize>

// Where the image viewer puts its picture and what its scroll bars allow, for a viewport and a picture
// (pixels). The picture rests at least 20 pixels inside the viewport; in a direction where it does not
// fit with those margins it scrolls from 20 pixels inside one edge to 20 pixels inside the other.
struct ViewerLayout {
    int MarginX = 0;
    int MarginY = 0;
    int hMaximum = 0; // may be 0 or negative: nothing to scroll in that direction
    int vMaximum = 0;
    int hLargeChange = 1;
    int vLargeChange = 1;
    bool barsShown = false; // both bars or neither

    QPoint picturePlace() const { return {MarginX, MarginY}; }
    // The picture's top-left corner at the bars' values.
    QPoint scrolledPlace(int hValue, int vValue) const { return {MarginX - hValue, MarginY - vValue}; }
};

inline constexpr int kViewerMinimumMargin = 20;

// `previousLargeChanges` holds the bars' large changes (width horizontal, height vertical): a new one
// is only set when it comes to at least 1.
ViewerLayout viewerLayout(QSize viewport, QSize picture, QSize previousLargeChanges = QSize(1, 1));

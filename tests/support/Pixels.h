#pragma once

#include <QImage>
#include <QRect>

#include <functional>

// Tests of rendered pixels: what kind a pixel is, and how many of a kind a rectangle holds.
namespace Pixels {

inline bool isInk(QRgb p)
{
    return qGray(p) < 128;
}

inline bool isRed(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100;
}

inline bool isBlue(QRgb p)
{
    return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100;
}

inline int countIn(const QImage& img, const QRect& r, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    const QRect area = r.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(img.pixel(x, y)) ? 1 : 0;
    return n;
}

} // namespace Pixels

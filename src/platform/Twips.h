#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// Window places and sizes are kept in twips, as the settings files written on Windows hold them.
// 96 dpi logical: 15 twips a pixel.
namespace Twips {
inline constexpr int kPerPixel = 15;
inline constexpr int kPerInch = 1440;
constexpr int fromPixels(double px) { return static_cast<int>(px * kPerPixel + (px >= 0 ? 0.5 : -0.5)); }
constexpr int toPixels(double twips) { return static_cast<int>(twips / kPerPixel + (twips >= 0 ? 0.5 : -0.5)); }
// A control's place given in twips, in pixels.
inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
// Places a control at a place given in twips.
inline void placeTwips(QWidget* w, int left, int top, int width, int height) { w->setGeometry(rect(left, top, width, height)); }
// The object name of a member of a control array: "Name(index)".
inline QString indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }
} // namespace Twips

#pragma once

// Window places and sizes are kept in twips, as the settings files written on Windows hold them.
// 96 dpi logical: 15 twips a pixel.
namespace Twips {
inline constexpr int kPerPixel = 15;
inline constexpr int kPerInch = 1440;
constexpr int fromPixels(double px) { return static_cast<int>(px * kPerPixel + (px >= 0 ? 0.5 : -0.5)); }
constexpr int toPixels(double twips) { return static_cast<int>(twips / kPerPixel + (twips >= 0 ? 0.5 : -0.5)); }
} // namespace Twips

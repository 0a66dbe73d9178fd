#pragma once

#include "editor/surface/ViewLogic.h"

#include <QRect>
#include <Qt>
#include <array>
#include <optional>

// The macro panel's arithmetic: where its children go for a panel width and a window height, and what
// a mouse move over the panel does to the splitter on its right edge. Pixels outside the panel,
// twips inside it, as the panel's design is in twips.
namespace EditorLayout {

inline constexpr int kMinPanelWidth = ViewLogic::kMinPanelWidth; // pixels

// The quick buttons' fixed design: index, row (1 or 2), left and width in twips; all 315 twips high.
struct QuickButton {
    int index;
    const char* caption;
    int row;
    int left;
    int width;
};
inline constexpr int kQuickButtonHeight = 315;
inline constexpr std::array<QuickButton, 13> kQuickButtons{{
    {0, "/U", 1, 60, 375},
    {1, "/M", 1, 480, 375},
    {2, "/D", 1, 900, 375},
    {3, "/I", 1, 1320, 315},
    {4, "/O", 1, 1680, 315},
    {5, "/A", 1, 2040, 315},
    {12, "/Q", 1, 2400, 315},
    {6, "/P", 2, 60, 375},
    {7, "/R", 2, 480, 375},
    {8, "/H", 2, 900, 375},
    {9, "/N", 2, 1320, 375},
    {10, "/T", 2, 1720, 375},
    {11, "DLY", 2, 2130, 555},
}};

// Design places inside the panel, twips.
inline constexpr QRect kComboDesign{45, 240, 2655, 315};
inline constexpr QRect kListDesign{40, 600, 2655, 960};

// The panel's children for a panel width in pixels and the window's outer height in twips.
struct PanelGeometry {
    int comboWidth;                  // twips
    std::optional<int> listHeight;   // twips; none when the window is too low (the lists keep theirs)
    int firstRowTop;                 // twips
    int secondRowTop;                // twips
};
PanelGeometry panelGeometry(int panelWidthPx, int outerHeightTwips, int comboHeightTwips, int listHeightTwips);

// What a mouse move over the panel does.
struct SplitterMove {
    enum Kind { Nothing, Resize, PointerSizing, PointerArrow } kind = Nothing;
    int width = 0; // the new panel width for Resize
};
// x: the mouse's position from the panel's left edge in pixels (negative or beyond the panel while
// dragging); sizing: the panel shows the west-east sizing pointer; lastWidth: the width of the last drag.
SplitterMove splitterMove(int xPx, Qt::MouseButtons buttons, bool sizing, int panelWidthPx, int lastWidth);

} // namespace EditorLayout

/*
 * Plain arithmetic that touches no widget: the caller passes in the current sizes and pointer
 * state and applies the returned geometry or splitter move itself.
 */
#include "editor/macros/EditorLayout.h"

#include "platform/Twips.h"

#include <algorithm>

namespace EditorLayout {

PanelGeometry panelGeometry(int panelWidthPx, int outerHeightTwips, int comboHeightTwips, int listHeightTwips)
{
    PanelGeometry g;
    g.comboWidth = panelWidthPx * Twips::kPerPixel - 120;
    // An outer height of 9000 with a combo of 315 gives a list of 7245 and rows at 7875 and 8220.
    const int listHeight = outerHeightTwips - 840 - comboHeightTwips - 600;
    if (listHeight >= 0)
        g.listHeight = listHeight;
    g.firstRowTop = kListDesign.y() + g.listHeight.value_or(listHeightTwips) + 30;
    g.secondRowTop = g.firstRowTop + kQuickButtonHeight + 30;
    return g;
}

SplitterMove splitterMove(int xPx, Qt::MouseButtons buttons, bool sizing, int panelWidthPx, int lastWidth)
{
    if (sizing && buttons == Qt::LeftButton) {
        // The column under the mouse becomes the panel's last, so x 249 asks for width 250.
        const int width = std::max(xPx + 1, kMinPanelWidth);
        if (width == lastWidth)
            return {};
        return {SplitterMove::Resize, width};
    }
    // The sizing pointer over the panel's last five pixel columns.
    return {xPx + 6 > panelWidthPx ? SplitterMove::PointerSizing : SplitterMove::PointerArrow, 0};
}

} // namespace EditorLayout

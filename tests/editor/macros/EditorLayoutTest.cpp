/*
 * Checks the sums behind the macro panel's layout, a drag of its splitter and the placing of its
 * children, with plain numbers and no window.
 */
#include "editor/macros/EditorLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorLayout, SplitterMoves)
{
    using EditorLayout::SplitterMove;
    struct Case {
        int x;
        Qt::MouseButtons buttons;
        bool sizing;
        int last;
        SplitterMove::Kind kind;
        int width;
    };
    // A resize gives x + 1, so 300 becomes 301, but stops at 185, which both 20 and -400 reach. It
    // needs the left button alone and sizing set; last is the width already applied, and reaching
    // it again gives Nothing.
    const Case cases[] = {
        {300, Qt::LeftButton, true, 0, SplitterMove::Resize, 301},
        {20, Qt::LeftButton, true, 0, SplitterMove::Resize, 185}, // stops at 185
        {-400, Qt::LeftButton, true, 0, SplitterMove::Resize, 185},
        {20, Qt::LeftButton, true, 185, SplitterMove::Nothing, 0}, // the same width: nothing
        {300, Qt::RightButton, true, 0, SplitterMove::PointerSizing, 0},
        {300, Qt::LeftButton | Qt::RightButton, true, 0, SplitterMove::PointerSizing, 0},
        {100, Qt::LeftButton, false, 0, SplitterMove::PointerArrow, 0}, // not armed
        {195, Qt::NoButton, false, 0, SplitterMove::PointerSizing, 0}, // the last five columns of 200
        {194, Qt::NoButton, false, 0, SplitterMove::PointerArrow, 0},
    };
    for (const Case& c : cases) {
        const SplitterMove m = EditorLayout::splitterMove(c.x, c.buttons, c.sizing, 200, c.last);
        EXPECT_EQ(m.kind, c.kind) << c.x;
        EXPECT_EQ(m.width, c.width) << c.x;
    }
}

TEST(EditorLayout, PanelChildrenFollowTheWindow)
{
    const EditorLayout::PanelGeometry g = EditorLayout::panelGeometry(200, 9000, 315, 960);
    EXPECT_EQ(g.comboWidth, 2880);
    EXPECT_EQ(g.listHeight, 9000 - 840 - 315 - 600);
    EXPECT_EQ(g.firstRowTop, 600 + 7245 + 30);
    EXPECT_EQ(g.secondRowTop, g.firstRowTop + 315 + 30);
    // Too low a window leaves the lists' height alone.
    const EditorLayout::PanelGeometry low = EditorLayout::panelGeometry(200, 1000, 315, 960);
    // 1000 - 840 - 315 - 600 is -755, so no height is given and the first row goes below the 960
    // passed in, at 1590.
    EXPECT_FALSE(low.listHeight.has_value());
    EXPECT_EQ(low.firstRowTop, 600 + 960 + 30);
}

} // namespace

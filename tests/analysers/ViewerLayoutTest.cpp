#include "analysers/ViewerLayout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    QSize picture;
    int marginX, marginY;
    int hMaximum, vMaximum;
    int hLarge, vLarge; // with the previous large changes 7 and 9
    bool bars;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.picture.width() << " x " << c.picture.height(); }

class ViewerLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// Viewport 500 x 300; the previous large changes 7 and 9 show where a new one is not set.
TEST_P(ViewerLayoutTable, MarginsMaximaLargeChangesAndBars)
{
    const LayoutCase& c = GetParam();
    const ViewerLayout l = viewerLayout(QSize(500, 300), c.picture, QSize(7, 9));
    EXPECT_EQ(l.MarginX, c.marginX);
    EXPECT_EQ(l.MarginY, c.marginY);
    EXPECT_EQ(l.hMaximum, c.hMaximum);
    EXPECT_EQ(l.vMaximum, c.vMaximum);
    EXPECT_EQ(l.hLargeChange, c.hLarge);
    EXPECT_EQ(l.vLargeChange, c.vLarge);
    EXPECT_EQ(l.barsShown, c.bars);
    EXPECT_EQ(l.picturePlace(), QPoint(c.marginX, c.marginY));
}

INSTANTIATE_TEST_SUITE_P(Viewport500x300, ViewerLayoutTable,
                         ::testing::Values(
                             // Wider than the viewport: both bars, the vertical one with nothing to move.
                             LayoutCase{{800, 200}, 20, 50, 340, 0, 68, 9, true},
                             // Fits with exactly 20 to spare: centred, no bars.
                             LayoutCase{{460, 260}, 20, 20, 0, 0, 7, 9, false},
                             // 20.5 rounded down: maxima -1.
                             LayoutCase{{459, 259}, 20, 20, -1, -1, 7, 9, false},
                             // Narrower than the viewport yet too wide for the margins: 15 raised to 20.
                             LayoutCase{{470, 200}, 20, 50, 10, 0, 2, 9, true},
                             // 1 / 5 rounds to 0: the previous large change stays.
                             LayoutCase{{461, 200}, 20, 50, 1, 0, 7, 9, true},
                             // A small picture sits half the free space in, rounded down.
                             LayoutCase{{101, 51}, 199, 124, -1, -1, 7, 9, false},
                             // A fifth is rounded to the nearest whole number: 3 / 5 gives 1.
                             LayoutCase{{463, 263}, 20, 20, 3, 3, 1, 1, true},
                             LayoutCase{{522, 297}, 20, 20, 62, 37, 12, 7, true}));

// At the horizontal maximum the picture's right edge is 20 pixels inside the viewport.
TEST(ViewerLayout, ScrolledToTheMaximumTheFarEdgeRestsAtTheMargin)
{
    const ViewerLayout l = viewerLayout(QSize(500, 300), QSize(800, 200));
    const QPoint place = l.scrolledPlace(l.hMaximum, 0);
    EXPECT_EQ(place, QPoint(-320, 50));
    EXPECT_EQ(place.x() + 800, 500 - 20);
    EXPECT_EQ(l.scrolledPlace(0, 0), QPoint(20, 50));
}

} // namespace

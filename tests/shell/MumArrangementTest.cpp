/*
 * Checks how child windows are tiled and how icons are stacked within a given area.
 */
#include "shell/MumArrangement.h"

#include <gtest/gtest.h>

namespace {

using namespace MumArrangement;

TEST(MumArrangement, TilesAndIcons)
{
    const QRect area(0, 0, 1000, 601);
    EXPECT_EQ(tilePlaces(area, 2, true), (QList<QRect>{{0, 0, 500, 601}, {500, 0, 500, 601}}));
    EXPECT_EQ(tilePlaces(area, 2, false), (QList<QRect>{{0, 0, 1000, 300}, {0, 300, 1000, 301}}));
    EXPECT_EQ(tilePlaces(area, 1, true), (QList<QRect>{area}));
    EXPECT_TRUE(tilePlaces(area, 0, false).isEmpty());
    // Two 400 pixel icons fit in 1000, so the third starts a new row above: 601 - 30 = 571, then
    // 541.
    const QList<QRect> icons = iconPlaces(area, QSize(400, 30), 3);
    EXPECT_EQ(icons, (QList<QRect>{{0, 571, 400, 30}, {400, 571, 400, 30}, {0, 541, 400, 30}}));
    EXPECT_TRUE(iconPlaces(area, QSize(), 2).isEmpty());
}

} // namespace

/*
 * Checks, without a printer, the arithmetic that lays a picture on a page: which way the page is
 * turned, where the picture goes and when it is too large. Pages and positions are in twips,
 * pictures in pixels.
 */
#include "analysers/ImagePrinting.h"

#include <gtest/gtest.h>

using namespace ImagePrinting;

namespace {

TEST(ImagePrinting, OrientationFollowsThePicture)
{
    EXPECT_FALSE(portrait(QSize(300, 200)));
    EXPECT_TRUE(portrait(QSize(200, 200)));
    EXPECT_TRUE(portrait(QSize(200, 300)));
}

TEST(ImagePrinting, CentredWhereThePageIsLargerAtTheEdgeWhereNot)
{
    struct Case {
        QSizeF page;
        QSize picture;
        QPointF place;
        bool tooLarge;
    };
    // A pixel counts as 15 twips, so 300 by 200 takes 4500 by 3000; on a page 10001 wide that
    // leaves (10001 - 4500) / 2 = 2750.5 at the left.
    const Case cases[] = {
        {{10000, 8000}, {300, 200}, {(10000 - 4500) / 2.0, (8000 - 3000) / 2.0}, false},
        {{4500, 3000}, {300, 200}, {0, 0}, false},        // just fits: no free space
        {{4000, 8000}, {300, 200}, {0, 2500}, true},      // too wide: at the left edge
        {{11000, 16000}, {1000, 1200}, {0, 0}, true},
        {{10001, 8001}, {300, 200}, {2750.5, 2500.5}, false}, // halves are kept
    };
    for (const Case& c : cases) {
        const QSizeF twips = pictureTwips(c.picture);
        EXPECT_EQ(place(c.page, twips), c.place) << c.page.width() << " " << c.picture.width();
        EXPECT_EQ(tooLarge(c.page, twips), c.tooLarge) << c.page.width() << " " << c.picture.width();
    }
}

TEST(ImagePrinting, TheQuestionGivesThePageInWholeScreenPixels)
{
    // Divided by 15 and cut, not rounded: 15824.9 / 15 = 1054.99 gives 1054.
    EXPECT_EQ(tooLargeQuestion(QSizeF(11184, 15824.9)),
              "Warning: The image size is greater than the Printer's page size settings (745 by 1054). Do you still want "
              "me to try and print out the layout? This may result in a problem for your printer, or a lot of extra "
              "paper being churned out.");
}

} // namespace

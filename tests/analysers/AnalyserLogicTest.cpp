/*
 * Checks the analysers' calculations as plain functions, with no window and no joystick. Most
 * tests walk a table of inputs and expected results, with the values chosen on both sides of each
 * limit. They follow an axis reading from the centred test through the grid, the zoom and the
 * marks drawn for it, then turn to status and failure texts, layouts, button lamps and menu items.
 * The tests share no state, so they can run in any order.
 */
#include "analysers/AnalyserLogic.h"
#include "platform/Joystick.h"

#include <gtest/gtest.h>

using namespace Analyser;

namespace {

// ---- The centred test ----

struct CentredCase {
    double sensitivity;
    qint64 value;
    bool centred;
};

TEST(AnalyserLogic, CentredIsStrictlyWithinTheSensitivity)
{
    // The distance from 32768 must be less than the sensitivity, not equal to it: with 500, 32269
    // is 499 away and centred, while 32268 is 500 away and is not. With 0 even the exact centre
    // fails, as 0 is not less than 0.
    const CentredCase cases[] = {
        // The motion analyser's fixed 500.
        {500, 32268, false}, {500, 32269, true}, {500, 32768, true}, {500, 33267, true}, {500, 33268, false},
        // "&High"
        {250, 32518, false}, {250, 32519, true}, {250, 33017, true}, {250, 33018, false},
        // "&Exact": the centre alone.
        {1, 32767, false}, {1, 32768, true}, {1, 32769, false},
        // "&Low"
        {1000, 31768, false}, {1000, 31769, true}, {1000, 33767, true}, {1000, 33768, false},
        // A hand-edited 0 or less: never.
        {0, 32768, false}, {-5, 32768, false},
        // A value no item offers is used as it stands.
        {300, 32468, false}, {300, 32469, true}, {300, 33067, true}, {300, 33068, false},
        // The ends of the axes.
        {1000, 0, false}, {1000, 65535, false},
    };
    for (const CentredCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.sensitivity << ", value " << c.value);
        EXPECT_EQ(centred(c.value, c.sensitivity), c.centred);
        // The colour follows the same answer: green when centred, red when not.
        EXPECT_EQ(centreColour(centred(c.value, c.sensitivity)), c.centred ? qRgb(0, 255, 0) : qRgb(255, 0, 0));
    }
    EXPECT_EQ(kMotionSensitivity, 500);
}

// ---- The grid ----

TEST(AnalyserLogic, TheMotionGridStepsBy8192EitherSideOfTheCentre)
{
    EXPECT_EQ(gridSpacing(kMotionCellsASide), 8192);
    // The centre 32768 and the two ends, 0 and 65536, are left out, so four cells a side give
    // three values a side.
    EXPECT_EQ(gridValues(8192), (std::vector<int>{8192, 16384, 24576, 40960, 49152, 57344}));
}

struct DensityCase {
    int cells;
    int spacing;
    int aSide;
};

TEST(AnalyserLogic, TheDensitiesGiveTheirSpacingAndValuesOnEachSide)
{
    // The spacing is 32768 divided by the cells and cut to a whole number: 32768 / 5 = 6553.6
    // gives 6553. The values therefore stop slightly short of the places an even division would
    // give.
    for (const DensityCase& c : {DensityCase{5, 6553, 4}, DensityCase{10, 3276, 9}, DensityCase{20, 1638, 19}}) {
        SCOPED_TRACE(c.cells);
        const int d = gridSpacing(c.cells);
        EXPECT_EQ(d, c.spacing);
        const std::vector<int> values = gridValues(d);
        ASSERT_EQ(values.size(), size_t(2 * c.aSide));
        // The values rise, with the lower half first. Both halves count from their own start, 0 or
        // the centre, so with 6553 the upper half begins at 39321.
        for (int i = 0; i < c.aSide; ++i) {
            EXPECT_EQ(values[size_t(i)], (i + 1) * d);                  // below the centre, up to 32768 - d
            EXPECT_EQ(values[size_t(c.aSide + i)], kCentre + (i + 1) * d); // above it, up to 65536 - d
        }
        EXPECT_LE(values[size_t(c.aSide - 1)], kCentre - d);
        EXPECT_LE(values.back(), 65536 - d);
        // No value is missing at the top: for 6553 the last is 58980, within the limit of 58983,
        // and one more step would reach 65533.
        EXPECT_GT(values.back() + d, 65536 - d);
    }
}

TEST(AnalyserLogic, ZoomedOnlyTwoMotionGridValuesFallInside)
{
    EXPECT_EQ(scaleFor(true), (Scale{22768, 42768}));
    EXPECT_EQ(scaleFor(false), (Scale{0, 65535}));
    // The zoomed scale reaches 10000 either side of the centre. 24576 and 40960 lie 8192 away and
    // stay inside; the next values, 16384 and 49152, lie 16384 away and drop out.
    std::vector<int> inside;
    for (int v : gridValues(gridSpacing(kMotionCellsASide)))
        if (v >= kZoomScale.min && v <= kZoomScale.max)
            inside.push_back(v);
    EXPECT_EQ(inside, (std::vector<int>{24576, 40960}));
}

TEST(AnalyserLogic, AHandEditedCellSizeThatWouldStopTheGridReadsAsTen)
{
    // The usable sizes run from 1 to 32768. At 32768 the spacing is still 1, but 32769 would cut
    // it to 0, so that size reads as 10, as do zero and negative ones.
    const std::pair<qint64, int> cases[] = {{5, 5}, {10, 10}, {20, 20}, {1, 1}, {32768, 32768}, {7, 7},
                                            {0, 10}, {-3, 10}, {32769, 10}, {70000, 10}};
    for (const auto& [stored, used] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(usableCellSize(stored), used);
        EXPECT_GT(gridSpacing(usableCellSize(stored)), 0);
    }
    // A spacing of 0 would step for ever: no values.
    EXPECT_TRUE(gridValues(0).empty());
}

// ---- Marks ----

TEST(AnalyserLogic, TheMarkerIsAClosedDiamondAndACrossOf750AndATraceACrossOf150)
{
    // With a reach of 750 the x values run from 250 to 1750 and the y values from 1250 to 2750.
    // The diamond goes left, top, right, bottom and back to its first point, so drawing its points
    // in order closes it.
    const Marker m = marker(QPointF(1000, 2000));
    const std::array<QPointF, 5> diamond{QPointF(250, 2000), QPointF(1000, 1250), QPointF(1750, 2000),
                                         QPointF(1000, 2750), QPointF(250, 2000)};
    EXPECT_EQ(m.diamond, diamond);
    EXPECT_EQ(m.cross[0], QLineF(250, 2000, 1750, 2000));
    EXPECT_EQ(m.cross[1], QLineF(1000, 1250, 1000, 2750));
    const std::array<QLineF, 2> trace = cross(QPointF(0, 0), kTraceReach);
    EXPECT_EQ(trace[0], QLineF(-150, 0, 150, 0));
    EXPECT_EQ(trace[1], QLineF(0, -150, 0, 150));
}

// ---- Texts ----

TEST(AnalyserLogic, StatusTextsArePlainDecimal)
{
    // Numbers carry no thousands separator and no padding, whatever their length.
    EXPECT_EQ(motionStatus(32269, 10000), "Joystick position: x = 32269, y = 10000");
    EXPECT_EQ(motionStatus(0, 65535), "Joystick position: x = 0, y = 65535");
    EXPECT_EQ(controllerStatus(1, 22, 333, 65535), " Joystick X: 1, Joystick Y: 22, Throttle (Z): 333, Rudders (R): 65535");
}

TEST(AnalyserLogic, ReadResultsTellUnpluggedFromALostSignal)
{
    // Only the unplugged code has an outcome of its own among the failures. Codes without a name
    // here, such as 5 and -1, count as a lost signal, so an unexpected result still gets a
    // message.
    const std::pair<int, Read> cases[] = {{Joystick::NoError, Read::Done},
                                          {Joystick::Unplugged, Read::Unplugged},
                                          {Joystick::ReadFailed, Read::SignalLost},
                                          {Joystick::NoDevice, Read::SignalLost},
                                          {5, Read::SignalLost},
                                          {-1, Read::SignalLost}};
    for (const auto& [result, outcome] : cases) {
        SCOPED_TRACE(result);
        EXPECT_EQ(readOutcome(result), outcome);
    }
    EXPECT_EQ(readFailureText(Read::Unplugged),
              "I think your joystick is unplugged, or incorrectly set up. Please investigate further!");
    EXPECT_EQ(readFailureText(Read::SignalLost),
              "Ooohhh....something's happened to the signal from the joystick. Please check your settings, close down "
              "the joystick analyser, and restart it to see if I can pick it up again.");
    EXPECT_TRUE(readFailureText(Read::Done).isEmpty());
}

// ---- Layouts ----

TEST(AnalyserLogic, TheControllerLayoutInTwips)
{
    // 1280 x 900 pixels of client area.
    const ControllerLayout l = controllerLayout(19200, 13500);
    // Throttle and stick both end at 12810. After a gap of 90 the rudder view starts at 12900 and,
    // 600 high, ends exactly at the area's 13500.
    EXPECT_EQ(l.throttle, QRect(90, 0, 600, 13500 - 600 - 90));
    EXPECT_EQ(l.stick, QRect(765, 0, 19200 - 765, 12810));
    EXPECT_EQ(l.rudder, QRect(765, 12810 + 90, 19200 - 765, 600));
    // The lamps stand two by two below the throttle: the right column ends at 405 + 285 = 690, the
    // throttle's own right edge, and the lower row at 13165 + 285 = 13450, inside the area.
    const int top = 12900 - 50;
    const std::array<QRect, 4> lamps{QRect(90, top, 285, 285), QRect(405, top, 285, 285),
                                     QRect(90, top + 315, 285, 285), QRect(405, top + 315, 285, 285)};
    EXPECT_EQ(l.lamps, lamps);
    // Too small a window gives negative sizes; the window gives those controls no room.
    const ControllerLayout tiny = controllerLayout(300, 300);
    // The height comes to 300 - 690 = -390 and the width to 300 - 765 = -465; the layout passes
    // these on without raising them to 0.
    EXPECT_LT(tiny.throttle.height(), 0);
    EXPECT_LT(tiny.stick.width(), 0);
}

TEST(AnalyserLogic, TheSquareTakesTheSmallerOuterSide)
{
    const std::pair<QSize, int> cases[] = {{QSize(800, 600), 600}, {QSize(600, 800), 600}, {QSize(500, 500), 500},
                                           {QSize(1, 900), 1}};
    for (const auto& [outer, side] : cases) {
        SCOPED_TRACE(testing::Message() << outer.width() << "x" << outer.height());
        EXPECT_EQ(squareSide(outer), side);
    }
}

TEST(AnalyserLogic, LampsShowTheFirstFourButtonBits)
{
    // The lowest bit is the first lamp, so 4 lights the third. Higher bits are ignored: 0x10 | 8
    // lights only the fourth, and 0xFFFFFFF0 none.
    const std::pair<quint32, std::array<bool, 4>> cases[] = {
        {0, {false, false, false, false}}, {4, {false, false, true, false}}, {1, {true, false, false, false}},
        {0xF, {true, true, true, true}}, {0x10 | 8, {false, false, false, true}}, {0xFFFFFFF0u, {false, false, false, false}}};
    for (const auto& [buttons, lit] : cases) {
        SCOPED_TRACE(buttons);
        EXPECT_EQ(lamps(buttons), lit);
    }
}

TEST(AnalyserLogic, MenuValuesFindTheirItemsAndOthersNone)
{
    // A value must match an item exactly, otherwise the index is -1. A sensitivity of 300 thus has
    // no menu item, although the centred test above works with it.
    const std::pair<double, int> sensitivities[] = {{1, 0}, {250, 1}, {500, 2}, {1000, 3}, {300, -1}, {0, -1}};
    for (const auto& [value, item] : sensitivities)
        EXPECT_EQ(itemFor(kSensitivities, value), item) << value;
    const std::pair<double, int> densities[] = {{5, 0}, {10, 1}, {20, 2}, {7, -1}};
    for (const auto& [value, item] : densities)
        EXPECT_EQ(itemFor(kDensities, value), item) << value;
    EXPECT_STREQ(kSensitivities[1].caption, "&High");
    EXPECT_STREQ(kDensities[1].caption, "&Medium");
}

} // namespace

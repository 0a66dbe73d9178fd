/*
 * Checks the joystick display's arithmetic with plain numbers, without a window or a device.
 * Layout, bar lengths, dot position, lamps and status text come from free functions; the later
 * tests feed made-up readings to a Poll, whose tick() turns a result code, the stick's
 * capabilities and a reading into what to redraw. Poll remembers the last dot and the last bar
 * sizes, so the order of ticks within a test matters, and the fixture starts each test with a
 * fresh one.
 */
#include "keysyntax/JoystickDisplay.h"

#include <gtest/gtest.h>

using namespace JoystickDisplay;

TEST(JoystickDisplay, TheSetUpLaysTheBarsOutAroundThePicture)
{
    const Layout l = setUp();
    EXPECT_EQ(l.frameTHR, QRect(3480, 5130, 495, 2205));
    // Inside its frame, below the frame's visible part until the first poll sets it.
    EXPECT_EQ(l.labelTHR, QRect(60, 5250, 375, 2085));
    EXPECT_EQ(l.frameRDDR, QRect(4080, 7380, 2115, 435));
    EXPECT_EQ(l.labelRDDR, QRect(60, 120, 997, 270));

    const Layout wider = setUp(QRect(100, 1000, 3120, 1500));
    // The frame starts 90 above the picture and ends level with its bottom: 1000 - 90 = 910, and
    // 910 + 1590 = 1000 + 1500.
    EXPECT_EQ(wider.frameTHR, QRect(3480, 910, 495, 1590));
    EXPECT_EQ(wider.frameRDDR.left(), 100);
    EXPECT_EQ(wider.frameRDDR.width(), 3120);
    // Half the frame's width less 120: (3120 - 120) / 2 = 1500, as (2115 - 120) / 2 gives 997
    // above.
    EXPECT_EQ(wider.labelRDDR.width(), 1500);
}

TEST(JoystickDisplay, BarsFollowThrottleAndRudder)
{
    struct Case {
        quint32 position;
        int throttle, throttleTop, rudder;
    };
    // The throttle runs backwards, full at 0 and empty at 65535, and its top is 2145 less its
    // height, so the bar's foot stays put: 2145 - 1027 = 1118.
    const Case cases[] = {
        {0, 2055, 90, 0},
        {32767, 1027, 1118, 997},
        {65535, 0, 2145, 1995},
        {70000, 0, 2145, 1995}, // beyond the range reads as its end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(throttleBar(c.position), c.throttle) << c.position;
        EXPECT_EQ(throttleTop(throttleBar(c.position)), c.throttleTop) << c.position;
        EXPECT_EQ(rudderBar(c.position), c.rudder) << c.position;
    }
}

TEST(JoystickDisplay, TheDotSpansThePictureCornerToCorner)
{
    const QSize px(141, 141);
    EXPECT_EQ(dotPixel(0, 0, px), QPoint(0, 0));
    EXPECT_EQ(dotPixel(65535, 65535, px), QPoint(140, 140));
    EXPECT_EQ(dotPixel(65535, 0, px), QPoint(140, 0));
    EXPECT_EQ(dotPixel(32767, 32768, px), QPoint(70, 70));
}

TEST(JoystickDisplay, LampsShowButtonsOneToFour)
{
    // 5 is binary 0101: the lowest bit is button 1, so lamps 1 and 3 light.
    EXPECT_EQ(lamps(5), (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(lamps(0xF0), (std::array<bool, 4>{})); // buttons above 4 are not shown
    EXPECT_EQ(lamps(0xF), (std::array<bool, 4>{true, true, true, true}));
}

TEST(JoystickDisplay, StatusOfAResult)
{
    struct Case {
        int result;
        const char* text;
        bool draws;
    };
    const Case cases[] = {
        {0, "Status: Joystick connected", true},
        {167, "Status: Joystick unplugged", true},
        {5, "Status: Joystick error", false},
        {165, "Status: Joystick error", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusText(c.result), QString::fromLatin1(c.text)) << c.result;
        EXPECT_EQ(draws(c.result), c.draws) << c.result;
    }
}

class JoystickPoll : public ::testing::Test {
protected:
    Poll poll;
    JoyCaps both{JoyCaps::HasZ | JoyCaps::HasR, 4, 4};
    JoyInfo info;
};

TEST_F(JoystickPoll, TheFirstTickErasesTheTopLeftAndEachNextTheLastDot)
{
    info.dwXpos = 65535;
    info.dwYpos = 100;
    Poll::Tick t = poll.tick(0, both, info);
    EXPECT_EQ(t.erase, QPoint(0, 0));
    EXPECT_EQ(t.dot, QPoint(65535, 100));
    info.dwXpos = 5;
    t = poll.tick(0, both, info);
    EXPECT_EQ(t.erase, QPoint(65535, 100));
    EXPECT_EQ(t.dot, QPoint(5, 100));
}

TEST_F(JoystickPoll, ABarIsSetOnlyWhenItsSizeChanged)
{
    info.dwZpos = 0;
    info.dwRpos = 32767;
    Poll::Tick t = poll.tick(0, both, info);
    EXPECT_EQ(t.throttleHeight, 2055);
    EXPECT_EQ(t.rudderWidth, 997);
    t = poll.tick(0, both, info);
    // An empty optional means the bar is left alone; the 0 expected further down is a real new
    // height.
    EXPECT_FALSE(t.throttleHeight);
    EXPECT_FALSE(t.rudderWidth);
    info.dwZpos = 65535;
    t = poll.tick(0, both, info);
    EXPECT_EQ(t.throttleHeight, 0);
    EXPECT_FALSE(t.rudderWidth);
}

TEST_F(JoystickPoll, WithoutZAndRNoBarMoves)
{
    info.dwZpos = 0;
    info.dwRpos = 65535;
    const Poll::Tick t = poll.tick(0, JoyCaps{}, info);
    EXPECT_FALSE(t.throttleHeight);
    EXPECT_FALSE(t.rudderWidth);
    EXPECT_TRUE(t.draws);
}

TEST_F(JoystickPoll, AnErrorDrawsNothingAndAnUnpluggedStickStillDraws)
{
    info.dwXpos = 1000;
    info.dwZpos = 0;
    info.dwButtons = 5;
    Poll::Tick t = poll.tick(5, both, info);
    EXPECT_EQ(t.status, QStringLiteral("Status: Joystick error"));
    EXPECT_FALSE(t.draws);
    EXPECT_FALSE(t.throttleHeight);
    // The failed tick leaves the remembered dot alone, so the next drawn tick still erases the
    // right place.
    EXPECT_EQ(poll.LastDotX, 0);

    t = poll.tick(167, both, info);
    EXPECT_EQ(t.status, QStringLiteral("Status: Joystick unplugged"));
    EXPECT_TRUE(t.draws);
    EXPECT_EQ(t.dot, QPoint(1000, 0));
    // The throttle reading of the failed tick was not remembered either, so the same value still
    // counts as a change here.
    EXPECT_EQ(t.throttleHeight, 2055);
    EXPECT_EQ(t.lamps, (std::array<bool, 4>{true, false, true, false}));
}

// The program asks the X server for its time on a second connection of its own, and waits a moment at most: a
// server held by another client (as some window managers hold it while a frame is dragged) leaves the program
// without that time for once instead of frozen, and the connection answers again once the hold ends.
#include "platform/desktop/DesktopX11.h"

#include "support/UserInput.h"
#include "support/XWindows.h"

#include <gtest/gtest.h>

TEST(SecondConnectionRealWindow, AServerHeldByAnotherClientIsWaitedForAMomentOnly)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the server's time is the X server's";
    ASSERT_NE(x11ServerTime(), 0u);
    const bool watched = pressesWatched();
    unsigned long during = 0;
    bool endedMeanwhile = true;
    {
        XWindows::ServerHold hold(30000);
        ASSERT_TRUE(hold.held());
        during = x11ServerTime();
        endedMeanwhile = hold.ended();
    }
    EXPECT_EQ(during, 0u) << "a time came from the held server";
    EXPECT_FALSE(endedMeanwhile) << "the program waited until the hold ended";
    EXPECT_NE(x11ServerTime(), 0u) << "the connection did not answer again";
    EXPECT_EQ(pressesWatched(), watched) << "the connection was given up";
}

// Joystick 1 in the key tester: the status line, the stick's dot, the bars and the lamps as ticks read a
// fake stick, and the window without a joystick.

#include "keysyntax/KeyTester.h"
#include "platform/ToggleLabel.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>

namespace {

// Feeds the key tester's joystick display from a fake stick and reads the outcome back from the
// window's own labels, geometry and pixels. The fixture inherits the fake device, the scripted
// prompts and the window pointer, and adds the program state that the window works on. A test sets
// up the fake, opens the window, then writes raw readings and calls the timer's handler itself, so
// what is shown changes when the test asks and not when the clock does.
struct KeyTestJoystickRealWindow : ::testing::Test, KeyTester {
    TempFolder dir;
    AppState state{dir.path()};

    // The fixture's own members are destroyed before its KeyTester base, so leaving this to the
    // base's destructor would close the window after state is gone.
    void TearDown() override { closeWindow(); }

    // Opens the tester with its poll running, then stops it so that only the test's ticks read the stick.
    void openStill()
    {
        open(state);
        // A failed ASSERT returns from this helper only; the test that called it runs on.
        ASSERT_TRUE(w->JoystickTimer->isActive());
        EXPECT_EQ(w->JoystickTimer->interval(), 100);
        w->JoystickTimer->stop();
    }

    // Only changes what the fake will report: the window shows nothing of it until the next tick.
    void place(quint32 x, quint32 y, quint32 z, quint32 r, quint32 buttons)
    {
        joystick.info.dwXpos = x;
        joystick.info.dwYpos = y;
        joystick.info.dwZpos = z;
        joystick.info.dwRpos = r;
        joystick.info.dwButtons = buttons;
    }
    // The dot's pixels in a part of the picture.
    int dotPixels(QPoint from, QPoint to) const
    {
        const QImage& img = w->PictureJoystick->image();
        const QRgb dot = w->PictureJoystick->dotColour().rgb();
        int n = 0;
        // Both corners count, which fits QRect::bottomRight, the last pixel inside. The points
        // must lie within the image.
        for (int y = from.y(); y <= to.y(); ++y)
            for (int x = from.x(); x <= to.x(); ++x)
                n += img.pixel(x, y) == dot;
        return n;
    }
    std::array<bool, 4> lamps() const
    {
        std::array<bool, 4> lit{};
        for (size_t i = 0; i < 4; ++i)
            lit[i] = w->LabelButton[i]->isLit();
        return lit;
    }
};

TEST_F(KeyTestJoystickRealWindow, ATickShowsTheStickTheBarsAndTheButtons)
{
    openStill();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(w->LabelButton[i]->text(), QString::number(i + 1));

    // Full X and Y put the dot in the bottom right corner. The throttle is inverted: Z 0 gives the
    // full bar of 2055 twips, 65535 gives height 0. R scales the rudder's 1995 twips: 1995 * 32767
    // / 65535 is about 997. Button bit i lights lamp i, so 5 (binary 0101) lights the first and
    // third.
    place(65535, 65535, 0, 32767, 5);
    w->JoystickTimer_Timer();
    EXPECT_EQ(w->status->text(), QStringLiteral("Status: Joystick connected"));

    const QImage& img = w->PictureJoystick->image();
    const QRgb dot = w->PictureJoystick->dotColour().rgb();
    EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1), dot);
    EXPECT_NE(img.pixel(0, 0), dot);
    EXPECT_NE(img.pixel(img.width() / 2, img.height() / 2), dot);

    const QRect thr = w->LabelTHR->geometry();
    EXPECT_EQ(thr.height(), Twips::toPixels(2055));
    EXPECT_EQ(thr.top(), Twips::toPixels(90));
    EXPECT_TRUE(w->FrameTHR->rect().contains(thr));
    EXPECT_EQ(w->LabelRDDR->width(), Twips::toPixels(997));
    EXPECT_EQ(lamps(), (std::array<bool, 4>{true, false, true, false}));

    // The dot moves: the old one is painted over.
    place(0, 0, 65535, 65535, 10);
    w->JoystickTimer_Timer();
    // The reference bound before this tick is read again, so it must refer to the picture's live
    // image; a copy would still hold the first dot.
    EXPECT_EQ(img.pixel(0, 0), dot);
    EXPECT_NE(img.pixel(img.width() - 1, img.height() - 1), dot);
    // Searches the whole lower right quarter, so a remnant of the old dot beside the corner pixel
    // fails too.
    EXPECT_EQ(dotPixels(img.rect().center(), img.rect().bottomRight()), 0);
    EXPECT_EQ(w->LabelTHR->height(), 0);
    EXPECT_EQ(w->LabelRDDR->width(), Twips::toPixels(1995));
    EXPECT_EQ(lamps(), (std::array<bool, 4>{false, true, false, true}));
}

TEST_F(KeyTestJoystickRealWindow, TheSameReadingTwiceSetsNoBarAgain)
{
    openStill();
    place(100, 100, 0, 0, 0);
    w->JoystickTimer_Timer();
    const int throttle = w->throttleSets();
    const int rudder = w->rudderSets();
    // The poll may have ticked before openStill stopped it, so only a lower bound holds here and
    // later checks compare with the counts taken.
    EXPECT_GE(throttle, 1);
    EXPECT_GE(rudder, 1);
    w->JoystickTimer_Timer();
    EXPECT_EQ(w->throttleSets(), throttle);
    EXPECT_EQ(w->rudderSets(), rudder);
    // Z alone changes, so the throttle is set once more while the rudder's count must stand still.
    joystick.info.dwZpos = 30000;
    w->JoystickTimer_Timer();
    EXPECT_EQ(w->throttleSets(), throttle + 1);
    EXPECT_EQ(w->rudderSets(), rudder);
}

TEST_F(KeyTestJoystickRealWindow, UnpluggedStillDrawsAnErrorDrawsNothing)
{
    struct Case {
        int result;
        const char* status;
        bool draws;
    };
    for (const Case& c : {Case{167, "Status: Joystick unplugged", true}, Case{5, "Status: Joystick error", false}}) {
        SCOPED_TRACE(c.result);
        // Renews the fake in place. The opener stored in the first round stays in state for the
        // second, because open() fills in only an empty one.
        joystick = FakeJoystick();
        // Set before the window opens, so a tick of the running poll reads the same.
        joystick.posResult = c.result;
        place(65535, 65535, 0, 65535, 1);
        openStill();
        w->JoystickTimer_Timer();
        EXPECT_EQ(w->status->text(), QString::fromLatin1(c.status));
        const QImage& img = w->PictureJoystick->image();
        EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1) == w->PictureJoystick->dotColour().rgb(), c.draws);
        EXPECT_EQ(w->LabelButton[0]->isLit(), c.draws);
        EXPECT_EQ(w->LabelTHR->height() == Twips::toPixels(2055), c.draws);
        // The next round's open() overwrites w, which would leave this window alive with nothing
        // to close it.
        closeWindow();
        QCoreApplication::processEvents();
    }
}

TEST_F(KeyTestJoystickRealWindow, WithoutZAndRTheThrottleNeverShowsAndTheRudderStaysHalf)
{
    joystick.caps.wCaps = 0;
    openStill();
    const QRect hidden = w->LabelTHR->geometry();
    // The throttle bar is unseen because its rectangle lies wholly outside the frame.
    EXPECT_FALSE(w->FrameTHR->rect().intersects(hidden));
    // Both ends and a value between: with the axes present, 0 would give a full throttle bar and
    // 65535 a full rudder bar.
    for (quint32 v : {0u, 65535u, 12000u}) {
        place(v, v, v, v, 0);
        w->JoystickTimer_Timer();
        EXPECT_EQ(w->LabelTHR->geometry(), hidden);
        EXPECT_EQ(w->LabelRDDR->width(), Twips::toPixels(997));
    }
    EXPECT_EQ(w->throttleSets(), 0);
    EXPECT_EQ(w->rudderSets(), 0);
}

TEST_F(KeyTestJoystickRealWindow, WithoutAJoystickItSaysSoOnceAndDoesNotPoll)
{
    struct Case {
        const char* name;
        bool opens;
    };
    for (const Case& c : {Case{"no device", false}, Case{"no answer", true}}) {
        SCOPED_TRACE(c.name);
        joystick = FakeJoystick();
        joystick.capsResult = Joystick::NoDevice;
        // Two ways to have no stick: a device that opens but fails the capabilities query, and an
        // opener that returns null. The second must still be a callable, since open() replaces an
        // empty one with the fake's opener.
        if (c.opens)
            state.services.openJoystick = joystick.opener();
        else
            state.services.openJoystick = [] { return std::unique_ptr<Joystick>(); };
        // Queued before opening, because the message comes up while open() runs.
        prompts.expectMessage(NoJoystick::text);
        open(state);
        prompts.finish();
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.last().title, QStringLiteral("No joystick detected"));
        EXPECT_EQ(prompts.last().text, NoJoystick::text);
        EXPECT_EQ(prompts.last().icon, int(Prompts::Exclamation));
        EXPECT_EQ(prompts.last().buttons, int(Prompts::OKOnly));
        EXPECT_FALSE(w->JoystickTimer->isActive());
        EXPECT_EQ(w->status->text(), QStringLiteral("status"));
        EXPECT_FALSE(joystick.isOpen());
        // The rest of the set-up is done: the bars stand in place, and the window is loaded.
        EXPECT_EQ(w->LabelRDDR->width(), Twips::toPixels(997));
        EXPECT_EQ(state.windows.loaded(ToolWindow::KeyTestForm), w.data());
        closeWindow();
        QCoreApplication::processEvents();
        state.services.openJoystick = nullptr;
        // Starts the record of messages afresh, so the count of one holds in the next round as
        // well.
        prompts = ScriptedPrompts();
    }
}

TEST_F(KeyTestJoystickRealWindow, ClosingStopsTheTimerAndClosesTheDevice)
{
    open(state);
    ASSERT_TRUE(w->JoystickTimer->isActive());
    ASSERT_TRUE(joystick.isOpen());
    QTimer* timer = w->JoystickTimer;
    w->close();
    // w turns null if closing deleted the window, and the timer may have gone with it; testing w
    // first keeps the saved pointer from being read then.
    EXPECT_TRUE(!w || !timer->isActive());
    EXPECT_FALSE(joystick.isOpen());
    EXPECT_EQ(joystick.opened, 1);
}

} // namespace

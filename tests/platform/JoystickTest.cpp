/*
 * Checks how evdev devices are turned into joystick capabilities and positions, first in memory
 * and then through device files. A MemDevice is filled with axes, buttons and current values by
 * chained calls, and its libevdev handle goes straight to the EvdevMapping functions, so those
 * tests need no hardware. The EvdevJoystick tests point the class at a temporary folder in place
 * of a system one. Where uinput can be written, the fixture makes kernel devices from MemDevice
 * descriptions and links them into that folder under chosen numbers, so that one test can follow
 * finding, reading and unplugging.
 */
#include "platform/Joystick.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A device built in memory: what it has and what it reports now.
class MemDevice {
public:
    MemDevice() : dev(libevdev_new()) { libevdev_set_name(dev, "test stick"); }
    ~MemDevice() { libevdev_free(dev); }
    // The destructor frees dev, so a copy would free the same handle twice.
    MemDevice(const MemDevice&) = delete;
    MemDevice& operator=(const MemDevice&) = delete;

    // The zeroed info makes the axis start at 0: the low end of the default range, but the centre
    // of a hat axis of -1..1. libevdev keeps its own copy, so the local may go out of scope.
    MemDevice& abs(unsigned code, int min = 0, int max = 1023)
    {
        input_absinfo info{};
        info.minimum = min;
        info.maximum = max;
        EXPECT_EQ(libevdev_enable_event_code(dev, EV_ABS, code, &info), 0);
        return *this;
    }
    MemDevice& key(unsigned code)
    {
        EXPECT_EQ(libevdev_enable_event_code(dev, EV_KEY, code, nullptr), 0);
        return *this;
    }
    // libevdev rejects a value for a code that is not enabled, so abs() or key() has to come
    // earlier in the chain.
    MemDevice& set(unsigned type, unsigned code, int value)
    {
        EXPECT_EQ(libevdev_set_event_value(dev, type, code, value), 0);
        return *this;
    }
    // A stick with two axes and a trigger.
    static void stick(MemDevice& d) { d.abs(ABS_X).abs(ABS_Y).key(BTN_TRIGGER); }

    libevdev* dev;
};

} // namespace

struct AxisCase {
    int min, max, value;
    quint32 expected;
};

TEST(EvdevMapping, AxesScaleFromTheirRangeTo0To65535)
{
    // The expected numbers are (value - min) * 65535 / (max - min) with the fraction dropped: 128
    // in 0..255 gives 128 * 257 = 32896, and 0 in the full int range gives about 32767.5, so
    // 32767.
    const AxisCase cases[] = {
        {0, 1023, 1023, 65535},
        {0, 1023, 0, 0},
        {0, 255, 128, 32896},
        {-32768, 32767, -32768, 0},
        {-32768, 32767, 32767, 65535},
        {INT_MIN, INT_MAX, INT_MAX, 65535}, // only 64-bit arithmetic gets this right
        {INT_MIN, INT_MAX, 0, 32767},
        {7, 7, 7, 32767},                   // an empty range
    };
    for (const AxisCase& c : cases) {
        MemDevice d;
        d.abs(ABS_X, c.min, c.max).abs(ABS_Y).key(BTN_TRIGGER).set(EV_ABS, ABS_X, c.value);
        EXPECT_EQ(EvdevMapping::infoOf(d.dev).dwXpos, c.expected) << c.min << ".." << c.max << " at " << c.value;
    }
}

TEST(EvdevMapping, ThrottleAndRudderCountAsZAndR)
{
    MemDevice d;
    MemDevice::stick(d);
    // With neither ABS_Z nor ABS_RZ present, these two must fill in. Opposite ends show a swap of
    // the two at once.
    d.abs(ABS_THROTTLE, 0, 255).abs(ABS_RUDDER, 0, 255).set(EV_ABS, ABS_THROTTLE, 255).set(EV_ABS, ABS_RUDDER, 0);
    const JoyCaps caps = EvdevMapping::capsOf(d.dev);
    EXPECT_EQ(caps.wCaps, JoyCaps::HasZ | JoyCaps::HasR);
    const JoyInfo info = EvdevMapping::infoOf(d.dev);
    EXPECT_EQ(info.dwZpos, 65535u);
    EXPECT_EQ(info.dwRpos, 0u);
}

TEST(EvdevMapping, ZAndRPreferTheirOwnAxesAndUVPovFollow)
{
    MemDevice d;
    MemDevice::stick(d);
    d.abs(ABS_Z).abs(ABS_THROTTLE).abs(ABS_RZ).abs(ABS_RUDDER).abs(ABS_RX).abs(ABS_RY).abs(ABS_HAT0X, -1, 1).abs(
        ABS_HAT0Y, -1, 1);
    // Each preferred axis sits at the opposite end from its substitute, so reading ABS_THROTTLE
    // for Z would give 0 and ABS_RUDDER for R would give 65535.
    d.set(EV_ABS, ABS_Z, 1023).set(EV_ABS, ABS_THROTTLE, 0).set(EV_ABS, ABS_RZ, 0).set(EV_ABS, ABS_RUDDER, 1023);
    d.set(EV_ABS, ABS_RX, 1023).set(EV_ABS, ABS_RY, 0);
    EXPECT_EQ(EvdevMapping::capsOf(d.dev).wCaps,
              JoyCaps::HasZ | JoyCaps::HasR | JoyCaps::HasU | JoyCaps::HasV | JoyCaps::HasPov);
    const JoyInfo info = EvdevMapping::infoOf(d.dev);
    EXPECT_EQ(info.dwZpos, 65535u);
    EXPECT_EQ(info.dwRpos, 0u);
    EXPECT_EQ(info.dwUpos, 65535u);
    EXPECT_EQ(info.dwVpos, 0u);
}

TEST(EvdevMapping, AStickWithoutMoreAxesHasNoFlags)
{
    MemDevice d;
    MemDevice::stick(d);
    EXPECT_EQ(EvdevMapping::capsOf(d.dev).wCaps, 0u);
    EXPECT_EQ(EvdevMapping::infoOf(d.dev).dwPOV, JoyInfo::PovCentred);
}

TEST(EvdevMapping, ButtonsAreNumberedAsTheJoystickInterfaceNumbersThem)
{
    {
        MemDevice d;
        d.abs(ABS_X).abs(ABS_Y).key(BTN_TRIGGER).key(BTN_THUMB).key(BTN_THUMB2);
        d.set(EV_KEY, BTN_TRIGGER, 1).set(EV_KEY, BTN_THUMB2, 1);
        // The first and third buttons are bits 0 and 2: 1 + 4 = 5. The unpressed one between them
        // keeps bit 1.
        EXPECT_EQ(EvdevMapping::infoOf(d.dev).dwButtons, 5u);
        EXPECT_EQ(EvdevMapping::capsOf(d.dev).wNumButtons, 3u);
    }
    {
        // Codes from BTN_JOYSTICK upwards come first, those from BTN_MISC after them.
        MemDevice d;
        // Numbered BTN_TRIGGER 0, BTN_SOUTH 1, BTN_0 2, whatever the order of enabling, so BTN_0
        // alone reads 4 and BTN_SOUTH alone 2.
        d.abs(ABS_X).abs(ABS_Y).key(BTN_0).key(BTN_TRIGGER).key(BTN_SOUTH);
        d.set(EV_KEY, BTN_0, 1);
        EXPECT_EQ(EvdevMapping::infoOf(d.dev).dwButtons, 4u);
        d.set(EV_KEY, BTN_0, 0).set(EV_KEY, BTN_SOUTH, 1);
        EXPECT_EQ(EvdevMapping::infoOf(d.dev).dwButtons, 2u);
    }
}

TEST(EvdevMapping, TheHatIsAPointOfViewClockwiseFromUp)
{
    struct Case {
        int x, y;
        quint32 pov;
    };
    // Angles are in hundredths of a degree, and up is y = -1: x 1, y -1 is 45 degrees, so 4500.
    // The centre needs a value of its own because 0 already means up.
    const Case cases[] = {{0, -1, 0},     {1, -1, 4500},   {1, 0, 9000},   {1, 1, 13500}, {0, 1, 18000},
                          {-1, 1, 22500}, {-1, 0, 27000},  {-1, -1, 31500}, {0, 0, 65535}};
    for (const Case& c : cases) {
        MemDevice d;
        MemDevice::stick(d);
        d.abs(ABS_HAT0X, -1, 1).abs(ABS_HAT0Y, -1, 1).set(EV_ABS, ABS_HAT0X, c.x).set(EV_ABS, ABS_HAT0Y, c.y);
        EXPECT_EQ(EvdevMapping::infoOf(d.dev).dwPOV, c.pov) << c.x << "," << c.y;
    }
}

TEST(EvdevMapping, OnlyDevicesWithTwoAxesAndAStickOrPadButtonAreJoysticks)
{
    struct Case {
        const char* what;
        std::vector<unsigned> abs;
        std::vector<unsigned> keys;
        bool joystick;
    };
    // The last pad button guards the upper end of the accepted codes: the pen and finger tool
    // codes that must be refused begin just above it.
    const Case cases[] = {
        {"stick", {ABS_X, ABS_Y}, {BTN_TRIGGER}, true},
        {"gamepad", {ABS_X, ABS_Y}, {BTN_SOUTH}, true},
        {"last pad button", {ABS_X, ABS_Y}, {BTN_THUMBR}, true},
        {"touchpad", {ABS_X, ABS_Y}, {BTN_LEFT, BTN_TOUCH, BTN_TOOL_FINGER}, false},
        {"tablet", {ABS_X, ABS_Y}, {BTN_TOOL_PEN, BTN_STYLUS}, false},
        {"one axis", {ABS_X}, {BTN_TRIGGER}, false},
        {"no buttons", {ABS_X, ABS_Y}, {}, false},
        {"misc buttons only", {ABS_X, ABS_Y}, {BTN_0, BTN_1}, false},
    };
    for (const Case& c : cases) {
        MemDevice d;
        for (unsigned a : c.abs)
            d.abs(a);
        for (unsigned k : c.keys)
            d.key(k);
        EXPECT_EQ(EvdevMapping::isJoystick(d.dev), c.joystick) << c.what;
    }
}

TEST(EvdevJoystick, EventFilesThatAreNoDevicesGiveNoJoystick)
{
    TempFolder dir;
    dir.write("event2", "not a device");
    dir.write("event10", QByteArray(64, '\0'));
    EvdevJoystick stick(dir.path());
    JoyCaps caps;
    JoyInfo info;
    EXPECT_NE(stick.getDevCaps(caps), Joystick::NoError);
    EXPECT_NE(stick.getPosEx(info), Joystick::NoError);
    EXPECT_TRUE(stick.devicePath().isEmpty());
}

TEST(EvdevJoystick, AMissingFolderGivesNoJoystick)
{
    TempFolder dir;
    EvdevJoystick stick(dir.file("input"));
    JoyCaps caps;
    EXPECT_NE(stick.getDevCaps(caps), Joystick::NoError);
}

// Needs /dev/uinput that this user may write; skipped elsewhere.
class EvdevJoystickUinput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opened only to see whether it can be; make() lets libevdev open its own descriptor for
        // each device.
        const int fd = ::open("/dev/uinput", O_RDWR | O_CLOEXEC);
        if (fd < 0)
            GTEST_SKIP() << "no writable /dev/uinput here";
        ::close(fd);
    }
    // Runs after a skip in SetUp too, when the list is still empty.
    void TearDown() override
    {
        for (libevdev_uinput* u : made)
            libevdev_uinput_destroy(u);
    }

    // A virtual device linked into the test folder as `name`; false when it could not be made.
    bool make(MemDevice& d, const QString& name, libevdev_uinput** made_ = nullptr)
    {
        libevdev_uinput* u = nullptr;
        if (libevdev_uinput_create_from_device(d.dev, LIBEVDEV_UINPUT_OPEN_MANAGED, &u) != 0)
            return false;
        // Recorded before the steps that can still fail, so TearDown destroys the device even when
        // this returns false.
        made.push_back(u);
        const char* node = libevdev_uinput_get_devnode(u);
        if (!node)
            return false;
        const QString devnode = QString::fromLocal8Bit(node);
        // The node and its access rights may turn up only some time after the device is created,
        // hence the wait of up to 5 seconds.
        if (!QTest::qWaitFor([&] { return QFileInfo(devnode).isReadable(); }, 5000))
            return false;
        if (made_)
            *made_ = u;
        return QFile::link(devnode, dir.file(name));
    }

    TempFolder dir;
    std::vector<libevdev_uinput*> made;
};

TEST_F(EvdevJoystickUinput, TheFirstJoystickInNumberOrderIsFoundAndItsEventsAreDrained)
{
    MemDevice mouse;
    mouse.abs(ABS_X).abs(ABS_Y).key(BTN_LEFT).key(BTN_TOUCH);
    MemDevice first, second;
    MemDevice::stick(first);
    first.key(BTN_THUMB);
    MemDevice::stick(second);
    libevdev_uinput* stick = nullptr;
    // The mouse has the lowest number but is no joystick. Event10 is made before event2 and also
    // sorts before it as text, so only a numeric order finds event2; its second button tells the
    // two sticks apart.
    if (!make(mouse, "event1") || !make(second, "event10") || !make(first, "event2", &stick))
        GTEST_SKIP() << "could not make virtual devices";

    EvdevJoystick joystick(dir.path());
    EXPECT_EQ(joystick.devicePath(), dir.file("event2"));
    JoyCaps caps;
    ASSERT_EQ(joystick.getDevCaps(caps), Joystick::NoError);
    EXPECT_EQ(caps.wNumButtons, 2u);

    libevdev_uinput_write_event(stick, EV_ABS, ABS_X, 1023);
    libevdev_uinput_write_event(stick, EV_KEY, BTN_THUMB, 1);
    // The report event closes the group; until it comes, the kernel does not hand the two changes
    // to readers.
    libevdev_uinput_write_event(stick, EV_SYN, SYN_REPORT, 0);
    JoyInfo info;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Polled because the events arrive on their own time. BTN_THUMB is button 1, hence the
        // value 2.
        return joystick.getPosEx(info) == Joystick::NoError && info.dwXpos == 65535 && info.dwButtons == 2;
    }));

    // Unplugged: the last values stay.
    made.erase(std::find(made.begin(), made.end(), stick));
    // Already taken out of the list above, or TearDown would destroy it a second time.
    libevdev_uinput_destroy(stick);
    ASSERT_TRUE(QTest::qWaitFor([&] { return joystick.getPosEx(info) == Joystick::Unplugged; }));
    EXPECT_EQ(info.dwXpos, 65535u);
    EXPECT_EQ(info.dwButtons, 2u);
}

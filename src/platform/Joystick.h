#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

struct libevdev;

// What joystick 1 can report, read once as a window opens.
struct JoyCaps {
    static constexpr quint32 HasZ = 1;   // a throttle (Z axis)
    static constexpr quint32 HasR = 2;   // a rudder (R axis)
    static constexpr quint32 HasU = 4;
    static constexpr quint32 HasV = 8;
    static constexpr quint32 HasPov = 16; // a hat, read as a point of view

    quint32 wCaps = 0;
    quint32 wNumButtons = 0;
    quint32 wNumAxes = 0;
};

// One reading of joystick 1. Axes run from 0 to 65535; bit n of the buttons is button n + 1 down.
struct JoyInfo {
    static constexpr quint32 PovCentred = 65535;

    quint32 dwSize = 52;
    quint32 dwFlags = 255; // return everything
    quint32 dwXpos = 0;
    quint32 dwYpos = 0;
    quint32 dwZpos = 0;
    quint32 dwRpos = 0;
    quint32 dwUpos = 0;
    quint32 dwVpos = 0;
    quint32 dwButtons = 0;
    quint32 dwPOV = 0; // hundredths of degrees clockwise from up; PovCentred when the hat rests
};

// Joystick 1: its capabilities and its position. Each call returns 0, Unplugged or another error number.
// The device stays open while the object lives.
class Joystick {
public:
    static constexpr int NoError = 0;
    static constexpr int NoDevice = 165;   // no joystick 1
    static constexpr int ReadFailed = 166; // the device answered with an error
    static constexpr int Unplugged = 167;

    virtual ~Joystick() = default;
    virtual int getDevCaps(JoyCaps& caps) = 0;
    virtual int getPosEx(JoyInfo& info) = 0;
};

// The words shown when a window finds no joystick 1 as it opens.
namespace NoJoystick {
inline const QString title = QStringLiteral("No joystick detected");
inline const QString text = QStringLiteral(
    "I couldn't detect the joystick. Check that it is plugged in and that you may read its device in /dev/input "
    "(the desktop usually grants this; otherwise join the input group).");
} // namespace NoJoystick

// How an evdev device reads as joystick 1.
namespace EvdevMapping {
// ABS_X, ABS_Y and a joystick or gamepad button: touchpads, mice and keyboards are not joysticks.
bool isJoystick(const libevdev* dev);
JoyCaps capsOf(const libevdev* dev);
// The device's present state; axes absent from the device read 0, an absent hat reads centred.
JoyInfo infoOf(const libevdev* dev);
// An axis value from [min, max] to 0 .. 65535; an empty range reads 32767.
quint32 scaleAxis(qint64 value, qint64 min, qint64 max);
} // namespace EvdevMapping

// Joystick 1 read through the kernel's event devices: the first `eventN` of `folder`, in number order,
// that opens for reading and is a joystick.
class EvdevJoystick : public Joystick {
public:
    explicit EvdevJoystick(const QString& folder = QStringLiteral("/dev/input"));
    ~EvdevJoystick() override;
    EvdevJoystick(const EvdevJoystick&) = delete;
    EvdevJoystick& operator=(const EvdevJoystick&) = delete;

    int getDevCaps(JoyCaps& caps) override;
    // Takes in what the device has sent since the last call, without waiting.
    int getPosEx(JoyInfo& info) override;

    // The device file read, empty when none was found.
    QString devicePath() const { return m_path; }

private:
    void close();

    libevdev* m_dev = nullptr;
    int m_fd = -1;
    QString m_path;
    bool m_unplugged = false;
    bool m_failing = false; // the last read failed and was reported
    JoyInfo m_last; // what an unplugged device keeps reporting
};

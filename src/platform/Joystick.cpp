/*
 * Finds the first event device that looks like a joystick, keeps it open, and turns its state into
 * the JoyCaps and JoyInfo forms. libevdev holds a copy of the device's state that changes only as
 * events are read, so getPosEx() first drains the queue and then lets infoOf() read that copy. The
 * mapping functions themselves never touch the device file. Once the device is gone it is closed
 * for good, and later calls answer Unplugged with the last good reading.
 */
#include "platform/Joystick.h"

#include "platform/LastError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <libevdev/libevdev.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace EvdevMapping {

namespace {

bool hasAbs(const libevdev* dev, unsigned code) { return libevdev_has_event_code(dev, EV_ABS, code); }

// The first of `codes` the device has, or -1.
int firstAbs(const libevdev* dev, std::initializer_list<unsigned> codes)
{
    for (unsigned c : codes)
        if (hasAbs(dev, c))
            return int(c);
    return -1;
}

quint32 axis(const libevdev* dev, int code)
{
    if (code < 0)
        return 0;
    const input_absinfo* abs = libevdev_get_abs_info(dev, unsigned(code));
    if (!abs)
        return 0;
    return scaleAxis(libevdev_get_event_value(dev, EV_ABS, unsigned(code)), abs->minimum, abs->maximum);
}

// capsOf() and infoOf() both choose axes through these four functions, so a capability bit and its
// position refer to the same axis. The order is a preference: a device with both ABS_Z and
// ABS_THROTTLE reports ABS_Z.
int zCode(const libevdev* dev) { return firstAbs(dev, {ABS_Z, ABS_THROTTLE}); }
int rCode(const libevdev* dev) { return firstAbs(dev, {ABS_RZ, ABS_RUDDER}); }
int uCode(const libevdev* dev) { return firstAbs(dev, {ABS_RX}); }
int vCode(const libevdev* dev) { return firstAbs(dev, {ABS_RY}); }

// The device's button codes in the order the kernel's joystick interface numbers them: from BTN_JOYSTICK
// upwards, then the ones from BTN_MISC below it.
std::vector<unsigned> buttonCodes(const libevdev* dev)
{
    // A code's place in this list is its bit in dwButtons. A device with BTN_0 and BTN_TRIGGER
    // gets the trigger as bit 0 and BTN_0 as bit 1, although BTN_0 has the lower code.
    std::vector<unsigned> codes;
    for (unsigned c = BTN_JOYSTICK; c < KEY_MAX; ++c)
        if (libevdev_has_event_code(dev, EV_KEY, c))
            codes.push_back(c);
    for (unsigned c = BTN_MISC; c < BTN_JOYSTICK; ++c)
        if (libevdev_has_event_code(dev, EV_KEY, c))
            codes.push_back(c);
    return codes;
}

int sign(int v) { return (v > 0) - (v < 0); }

quint32 pov(const libevdev* dev)
{
    if (!hasAbs(dev, ABS_HAT0X) && !hasAbs(dev, ABS_HAT0Y))
        return JoyInfo::PovCentred;
    // Reduced to -1, 0 or 1 to index the table, whatever range the hat reports. Right and up, x =
    // 1 and y = -1, picks angles[0][2], which is 4500. A hat axis the device lacks reads 0.
    const int x = sign(libevdev_get_event_value(dev, EV_ABS, ABS_HAT0X));
    const int y = sign(libevdev_get_event_value(dev, EV_ABS, ABS_HAT0Y)); // negative is up
    // Clockwise from up, indexed by [y + 1][x + 1].
    static constexpr quint32 angles[3][3] = {
        {31500, 0, 4500},
        {27000, JoyInfo::PovCentred, 9000},
        {22500, 18000, 13500},
    };
    return angles[y + 1][x + 1];
}

} // namespace

quint32 scaleAxis(qint64 value, qint64 min, qint64 max)
{
    // Also keeps the division below from dividing by zero.
    if (max <= min)
        return 32767;
    value = std::clamp(value, min, max);
    // Multiplied in 64 bits before dividing, as 32 bits could overflow. With a range of 0 to 255,
    // the value 128 becomes 128 * 65535 / 255 = 32896.
    return quint32((value - min) * 65535 / (max - min));
}

bool isJoystick(const libevdev* dev)
{
    if (!hasAbs(dev, ABS_X) || !hasAbs(dev, ABS_Y))
        return false;
    // This range holds the joystick and gamepad buttons. Mouse buttons lie below it and touch
    // contacts above it.
    for (unsigned c = BTN_JOYSTICK; c <= BTN_THUMBR; ++c)
        if (libevdev_has_event_code(dev, EV_KEY, c))
            return true;
    return false;
}

JoyCaps capsOf(const libevdev* dev)
{
    JoyCaps caps;
    if (zCode(dev) >= 0)
        caps.wCaps |= JoyCaps::HasZ;
    if (rCode(dev) >= 0)
        caps.wCaps |= JoyCaps::HasR;
    if (uCode(dev) >= 0)
        caps.wCaps |= JoyCaps::HasU;
    if (vCode(dev) >= 0)
        caps.wCaps |= JoyCaps::HasV;
    if (hasAbs(dev, ABS_HAT0X) || hasAbs(dev, ABS_HAT0Y))
        caps.wCaps |= JoyCaps::HasPov;
    // dwButtons has 32 bits, so buttons past the 32nd are neither counted here nor reported by
    // infoOf().
    caps.wNumButtons = quint32(std::min<size_t>(buttonCodes(dev).size(), 32));
    // X and Y are the fixed 2, since isJoystick() demands both. A device with Z and R gives 2 + 2
    // = 4; the hat is not counted as an axis.
    caps.wNumAxes = 2 + quint32(std::popcount(caps.wCaps & (JoyCaps::HasZ | JoyCaps::HasR | JoyCaps::HasU | JoyCaps::HasV)));
    return caps;
}

JoyInfo infoOf(const libevdev* dev)
{
    JoyInfo info;
    info.dwXpos = axis(dev, hasAbs(dev, ABS_X) ? ABS_X : -1);
    info.dwYpos = axis(dev, hasAbs(dev, ABS_Y) ? ABS_Y : -1);
    info.dwZpos = axis(dev, zCode(dev));
    info.dwRpos = axis(dev, rCode(dev));
    info.dwUpos = axis(dev, uCode(dev));
    info.dwVpos = axis(dev, vCode(dev));
    const std::vector<unsigned> codes = buttonCodes(dev);
    for (size_t n = 0; n < codes.size() && n < 32; ++n)
        if (libevdev_get_event_value(dev, EV_KEY, codes[n]))
            info.dwButtons |= 1u << n;
    info.dwPOV = pov(dev);
    return info;
}

} // namespace EvdevMapping

EvdevJoystick::EvdevJoystick(const QString& folder)
{
    static const QRegularExpression eventFile(QStringLiteral("^event(\\d+)$"));
    std::vector<std::pair<qulonglong, QString>> files;
    // Qt lists device nodes under QDir::System, so without that flag they would be left out.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = eventFile.match(name);
        if (m.hasMatch())
            files.emplace_back(m.captured(1).toULongLong(), name);
    }
    std::sort(files.begin(), files.end()); // event2 before event10

    int refused = 0;
    for (const auto& [number, name] : files) {
        const QString path = QDir(folder).filePath(name);
        // Non-blocking, so that getPosEx() gets -EAGAIN from an empty queue instead of waiting for
        // the stick to move.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (errno == EACCES || errno == EPERM)
                ++refused;
            continue;
        }
        libevdev* dev = nullptr;
        if (libevdev_new_from_fd(fd, &dev) == 0 && EvdevMapping::isJoystick(dev)) {
            m_fd = fd;
            m_dev = dev;
            m_path = path;
            // Gives getPosEx() something to report if the device is unplugged before its first
            // successful reading.
            m_last = EvdevMapping::infoOf(dev);
            return;
        }
        // libevdev_free() does not close the descriptor, so a rejected device needs both calls.
        if (dev)
            libevdev_free(dev);
        ::close(fd);
    }
    // A joystick the user may not read looks like none at all; say where to look.
    if (refused > 0)
        logError(QStringLiteral("JOYSTICK open"), Joystick::NoDevice,
                 QStringLiteral("No readable joystick in %1; %2 device files there may not be read")
                     .arg(folder)
                     .arg(refused));
}

EvdevJoystick::~EvdevJoystick() { close(); }

// Clearing both members lets the destructor call this again after an unplugging. The path is kept.
void EvdevJoystick::close()
{
    if (m_dev)
        libevdev_free(m_dev);
    if (m_fd >= 0)
        ::close(m_fd);
    m_dev = nullptr;
    m_fd = -1;
}

int EvdevJoystick::getDevCaps(JoyCaps& caps)
{
    // Tested before m_dev, which is also null after an unplugging and would turn the answer into
    // NoDevice.
    if (m_unplugged)
        return Unplugged;
    if (!m_dev)
        return NoDevice;
    caps = EvdevMapping::capsOf(m_dev);
    return NoError;
}

int EvdevJoystick::getPosEx(JoyInfo& info)
{
    if (m_unplugged) {
        info = m_last;
        return Unplugged;
    }
    if (!m_dev)
        return NoDevice;
    unsigned flag = LIBEVDEV_READ_FLAG_NORMAL;
    for (;;) {
        input_event ev;
        const int rc = libevdev_next_event(m_dev, flag, &ev);
        if (rc == LIBEVDEV_READ_STATUS_SYNC) {
            // Events were dropped: take the device's state again before going on.
            flag = LIBEVDEV_READ_FLAG_SYNC;
            continue;
        }
        // The event itself is not needed, because reading it has already updated libevdev's copy
        // of the state.
        if (rc == LIBEVDEV_READ_STATUS_SUCCESS)
            continue;
        if (rc == -EAGAIN) {
            // In sync mode -EAGAIN means only that the resync is complete; in normal mode it means
            // the queue is empty.
            if (flag == LIBEVDEV_READ_FLAG_SYNC) {
                flag = LIBEVDEV_READ_FLAG_NORMAL; // resynced; now the rest of the queue
                continue;
            }
            break;
        }
        if (rc == -ENODEV) {
            m_unplugged = true;
            close();
            info = m_last;
            return Unplugged;
        }
        // Once per run of failures: the poll asks ten times a second.
        if (!m_failing)
            logError(QStringLiteral("JOYSTICK read"), ReadFailed,
                     QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(-rc))));
        m_failing = true;
        return ReadFailed;
    }
    // A good reading ends the run of failures, so the next failure is logged again.
    m_failing = false;
    m_last = EvdevMapping::infoOf(m_dev);
    info = m_last;
    return NoError;
}

/*
 * Turns raw joystick readings into what the display shows, without touching a widget. Poll::tick
 * is the centre: it takes one reading, calls the helpers for bars, lamps and status, and returns
 * the changes while remembering the last dot and bar sizes.
 */
#include "keysyntax/JoystickDisplay.h"

#include <algorithm>

namespace JoystickDisplay {

namespace {
// Caps a reading at 65535; a larger one would make the throttle bar negative and push the dot out
// of the picture.
qint64 position(quint32 v) { return std::min<qint64>(v, 65535); }
} // namespace

Layout setUp(const QRect& picture)
{
    Layout l;
    // With the default picture the frame is 2205 high and its label starts at 5130 + 120 = 5250,
    // well below the visible part.
    l.frameTHR = QRect(kFrameTHR.left(), picture.top() - 90, kFrameTHR.width(), picture.height() + 90);
    l.labelTHR = QRect(kLabelTHR.left(), l.frameTHR.top() + 120, kLabelTHR.width(), l.frameTHR.height() - 120);
    l.frameRDDR = QRect(picture.left(), kFrameRDDR.top(), picture.width(), kFrameRDDR.height());
    l.labelRDDR = QRect(60, 120, (picture.width() - 120) / 2, 270);
    return l;
}

int throttleBar(quint32 z, int pictureHeight)
{
    // With the default height, 0 gives 2055, 32768 gives 1027 and 65535 gives 0.
    return int((65535 - position(z)) * (pictureHeight - 60) / 65535);
}

int throttleTop(int height, int frameHeight) { return frameHeight - height - 60; }

int rudderBar(quint32 r, int pictureWidth) { return int(position(r) * (pictureWidth - 120) / 65535); }

QPoint dotPixel(quint32 x, quint32 y, QSize pixels)
{
    // Adding 32767 rounds to the nearest pixel: in 100 pixels, 32768 lands on 50, where plain
    // division would give 49.
    const auto place = [](quint32 v, int size) { return int((position(v) * (size - 1) + 32767) / 65535); };
    return QPoint(place(x, pixels.width()), place(y, pixels.height()));
}

std::array<bool, 4> lamps(quint32 buttons)
{
    std::array<bool, 4> lit{};
    // Bit 0 is lamp "1", so a value of 5 lights lamps "1" and "3".
    for (int i = 0; i < 4; ++i)
        lit[size_t(i)] = buttons & (1u << i);
    return lit;
}

QString statusText(int result)
{
    switch (result) {
    case Joystick::NoError:
        return QStringLiteral("Status: Joystick connected");
    case Joystick::Unplugged:
        return QStringLiteral("Status: Joystick unplugged");
    default:
        return QStringLiteral("Status: Joystick error");
    }
}

bool draws(int result) { return result == Joystick::NoError || result == Joystick::Unplugged; }

Poll::Tick Poll::tick(int result, const JoyCaps& caps, const JoyInfo& info)
{
    Tick t;
    t.status = statusText(result);
    t.draws = draws(result);
    // After an error only the status is filled in, and the remembered dot and bars stay for the
    // next usable reading.
    if (!t.draws)
        return t;
    // Must be read before LastDotX and LastDotY take the new place, or the old dot would not be
    // erased.
    t.erase = QPoint(int(LastDotX), int(LastDotY));
    t.dot = QPoint(int(position(info.dwXpos)), int(position(info.dwYpos)));
    LastDotX = t.dot.x();
    LastDotY = t.dot.y();
    if (caps.wCaps & JoyCaps::HasZ) {
        const int h = throttleBar(info.dwZpos, m_picture.height());
        // An unchanged bar leaves its optional empty, which spares the caller a redraw.
        if (h != LastThrottleHeight) {
            t.throttleHeight = h;
            LastThrottleHeight = h;
        }
    }
    if (caps.wCaps & JoyCaps::HasR) {
        const int w = rudderBar(info.dwRpos, m_picture.width());
        if (w != LastRudderWidth) {
            t.rudderWidth = w;
            LastRudderWidth = w;
        }
    }
    t.lamps = lamps(info.dwButtons);
    return t;
}

} // namespace JoystickDisplay

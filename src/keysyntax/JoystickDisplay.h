#pragma once

#include "platform/Joystick.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

// The live display of joystick 1 in the key tester, without widgets: the places of its controls in twips,
// the sizes of the throttle and rudder bars, the dot's place, the button lamps and the status line.
namespace JoystickDisplay {

// As designed, in twips (left, top, width, height); the bars' labels inside their frames.
inline constexpr QRect kStatus{4080, 4920, 2415, 255};
inline constexpr QRect kPicture{4080, 5220, 2115, 2115};
inline constexpr QRect kFrameTHR{3480, 5160, 495, 2235};
inline constexpr QRect kLabelTHR{60, 120, 375, 1935};
inline constexpr QRect kFrameRDDR{4080, 7380, 2115, 435};
inline constexpr QRect kLabelRDDR{60, 120, 1875, 280};
inline constexpr int kLampLeft = 6360;
inline constexpr std::array<int, 4> kLampTops{5220, 5760, 6300, 6840};
inline constexpr int kLampSize = 435;

inline constexpr int kPollMs = 100;
inline constexpr int kDotWidth = 5; // pixels

// The bars as the set-up lays them out around a picture of the given place.
struct Layout {
    QRect frameTHR;
    QRect labelTHR;  // inside frameTHR: starts below its visible part
    QRect frameRDDR;
    QRect labelRDDR; // inside frameRDDR: half full
};
Layout setUp(const QRect& picture = kPicture);

// The throttle bar's height for a Z position: full at 0, none at 65535.
int throttleBar(quint32 z, int pictureHeight = kPicture.height());
// Its top inside its frame: it stands 60 twips above the frame's bottom.
int throttleTop(int height, int frameHeight = kPicture.height() + 90);
// The rudder bar's width for an R position: none at 0, full at 65535.
int rudderBar(quint32 r, int pictureWidth = kPicture.width());

// The pixel of a picture `pixels` in size at which the dot for (x, y) stands: (0, 0) top left,
// (65535, 65535) bottom right.
QPoint dotPixel(quint32 x, quint32 y, QSize pixels);

// Lamps "1" to "4": buttons 1 to 4 down.
std::array<bool, 4> lamps(quint32 buttons);

// The status line after a position read with this result.
QString statusText(int result);
// Whether a tick goes on to draw after this result: a good reading or the values an unplugged stick kept.
bool draws(int result);

// What one poll changes, remembering what the last one set.
class Poll {
public:
    struct Tick {
        QString status;
        bool draws = false;
        QPoint erase; // the last dot, in joystick units
        QPoint dot;
        std::optional<int> throttleHeight; // set only when it changed
        std::optional<int> rudderWidth;
        std::array<bool, 4> lamps{};
    };

    explicit Poll(QSize picture = kPicture.size()) : m_picture(picture) {}

    Tick tick(int result, const JoyCaps& caps, const JoyInfo& info);

    qint64 LastDotX = 0;
    qint64 LastDotY = 0;
    int LastThrottleHeight = 0;
    int LastRudderWidth = 0;

private:
    QSize m_picture; // twips
};

} // namespace JoystickDisplay

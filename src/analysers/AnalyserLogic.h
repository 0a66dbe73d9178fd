#pragma once

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <array>
#include <span>
#include <vector>

// The arithmetic of the two joystick analysers, apart from their windows: the centred test, the grid,
// the marks drawn, the status texts, the controller analyser's layout and its menus' values.
namespace Analyser {

// Axis values run from 0 to 65535 on both axes; the stick rests at the centre.
inline constexpr int kCentre = 32768;

// The axis range a view shows, from its left and top edges to its right and bottom ones.
struct Scale {
    int min = 0;
    int max = 65535;
    friend bool operator==(const Scale&, const Scale&) = default;
};
inline constexpr Scale kFullScale{0, 65535};
inline constexpr Scale kZoomScale{kCentre - 10000, kCentre + 10000};
constexpr Scale scaleFor(bool zoomed) { return zoomed ? kZoomScale : kFullScale; }

// A value counts as centred strictly within `sensitivity` of the centre: 1 admits the centre alone,
// 0 or less nothing at all.
bool centred(qint64 value, double sensitivity);
// The motion analyser's fixed sensitivity.
inline constexpr double kMotionSensitivity = 500;

// The grid: lines every `spacing` units out from the centre on either side, the centre itself left to
// the centre lines. The spacing is the whole part of 32768 divided by the cells on each side.
int gridSpacing(int cellsASide);
std::vector<int> gridValues(int spacing);
// The motion analyser's grid: four cells a side.
inline constexpr int kMotionCellsASide = 4;

// The controller analyser's settings and how a hand-edited file reads: a cell count that would make
// the spacing 0 (or below) reads as the default.
inline constexpr double kDefaultSensitivity = 250;
inline constexpr int kDefaultCellSize = 10;
int usableCellSize(qint64 stored);

// Colours (red, green, blue).
namespace Colour {
inline constexpr QRgb background = qRgb(0, 0, 0);
inline constexpr QRgb marker = qRgb(255, 255, 0); // the stick marker, the throttle and rudder lines
inline constexpr QRgb trace = qRgb(0, 0, 255);
inline constexpr QRgb offCentre = qRgb(255, 0, 0);
inline constexpr QRgb centred = qRgb(0, 255, 0);
inline constexpr QRgb grid = qRgb(85, 128, 151);
} // namespace Colour
// A centre line's colour for a value.
inline QRgb centreColour(bool isCentred) { return isCentred ? Colour::centred : Colour::offCentre; }

// The stick marker: a diamond through the points `kMarkerReach` to the left of, above, to the right of
// and below the position (closed back at the left one), and a cross through it of the same reach.
inline constexpr int kMarkerReach = 750;
// A trace mark: a cross of this reach.
inline constexpr int kTraceReach = 150;
struct Marker {
    std::array<QPointF, 5> diamond;
    std::array<QLineF, 2> cross;
};
Marker marker(QPointF at);
std::array<QLineF, 2> cross(QPointF at, int reach);

// Status bar panel 1 on every tick.
QString motionStatus(quint32 x, quint32 y);
QString controllerStatus(quint32 x, quint32 y, quint32 z, quint32 r);

// What a position read's result means to the analysers.
enum class Read { Done, Unplugged, SignalLost };
Read readOutcome(int result);
// The words shown when polling stops on a failed read (none for a read that worked).
QString readFailureText(Read outcome);

inline const QString kReadMeTitle = QStringLiteral("Be kind on your CPU");
inline const QString kReadMe = QStringLiteral(
    "Don't leave this running when you're using other parts of Tarvik Two, as it may slow down Tarvik Two because "
    "the program is constantly reading data from the joystick. The centre lines will change to green if the "
    "joystick is centred on that axis.");
inline const QString kAboutTitle = QStringLiteral("Version info");
inline const QString kAbout = QStringLiteral("Tarvy Controller Analyser (TCA) version 1.1");

// The controller analyser's controls, in twips, for a client area of the given size: the throttle view
// on the left, the stick view beside it, the rudder view below the stick and the four lamps in a
// two-by-two block under the throttle view, "1" and "2" above "3" and "4".
struct ControllerLayout {
    QRect throttle;
    QRect stick;
    QRect rudder;
    std::array<QRect, 4> lamps;
};
ControllerLayout controllerLayout(int clientWidth, int clientHeight);

// With the 1:1 ratio kept, the side of the square the motion analyser takes on its outer size: the
// smaller side wins, the plot as large as that.
int squareSide(QSize outer);

// Lamp i shows button i + 1.
std::array<bool, 4> lamps(quint32 buttons);

// The controller analyser's menus of values, in menu order.
struct MenuValue {
    const char* caption;
    int value;
};
inline constexpr std::array<MenuValue, 3> kDensities{{{"&Low", 5}, {"&Medium", 10}, {"&High", 20}}};
inline constexpr std::array<MenuValue, 4> kSensitivities{{{"&Exact", 1}, {"&High", 250}, {"&Medium", 500}, {"&Low", 1000}}};
// The item offering `value`, or -1 when none does.
int itemFor(std::span<const MenuValue> items, double value);

} // namespace Analyser

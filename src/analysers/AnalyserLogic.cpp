/*
 * Pure calculations behind the analysers' drawing, texts and settings: the functions keep no
 * state, so they can be called in any order. A stored cell count made usable by usableCellSize
 * gives gridSpacing a result of at least 1, which gridValues turns into line positions. A joystick
 * result code goes through readOutcome to readFailureText for its message.
 */
#include "analysers/AnalyserLogic.h"

#include "platform/Joystick.h"

#include <algorithm>

namespace Analyser {

bool centred(qint64 value, double sensitivity)
{
    // Both bounds are strict: a sensitivity of 500 takes 32269 to 33267 as centred and leaves out
    // 32268 and 33268.
    return kCentre - sensitivity < double(value) && double(value) < kCentre + sensitivity;
}

int gridSpacing(int cellsASide) { return cellsASide > 0 ? kCentre / cellsASide : 0; }

std::vector<int> gridValues(int spacing)
{
    std::vector<int> values;
    if (spacing <= 0)
        return values; // no steps to take
    // The lower half counts up from 0, the upper half from the centre. A spacing of 8192 gives
    // 8192, 16384 and 24576, then 40960, 49152 and 57344, with no line on the edges or the centre.
    for (int v = spacing; v <= kCentre - spacing; v += spacing)
        values.push_back(v);
    for (int v = kCentre + spacing; v <= 65536 - spacing; v += spacing)
        values.push_back(v);
    return values;
}

// Above 32768 the whole-number division in gridSpacing would give 0. The range is tested before
// the cast, so a huge stored value cannot wrap into it.
int usableCellSize(qint64 stored) { return stored >= 1 && stored <= kCentre ? int(stored) : kDefaultCellSize; }

Marker marker(QPointF at)
{
    const double r = kMarkerReach;
    const QPointF left = at - QPointF(r, 0);
    return Marker{{left, at - QPointF(0, r), at + QPointF(r, 0), at + QPointF(0, r), left}, cross(at, kMarkerReach)};
}

std::array<QLineF, 2> cross(QPointF at, int reach)
{
    return {QLineF(at.x() - reach, at.y(), at.x() + reach, at.y()), QLineF(at.x(), at.y() - reach, at.x(), at.y() + reach)};
}

QString motionStatus(quint32 x, quint32 y) { return QStringLiteral("Joystick position: x = %1, y = %2").arg(x).arg(y); }

QString controllerStatus(quint32 x, quint32 y, quint32 z, quint32 r)
{
    return QStringLiteral(" Joystick X: %1, Joystick Y: %2, Throttle (Z): %3, Rudders (R): %4").arg(x).arg(y).arg(z).arg(r);
}

Read readOutcome(int result)
{
    if (result == Joystick::NoError)
        return Read::Done;
    // Every other failure code counts as a lost signal.
    return result == Joystick::Unplugged ? Read::Unplugged : Read::SignalLost;
}

QString readFailureText(Read outcome)
{
    switch (outcome) {
    case Read::Unplugged:
        return QStringLiteral("I think your joystick is unplugged, or incorrectly set up. Please investigate further!");
    case Read::SignalLost:
        return QStringLiteral("Ooohhh....something's happened to the signal from the joystick. Please check your settings, "
                              "close down the joystick analyser, and restart it to see if I can pick it up again.");
    case Read::Done:
        break;
    }
    return QString();
}

ControllerLayout controllerLayout(int clientWidth, int clientHeight)
{
    constexpr int kGap = 90;
    constexpr int kBand = 600; // the throttle's width, the rudder's height
    constexpr int kStickLeft = 765;
    constexpr int kLamp = 285;
    constexpr int kLampStep = 315;
    ControllerLayout l;
    // In a client area 5000 high, the throttle and stick end at 4310 and the rudder runs from 4400
    // to the bottom edge.
    l.throttle = QRect(kGap, 0, kBand, clientHeight - kBand - kGap);
    l.stick = QRect(kStickLeft, 0, clientWidth - kStickLeft, l.throttle.height());
    l.rudder = QRect(l.stick.left(), l.stick.height() + kGap, l.stick.width(), kBand);
    const int top = l.rudder.top() - 50;
    const int left = l.throttle.left();
    l.lamps = {QRect(left, top, kLamp, kLamp), QRect(left + kLampStep, top, kLamp, kLamp),
               QRect(left, top + kLampStep, kLamp, kLamp), QRect(left + kLampStep, top + kLampStep, kLamp, kLamp)};
    return l;
}

int squareSide(QSize outer) { return outer.width() > outer.height() ? outer.height() : outer.width(); }

std::array<bool, 4> lamps(quint32 buttons)
{
    // Bit 0 is button 1: a value of 5 lights lamps 1 and 3, and bits above the fourth are ignored.
    std::array<bool, 4> lit{};
    for (size_t i = 0; i < lit.size(); ++i)
        lit[i] = (buttons >> i) & 1u;
    return lit;
}

int itemFor(std::span<const MenuValue> items, double value)
{
    // The match is exact: 250 finds its item, 250.5 gives -1.
    const auto it = std::find_if(items.begin(), items.end(), [value](const MenuValue& m) { return m.value == value; });
    return it == items.end() ? -1 : int(it - items.begin());
}

} // namespace Analyser

// The four controller pictures, drawn in code: a body for each controller and, under each label of the
// picture, the part it names, so that the labels and the drawing can never drift apart.
#include "composer/ComposerHardware.h"
#include "platform/Twips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Composer {

namespace {

QRectF px(int left, int top, int width, int height)
{
    return QRectF(left / double(Twips::kPerPixel), top / double(Twips::kPerPixel), width / double(Twips::kPerPixel),
                  height / double(Twips::kPerPixel));
}

const QColor kBackground(214, 222, 230);
const QColor kBodyDark(52, 56, 62);
const QColor kBodyMid(92, 98, 106);
const QColor kPadLight(196, 200, 206);
const QColor kPadDark(30, 32, 36);
const QColor kOutline(20, 20, 24);

// Light text sits on a dark part, dark text on a light one.
bool lightText(LabelColour c) { return c != LabelColour::Black && c != LabelColour::Default; }

void body(QPainter& p, const QPainterPath& path)
{
    QLinearGradient g(path.boundingRect().topLeft(), path.boundingRect().topRight());
    g.setColorAt(0, kBodyMid);
    g.setColorAt(0.5, kBodyDark);
    g.setColorAt(1, kBodyMid.darker(120));
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(g);
    p.drawPath(path);
}

// The base every picture stands on, with the set-up plates along it.
void base(QPainter& p)
{
    QPainterPath b;
    b.addRoundedRect(px(90, 3240, 2700, 660), 8, 8);
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(40, 44, 50));
    p.drawPath(b);
}

void stickGrip(QPainter& p, int tab)
{
    // The column down to the base.
    body(p, [] {
        QPainterPath stem;
        stem.addRoundedRect(px(1140, 2400, 600, 900), 6, 6);
        return stem;
    }());
    QPainterPath grip;
    if (tab == 0) {
        grip.moveTo(px(360, 150, 0, 0).topLeft());
        grip.cubicTo(px(1440, -150, 0, 0).topLeft(), px(2700, 0, 0, 0).topLeft(), px(2580, 600, 0, 0).topLeft());
        grip.cubicTo(px(2520, 1500, 0, 0).topLeft(), px(2100, 2100, 0, 0).topLeft(), px(1800, 2550, 0, 0).topLeft());
        grip.lineTo(px(1080, 2550, 0, 0).topLeft());
        grip.cubicTo(px(600, 2100, 0, 0).topLeft(), px(300, 1500, 0, 0).topLeft(), px(360, 150, 0, 0).topLeft());
    } else {
        grip.moveTo(px(540, 150, 0, 0).topLeft());
        grip.cubicTo(px(1440, -60, 0, 0).topLeft(), px(2400, 60, 0, 0).topLeft(), px(2340, 600, 0, 0).topLeft());
        grip.cubicTo(px(2280, 1500, 0, 0).topLeft(), px(1950, 2100, 0, 0).topLeft(), px(1740, 2550, 0, 0).topLeft());
        grip.lineTo(px(1140, 2550, 0, 0).topLeft());
        grip.cubicTo(px(780, 2100, 0, 0).topLeft(), px(480, 1500, 0, 0).topLeft(), px(540, 150, 0, 0).topLeft());
    }
    grip.closeSubpath();
    body(p, grip);
}

void throttleBody(QPainter& p, int tab)
{
    // A slanted throttle handle on its rail.
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(70, 74, 80));
    p.drawRoundedRect(px(150, 2700, 2580, 300), 4, 4);
    QPainterPath handle;
    handle.addRoundedRect(px(150, 150, 2580, tab == 2 ? 2280 : 1500), 14, 14);
    body(p, handle);
    if (tab == 3) {
        // The rocker's housing.
        p.setBrush(QColor(24, 26, 30));
        p.drawRoundedRect(px(1650, 390, 1020, 1020), 10, 10);
    }
}

// The part under one label.
void part(QPainter& p, const HardwareLabelDef& d)
{
    const QRectF r = px(d.left, d.top, d.width, d.height);
    const QColor pad = lightText(d.colour) ? kPadDark : kPadLight;
    p.setPen(QPen(kOutline, 1));
    p.setBrush(pad);
    switch (d.kind) {
    case LabelKind::Hat: {
        // A four-way hat: a round cap with its cross.
        const QPointF c = r.center();
        const double radius = r.height() * 0.85;
        p.drawEllipse(c, radius * 1.3, radius);
        p.setPen(QPen(lightText(d.colour) ? kPadLight : kPadDark, 1));
        p.drawLine(QPointF(c.x() - radius * 1.2, c.y()), QPointF(c.x() - radius * 0.75, c.y()));
        p.drawLine(QPointF(c.x() + radius * 0.75, c.y()), QPointF(c.x() + radius * 1.2, c.y()));
        break;
    }
    case LabelKind::Trig:
        // The trigger's blade, both stages under one label.
        p.drawRoundedRect(r.adjusted(-2, -2, 2, 2), 6, 6);
        break;
    case LabelKind::Rotary:
        if (d.tab == 2 && d.index <= 1) {
            // The range and antenna wheels.
            p.setBrush(QColor(150, 154, 160));
            p.drawRoundedRect(r.adjusted(-2, -3, 2, 3), 8, 8);
            p.setPen(QPen(QColor(110, 114, 120), 1));
            for (double x = r.left() + 3; x < r.right() - 1; x += 4)
                p.drawLine(QPointF(x, r.top() - 1), QPointF(x, r.top() + 2));
        } else {
            // A set-up plate on the base.
            p.setBrush(QColor(20, 22, 26));
            p.setPen(QPen(QColor(120, 120, 90), 1));
            p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), 3, 3);
        }
        break;
    case LabelKind::Btn:
        if (d.tab == 3 && (d.index == 4 || d.index == 16 || d.index == 17)) {
            p.setBrush(QColor(44, 46, 52));
            p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), 3, 3);
        } else {
            p.drawEllipse(r.adjusted(-2, -3, 2, 3));
        }
        break;
    }
}

} // namespace

void paintController(QPainter& p, int tab)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(px(0, 0, kPictureWidth, kPictureHeight), kBackground);
    base(p);
    if (tab <= 1)
        stickGrip(p, tab);
    else
        throttleBody(p, tab);
    for (const HardwareLabelDef& d : kHardwareLabels)
        if (d.tab == tab)
            part(p, d);
}

} // namespace Composer

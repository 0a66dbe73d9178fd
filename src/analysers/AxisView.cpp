#include "analysers/AxisView.h"

#include <QPaintEvent>

#include <cmath>

AxisView::AxisView(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AxisView::setScale(Analyser::Scale scale) { m_scale = scale; }

void AxisView::clear()
{
    if (m_image.size() != size())
        m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(Analyser::Colour::background);
    m_gridDrawn = false;
    m_centre = {};
    update();
}

QTransform AxisView::toPixels() const
{
    // What QPainter::setWindow(ScaleMin, ScaleMin, extent, extent) makes of the image's rectangle.
    const double extent = m_scale.max - m_scale.min;
    if (extent <= 0)
        return QTransform();
    const double sx = m_image.width() / extent;
    const double sy = m_image.height() / extent;
    return QTransform(sx, 0, 0, sy, -m_scale.min * sx, -m_scale.min * sy);
}

QPoint AxisView::pixelOf(QPointF axis) const
{
    const QPointF p = toPixels().map(axis);
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

void AxisView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect exposed = event->rect();
    p.fillRect(exposed, QColor(Analyser::Colour::background));
    p.drawImage(exposed.topLeft(), m_image, exposed);
}

// ---- Drawing ----

AxisView::Drawing::Drawing(AxisView& view) : m_view(view)
{
    const Analyser::Scale s = view.m_scale;
    // A view too small to show anything, or a scale without extent, draws nothing.
    if (view.m_image.isNull() || s.max <= s.min || !m_painter.begin(&view.m_image))
        return;
    m_painter.setWindow(s.min, s.min, s.max - s.min, s.max - s.min);
}

AxisView::Drawing::~Drawing()
{
    if (!m_painter.isActive())
        return;
    m_painter.end();
    if (m_gridDrawn)
        m_view.m_gridDrawn = true;
    if (!m_dirty.isEmpty())
        m_view.update(m_dirty);
}

void AxisView::Drawing::setDotted(bool dotted) { m_dotted = dotted; }

void AxisView::Drawing::changed(const QRectF& axisRect)
{
    // A pixel either side for the rounding of the line's ends.
    m_dirty |= m_view.toPixels().mapRect(axisRect).toAlignedRect().adjusted(-2, -2, 2, 2) & m_view.m_image.rect();
}

void AxisView::Drawing::stroke(const QLineF& line, QRgb colour, bool dotted, bool changes)
{
    if (!m_painter.isActive())
        return;
    QPen pen{QColor(colour)};
    pen.setCosmetic(true);
    pen.setWidth(1);
    pen.setStyle(dotted ? Qt::DotLine : Qt::SolidLine);
    m_painter.setPen(pen);
    m_painter.drawLine(line);
    if (changes)
        changed(QRectF(line.p1(), line.p2()).normalized());
}

void AxisView::Drawing::line(const QLineF& line, QRgb colour) { stroke(line, colour, m_dotted, true); }

void AxisView::Drawing::marker(QPointF at, QRgb colour)
{
    if (!m_painter.isActive())
        return;
    const Analyser::Marker m = Analyser::marker(at);
    QPen pen{QColor(colour)};
    pen.setCosmetic(true);
    pen.setWidth(1);
    pen.setStyle(m_dotted ? Qt::DotLine : Qt::SolidLine);
    m_painter.setPen(pen);
    m_painter.drawPolyline(m.diamond.data(), int(m.diamond.size()));
    for (const QLineF& l : m.cross)
        m_painter.drawLine(l);
    const double r = Analyser::kMarkerReach;
    changed(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
}

void AxisView::Drawing::traceMark(QPointF at)
{
    for (const QLineF& l : Analyser::cross(at, Analyser::kTraceReach))
        stroke(l, Analyser::Colour::trace, m_dotted, true);
}

void AxisView::Drawing::centreLine(Qt::Orientation orientation, double from, double to, QRgb colour,
                                   std::optional<QRgb> dots)
{
    const double c = Analyser::kCentre;
    const QLineF line = orientation == Qt::Vertical ? QLineF(c, from, c, to) : QLineF(from, c, to, c);
    // The same line in the same colours changes no pixel: only a change of colour is repainted whole.
    CentreState& was = m_view.m_centre[orientation == Qt::Vertical ? 0 : 1];
    const CentreState now{true, colour, dots};
    const bool changes = !(was == now);
    was = now;
    stroke(line, colour, false, changes);
    if (dots)
        stroke(line, *dots, true, changes);
}

void AxisView::Drawing::gridLine(const QLineF& line)
{
    stroke(line, Analyser::Colour::grid, true, !m_view.m_gridDrawn);
    m_gridDrawn = true;
}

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
    // Rectangle by rectangle: the two places of a marker that jumped are far apart.
    QPainter p(this);
    for (const QRect& exposed : event->region()) {
        p.fillRect(exposed, QColor(Analyser::Colour::background));
        p.drawImage(exposed.topLeft(), m_image, exposed);
    }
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
    redrawGrid();
    m_painter.end();
    if (m_gridDrawn)
        m_view.m_gridDrawn = true;
    if (!m_dirty.isEmpty())
        m_view.update(m_dirty);
}

void AxisView::Drawing::drawn(const QRectF& axisRect, bool changes)
{
    // A pixel either side for the rounding of the line's ends.
    const QRect pixels = m_view.toPixels().mapRect(axisRect).toAlignedRect().adjusted(-2, -2, 2, 2) & m_view.m_image.rect();
    m_touched += pixels;
    if (changes)
        m_dirty += pixels;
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
    drawn(QRectF(line.p1(), line.p2()).normalized(), changes);
}

void AxisView::Drawing::line(const QLineF& line, QRgb colour) { stroke(line, colour, false, true); }

void AxisView::Drawing::marker(QPointF at, QRgb colour)
{
    if (!m_painter.isActive())
        return;
    const Analyser::Marker m = Analyser::marker(at);
    QPen pen{QColor(colour)};
    pen.setCosmetic(true);
    pen.setWidth(1);
    m_painter.setPen(pen);
    m_painter.drawPolyline(m.diamond.data(), int(m.diamond.size()));
    for (const QLineF& l : m.cross)
        m_painter.drawLine(l);
    const double r = Analyser::kMarkerReach;
    drawn(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), true);
}

void AxisView::Drawing::traceMark(QPointF at)
{
    for (const QLineF& l : Analyser::cross(at, Analyser::kTraceReach))
        stroke(l, Analyser::Colour::trace, false, true);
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
    if (!m_painter.isActive())
        return;
    if (m_view.m_gridDrawn && m_view.m_gridRedrawnWhereDrawn) {
        // Elsewhere the grid stands as the last pass left it: kept for the end of the pass, and drawn
        // only where the pass drew.
        m_grid.push_back(line);
        return;
    }
    dots(line, m_view.m_image.rect());
    if (!m_view.m_gridDrawn)
        m_dirty = QRegion(m_view.m_image.rect());
    m_gridDrawn = true;
}

void AxisView::Drawing::dots(const QLineF& line, const QRect& within)
{
    // Every third pixel, counted from the image's edge rather than the line's start, so that any part of
    // a line drawn again lands on the dots already there.
    constexpr int kStep = 3;
    const QRgb colour = Analyser::Colour::grid;
    const QPoint a = m_view.pixelOf(line.p1());
    const QPoint b = m_view.pixelOf(line.p2());
    const QRect box = QRect(a, b).normalized() & within;
    if (box.isEmpty())
        return;
    QImage& image = m_view.m_image;
    if (a.x() == b.x()) {
        for (int y = box.top() + (kStep - box.top() % kStep) % kStep; y <= box.bottom(); y += kStep)
            reinterpret_cast<QRgb*>(image.scanLine(y))[box.left()] = colour;
    } else {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(box.top()));
        for (int x = box.left() + (kStep - box.left() % kStep) % kStep; x <= box.right(); x += kStep)
            row[x] = colour;
    }
}

void AxisView::Drawing::redrawGrid()
{
    for (const QRect& r : m_touched)
        for (const QLineF& l : m_grid)
            dots(l, r);
    m_grid.clear();
}

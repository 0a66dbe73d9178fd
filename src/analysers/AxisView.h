#pragma once

#include "analysers/AnalyserLogic.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

// One view of an analyser: a black picture whose edges stand for axis values (ScaleMin at the left and
// top, ScaleMax at the right and bottom). What is drawn goes into an image, so a window that was covered
// shows its picture again. Only the pixels a drawing may have changed are repainted, and repaints wait
// for the event loop, so several quick ticks paint once.
class AxisView : public QWidget {
    Q_OBJECT
public:
    explicit AxisView(const QString& name, QWidget* parent = nullptr);

    // The axis range of the edges, for the drawings that follow.
    void setScale(Analyser::Scale scale);
    Analyser::Scale scale() const { return m_scale; }
    // Black all over at the view's present size, repainted whole; what was drawn is forgotten.
    void clear();
    const QImage& image() const { return m_image; }
    // The pixel an axis position falls on.
    QPoint pixelOf(QPointF axis) const;

    // The grid stands on the image once drawn, so a pass redraws it only where the pass drew anything
    // else: the picture comes out the same, at a fraction of the cost. Off, every grid line is drawn
    // whole every time (the picture to compare with).
    void setGridRedrawnWhereDrawn(bool on) { m_gridRedrawnWhereDrawn = on; }

    // One pass of drawing on the image, in axis coordinates, in solid lines one pixel wide; the grid
    // dotted. Ends (and asks for the repaint of what it changed) when it goes.
    class Drawing {
    public:
        explicit Drawing(AxisView& view);
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

        void line(const QLineF& line, QRgb colour);
        void marker(QPointF at, QRgb colour);
        void traceMark(QPointF at);
        // The centre line of an axis: the vertical x = 32768 or the horizontal y = 32768 from `from` to
        // `to`, in `colour`, with `dots` dotted over it when given.
        void centreLine(Qt::Orientation orientation, double from, double to, QRgb colour,
                        std::optional<QRgb> dots = std::nullopt);
        // A grid line (across or down the view), dotted, after everything else of the pass. Drawn again where it stood it changes
        // nothing, so only the first grid after a clear is repainted (what the pass drew over it lies
        // within the repaint of what the pass drew).
        void gridLine(const QLineF& line);

    private:
        void stroke(const QLineF& line, QRgb colour, bool dotted, bool changes);
        void drawn(const QRectF& axisRect, bool changes);
        void redrawGrid();
        // A grid line's dots, only those inside `within` (pixels); the line is across or down the view.
        void dots(const QLineF& line, const QRect& within);

        AxisView& m_view;
        QPainter m_painter;
        bool m_gridDrawn = false;
        QRegion m_dirty;    // pixels that may have changed
        QRegion m_touched;  // pixels drawn on, changed or not
        std::vector<QLineF> m_grid; // to redraw where the pass drew
    };

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct CentreState {
        bool drawn = false;
        QRgb colour = 0;
        std::optional<QRgb> dots;
        bool operator==(const CentreState&) const = default;
    };

    QTransform toPixels() const;

    QImage m_image;
    Analyser::Scale m_scale;
    bool m_gridDrawn = false;
    bool m_gridRedrawnWhereDrawn = true;
    std::array<CentreState, 2> m_centre{}; // vertical, horizontal
};

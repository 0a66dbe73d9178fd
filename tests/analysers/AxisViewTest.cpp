#include "analysers/AxisView.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using namespace Analyser;

// A pass as the controller analyser's ticks make them: the marker moved with its trace, the centre lines
// in the colour of the moment (dotted over when centred), a line that moves, then the grid.
void pass(AxisView& v, QPointF last, QPointF at, QRgb centre, bool dots, double lineAt, const std::vector<int>& grid)
{
    AxisView::Drawing d(v);
    d.marker(last, Colour::background);
    d.traceMark(last);
    d.marker(at, Colour::marker);
    d.traceMark(at);
    d.line(QLineF(0, lineAt, 65535, lineAt), Colour::marker);
    d.centreLine(Qt::Vertical, 0, 65535, centre, dots ? std::optional<QRgb>(Colour::marker) : std::nullopt);
    d.centreLine(Qt::Horizontal, 0, 65535, centre);
    for (int g : grid) {
        d.gridLine(QLineF(g, 0, g, 65535));
        d.gridLine(QLineF(0, g, 65535, g));
    }
}

// The grid redrawn only where a pass drew leaves the very picture that redrawing it whole leaves, at
// any size, scale and density, the marker crossing grid and centre lines.
TEST(AxisView, RedrawingTheGridOnlyWhereAPassDrewGivesThePictureOfRedrawingItWhole)
{
    struct Case {
        QSize size;
        Scale scale;
        int cells;
    };
    for (const Case& c : {Case{{1215, 900}, kFullScale, 20}, Case{{480, 452}, kZoomScale, 4}, Case{{37, 600}, kFullScale, 10},
                          Case{{1000, 40}, kFullScale, 5}}) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " cells " << c.cells);
        AxisView clipped(QStringLiteral("clipped"));
        AxisView whole(QStringLiteral("whole"));
        whole.setGridRedrawnWhereDrawn(false);
        const std::vector<int> grid = gridValues(gridSpacing(c.cells));
        QRandomGenerator random(7);
        QPointF last(0, 0);
        for (AxisView* v : {&clipped, &whole}) {
            v->resize(c.size);
            v->setScale(c.scale);
            v->clear();
        }
        for (int i = 0; i < 60; ++i) {
            // Near the centre and the grid lines as often as far from them.
            const QPointF at = i % 2 ? QPointF(random.bounded(65536), random.bounded(65536))
                                     : QPointF(grid[size_t(i) % grid.size()] + random.bounded(-900, 900),
                                               kCentre + random.bounded(-900, 900));
            const bool centred = Analyser::centred(qint64(at.x()), 500);
            const double lineAt = random.bounded(65536);
            for (AxisView* v : {&clipped, &whole})
                pass(*v, last, at, centreColour(centred), centred, lineAt, grid);
            last = at;
            ASSERT_EQ(clipped.image(), whole.image()) << "pass " << i;
        }
    }
}

} // namespace

/*
 * Turns a document's saved state into a tooltip and a picture number, and draws the picture for
 * such a number in memory. The number from savedStateLook is what savedStatePicture expects, so
 * the mapping in one and the tests in the other must change together.
 */
#include "editor/surface/SavedStateIcon.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

struct StateText {
    int state;
    const char* suffix;
};

// Each suffix starts with a space because it is joined straight onto the file name.
constexpr StateText kStateTexts[] = {
    {-1, " has no text and isn't saved"},
    {0, " is saved"},
    {1, " has been modified and isn't saved"},
};

constexpr int kWidth = 16;
constexpr int kHeight = 15;

// A sheet with its top-right corner folded, as a document is usually drawn.
void drawPage(QPainter& p)
{
    // Corners on half pixels let the one-pixel outline cover whole pixels, which keeps it sharp
    // under antialiasing.
    QPainterPath sheet;
    sheet.moveTo(2.5, 0.5);
    sheet.lineTo(9.5, 0.5);
    sheet.lineTo(12.5, 3.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(2.5, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawLine(QPointF(9.5, 0.5), QPointF(9.5, 3.5));
    p.drawLine(QPointF(9.5, 3.5), QPointF(12.5, 3.5));
}

void drawLines(QPainter& p)
{
    p.setPen(QPen(QColor(160, 160, 160), 1));
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(4, y, 10, y);
}

void drawTick(QPainter& p)
{
    p.setPen(QPen(QColor(0, 150, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(6, 9), QPointF(9, 12.5), QPointF(15, 4)}));
}

void drawPencil(QPainter& p)
{
    p.setPen(QPen(QColor(140, 0, 0), 1));
    p.setBrush(QColor(220, 30, 30));
    p.drawPolygon(QPolygonF({QPointF(14.5, 4.5), QPointF(15.5, 5.5), QPointF(8.5, 12.5), QPointF(7.5, 11.5)}));
    p.setBrush(QColor(240, 200, 150));
    // The last two points coincide, so this is a triangle narrowing from the pencil's end to its
    // tip at (6, 14).
    p.drawPolygon(QPolygonF({QPointF(7.5, 11.5), QPointF(8.5, 12.5), QPointF(6, 14), QPointF(6, 14)}));
}

} // namespace

std::optional<SavedStateLook> savedStateLook(int state, const QString& fileName)
{
    for (const StateText& t : kStateTexts)
        if (t.state == state)
            return SavedStateLook{state + 2, fileName + QLatin1String(t.suffix)};
    return std::nullopt;
}

QIcon savedStatePicture(int picture)
{
    if (picture < 1 || picture > 3)
        return QIcon();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is converted. The page goes first,
        // since its white fill would cover the lines and marks.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawPage(p);
        if (picture > 1)
            drawLines(p);
        if (picture == 2)
            drawTick(p);
        if (picture == 3)
            drawPencil(p);
    }
    return QIcon(QPixmap::fromImage(image));
}

#pragma once

#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

// How the image viewer lays a picture on the printer's page. Sizes in twips; the screen has 15 twips
// a pixel in both directions.
namespace ImagePrinting {

// Portrait when the picture is at least as tall as it is wide.
bool portrait(QSize picturePixels);
QSizeF pictureTwips(QSize picturePixels);
// The picture does not fit on the page in one direction or both.
bool tooLarge(QSizeF pageTwips, QSizeF pictureTwips);
// Centred in each direction where the page is larger, at 0 where it is not; from the top-left corner
// of the printable area.
QPointF place(QSizeF pageTwips, QSizeF pictureTwips);
// The question asked before printing a picture larger than the page.
QString tooLargeQuestion(QSizeF pageTwips);

} // namespace ImagePrinting

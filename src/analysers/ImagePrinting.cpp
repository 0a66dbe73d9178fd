/*
 * Works out whether a picture goes on a printed page, where it lands and what to ask when it does
 * not fit, all as arithmetic on sizes. pictureTwips turns pixels into the unit the other functions
 * compare.
 */
#include "analysers/ImagePrinting.h"

#include "platform/Twips.h"

#include <cmath>

namespace ImagePrinting {

bool portrait(QSize picturePixels) { return picturePixels.height() >= picturePixels.width(); }

QSizeF pictureTwips(QSize picturePixels)
{
    return QSizeF(picturePixels.width() * double(Twips::kPerPixel), picturePixels.height() * double(Twips::kPerPixel));
}

bool tooLarge(QSizeF pageTwips, QSizeF pictureTwips)
{
    return pageTwips.width() < pictureTwips.width() || pageTwips.height() < pictureTwips.height();
}

QPointF place(QSizeF pageTwips, QSizeF pictureTwips)
{
    // Single precision, as the drawing surface's coordinates are.
    const auto along = [](double page, double picture) {
        // A page of 12000 and a picture of 9000 give 1500. A picture as large or larger gives 0,
        // not a negative offset, so the excess falls at the far edge.
        return page > picture ? double(float((page - picture) / 2)) : 0.0;
    };
    return QPointF(along(pageTwips.width(), pictureTwips.width()), along(pageTwips.height(), pictureTwips.height()));
}

QString tooLargeQuestion(QSizeF pageTwips)
{
    // Whole pixels, rounded down: at 15 twips a pixel, 12239 twips show as 815.
    const auto pixels = [](double twips) { return QString::number(qint64(std::floor(twips / Twips::kPerPixel))); };
    return QStringLiteral("Warning: The image size is greater than the Printer's page size settings (")
           + pixels(pageTwips.width()) + QStringLiteral(" by ") + pixels(pageTwips.height())
           + QStringLiteral("). Do you still want me to try and print out the layout? This may result in a problem "
                            "for your printer, or a lot of extra paper being churned out.");
}

} // namespace ImagePrinting

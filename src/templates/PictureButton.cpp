/*
 * Makes a small square button with a picture and no caption, whose tooltip text doubles as the
 * accessible name a screen reader needs.
 */
#include "templates/PictureButton.h"

#include <QIcon>
#include <QPushButton>

namespace {
constexpr int kSide = 32;  // pixels, the button
constexpr int kIcon = 24;  // pixels, its picture
} // namespace

QPushButton* pictureButton(QWidget* parent, const QString& objectName, const char* tooltip, const char* themeIcon,
                           QStyle::StandardPixmap fallback)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(objectName);
    // The fallback comes from the parent's style, so `parent` must not be null.
    b->setIcon(QIcon::fromTheme(QLatin1String(themeIcon), parent->style()->standardIcon(fallback)));
    b->setIconSize(QSize(kIcon, kIcon));
    b->setFixedSize(kSide, kSide);
    b->setToolTip(QLatin1String(tooltip));
    b->setAccessibleName(QLatin1String(tooltip));
    b->setAutoDefault(false);
    return b;
}

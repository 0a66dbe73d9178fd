#include "platform/LazyIcon.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QString writePicture(const TempFolder& dir, const QString& name, QColor colour, QSize size = QSize(22, 22))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(QPoint(2, 2), size - QSize(4, 4)), colour);
    p.end();
    const QString path = dir.file(name);
    image.save(path, "PNG");
    return path;
}

QImage drawn(const QIcon& icon, QSize size, QIcon::Mode mode)
{
    QImage image(QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    icon.paint(&p, QRect(QPoint(3, 5), size), Qt::AlignCenter, mode);
    return image;
}

// Drawn, measured or asked for a pixmap, in every mode and at the toolbar's size and others, the icon is
// the one the file gives at once.
TEST(LazyIcon, DrawsAsTheFilesIconInEveryModeAndSize)
{
    TempFolder dir;
    const QString path = writePicture(dir, "open.png", QColor(20, 90, 200));
    const QIcon now(path);
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        for (QSize size : {QSize(22, 22), QSize(16, 16), QSize(32, 32), QSize(30, 20)}) {
            const QIcon later = iconReadWhenFirstUsed(path);
            EXPECT_EQ(later.pixmap(size, mode).toImage(), now.pixmap(size, mode).toImage()) << mode << " " << size.width();
            EXPECT_EQ(drawn(later, size, mode), drawn(now, size, mode)) << mode << " " << size.width();
            EXPECT_EQ(later.actualSize(size, mode), now.actualSize(size, mode));
            EXPECT_EQ(later.availableSizes(mode), now.availableSizes(mode));
        }
    EXPECT_FALSE(iconReadWhenFirstUsed(path).isNull());
    // A missing file gives what QIcon gives for it: nothing to draw.
    const QString missing = dir.file("missing.png");
    EXPECT_EQ(iconReadWhenFirstUsed(missing).isNull(), QIcon(missing).isNull());
    EXPECT_TRUE(iconReadWhenFirstUsed(missing).pixmap(QSize(22, 22)).isNull());
    EXPECT_TRUE(iconReadWhenFirstUsed(missing).availableSizes().isEmpty());
}

// The file is read at the first use, once: what it holds then is the picture, copies included.
TEST(LazyIcon, TheFileIsReadAtTheFirstUse)
{
    TempFolder dir;
    const QString path = writePicture(dir, "button.png", Qt::red);
    const QIcon icon = iconReadWhenFirstUsed(path);
    writePicture(dir, "button.png", Qt::blue);
    const QImage first = icon.pixmap(QSize(22, 22)).toImage();
    EXPECT_EQ(first.pixelColor(11, 11), QColor(Qt::blue));
    writePicture(dir, "button.png", Qt::green);
    const QIcon copy = icon;
    EXPECT_EQ(copy.pixmap(QSize(22, 22)).toImage(), first);
    EXPECT_EQ(icon.pixmap(QSize(22, 22)).toImage(), first);
}

} // namespace

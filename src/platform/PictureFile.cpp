#include "platform/PictureFile.h"

#include "platform/TextFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

QImage readPictureFile(const QString& path, QString* why)
{
    std::optional<QByteArray> bytes = TextFile::readBytes(path, why);
    if (!bytes)
        return QImage();
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    // The name's extension first, as a reader of the file itself would; the content decides when it is wrong.
    QImageReader reader(&buffer, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull() && why)
        *why = reader.errorString();
    return picture;
}

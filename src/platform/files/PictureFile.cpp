/*
 * Loads a picture in two steps: the file's bytes come into memory first and are decoded from
 * there, and a failure of either step ends in a null image with its reason. readOwnPicture adds
 * the rules for optional pictures around readPictureFile.
 */
#include "platform/files/PictureFile.h"

#include "platform/LastError.h"
#include "platform/files/DiskFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

QImage readPictureFile(const QString& path, QString* why)
{
    std::optional<QByteArray> bytes = DiskFile::readBytes(path, DiskFile::FileKind::Picture, why);
    if (!bytes)
        return QImage();
    // The buffer works on bytes itself, not on a copy, so bytes must outlive both buffer and
    // reader.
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

QImage readOwnPicture(const QString& path, const QString& tag, LastError* record)
{
    // Asked first, since a null image alone would not tell a missing file from a broken one.
    if (DiskFile::checkPath(path).kind == DiskFile::PathCheck::Missing)
        return QImage();
    QString why;
    QImage picture = readPictureFile(path, &why);
    if (picture.isNull()) {
        const QString what = path + QStringLiteral(" was not shown: ") + why;
        if (record)
            recordError(*record, tag, 0, what);
        else
            logError(tag, 0, what);
    }
    return picture;
}

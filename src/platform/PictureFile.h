#pragma once

#include <QImage>
#include <QString>

// A picture file read through the one file reader, so a FIFO or a device picked as a picture is refused at
// once instead of holding the window up or reading on and on. A null image with the reason in *why when the
// file cannot be read or holds no picture the program can show.
QImage readPictureFile(const QString& path, QString* why);

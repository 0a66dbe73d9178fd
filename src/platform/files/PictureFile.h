#pragma once

#include <QImage>
#include <QString>

struct LastError;

// A picture file read through the one file reader, so a FIFO or a device picked as a picture is refused at
// once instead of holding the window up or reading on and on. A null image with the reason in *why when the
// file cannot be read or holds no picture the program can show.
QImage readPictureFile(const QString& path, QString* why);

// A picture the program ships in its folder (the About box's, the Launcher's icon), read through the same
// reader. Missing, it is a null image and nothing more; a file that cannot be read or shown is null too, and
// its path and the reason are recorded under the tag (in *record when given, else only logged).
QImage readOwnPicture(const QString& path, const QString& tag, LastError* record = nullptr);

// Writes its second argument over the file named by its first through the program's one writer, in a
// process of its own so that a test can run the writer under LD_PRELOAD. Prints the reason of a failure
// and exits 1 then, 0 when the file was written.
#include "platform/files/DiskFile.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: write-file <path> <content>\n", stderr);
        return 2;
    }
    QString reason;
    if (DiskFile::writeBytes(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]), &reason))
        return 0;
    std::fputs(reason.toLocal8Bit().constData(), stdout);
    return 1;
}

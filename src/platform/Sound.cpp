#include "platform/Sound.h"

#include "platform/LastError.h"
#include "platform/TextFile.h"
#include "platform/sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QtEndian>

namespace Sound {

int waveLengthMs(const QString& path)
{
    // By the one reader: a FIFO or a device named as the sound never holds the start up.
    const std::optional<QByteArray> file = TextFile::readBytes(path);
    if (!file)
        return -1;
    const QByteArray& bytes = *file;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return -1;
    quint32 byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the length.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        if (bytes.mid(at, 4) == "fmt ") {
            if (size < 16 || body + 16 > bytes.size())
                return -1;
            byteRate = qFromLittleEndian<quint32>(bytes.constData() + body + 8);
        } else if (bytes.mid(at, 4) == "data") {
            if (byteRate == 0)
                return -1;
            return static_cast<int>(quint64(size) * 1000 / byteRate);
        }
        at = body + qsizetype(size) + qsizetype(size % 2);
    }
    return -1;
}

namespace {

// The sound module, loaded once when it is first needed and kept for the life of the program. Looked for
// in the program folder, then where the build put it (for the tests, which run from another folder).
struct Module {
    decltype(&tarvikSoundHasOutput) hasOutput = nullptr;
    decltype(&tarvikSoundPlayToEnd) playToEnd = nullptr;
};

const Module& module()
{
    static const Module loaded = [] {
        Module m;
        QStringList places{QCoreApplication::applicationDirPath() + QStringLiteral("/libTarvikSound.so")};
#ifdef TARVIK_SOUND_MODULE
        places << QStringLiteral(TARVIK_SOUND_MODULE);
#endif
        for (const QString& place : places) {
            QLibrary library(place);
            if (!QFileInfo::exists(place) || !library.load())
                continue;
            m.hasOutput = reinterpret_cast<decltype(m.hasOutput)>(library.resolve("tarvikSoundHasOutput"));
            m.playToEnd = reinterpret_cast<decltype(m.playToEnd)>(library.resolve("tarvikSoundPlayToEnd"));
            if (m.hasOutput && m.playToEnd)
                break;
            m = Module();
        }
        if (!m.playToEnd)
            logError(QStringLiteral("Sound"), 0, QStringLiteral("The sound module libTarvikSound.so was not found"));
        return m;
    }();
    return loaded;
}

} // namespace

bool hasOutput() { return module().hasOutput && module().hasOutput(); }

bool playToEnd(const QString& path, int marginMs)
{
    const int length = waveLengthMs(path);
    if (length < 0 || !hasOutput())
        return false;
    return module().playToEnd(path, length + marginMs);
}

} // namespace Sound

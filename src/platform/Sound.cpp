#include "platform/Sound.h"

#include "platform/LastError.h"
#include "platform/sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QtEndian>

namespace Sound {

int waveLengthMs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return -1;
    quint32 byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the length.
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            return -1;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = f.read(size);
            if (fmt.size() < 16)
                return -1;
            byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
            if (size % 2)
                f.read(1);
        } else if (chunk.startsWith("data")) {
            if (byteRate == 0)
                return -1;
            return static_cast<int>(quint64(size) * 1000 / byteRate);
        } else if (!f.seek(f.pos() + size + (size % 2))) {
            return -1;
        }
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

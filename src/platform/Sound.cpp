#include "platform/Sound.h"

#include "platform/LastError.h"
#include "platform/files/DiskFile.h"
#include "platform/sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtEndian>

#include <algorithm>
#include <climits>

namespace Sound {

namespace {

// The length of the wave file open as `file`, from its chunk headers alone: however long the sound, a few
// dozen bytes are read.
int lengthOfWave(const DiskFile::OpenFile& file)
{
    if (file.readAt(0, 4) != "RIFF" || file.readAt(8, 4) != "WAVE")
        return -1;
    quint32 byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the length. A file of nothing but tiny chunks
    // ends the walk after a bounded number of them.
    qint64 at = 12;
    for (int chunks = 0; chunks < 1024 && at + 8 <= file.size(); ++chunks) {
        const QByteArray head = file.readAt(at, 8);
        if (head.size() < 8)
            return -1;
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
        const qint64 body = at + 8;
        if (head.startsWith("fmt ")) {
            const QByteArray format = file.readAt(body, 16);
            if (size < 16 || format.size() < 16)
                return -1;
            byteRate = qFromLittleEndian<quint32>(format.constData() + 8);
        } else if (head.startsWith("data")) {
            if (byteRate == 0)
                return -1;
            return static_cast<int>(std::min<quint64>(quint64(size) * 1000 / byteRate, INT_MAX));
        }
        at = body + qint64(size) + qint64(size % 2);
    }
    return -1;
}

// The sound module's entry points.
struct Module {
    decltype(&tarvikSoundHasOutput) hasOutput = nullptr;
    decltype(&tarvikSoundPlayToEnd) playToEnd = nullptr;
};

QString loadInto(const QString& path, Module* into)
{
    QLibrary library;
    if (const QString why = DiskFile::loadCheckedModule(path, library); !why.isEmpty())
        return why;
    Module m;
    m.hasOutput = reinterpret_cast<decltype(m.hasOutput)>(library.resolve("tarvikSoundHasOutput"));
    m.playToEnd = reinterpret_cast<decltype(m.playToEnd)>(library.resolve("tarvikSoundPlayToEnd"));
    if (!m.hasOutput || !m.playToEnd)
        return QStringLiteral("it is no sound module of this program");
    *into = m;
    return QString();
}

// The sound module, loaded once when it is first needed. Looked for in the program folder, then where the
// build put it (for the tests, which run from another folder).
const Module& module()
{
    static const Module loaded = [] {
        Module m;
        QStringList places{QCoreApplication::applicationDirPath() + QStringLiteral("/libTarvikSound.so")};
#ifdef TARVIK_SOUND_MODULE
        places << QStringLiteral(TARVIK_SOUND_MODULE);
#endif
        bool refused = false;
        for (const QString& place : places) {
            if (DiskFile::checkPath(place).kind == DiskFile::PathCheck::Missing)
                continue;
            const QString why = loadInto(place, &m);
            if (why.isEmpty())
                break;
            refused = true;
            logError(QStringLiteral("Sound"), 0, place + QStringLiteral(" was not loaded: ") + why);
        }
        if (!m.playToEnd && !refused)
            logError(QStringLiteral("Sound"), 0, QStringLiteral("The sound module libTarvikSound.so was not found"));
        return m;
    }();
    return loaded;
}

} // namespace

QString loadModule(const QString& path)
{
    Module m;
    return loadInto(path, &m);
}

bool hasOutput() { return module().hasOutput && module().hasOutput(); }

QString whyNotPlayable(const QString& path, int* lengthMs)
{
    const DiskFile::OpenFile file(path);
    if (const QString refused = file.whyRefused(DiskFile::FileKind::Sound); !refused.isEmpty())
        return refused;
    const int length = lengthOfWave(file);
    if (length < 0)
        return QStringLiteral("it is no PCM wave file");
    if (lengthMs)
        *lengthMs = length;
    return QString();
}

bool playToEnd(const QString& path, int marginMs)
{
    // The player reads the whole file itself: it gets one only once it is a regular file within the bound
    // of a sound.
    int length = -1;
    if (const QString why = whyNotPlayable(path, &length); !why.isEmpty()) {
        logError(QStringLiteral("Sound"), 0, path + QStringLiteral(" was not played: ") + why);
        return false;
    }
    if (!hasOutput())
        return false;
    return module().playToEnd(path, length + marginMs);
}

} // namespace Sound

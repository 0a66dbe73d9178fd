#include "platform/Sound.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <fstream>
#include <string>


namespace {

// True when a library whose file name holds the text is mapped into this process.
bool mapped(const std::string& library)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(library) != std::string::npos)
            return true;
    return false;
}

// The bytes this process has read from files so far.
qint64 bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    for (std::string line; std::getline(io, line);)
        if (line.rfind("rchar:", 0) == 0)
            return std::stoll(line.substr(6));
    return -1;
}

// Taken before any test runs: what the program's libraries map at start, before a sound was asked for.
const bool multimediaMappedAtStart = mapped("libQt6Multimedia");

// A PCM wave file of silence: 8 kHz, 16-bit mono, with an extra chunk before the data.
QByteArray wave(int ms)
{
    const quint32 rate = 8000, byteRate = rate * 2;
    const quint32 dataSize = byteRate * ms / 1000;
    auto u32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
    auto u16 = [](quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; };
    QByteArray fmt = u16(1) + u16(1) + u32(rate) + u32(byteRate) + u16(2) + u16(16);
    QByteArray body = "WAVE" + QByteArray("fmt ") + u32(fmt.size()) + fmt + "LIST" + u32(3) + "abc" + QByteArray(1, 0)
                      + "data" + u32(dataSize) + QByteArray(dataSize, 0);
    return "RIFF" + u32(body.size()) + body;
}

TEST(Sound, AWaveFileIsMeasuredOrRefusedWithItsReason)
{
    TempFolder dir;
    const struct {
        const char* name;
        QByteArray bytes; // empty: no file
        const char* why;
        int lengthMs;
    } rows[] = {
        {"a.wav", wave(250), "", 250},
        {"b.wav", "RIFF....WAVEjunk", "it is no PCM wave file", -1},
        {"c.wav", "not a wave", "it is no PCM wave file", -1},
        {"missing.wav", {}, "No such file or directory", -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = r.bytes.isEmpty() ? dir.file(r.name) : dir.write(r.name, r.bytes);
        int length = -1;
        EXPECT_EQ(Sound::whyNotPlayable(path, &length), r.why);
        EXPECT_EQ(length, r.lengthMs);
        if (*r.why)
            EXPECT_FALSE(Sound::playToEnd(path));
    }
}

// A sound near the bound of a sound (a sparse file) is measured from its headers, the memory staying flat; one
// of a gigabyte is refused by its size alone and never handed to the player.
TEST(Sound, ALongWaveIsMeasuredFromItsHeadersAndAGigabyteOneIsNotHandedToThePlayer)
{
    TempFolder dir;
    // A header whose data chunk says `dataSize` bytes, followed by as many (sparse) bytes.
    const auto sparseWave = [&](const QString& name, quint32 dataSize) {
        QByteArray header = wave(0);
        qToLittleEndian<quint32>(dataSize, header.data() + header.size() - 4);
        qToLittleEndian<quint32>(quint32(header.size() - 8) + dataSize, header.data() + 4);
        const QString path = dir.write(name, header);
        QFile file(path);
        EXPECT_TRUE(file.resize(qint64(header.size()) + dataSize));
        EXPECT_EQ(header.size(), 56);
        return path;
    };
    const QString nearBound = sparseWave("long.wav", 16u * 1024u * 1024u - 56u);
    const QString huge = sparseWave("huge.wav", 1024u * 1024u * 1024u);

    const qint64 before = bytesReadSoFar();
    // 16-bit mono at 8 kHz: 16000 bytes a second.
    int length = -1;
    EXPECT_EQ(Sound::whyNotPlayable(nearBound, &length), "");
    EXPECT_EQ(length, 1048572);
    length = -1;
    EXPECT_EQ(Sound::whyNotPlayable(huge, &length), "it is 1.0 GB (1073741880 bytes), more than the 16 MB a sound may be");
    EXPECT_EQ(length, -1);
    EXPECT_FALSE(Sound::playToEnd(huge));
    EXPECT_LT(bytesReadSoFar() - before, 64 * 1024) << "more than the headers were read";
}

TEST(Sound, TheMultimediaLibraryLoadsWhenASoundIsFirstAskedFor)
{
    // A start without the start sound leaves the multimedia and audio libraries unloaded...
    EXPECT_FALSE(multimediaMappedAtStart);
    // ...and the first question about sound loads the module that plays it, found beside the program
    // or where the build put it.
    (void)Sound::hasOutput();
    EXPECT_TRUE(mapped("libTarvikSound.so"));
    EXPECT_TRUE(mapped("libQt6Multimedia"));
}

TEST(Sound, PlayingWaitsNoLongerThanTheSoundAndItsMargin)
{
    if (!Sound::hasOutput())
        GTEST_SKIP() << "no audio output";
    TempFolder dir;
    QElapsedTimer t;
    t.start();
    // It plays the whole sound, and waits no longer than its length and the margin.
    ASSERT_TRUE(Sound::playToEnd(dir.write("a.wav", wave(300)), 500));
    EXPECT_GE(t.elapsed(), 300);
    EXPECT_LT(t.elapsed(), 300 + 500 + 250);
}

} // namespace

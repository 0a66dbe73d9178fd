#include "platform/Sound.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/resource.h>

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

TEST(Sound, LengthOfAWaveFile)
{
    TempFolder dir;
    EXPECT_EQ(Sound::waveLengthMs(dir.write("a.wav", wave(250))), 250);
    EXPECT_EQ(Sound::waveLengthMs(dir.write("b.wav", "RIFF....WAVEjunk")), -1);
    EXPECT_EQ(Sound::waveLengthMs(dir.write("c.wav", "not a wave")), -1);
    EXPECT_EQ(Sound::waveLengthMs(dir.file("missing.wav")), -1);
    EXPECT_FALSE(Sound::playToEnd(dir.file("c.wav")));
}

// A sound of a gigabyte (a sparse file): its length comes from its headers, the memory stays flat, and the
// player is not handed a file past the bound of a sound.
TEST(Sound, AGigabyteWaveIsMeasuredFromItsHeadersAndNotHandedToThePlayer)
{
    TempFolder dir;
    QByteArray header = wave(0);
    const quint32 dataSize = 1024u * 1024u * 1024u;
    qToLittleEndian<quint32>(dataSize, header.data() + header.size() - 4);
    qToLittleEndian<quint32>(quint32(header.size() - 8) + dataSize, header.data() + 4);
    const QString path = dir.write("huge.wav", header);
    QFile file(path);
    ASSERT_TRUE(file.resize(qint64(header.size()) + dataSize));
    ASSERT_EQ(header.size(), 56);

    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    // 1 GB of 16-bit mono at 8 kHz: 16000 bytes a second.
    EXPECT_EQ(Sound::waveLengthMs(path), 67108864);
    EXPECT_EQ(Sound::whyNotPlayable(path), "it is 1.0 GB (1073741880 bytes), more than the 16 MB a sound may be");
    EXPECT_FALSE(Sound::playToEnd(path));
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 8 * 1024) << "kilobytes more at the peak";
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

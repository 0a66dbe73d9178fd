#include "platform/Sound.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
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

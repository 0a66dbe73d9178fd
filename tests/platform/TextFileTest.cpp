#include "platform/TextFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

TEST(TextFile, EveryHighByteRoundTrips)
{
    QByteArray all;
    for (int b = 0x80; b <= 0xFF; ++b)
        all += static_cast<char>(b);
    const QString text = TextFile::decode1252(all);
    EXPECT_EQ(text[0], QChar(0x20AC)); // the euro sign
    EXPECT_EQ(text[0x99 - 0x80], QChar(0x2122));
    EXPECT_EQ(TextFile::encode1252(text), all);

    TempFolder dir;
    const QString p = dir.write("high.txt", all);
    const auto read = TextFile::read(p);
    ASSERT_TRUE(read);
    ASSERT_TRUE(TextFile::write(dir.file("out.txt"), *read));
    EXPECT_EQ(dir.read("out.txt"), all);
}

TEST(TextFile, LineEndsReadAlikeAndWriteCrLf)
{
    TempFolder dir;
    const auto lf = TextFile::read(dir.write("lf.txt", "BTN S1 a\nBTN S2 b\n"));
    const auto crlf = TextFile::read(dir.write("crlf.txt", "BTN S1 a\r\nBTN S2 b\r\n"));
    const auto cr = TextFile::read(dir.write("cr.txt", "BTN S1 a\rBTN S2 b\r"));
    ASSERT_TRUE(lf && crlf && cr);
    EXPECT_EQ(*lf, *crlf);
    EXPECT_EQ(*cr, *crlf);
    ASSERT_TRUE(TextFile::write(dir.file("w.txt"), "one\ntwo\r\nthree"));
    EXPECT_EQ(dir.read("w.txt"), QByteArray("one\r\ntwo\r\nthree"));
}

TEST(TextFile, UnmappableCharactersAndMissingFiles)
{
    EXPECT_EQ(TextFile::encode1252(QString::fromUtf8("a\u4e2db")), QByteArray("a?b"));
    QString err;
    EXPECT_FALSE(TextFile::read("/nonexistent/folder/file.b50", &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_FALSE(TextFile::write("/nonexistent/folder/file.b50", "x", &err));
}

#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"
#include "support/NotRegularFiles.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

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
    const auto read = TextFile::read(p, DiskFile::FileKind::Document);
    ASSERT_TRUE(read);
    ASSERT_TRUE(TextFile::write(dir.file("out.txt"), *read));
    EXPECT_EQ(dir.read("out.txt"), all);
}

// A byte of the code page's own range (0x80..0x9F) is mended wherever it stands, in a text of any
// length; other bytes are their Latin-1 characters, and no bytes give an empty text, not a null one.
TEST(TextFile, CodePageBytesAreDecodedAtAnyPlace)
{
    for (int length = 1; length <= 19; ++length) {
        for (int at = 0; at < length; ++at) {
            for (const auto& [byte, ch] : {std::pair{0x80, 0x20AC}, {0x9F, 0x0178}, {0x81, 0x0081}, {0xA0, 0x00A0},
                                           {0xE9, 0x00E9}, {0x7F, 0x007F}, {0x00, 0x0000}}) {
                SCOPED_TRACE(testing::Message() << length << " bytes, " << byte << " at " << at);
                QByteArray bytes(length, 'a');
                bytes[at] = char(byte);
                const QString text = TextFile::decode1252(bytes);
                ASSERT_EQ(text.size(), length);
                EXPECT_EQ(text[at].unicode(), ch);
                EXPECT_EQ(text.count(u'a'), length - 1);
            }
        }
    }
    EXPECT_FALSE(TextFile::decode1252(QByteArray()).isNull());
    EXPECT_TRUE(TextFile::decode1252(QByteArray()).isEmpty());
}

TEST(TextFile, LineEndsReadAlikeAndWriteCrLf)
{
    TempFolder dir;
    const auto lf = TextFile::read(dir.write("lf.txt", "BTN S1 a\nBTN S2 b\n"), DiskFile::FileKind::Document);
    const auto crlf = TextFile::read(dir.write("crlf.txt", "BTN S1 a\r\nBTN S2 b\r\n"), DiskFile::FileKind::Document);
    const auto cr = TextFile::read(dir.write("cr.txt", "BTN S1 a\rBTN S2 b\r"), DiskFile::FileKind::Document);
    ASSERT_TRUE(lf && crlf && cr);
    EXPECT_EQ(*lf, *crlf);
    EXPECT_EQ(*cr, *crlf);
    ASSERT_TRUE(TextFile::write(dir.file("w.txt"), "one\ntwo\r\nthree"));
    EXPECT_EQ(dir.read("w.txt"), QByteArray("one\r\ntwo\r\nthree"));
}

// Every kind of line end, alone and mixed, at the start and the end of the text, becomes CR LF.
TEST(TextFile, EveryLineEndBecomesCrLf)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"no line end", "no line end"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"\nstarts", "\r\nstarts"},
        {"ends\r", "ends\r\n"},
        {"\r\r\n\n\n\r", "\r\n\r\n\r\n\r\n\r\n"},
        {"a\n\rb\r\nc\rd\ne", "a\r\n\r\nb\r\nc\r\nd\r\ne"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TextFile::toCrLf(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
    }
}

TEST(TextFile, UnmappableCharactersAndMissingFiles)
{
    EXPECT_EQ(TextFile::encode1252(QString::fromUtf8("a\u4e2db")), QByteArray("a?b"));
    QString err;
    EXPECT_FALSE(TextFile::read("/nonexistent/folder/file.b50", DiskFile::FileKind::Document, &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_FALSE(TextFile::write("/nonexistent/folder/file.b50", "x", &err));
}

TEST(TextFile, Utf8WhenValidElseWindows1252)
{
    struct Case {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"plain ascii", "plain ascii"},
        {QString::fromUtf8("Игры/日本 é").toUtf8(), QString::fromUtf8("Игры/日本 é")},
        {"caf\xe9 \x80", QString::fromUtf8("café €")},           // a lone high byte is not UTF-8
        {"\xc3\xa9 and \xe9", QString::fromUtf8("Ã© and é")},    // one bad byte makes the whole file 1252
        {"\xe6\x97", QString::fromUtf8("æ—")},                     // cut-off sequence at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFile::decodeUtf8Or1252(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

TEST(TextFile, FirstCharacterWindows1252CannotStoreAndItsLine)
{
    struct Case {
        QString text;
        int index;
        int line;
    } cases[] = {
        {QString::fromUtf8("BTN S1 € café\r\nRem ok"), -1, 0},
        {QString::fromUtf8("BTN S1\r\nRem → here"), 12, 2},
        {QString::fromUtf8("a\rb\nc\r\nд"), 7, 4},
        {QString::fromUtf8("日"), 0, 1},
    };
    for (const Case& c : cases) {
        const qsizetype i = TextFile::firstUnencodable(c.text);
        EXPECT_EQ(i, c.index) << c.text.toStdString();
        if (i >= 0) {
            EXPECT_EQ(TextFile::lineOfIndex(c.text, i), c.line) << c.text.toStdString();
        }
    }
}

// The owner-write bit decides, not access(): these tests run as root, for whom access() allows all.
TEST(TextFile, ReadOnlyFileOrFolderIsNeverReplaced)
{
    TempFolder dir;
    const QString file = dir.write("doc.b50", "old");
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QString why;
    EXPECT_FALSE(DiskFile::mayReplace(file, &why));
    EXPECT_EQ(why, file + " is read-only");
    EXPECT_FALSE(TextFile::write(file, "new", &why));
    EXPECT_EQ(dir.read("doc.b50"), "old");
    EXPECT_FALSE(QFileInfo(file).permissions() & QFileDevice::WriteOwner);

    const QString folder = dir.file("locked");
    dir.write("locked/keep.txt", "x");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(TextFile::write(folder + "/new.txt", "new", &why));
    EXPECT_TRUE(why.contains("locked is read-only")) << why.toStdString();
    EXPECT_FALSE(QFile::exists(folder + "/new.txt"));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_TRUE(DiskFile::mayReplace(dir.file("absent.txt")));
    EXPECT_TRUE(TextFile::write(dir.file("absent.txt"), "new", &why));
}

// A scratch copy holds what write() would write, replaces a longer copy whole, and is refused where write()
// is (the same mayReplace test: a read-only file) and where a folder stands in its place.
TEST(TextFile, ScratchCopyWritesAsWriteDoesAndIsRefusedWhereWriteIs)
{
    TempFolder dir;
    QString why;
    const QString copy = dir.file("macro.txt");
    ASSERT_TRUE(TextFile::writeScratch(copy, QString::fromUtf8("caf\u00e9\nDLY(5)\r\nend"), &why)) << why.toStdString();
    EXPECT_EQ(dir.read("macro.txt"), "caf\xE9\r\nDLY(5)\r\nend");
    ASSERT_TRUE(TextFile::write(dir.file("same.txt"), QString::fromUtf8("caf\u00e9\nDLY(5)\r\nend")));
    EXPECT_EQ(dir.read("macro.txt"), dir.read("same.txt"));

    ASSERT_TRUE(TextFile::writeScratch(copy, "x"));
    EXPECT_EQ(dir.read("macro.txt"), "x");

    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_FALSE(TextFile::writeScratch(copy, "new", &why));
    EXPECT_EQ(why, copy + " is read-only");
    EXPECT_EQ(dir.read("macro.txt"), "x");

    dir.write("inplace/keep.txt", "x");
    why.clear();
    EXPECT_FALSE(TextFile::writeScratch(dir.file("inplace"), "new", &why));
    EXPECT_FALSE(why.isEmpty());
}

// Only a regular file is read, and nothing waits or reads on: a FIFO with no writer, a device through a
// link, a folder and a socket are refused at once with a reason; a link to a regular file reads it. The
// read runs aside so that a reader that blocks fails the test within its bound instead of holding it.
TEST(TextFile, OnlyARegularFileIsReadAndNothingBlocks)
{
    TempFolder dir;
    const std::vector<SpecialPath> paths = makeSpecialPaths(dir, "BTN S1\r\n");
    ASSERT_EQ(paths.size(), 5u) << "a special file could not be made";
    for (const SpecialPath& p : paths) {
        SCOPED_TRACE(p.kind);
        EXPECT_EQ(DiskFile::isRegularFile(p.path), p.regular);
        auto done = std::make_shared<std::promise<std::pair<std::optional<QByteArray>, QString>>>();
        std::future<std::pair<std::optional<QByteArray>, QString>> result = done->get_future();
        std::thread([done, path = p.path] {
            QString error;
            std::optional<QByteArray> bytes = DiskFile::readBytes(path, DiskFile::FileKind::Document, &error);
            done->set_value({std::move(bytes), error});
        }).detach();
        ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the read did not return";
        const auto [bytes, error] = result.get();
        if (p.regular) {
            ASSERT_TRUE(bytes);
            EXPECT_EQ(*bytes, QByteArray("BTN S1\r\n"));
        } else {
            EXPECT_FALSE(bytes);
            EXPECT_EQ(error, p.reason);
        }
    }
    EXPECT_FALSE(DiskFile::isRegularFile(dir.file(QStringLiteral("gone.b50"))));
    EXPECT_FALSE(DiskFile::isRegularFile(QString()));
}

// Every write of a file whose content matters counts only when every byte reached the disk: a disk that
// fills part-way leaves the old file byte for byte, no temporary file behind, and the system's reason.
#include "platform/files/IniFile.h"
#include "platform/LastError.h"
#include "platform/RichText.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A settings file of about `size` bytes: games with their files.
QByteArray settingsFile(qsizetype size)
{
    QByteArray ini("[Games]\r\n");
    for (int n = 1; ini.size() < size; ++n)
        ini += "GameName" + QByteArray::number(n) + "=Game " + QByteArray::number(n) + "\r\nGameJoystickFile"
            + QByteArray::number(n) + "=/home/pilot/sticks/game" + QByteArray::number(n) + ".b50\r\n";
    return ini;
}

bool saveRichText(const QString& path, qsizetype size, int type, QString* why)
{
    RichText text;
    text.setText(joystickLines(size));
    const bool written = text.SaveFile(path, type);
    *why = text.fileError();
    return written;
}

struct Writer {
    const char* name;
    // The file as it stands before the write.
    std::function<QByteArray(qsizetype size)> old;
    // Writes about `size` bytes over `path`; false with the reason in *why.
    std::function<bool(const QString& path, qsizetype size, QString* why)> write;
    bool inPlace = false; // the scratch copy: written in place, only its reason is asked for
};

const std::vector<Writer>& writers()
{
    static const std::vector<Writer> all = {
        {"plain text", [](qsizetype size) { return TextFile::encode1252(joystickLines(size / 2)); },
         [](const QString& path, qsizetype size, QString* why) { return TextFile::write(path, joystickLines(size), why); }},
        {"bytes", [](qsizetype size) { return QByteArray(size / 2, 'o'); },
         [](const QString& path, qsizetype size, QString* why) { return DiskFile::writeBytes(path, QByteArray(size, 'n'), why); }},
        {"rich text as RTF", [](qsizetype size) { return QByteArray(size / 2, 'o'); },
         [](const QString& path, qsizetype size, QString* why) { return saveRichText(path, size, rtfRTF, why); }},
        {"rich text as plain text", [](qsizetype size) { return QByteArray(size / 2, 'o'); },
         [](const QString& path, qsizetype size, QString* why) { return saveRichText(path, size, rtfText, why); }},
        // One entry changed rewrites the whole settings file.
        {"settings entry", [](qsizetype size) { return settingsFile(size); },
         [](const QString& path, qsizetype, QString* why) {
             LastError errors;
             IniFile ini(path, &errors);
             const bool written = ini.writeString(QStringLiteral("Launcher"), QStringLiteral("WakeUp"), QStringLiteral("1"));
             *why = errors.LastErrorDescription;
             return written;
         }},
        {"settings batch", [](qsizetype size) { return settingsFile(size); },
         [](const QString& path, qsizetype, QString* why) {
             LastError errors;
             IniFile ini(path, &errors);
             IniFile::Batch batch(ini);
             ini.writeString(QStringLiteral("Favourites"), QStringLiteral("FavArrayNum"), QStringLiteral("1"));
             ini.writeString(QStringLiteral("Favourites"), QStringLiteral("FavName1"), QStringLiteral("Viper"));
             const bool written = batch.commit();
             *why = errors.LastErrorDescription;
             return written;
         }},
        {"scratch copy", [](qsizetype size) { return QByteArray(size / 2, 'o'); },
         [](const QString& path, qsizetype size, QString* why) { return TextFile::writeScratch(path, joystickLines(size), why); },
         true},
    };
    return all;
}

// Under Qt's 16 KB write buffer, where the short write would come only at the commit, and over it.
constexpr qsizetype kSizes[] = {9 * 1024, 40 * 1024};

void expectWholeOldFile(const Writer& w, const QString& folder, const QString& path, const QByteArray& old,
                        const QStringList& entriesBefore, const QString& why, const QString& systemReason)
{
    if (!w.inPlace) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        EXPECT_EQ(now.size(), old.size()) << "the old file is cut or replaced";
        EXPECT_TRUE(now == old) << "the old file is replaced";
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), entriesBefore)
            << "a temporary file was left behind";
    }
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(why.contains(QStringLiteral("Unknown error"))) << why.toStdString();
    EXPECT_TRUE(why.contains(systemReason)) << why.toStdString();
}

} // namespace

// Under a file-size limit below the new file's size every writer fails; above it, the same write succeeds
// whole.
TEST(FullDiskWrite, FileSizeLimitKeepsTheOldFileAndGivesTheReason)
{
    for (const Writer& w : writers()) {
        for (qsizetype size : kSizes) {
            SCOPED_TRACE(testing::Message() << w.name << ", " << size << " bytes");
            TempFolder dir;
            const QByteArray old = w.old(size);
            const QString path = dir.write(QStringLiteral("target"), old);
            const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
            QString why;
            bool written;
            {
                FileSizeLimit limit(std::min<qsizetype>(size / 2, old.size()) - 100);
                ASSERT_TRUE(limit.active());
                written = w.write(path, size, &why);
            }
            EXPECT_FALSE(written);
            expectWholeOldFile(w, dir.path(), path, old, entries, why, FileSizeLimit::reason());

            {
                FileSizeLimit roomy(4 * size);
                ASSERT_TRUE(roomy.active());
                written = w.write(path, size, &why);
            }
            EXPECT_TRUE(written) << why.toStdString();
            EXPECT_GE(QFileInfo(path).size(), old.size());
        }
    }
}

// The same on a real disk that fills up, where the tests may mount one.
TEST(FullDiskWrite, FullTmpfsKeepsTheOldFileAndGivesTheReason)
{
    for (const Writer& w : writers()) {
        for (qsizetype size : kSizes) {
            SCOPED_TRACE(testing::Message() << w.name << ", " << size << " bytes");
            SmallDisk disk;
            if (!disk.unavailable().isEmpty())
                GTEST_SKIP() << disk.unavailable().toStdString();
            QFile f(disk.file(QStringLiteral("target")));
            const QByteArray old = w.old(size);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(old), old.size());
            f.close();
            ASSERT_TRUE(disk.leaveRoom(size / 4));
            const QStringList entries = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
            QString why;
            EXPECT_FALSE(w.write(f.fileName(), size, &why));
            expectWholeOldFile(w, disk.path(), f.fileName(), old, entries, why, SmallDisk::reason());
        }
    }
}

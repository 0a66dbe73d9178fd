// A coloured copy read ahead is taken only while it is the copy as it stands: every change between the
// read and the take, and every copy written within the file system's time tick, reads it again.
#include "editor/documents/CopyReadAhead.h"
#include "platform/Rtf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <memory>

namespace {

QByteArray copyOf(const QString& text)
{
    Rtf::Document rich;
    Rtf::CharFormat red;
    red.color = Qt::red;
    rich.append(text, rich.formatIndex(red));
    return Rtf::write(rich).toLatin1();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies written once for the suite, more than the file system's time tick before any test reads them.
struct SettledCopies : ::testing::Test {
    static inline std::unique_ptr<QTemporaryDir> folder;
    static constexpr int kSettled = 12;

    static QString settled(int i) { return folder->filePath(QStringLiteral("settled%1.b50").arg(i)); }
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < kSettled; ++i)
            writeFile(settled(i), copyOf(QStringLiteral("original %1").arg(i)));
        QThread::sleep(3);
    }
    static void TearDownTestSuite() { folder.reset(); }
};

QString plainOf(const std::optional<Rtf::Document>& d) { return d ? d->plainText() : QStringLiteral("<none>"); }

} // namespace

TEST_F(SettledCopies, WhatIsTakenIsTheCopyAsItStands)
{
    const struct {
        const char* what;
        std::function<void(const QString&)> change;
        const char* expected; // nullptr: the original; empty: the original in capitals
        bool ahead;
    } rows[] = {
        {"unchanged", [](const QString&) {}, nullptr, true},
        {"rewritten longer", [](const QString& p) { writeFile(p, copyOf(QStringLiteral("rewritten and longer"))); },
         "rewritten and longer", false},
        {"rewritten at the same size with its times put back",
         [](const QString& p) {
             struct stat st {};
             ::stat(QFile::encodeName(p).constData(), &st);
             const QByteArray before = readFile(p);
             QByteArray same = before;
             same.replace("original", "ORIGINAL");
             ASSERT_EQ(same.size(), before.size());
             writeFile(p, same);
             const timespec times[2] = {st.st_atim, st.st_mtim};
             ::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times, 0);
         },
         "", false},
        {"removed", [](const QString& p) { QFile::remove(p); }, "<none>", false},
        {"replaced by a rename",
         [](const QString& p) {
             writeFile(p + ".new", copyOf(QStringLiteral("renamed over")));
             ::rename(QFile::encodeName(p + ".new").constData(), QFile::encodeName(p).constData());
         },
         "renamed over", false},
    };
    int i = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QString path = settled(i);
        const QString original = QStringLiteral("original %1").arg(i++);
        CopyReadAhead::start(path);
        QThread::msleep(100); // the worker is done with so small a copy: the change comes after its read
        r.change(path);
        bool ahead = true;
        const std::optional<Rtf::Document> taken = CopyReadAhead::take(path, &ahead);
        QString expected = r.expected ? QString::fromLatin1(r.expected) : original;
        if (expected.isEmpty())
            expected = QString(original).replace(QStringLiteral("original"), QStringLiteral("ORIGINAL"));
        EXPECT_EQ(plainOf(taken), expected);
        EXPECT_EQ(ahead, r.ahead);
        EXPECT_EQ(plainOf(taken), plainOf(CopyReadAhead::readNow(path)));
    }
}

TEST_F(SettledCopies, FreshCopiesOtherPathsAndMissingCopiesAreReadNow)
{
    // A copy written within the time tick could be written again unseen: it is read again.
    const QString fresh = folder->filePath(QStringLiteral("fresh.b50"));
    writeFile(fresh, copyOf(QStringLiteral("fresh")));
    CopyReadAhead::start(fresh);
    bool ahead = true;
    EXPECT_EQ(plainOf(CopyReadAhead::take(fresh, &ahead)), QStringLiteral("fresh"));
    EXPECT_FALSE(ahead);

    // A copy that was missing when read ahead and is there when taken.
    const QString late = folder->filePath(QStringLiteral("late.b50"));
    CopyReadAhead::start(late);
    QThread::msleep(100);
    writeFile(late, copyOf(QStringLiteral("late")));
    EXPECT_EQ(plainOf(CopyReadAhead::take(late, &ahead)), QStringLiteral("late"));
    EXPECT_FALSE(ahead);

    // Another path is read now, and the copy read ahead waits for its own take.
    const QString kept = settled(kSettled - 1);
    CopyReadAhead::start(kept);
    EXPECT_EQ(plainOf(CopyReadAhead::take(settled(kSettled - 2), &ahead)), QStringLiteral("original %1").arg(kSettled - 2));
    EXPECT_FALSE(ahead);
    EXPECT_EQ(plainOf(CopyReadAhead::take(kept, &ahead)), QStringLiteral("original %1").arg(kSettled - 1));
    EXPECT_TRUE(ahead);
    // Taken once: a second take reads the file.
    EXPECT_EQ(plainOf(CopyReadAhead::take(kept, &ahead)), QStringLiteral("original %1").arg(kSettled - 1));
    EXPECT_FALSE(ahead);
}

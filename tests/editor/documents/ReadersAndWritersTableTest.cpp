// Every reader and writer of files in the program against what a path may name besides a regular file: a
// FIFO nobody writes to, a device that reads without end (through a link), a folder, a link to a regular
// file, and /proc/self/status, which the system sizes as 0 but which holds text. Each answers at once (a
// watchdog releases and reports one that waits), reads no more than it should, and gives the file's
// content or a reason that says what the path is.
#include "editor/documents/CopyReadAhead.h"
#include "platform/IniFile.h"
#include "platform/PictureFile.h"
#include "platform/RichText.h"
#include "platform/Sound.h"
#include "platform/TextFile.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Watches one call on this thread. A call still running after 5 s is reported as blocked and released: a
// FIFO at the path is opened at both ends for a moment, which lets an open that waits for the other end
// through and then ends the stream. A call that is still not back 10 s later ends the test program.
class Watchdog {
public:
    explicit Watchdog(QString fifo) : m_fifo(std::move(fifo)), m_thread([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard guard(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    bool blocked() const { return m_blocked; }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_done; }))
            return;
        m_blocked = true;
        if (!m_fifo.isEmpty()) {
            const int fd = ::open(QFile::encodeName(m_fifo).constData(), O_RDWR | O_NONBLOCK);
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (fd >= 0)
                ::close(fd);
            lock.lock();
        }
        if (!m_wake.wait_for(lock, std::chrono::seconds(10), [this] { return m_done; })) {
            std::fprintf(stderr, "a reader or writer is still blocked after 15 s\n");
            std::_Exit(1);
        }
    }

    QString m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_blocked{false};
    std::thread m_thread;
};

// The most memory the process has held so far, in kilobytes.
long peakKb()
{
    rusage use{};
    ::getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

// What a reader or writer gave: whether it took the file, what it read (or what the target holds after a
// write), and its reason when it refused.
struct Outcome {
    bool taken = false;
    QByteArray content;
    QString reason;
};

struct Party {
    const char* name;
    QByteArray good;                                   // what the regular file behind the link holds
    std::function<Outcome(const QString& path)> run;   // reads or writes the path
    bool writer = false;
    bool givesReason = true;                           // refusals come with a reason in words
};

QByteArray wave()
{
    // A RIFF WAVE of 1000 bytes a second holding 500 bytes of sound: half a second.
    QByteArray fmt(16, '\0');
    fmt[0] = 1; // PCM
    fmt[2] = 1; // one channel
    qToLittleEndian<quint32>(8000, fmt.data() + 4);
    qToLittleEndian<quint32>(1000, fmt.data() + 8);
    fmt[12] = 1;
    fmt[14] = 8;
    QByteArray data(500, '\x80');
    QByteArray out = "RIFF" + QByteArray(4, '\0') + "WAVEfmt " + QByteArray("\x10\0\0\0", 4) + fmt + "data"
                     + QByteArray("\xF4\x01\0\0", 4) + data;
    qToLittleEndian<quint32>(quint32(out.size() - 8), out.data() + 4);
    return out;
}

QByteArray picture()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QByteArray kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 BTN S1}";

std::vector<Party> parties()
{
    return {
        {"TextFile::readBytes", "BTN S1\r\n", [](const QString& p) {
             QString why;
             const auto bytes = TextFile::readBytes(p, &why);
             return Outcome{bool(bytes), bytes.value_or(QByteArray()), why};
         }},
        {"the settings file's read (IniFile)", "[Games]\r\nGameArrayNum=3\r\n", [](const QString& p) {
             const QString why = IniFile::whyUnreadable(p);
             const int games = IniFile(p).readInt(QStringLiteral("Games"), QStringLiteral("GameArrayNum"), -7);
             return Outcome{why.isEmpty(), QByteArray::number(games), why};
         }},
        {"the coloured copy's read (CopyReadAhead::readNow)", kRtf, [](const QString& p) {
             const auto copy = CopyReadAhead::readNow(p);
             return Outcome{bool(copy), copy ? copy->plainText().toLatin1() : QByteArray(), QString()};
         }, false, false},
        {"the start sound's length (Sound::waveLengthMs)", wave(), [](const QString& p) {
             const int ms = Sound::waveLengthMs(p);
             return Outcome{ms >= 0, QByteArray::number(ms), QString()};
         }, false, false},
        {"a rich text file's load (RichText::LoadFile)", kRtf, [](const QString& p) {
             RichText text;
             const bool loaded = text.LoadFile(p, rtfRTF);
             return Outcome{loaded, text.Text().toLatin1(), text.fileError()};
         }},
        {"a picture's read (the image viewer and its chooser)", picture(), [](const QString& p) {
             QString why;
             const QImage image = readPictureFile(p, &why);
             return Outcome{!image.isNull(), QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()), why};
         }},
        {"TextFile::writeScratch (macro.txt)", "old\r\n", [](const QString& p) {
             QString why;
             const bool written = TextFile::writeScratch(p, QStringLiteral("new"), &why);
             QFile f(p);
             return Outcome{written, written && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), why};
         }, true},
        {"TextFile::writeBytes (saves, copies, settings)", "old\r\n", [](const QString& p) {
             QString why;
             const bool written = TextFile::writeBytes(p, "new\r\n", &why);
             QFile f(p);
             return Outcome{written, written && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), why};
         }, true},
    };
}

// What each party gives for the link to its regular file.
QByteArray goodResult(const Party& party)
{
    const std::string name = party.name;
    if (party.writer)
        return name.find("writeScratch") != std::string::npos ? "new" : "new\r\n";
    if (name.find("IniFile") != std::string::npos)
        return "3";
    if (name.find("readNow") != std::string::npos || name.find("LoadFile") != std::string::npos)
        return "BTN S1";
    if (name.find("waveLengthMs") != std::string::npos)
        return "500";
    if (name.find("picture") != std::string::npos)
        return "3x2";
    return party.good;
}

struct Kind {
    const char* name;
    QString reason; // the refusal's reason; empty: taken
};

} // namespace

TEST(FileReadersAndWriters, EachAnswersAtOnceWithTheFileOrAReasonAndReadsNoMoreThanItShould)
{
    for (const Party& party : parties()) {
        for (int kind = 0; kind < 5; ++kind) {
            TempFolder dir;
            QString path;
            QString fifo;
            const char* kindName = "";
            QString reason;
            switch (kind) {
            case 0:
                kindName = "a FIFO nobody writes to";
                path = fifo = dir.file(QStringLiteral("fifo"));
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                reason = QStringLiteral("it is a named pipe, not a regular file");
                break;
            case 1:
                kindName = "/dev/zero through a link";
                path = dir.file(QStringLiteral("zero"));
                ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
                reason = QStringLiteral("it is a device, not a regular file");
                break;
            case 2:
                kindName = "a folder";
                path = dir.file(QStringLiteral("folder"));
                ASSERT_TRUE(QDir().mkpath(path));
                reason = QStringLiteral("it is a folder, not a regular file");
                break;
            case 3:
                kindName = "a link to a regular file";
                path = dir.file(QStringLiteral("link"));
                ASSERT_TRUE(QFile::link(dir.write(QStringLiteral("target"), party.good), path));
                break;
            case 4:
                kindName = "/proc/self/status (sized 0, holding text)";
                path = QStringLiteral("/proc/self/status");
                if (party.writer)
                    reason = QStringLiteral("/proc/self/status is read-only");
                break;
            }
            SCOPED_TRACE(std::string(party.name) + " x " + kindName);
            const long before = peakKb();
            Outcome out;
            bool blocked = false;
            {
                Watchdog watchdog(fifo);
                out = party.run(path);
                blocked = watchdog.blocked();
            }
            EXPECT_FALSE(blocked) << "it waited on the path";
            EXPECT_LT(peakKb() - before, 64 * 1024) << "it took more than 64 MB";
            if (kind == 3) {
                EXPECT_TRUE(out.taken) << out.reason.toStdString();
                EXPECT_EQ(out.content, goodResult(party));
                EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the link itself was replaced";
                continue;
            }
            if (kind == 4 && !party.writer) {
                // Read whole where the reader takes text; refused for what it is not where it wants a form.
                const std::string name = party.name;
                if (name.find("readBytes") != std::string::npos) {
                    EXPECT_TRUE(out.taken);
                    EXPECT_TRUE(out.content.startsWith("Name:")) << out.content.toStdString();
                    EXPECT_TRUE(out.content.contains("\nVmPeak:")) << "read short: " << out.content.size() << " bytes";
                } else if (name.find("IniFile") != std::string::npos) {
                    EXPECT_TRUE(out.taken) << out.reason.toStdString();
                    EXPECT_EQ(out.content, "-7") << "no such key there: the default";
                } else if (name.find("readNow") != std::string::npos) {
                    EXPECT_TRUE(out.taken) << "read whole, and parsed for what rich text it holds";
                } else if (name.find("LoadFile") != std::string::npos) {
                    EXPECT_FALSE(out.taken);
                    EXPECT_EQ(out.reason, "Invalid file format");
                } else {
                    EXPECT_FALSE(out.taken) << out.content.toStdString();
                    if (party.givesReason)
                        EXPECT_FALSE(out.reason.isEmpty());
                }
                continue;
            }
            EXPECT_FALSE(out.taken) << out.content.toStdString();
            if (party.givesReason)
                EXPECT_EQ(out.reason, reason);
            // The path is what it was: nothing was put in its place.
            if (kind == 0) {
                struct stat st;
                EXPECT_TRUE(::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
            } else if (kind == 1) {
                EXPECT_TRUE(QFileInfo(path).isSymLink());
            } else if (kind == 2) {
                EXPECT_TRUE(QFileInfo(path).isDir());
            }
        }
    }
}

// A file the system sizes as 0 is read to its end, and refused with the limit named when it goes on past
// it: /proc/self/pagemap is sized 0 and reads on over the whole address space, eight bytes a page.
TEST(FileReadersAndWriters, AnUnsizedFileLongerThanTheLimitIsRefused)
{
    const long before = peakKb();
    QString why;
    const auto bytes = TextFile::readBytes(QStringLiteral("/proc/self/pagemap"), &why);
    EXPECT_FALSE(bytes);
    EXPECT_EQ(why, "it gives no size and holds more than 16 MB");
    EXPECT_LT(peakKb() - before, 40 * 1024) << "it took more than the limit and a little";
}

// Every reader and writer of files in the program against what a path may name besides a regular file: a
// FIFO nobody writes to, a device that reads without end (through a link), a folder, a link to a regular
// file, /proc/self/status, which the system sizes as 0 but which holds text, and a sparse file of 2 GB, past
// the bound of every kind of file, refused by its size alone. Each answers at once (a
// watchdog releases and reports one that waits), reads no more than it should, and gives the file's
// content or a reason that says what the path is.
#include "commands/WebLinks.h"
#include "editor/documents/CopyReadAhead.h"
#include "editor/documents/FileReading.h"
#include "editor/macros/MacroFile.h"
#include "platform/files/FileLock.h"
#include "platform/HelpViewer.h"
#include "platform/files/IniFile.h"
#include "platform/desktop/Keyboard.h"
#include "platform/LastError.h"
#include "platform/files/PictureFile.h"
#include "platform/Prompts.h"
#include "platform/RichText.h"
#include "platform/Sound.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"
#include "shell/FirstRun.h"
#include "shell/Tip.h"
#include "support/NotRegularFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextBrowser>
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
    const char* bound = nullptr; // the bound a file past it is refused with ("16 MB a document"); null: reads none
    QByteArray taken;            // what it gives for the link when goodResult does not say
    bool keepsPath = true;       // leaves a link where it found one (a lock removes its file as it lets go)
    bool takesProcStatus = false; // /proc/self/status, text sized 0, is what it takes
    bool takesBigFile = false;   // a file past every bound is what it takes (it reads none of it)
};

// Answers every message a reader shows with OK and keeps them to be looked at.
class MessagesKept : public ScriptedPrompts {
public:
    QStringList messages;
    Answer message(const QString& text, int, int, const QString&) override
    {
        messages << text;
        return OK;
    }
};

// The reason inside "<path> (<reason>)<end>" of a message naming the path.
QString reasonAfter(const QString& text, const QString& path, const QString& end)
{
    const qsizetype at = text.indexOf(path + QStringLiteral(" ("));
    if (at < 0 || !text.endsWith(end))
        return text;
    const qsizetype from = at + path.size() + 2;
    return text.mid(from, text.size() - from - end.size() - 1);
}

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

// The sound module the build made, as the program folder holds it.
QByteArray soundModule()
{
    QFile module(QStringLiteral(TARVIK_SOUND_MODULE));
    return module.open(QIODevice::ReadOnly) ? module.readAll() : QByteArray();
}

const QByteArray kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 BTN S1}";

std::vector<Party> parties()
{
    return {
        {"DiskFile::readBytes", "BTN S1\r\n", [](const QString& p) {
             QString why;
             const auto bytes = DiskFile::readBytes(p, DiskFile::FileKind::Document, &why);
             return Outcome{bool(bytes), bytes.value_or(QByteArray()), why};
         }, false, true, "16 MB a document"},
        {"the settings file's read (IniFile)", "[Games]\r\nGameArrayNum=3\r\n", [](const QString& p) {
             const QString why = IniFile::whyUnreadable(p);
             const int games = IniFile(p).readInt(QStringLiteral("Games"), QStringLiteral("GameArrayNum"), -7);
             return Outcome{why.isEmpty(), QByteArray::number(games), why};
         }, false, true, "1 MB a settings file"},
        {"the coloured copy's read (CopyReadAhead::readNow)", kRtf, [](const QString& p) {
             const auto copy = CopyReadAhead::readNow(p);
             return Outcome{bool(copy), copy ? copy->plainText().toLatin1() : QByteArray(), QString()};
         }, false, false, "16 MB a document"},
        {"the start sound's module (Sound::loadModule)", soundModule(), [](const QString& p) {
             const QString why = Sound::loadModule(p);
             return Outcome{why.isEmpty(), why.isEmpty() ? "loaded" : "", why};
         }, false, true, "64 MB a program module", "loaded"},
        {"a rich text file's load (RichText::LoadFile)", kRtf, [](const QString& p) {
             RichText text;
             const bool loaded = text.LoadFile(p, rtfRTF);
             return Outcome{loaded, text.Text().toLatin1(), text.fileError()};
         }, false, true, "16 MB a document"},
        {"a picture's read (the image viewer and its chooser)", picture(), [](const QString& p) {
             QString why;
             const QImage image = readPictureFile(p, &why);
             return Outcome{!image.isNull(), QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()), why};
         }, false, true, "64 MB a picture"},
        {"a quick-help topic (RichText::LoadFile as a help page)", kRtf, [](const QString& p) {
             RichText text;
             const bool loaded = text.LoadFile(p, rtfRTF, DiskFile::FileKind::HelpPage);
             return Outcome{loaded, text.Text().toLatin1(), text.fileError()};
         }, false, true, "4 MB a help page", "BTN S1"},
        {"a picture the program ships (the About box's, the Launcher's icon)", picture(), [](const QString& p) {
             LastError record;
             const QImage image = readOwnPicture(p, QStringLiteral("frmAbout Form_Load"), &record);
             const QString said = record.LastErrorDescription;
             const QString prefix = p + QStringLiteral(" was not shown: ");
             return Outcome{!image.isNull(), QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()),
                            said.startsWith(prefix) ? said.mid(prefix.size()) : said};
         }, false, true, "64 MB a picture", "3x2"},
        {"a help page in the help window (HelpViewer)", "<p>Help text</p>", [](const QString& p) {
             TempFolder help;
             help.write(QStringLiteral("help.map"), "[Keywords]\r\nPage=page.html\r\n");
             const QString page = help.file(QStringLiteral("page.html"));
             if (!QFile::link(p, page))
                 return Outcome{false, QByteArray(), QStringLiteral("the page's link was not made")};
             PageHelpViewer viewer(help.path());
             viewer.showKeyword(QStringLiteral("Page"));
             const QString shown = viewer.window()->findChild<QTextBrowser*>()->toPlainText();
             const QString refusal = QStringLiteral("I couldn't read the help page ");
             if (shown.startsWith(refusal))
                 return Outcome{false, QByteArray(), reasonAfter(shown, page, QStringLiteral("."))};
             return Outcome{true, shown.toUtf8(), QString()};
         }, false, true, "4 MB a help page", "Help text", true, true},
        {"the start sound's check before the player (Sound::whyNotPlayable)", wave(), [](const QString& p) {
             int ms = -1;
             const QString why = Sound::whyNotPlayable(p, &ms);
             return Outcome{why.isEmpty(), QByteArray::number(ms), why};
         }, false, true, "16 MB a sound", "500"},
        {"the tip of the day's tips (TipList::LoadTips)", "Tip one\r\nTip two\r\n", [](const QString& p) {
             TipList tips;
             QString why;
             const bool loaded = tips.LoadTips(p, &why);
             return Outcome{loaded, QByteArray::number(tips.count()), why};
         }, false, true, "4 MB a help page", "2", true, true},
        {"the web links (readWebsiteAddresses)", "http://one.example\r\n", [](const QString& p) {
             QString why;
             const auto addresses = WebLinks::readWebsiteAddresses(p, &why);
             return Outcome{bool(addresses), addresses ? addresses->at(0).toUtf8() : QByteArray(), why};
         }, false, true, "4 MB a help page", "http://one.example", true, true},
        {"Tm.cfg at the first run (readTmConfig)", "THROTTLETYPE=TQS\r\n", [](const QString& p) {
             const FirstRun::TmConfig config = FirstRun::readTmConfig(p);
             return Outcome{config.throttle != -1, QByteArray::number(config.throttle), QString()};
         }, false, false, "1 MB a settings file", "1"},
        {"a macro file's lines for the macro list (readKeptLines)", "Fire=KEY1\r\n", [](const QString& p) {
             QString why;
             const auto lines = MacroFile::readKeptLines(p, &why);
             return Outcome{bool(lines), lines ? lines->join(u'|').toUtf8() : QByteArray(), why};
         }, false, true, "16 MB a document", "Fire=KEY1", true, true},
        {"a document, template or preview opened (readOpenedFile)", "BTN S1\r\n", [](const QString& p) {
             MessagesKept prompts;
             const auto bytes = readOpenedFile(prompts, p);
             const QString said = prompts.messages.value(0);
             return Outcome{bool(bytes), bytes.value_or(QByteArray()),
                            reasonAfter(said, p, QStringLiteral(", so I haven't opened it."))};
         }, false, true, "16 MB a document", "BTN S1\r\n", true, true},
        {"the keyboard's lock lights (Keyboard::capsLock)", "1\n", [](const QString& p) {
             TempFolder leds;
             const QString light = leds.file(QStringLiteral("input0::capslock"));
             if (!QDir().mkpath(light) || !QFile::link(p, light + QStringLiteral("/brightness")))
                 return Outcome{false, QByteArray(), QStringLiteral("the light was not made")};
             const Keyboard keyboard(nullptr, leds.path());
             const bool on = keyboard.capsLock();
             return Outcome{on, on ? "on" : "off", QString()};
         }, false, false, "1 MB a settings file", "on"},
        {"the settings file's lock and the single-instance lock (FileLock)", "", [](const QString& p) {
             FileLock lock;
             const bool locked = lock.lock(p, 0) == FileLock::Result::Locked;
             return Outcome{locked, locked ? "locked" : "", lock.error()};
         }, false, true, nullptr, "locked", false, true, true},
        {"TextFile::writeScratch (macro.txt)", "old\r\n", [](const QString& p) {
             QString why;
             const bool written = TextFile::writeScratch(p, QStringLiteral("new"), &why);
             QFile f(p);
             return Outcome{written, written && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), why};
         }, true, true, nullptr, {}, true, false, true},
        {"DiskFile::writeBytes (saves, copies, settings)", "old\r\n", [](const QString& p) {
             QString why;
             const bool written = DiskFile::writeBytes(p, "new\r\n", &why);
             QFile f(p);
             return Outcome{written, written && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), why};
         }, true, true, nullptr, {}, true, false, true},
    };
}

// What each party gives for the link to its regular file.
QByteArray goodResult(const Party& party)
{
    if (!party.taken.isEmpty())
        return party.taken;
    const std::string name = party.name;
    if (party.writer)
        return name.find("writeScratch") != std::string::npos ? "new" : "new\r\n";
    if (name.find("IniFile") != std::string::npos)
        return "3";
    if (name.find("readNow") != std::string::npos || name.find("LoadFile") != std::string::npos)
        return "BTN S1";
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
        for (int kind = 0; kind < 6; ++kind) {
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
            case 5: {
                kindName = "a sparse file of 2 GB, past every bound";
                path = dir.file(QStringLiteral("huge"));
                ASSERT_TRUE(makeSparse(path));
                if (party.bound)
                    reason = QStringLiteral("it is 2 GB (2147483648 bytes), more than the %1 may be").arg(QLatin1String(party.bound));
                break;
            }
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
                if (party.keepsPath)
                    EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the link itself was replaced";
                continue;
            }
            if (kind == 5) {
                // Refused by its size before a byte is read, with the size and the bound in words.
                if (!party.bound) {
                    EXPECT_EQ(out.taken, party.takesBigFile);
                } else {
                    EXPECT_FALSE(out.taken);
                    if (party.givesReason)
                        EXPECT_EQ(out.reason.toStdString(), reason.toStdString());
                }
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
                } else if (party.takesProcStatus) {
                    EXPECT_TRUE(out.taken) << out.reason.toStdString();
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
    const auto bytes = DiskFile::readBytes(QStringLiteral("/proc/self/pagemap"), DiskFile::FileKind::Document, &why);
    EXPECT_FALSE(bytes);
    EXPECT_EQ(why, "it gives no size and holds more than 16 MB");
    EXPECT_LT(peakKb() - before, 40 * 1024) << "it took more than the limit and a little";
}

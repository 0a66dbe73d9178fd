// The editor program as a person starts it, with one of the files it reads (from its folder, or picked in
// File > Open) put there as a FIFO nobody writes to or as a sparse file of 2 GB: the window that reads it
// comes up at once, the program says what it could not read (the file's name, and for the big one its size
// and the bound), its memory stays small, nothing is written in the file's place, and it goes on answering.
#include "support/NotRegularFiles.h"
#include "platform/files/SingleInstance.h"
#include "support/ProgramInFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

enum class Made { Fifo, Huge };

// Puts a FIFO or a sparse file of 2 GB at the path; the reason a reader gives for it with the bound named.
bool make(Made made, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (made == Made::Fifo)
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    return makeSparse(path);
}

QString reasonFor(Made made, const char* bound)
{
    if (made == Made::Fifo)
        return QStringLiteral("it is a named pipe, not a regular file");
    return QStringLiteral("it is 2 GB (2147483648 bytes), more than the %1 may be").arg(QLatin1String(bound));
}

struct Reader {
    const char* name;
    const char* file;    // in the program folder; null: the single-instance lock of the folder
    const char* bound;   // the bound of its kind of file, as the refusal words it; null: it reads none
    const char* keys;    // keys to the frame that make the program read it, space-separated; null: the start does
    const char* window;  // what comes up once it has been read (or refused)
    const char* said;    // where the program says it: a message box's title, or null for its error log
    const char* logLine; // the error log's line, %1 the path and %2 the reason; null: nothing is said
    const char* settings; // the settings file's extra lines
    bool typed = false;   // the keys open the Open dialog, in which the file's path is typed
    bool startSound = false; // a start sound stands in the folder, so the start loads the sound module
};

// A start sound of a tenth of a second: 8 kHz 8-bit mono silence.
QByteArray shortWave()
{
    const auto u32 = [](quint32 v) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(v, bytes.data());
        return bytes;
    };
    const QByteArray fmt = QByteArray("\x01\x00\x01\x00", 4) + u32(8000) + u32(8000) + QByteArray("\x01\x00\x08\x00", 4);
    const QByteArray data(800, '\x80');
    const QByteArray body = "WAVEfmt " + u32(16) + fmt + "data" + u32(quint32(data.size())) + data;
    return "RIFF" + u32(quint32(body.size())) + body;
}

constexpr Reader kReaders[] = {
    {"Help > help topics", "help/index.html", "4 MB a help page", "alt+h Return", "Tarvik Two Help", nullptr,
     "HelpViewer: I couldn't read the help page %1 (%2)", ""},
    {"Help > About", "AboutTarvy.bmp", "64 MB a picture", "alt+h a", "About Tarvik Two", nullptr, "frmAbout Form_Load: %1 was not shown: %2", ""},
    {"the start sound", "tarvik2big.wav", "16 MB a sound", nullptr, "Tarvik Two - [Editor]", nullptr, "Sound: %1 was not played: %2",
     "[Miscellaneous]\r\nPlayWavOnStartup= 1\r\n"},
    {"the settings file", "Tarvik2.ini", "1 MB a settings file", nullptr, "Settings file not read", "Settings file not read",
     nullptr, nullptr},
    {"the settings file's lock", "Tarvik2.ini.lock", nullptr, nullptr, "Settings file not read", "Settings file not read",
     nullptr, ""},
    {"the start sound's module", "libTarvikSound.so", "64 MB a program module", nullptr, "Tarvik Two - [Editor]", nullptr,
     "Sound: %1 was not loaded: %2", "[Miscellaneous]\r\nPlayWavOnStartup= 1\r\n", false, true},
    {"the single-instance lock", nullptr, nullptr, nullptr, "One copy not checked", "One copy not checked", nullptr, ""},
    {"File > Open", "files/big.b50", "16 MB a document", "ctrl+o", "Can't open file", "Can't open file", nullptr, "", true},
};

} // namespace

TEST(ProgramFilesRealWindow, AFifoOrAHugeFileIsRefusedAtOnceAndSaid)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the program's windows are looked for on the X display";
    const QString frameTitle = QStringLiteral("Tarvik Two - [Editor]");
    for (const Reader& r : kReaders) {
        for (Made made : {Made::Fifo, Made::Huge}) {
            if (made == Made::Huge && !r.bound)
                continue; // a lock reads nothing of its file
            SCOPED_TRACE(std::string(r.name) + (made == Made::Fifo ? ", a FIFO" : ", a sparse file of 2 GB"));
            ProgramInFolder editor(QStringLiteral(TARVIK_EDITOR_PROGRAM), QStringLiteral("TarvikTwo"));
            ASSERT_TRUE(editor.ready());
            editor.keepErrorLog();
            const QString path = r.file ? editor.dir.file(QString::fromLatin1(r.file))
                                        : SingleInstance::lockPath(QFileInfo(editor.dir.path()).canonicalFilePath());
            // The lock lives outside the folder: gone with the row.
            const std::unique_ptr<const QString, void (*)(const QString*)> removed(
                r.file ? nullptr : &path, [](const QString* lock) { QFile::remove(*lock); });
            if (r.settings)
                editor.dir.write(QStringLiteral("Tarvik2.ini"),
                                 "[FileLocations]\r\nFirstTimeUsed=0\r\nJoyName=1\r\nShowTips=0\r\n" + QByteArray(r.settings));
            ASSERT_TRUE(make(made, path));
            if (r.startSound)
                editor.dir.write(QStringLiteral("tarvik2big.wav"), shortWave());
            QElapsedTimer took;
            took.start();
            ASSERT_TRUE(editor.start());
            if (r.keys) {
                const unsigned long frame = editor.window(frameTitle);
                ASSERT_NE(frame, 0u) << "the editor did not come up";
                took.restart();
                ASSERT_TRUE(ProgramInFolder::keysTo(frame, QString::fromLatin1(r.keys).split(u' '), 400, 300));
                if (r.typed) {
                    const unsigned long dialog = editor.window(QStringLiteral("Open"));
                    ASSERT_NE(dialog, 0u) << "no open dialog";
                    ASSERT_TRUE(ProgramInFolder::keysTo(dialog, {QStringLiteral("ctrl+a")}));
                    ASSERT_TRUE(UserInput::detail::runXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), path}));
                    took.restart();
                    ASSERT_TRUE(ProgramInFolder::typeKeys({QStringLiteral("Return")}));
                    ASSERT_TRUE(ProgramInFolder::gone(QStringLiteral("Open")));
                }
            }
            const unsigned long shown = editor.window(QString::fromLatin1(r.window));
            ASSERT_NE(shown, 0u) << r.window << " did not come up; the program " << (editor.running() ? "runs" : "ended");
            RecordProperty(std::string("ShownAfterMs ") + r.name, QString::number(took.elapsed()).toStdString());
            EXPECT_LT(took.elapsed(), 15000) << "it came late: the program waited on the file or read it";
            if (r.said) {
                // The message box: answered, the frame comes up after it.
                ASSERT_TRUE(ProgramInFolder::keysTo(shown, {QStringLiteral("Return")}));
                ASSERT_TRUE(ProgramInFolder::gone(QString::fromLatin1(r.said)));
                ASSERT_NE(editor.window(frameTitle), 0u) << "the editor did not come up after the message";
                if (!r.settings) {
                    // On the defaults the tip of the day comes up too.
                    const unsigned long tip = editor.window(QStringLiteral("Tip of the Day"));
                    ASSERT_NE(tip, 0u) << "no tip of the day on the defaults";
                    ASSERT_TRUE(ProgramInFolder::keysTo(tip, {QStringLiteral("Escape")}));
                    ASSERT_TRUE(ProgramInFolder::gone(QStringLiteral("Tip of the Day")));
                }
            } else if (r.logLine) {
                // Said in the error log, with the path and the reason.
                const QByteArray line = QString::fromLatin1(r.logLine).arg(path, reasonFor(made, r.bound)).toUtf8();
                QByteArray log;
                EXPECT_TRUE(editor.said(line, log))
                    << "not said: " << line.toStdString() << "\nlog:\n" << log.toStdString();
            }
            // The program answers: its open dialog comes and goes again; its memory stayed small.
            const unsigned long frame = editor.window(frameTitle);
            ASSERT_NE(frame, 0u);
            if (r.keys && !r.said && QByteArray(r.window) != "Tarvik Two Help") {
                ASSERT_TRUE(ProgramInFolder::keysTo(shown, {QStringLiteral("Escape")}));
                ASSERT_TRUE(ProgramInFolder::gone(QString::fromLatin1(r.window)));
            }
            ASSERT_TRUE(ProgramInFolder::keysTo(frame, {QStringLiteral("ctrl+o")}, 400, 300));
            const unsigned long open = editor.window(QStringLiteral("Open"));
            ASSERT_NE(open, 0u) << "the program does not answer";
            ASSERT_TRUE(ProgramInFolder::keysTo(open, {QStringLiteral("Escape")}));
            ASSERT_TRUE(ProgramInFolder::gone(QStringLiteral("Open")));
            const qint64 kb = editor.residentKb();
            EXPECT_GT(kb, 0);
            EXPECT_LT(kb, 400 * 1024) << "the program's memory grew to " << kb << " kB";
            // Nothing was put in the file's place, and a settings file it could not read kept every byte.
            struct stat st;
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            if (made == Made::Fifo)
                EXPECT_TRUE(S_ISFIFO(st.st_mode));
            else
                EXPECT_EQ(qint64(st.st_size), kSparseSize);
            EXPECT_TRUE(editor.running());
        }
    }
}

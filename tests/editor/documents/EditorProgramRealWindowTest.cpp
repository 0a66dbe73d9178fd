// The editor program itself, started as a person starts it under a file-size limit (a shell's `ulimit -f`):
// a save past the limit is a failed save like one to a full disk, with the save's failure message and the
// Save as after it, and the program goes on with every edit. (The message's text, with the system's reason,
// is the save's own tests' business: another program's message box cannot be read from here.)
#include "platform/files/TextFile.h"
#include "support/FullDisk.h"
#include "support/NotRegularFiles.h"
#include "support/ProgramInFolder.h"

#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

TEST(EditorProgramRealWindow, ASavePastTheFileSizeLimitIsSaidAndTheProgramGoesOn)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the program's windows are looked for on the X display";
    ProgramInFolder editor(QStringLiteral(TARVIK_EDITOR_PROGRAM), QStringLiteral("TarvikTwo"));
    ASSERT_TRUE(editor.ready());
    editor.dir.write(QStringLiteral("Tarvik2.ini"), "[FileLocations]\r\nFirstTimeUsed=0\r\nJoyName=1\r\nShowTips=0\r\n");
    const QByteArray old = TextFile::encode1252(joystickLines(28000));
    const QString document = editor.dir.write(QStringLiteral("files/big.b50"), old);
    editor.limitFileSize(20000);
    ASSERT_TRUE(editor.start({document}));
    const unsigned long frame = editor.window(QStringLiteral("Tarvik Two - [Editor]"));
    ASSERT_NE(frame, 0u) << "the editor did not come up";

    // A character typed into the document, then Ctrl+S.
    ASSERT_TRUE(ProgramInFolder::clickIn(frame, 400, 300));
    ASSERT_TRUE(ProgramInFolder::keysTo(frame, {QStringLiteral("x"), QStringLiteral("ctrl+s")}, 400, 300));
    const QString failed = QStringLiteral("Error generated when trying to save your file");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt == 1 ? "the first save" : "a save again after the Save as was cancelled");
        const unsigned long message = editor.window(failed);
        ASSERT_NE(message, 0u) << "no failure message; the program " << (editor.running() ? "runs" : "ended");
        // OK, then the Save as that follows is cancelled.
        ASSERT_TRUE(ProgramInFolder::keysTo(message, {QStringLiteral("Return")}));
        const unsigned long saveAs = editor.window(QStringLiteral("Save As"));
        ASSERT_NE(saveAs, 0u) << "no Save as after the message";
        ASSERT_TRUE(ProgramInFolder::keysTo(saveAs, {QStringLiteral("Escape")}));
        ASSERT_TRUE(ProgramInFolder::gone(QStringLiteral("Save As")));
        EXPECT_TRUE(editor.running());
        EXPECT_EQ(editor.dir.read(QStringLiteral("files/big.b50")), old);
        EXPECT_EQ(QDir(editor.dir.file(QStringLiteral("files"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("big.b50")}) << "a temporary file was left";
        // The program answers: the next Ctrl+S fails the same way.
        if (attempt == 1)
            ASSERT_TRUE(ProgramInFolder::keysTo(frame, {QStringLiteral("ctrl+s")}, 400, 300));
    }
}

// A path that names no regular file (a FIFO nobody writes to, /dev/zero through a link, a folder, a socket),
// chosen in File > Open's dialogs or given on the command line, opens nothing and neither blocks the editor
// nor fills its memory: the dialogs say at once, once, that the file cannot be opened and why (the message's
// words are the opening's tests'), and so does the load of a command line naming it. A link to a regular file
// opens that file, and its path heads the recent list.
TEST(EditorProgramRealWindow, APathThatIsNoRegularFileIsRefusedAtOnceAndALinkToOneOpens)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the program's windows are looked for on the X display";
    struct Route {
        const char* name;
        const char* key; // nullptr: the path is given on the command line
        const char* dialog;
    };
    const Route routes[] = {
        {"File > Open joystick file", "ctrl+o", "Open"},
        {"File > Open joystick file and associated macro file", "F8",
         "Select the joystick file or the macro file - I'll open both of them"},
        {"the command line", nullptr, nullptr},
    };
    const QString frameTitle = QStringLiteral("Tarvik Two - [Editor]");
    const QString refused = QStringLiteral("Can't open file");
    const QString noPartner = QStringLiteral("Couldn't find associated macro file");
    for (const Route& route : routes) {
        for (int which = 0; which < 5; ++which) {
            ProgramInFolder editor(QStringLiteral(TARVIK_EDITOR_PROGRAM), QStringLiteral("TarvikTwo"));
            ASSERT_TRUE(editor.ready());
            const std::vector<SpecialPath> paths = makeSpecialPaths(editor.dir);
            ASSERT_EQ(paths.size(), 5u) << "a special file could not be made";
            const SpecialPath& p = paths[size_t(which)];
            SCOPED_TRACE(std::string(route.name) + ", " + p.kind);
            const bool folder = QFileInfo(p.path).isDir();
            editor.dir.write(QStringLiteral("Tarvik2.ini"), "[FileLocations]\r\nFirstTimeUsed=0\r\nJoyName=1\r\nShowTips=0\r\n");
            QElapsedTimer took;
            took.start();
            ASSERT_TRUE(editor.start(route.key ? QStringList() : QStringList{p.path}));
            const unsigned long frame = editor.window(frameTitle);
            ASSERT_NE(frame, 0u) << "the editor did not come up";
            if (route.key) {
                ASSERT_TRUE(ProgramInFolder::keysTo(frame, {QString::fromLatin1(route.key)}, 400, 300));
                const unsigned long dialog = editor.window(QString::fromLatin1(route.dialog));
                ASSERT_NE(dialog, 0u) << "no open dialog";
                took.restart();
                ASSERT_TRUE(ProgramInFolder::keysTo(dialog, {QStringLiteral("ctrl+a")}));
                ASSERT_TRUE(UserInput::detail::runXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), p.path}));
                ASSERT_TRUE(ProgramInFolder::typeKeys({QStringLiteral("Return")}));
                // The dialog takes a folder's name as the way into it: it is left by Escape then (the first
                // one may close the name box's completion list).
                for (int escape = 0; folder && escape < 3 && XWindows::findByName(QString::fromLatin1(route.dialog)); ++escape) {
                    ASSERT_TRUE(ProgramInFolder::keysTo(dialog, {QStringLiteral("Escape")}));
                    (void)UserInput::waitFor([&] { return XWindows::findByName(QString::fromLatin1(route.dialog)) == 0; }, 3000);
                }
                ASSERT_TRUE(ProgramInFolder::gone(QString::fromLatin1(route.dialog)));
            }
            // What comes after the choice: the refusal (a folder chosen in a dialog is the way into it), or for
            // the link's pair the word that it has no partner (the command line's file opens alone, "Open single
            // file only" being ticked at first).
            const bool pairOpened = p.regular && route.key && QByteArray(route.key) == "F8";
            const QString said = !p.regular ? (!route.key || !folder ? refused : QString()) : (pairOpened ? noPartner : QString());
            if (!said.isEmpty()) {
                const unsigned long message = editor.window(said);
                ASSERT_NE(message, 0u) << "no message \"" << said.toStdString() << "\"; the program "
                                       << (editor.running() ? "runs" : "ended");
                RecordProperty(std::string("SaidAfterMs ") + route.name + ", " + p.kind, QString::number(took.elapsed()).toStdString());
                EXPECT_LT(took.elapsed(), 10000) << "the message came late: the program waited on the path";
                ASSERT_TRUE(ProgramInFolder::keysTo(message, {QStringLiteral("Return")}));
                ASSERT_TRUE(ProgramInFolder::gone(said));
            }
            // The program answers: its open dialog comes and goes again.
            ASSERT_TRUE(ProgramInFolder::keysTo(frame, {QStringLiteral("ctrl+o")}, 400, 300));
            ASSERT_NE(editor.window(QStringLiteral("Open")), 0u) << "the program does not answer";
            ASSERT_TRUE(ProgramInFolder::keysTo(editor.window(QStringLiteral("Open")), {QStringLiteral("Escape")}));
            ASSERT_TRUE(ProgramInFolder::gone(QStringLiteral("Open")));
            EXPECT_EQ(XWindows::findByName(refused), 0u);
            const qint64 kb = editor.residentKb();
            EXPECT_GT(kb, 0);
            EXPECT_LT(kb, 400 * 1024) << "the program's memory grew to " << kb << " kB";
            const QByteArray ini = editor.dir.read(QStringLiteral("Tarvik2.ini"));
            if (p.regular)
                EXPECT_TRUE(ini.contains("JFPath1=" + QFile::encodeName(p.path))) << ini.toStdString();
            else
                EXPECT_FALSE(ini.contains("JFPath1=")) << ini.toStdString();
            EXPECT_TRUE(editor.running());
        }
    }
}

// The program keeps a second connection to the X server of its own, with a hidden window on it (the person's
// presses anywhere, the server's time). Another client destroying that window, or closing that connection as
// `xkill -id` does, costs the program that connection only: it says so in its error log, answers the next
// click and keys, and Ctrl+S saves everything typed.
TEST(EditorProgramRealWindow, TheProgramGoesOnWhenItsOwnSecondConnectionIsLost)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the program's windows are looked for on the X display";
    const struct {
        const char* what;
        bool (*lose)(unsigned long);
    } losses[] = {
        {"its hidden window destroyed by another client", XWindows::destroy},
        {"the connection closed by another client", XWindows::killClientOf},
    };
    for (const auto& loss : losses) {
        SCOPED_TRACE(loss.what);
        ProgramInFolder editor(QStringLiteral(TARVIK_EDITOR_PROGRAM), QStringLiteral("TarvikTwo"));
        ASSERT_TRUE(editor.ready());
        editor.dir.write(QStringLiteral("Tarvik2.ini"), "[FileLocations]\r\nFirstTimeUsed=0\r\nJoyName=1\r\nShowTips=0\r\n");
        const QString document = editor.dir.write(QStringLiteral("files/typed.b50"), "REM kept\r\n");
        editor.keepErrorLog();
        ASSERT_TRUE(editor.start({document}));
        const unsigned long frame = editor.window(QStringLiteral("Tarvik Two - [Editor]"));
        ASSERT_NE(frame, 0u) << "the editor did not come up";

        // Typed at the document's end; the click has the program ask the server's time on that connection.
        ASSERT_TRUE(ProgramInFolder::clickIn(frame, 400, 300));
        ASSERT_TRUE(ProgramInFolder::keysTo(frame, {QStringLiteral("ctrl+End"), QStringLiteral("a"), QStringLiteral("b")}, 400, 300));
        unsigned long hidden = 0;
        ASSERT_TRUE(UserInput::waitFor([&] {
            return (hidden = XWindows::findByProperty(long(editor.process.processId()), "_TARVIK_SERVER_TIME")) != 0;
        })) << "the program's hidden window is not there";
        ASSERT_TRUE(loss.lose(hidden));

        ASSERT_TRUE(ProgramInFolder::clickIn(frame, 400, 300));
        ASSERT_TRUE(ProgramInFolder::keysTo(frame, {QStringLiteral("ctrl+End"), QStringLiteral("c"), QStringLiteral("d"),
                                                    QStringLiteral("ctrl+s")},
                                            400, 300));
        QByteArray saved;
        EXPECT_TRUE(UserInput::waitFor([&] { return (saved = editor.dir.read(QStringLiteral("files/typed.b50"))) == "REM kept\r\nabcd"; },
                                       10000))
            << "the file holds \"" << saved.toStdString() << "\"; the program " << (editor.running() ? "runs" : "ended");
        QByteArray log;
        EXPECT_TRUE(editor.said("second connection to the X server", log)) << log.toStdString();
        EXPECT_TRUE(editor.running());
    }
}

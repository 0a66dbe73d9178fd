#include "platform/files/IniFile.h"
#include "platform/LastError.h"
#include "support/FileRewrites.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kFixture =
    "; settings written by hand\r\n"
    "[FileLocations]\r\n"
    "ProgramFilesPath = c:/games/tm \r\n"
    "GamesCaption=\r\n"
    "\r\n"
    "[Unknown Section]\r\n"
    "Whatever=keep me\r\n"
    "  ; an indented comment\r\n"
    "\r\n"
    "[miscellaneous]\r\n"
    "autosavetime= 5\r\n"
    "UndoMax=-1\r\n"
    "CreateBackup=abc\r\n"
    "MacroFrameWidth=70000\r\n"
    "\r\n";

TEST(IniFile, ReadsNamesWithoutCaseAndTrimsValues)
{
    TempFolder dir;
    IniFile ini(dir.write("t.ini", kFixture));
    EXPECT_EQ(ini.readString("FILELOCATIONS", "programfilespath", "x"), "c:/games/tm");
    EXPECT_EQ(ini.readString("FileLocations", "GamesCaption", "&Games"), "");
    EXPECT_EQ(ini.readString("FileLocations", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("NoSuchSection", "Whatever", "dflt"), "dflt");
    EXPECT_EQ(IniFile(dir.file("absent.ini")).readString("A", "B", "dflt"), "dflt");
}

TEST(IniFile, IntegerReads)
{
    TempFolder dir;
    IniFile ini(dir.write("t.ini", kFixture));
    EXPECT_EQ(ini.readInt("Miscellaneous", "AutoSaveTime", 10), 5);
    EXPECT_EQ(ini.readInt("Miscellaneous", "UndoMax", 10), -1);
    EXPECT_EQ(ini.readInt("Miscellaneous", "CreateBackup", 1), 0);
    EXPECT_EQ(static_cast<qint16>(ini.readInt("Miscellaneous", "MacroFrameWidth", 185)), static_cast<qint16>(70000 & 0xFFFF));
    EXPECT_EQ(ini.readInt("Miscellaneous", "NotThere", 42), 42);
}

TEST(IniFile, WriteChangesOnlyThatEntry)
{
    TempFolder dir;
    IniFile ini(dir.write("t.ini", kFixture));
    ASSERT_TRUE(ini.writeString("Miscellaneous", "UndoMax", " 7"));
    QByteArray expected = kFixture;
    expected.replace("UndoMax=-1", "UndoMax= 7");
    EXPECT_EQ(dir.read("t.ini"), expected);
}

TEST(IniFile, NewKeyEndsItsSectionAndNewSectionEndsTheFile)
{
    TempFolder dir;
    IniFile ini(dir.write("t.ini", kFixture));
    ASSERT_TRUE(ini.writeString("unknown section", "Added", "1"));
    ASSERT_TRUE(ini.writeString("Brand New", "Key", "v"));
    QByteArray expected = kFixture;
    expected.replace("  ; an indented comment\r\n", "  ; an indented comment\r\nAdded=1\r\n");
    expected += "[Brand New]\r\nKey=v\r\n";
    EXPECT_EQ(dir.read("t.ini"), expected);
    EXPECT_EQ(ini.readString("Brand New", "key", ""), "v");
}

TEST(IniFile, CreatesAMissingFile)
{
    TempFolder dir;
    IniFile ini(dir.file("new.ini"));
    ASSERT_TRUE(ini.writeNumber("Miscellaneous", "UndoMax", 3));
    ASSERT_TRUE(ini.writeNumber("Miscellaneous", "UseTCA", -1));
    EXPECT_EQ(dir.read("new.ini"), QByteArray("[Miscellaneous]\r\nUndoMax= 3\r\nUseTCA=-1\r\n"));
}

TEST(IniFile, RefusesLineBreaksAndRecordsThem)
{
    TempFolder dir;
    LastError err;
    IniFile ini(dir.write("t.ini", kFixture), &err);
    EXPECT_FALSE(ini.writeString("FileLocations", "ProgramFilesPath", "/home/x\n[Apps]\nImageFilePath=/evil"));
    EXPECT_FALSE(ini.writeString("FileLocations", "Bad\rKey", "v"));
    EXPECT_EQ(dir.read("t.ini"), kFixture);
    EXPECT_FALSE(err.LastErrorDescription.isEmpty());
}

TEST(IniFile, LongValuesAndHighBytesSurvive)
{
    TempFolder dir;
    IniFile ini(dir.file("t.ini"));
    const QString longPath = "/home/user/" + QString(150, u'd') + "/Jöystick fïle €.b50";
    ASSERT_TRUE(ini.writeString("Apps", "TextFilePath", longPath));
    EXPECT_EQ(ini.readString("Apps", "TextFilePath", ""), longPath);
}

constexpr const char* kWriterSections[2] = {"Launcher", "Miscellaneous"};

// Runs this test program twice at once as the given helper test, one writer for each section of
// kWriterSections, and waits for both.
void runTwoWriters(const QString& path, const char* helperTest)
{
    QProcess writers[2];
    for (int w = 0; w < 2; ++w) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TARVIK_INI_WRITER", path);
        env.insert("TARVIK_INI_SECTION", kWriterSections[w]);
        writers[w].setProcessEnvironment(env);
        writers[w].start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=IniFileHelper.DISABLED_%1").arg(helperTest), "--gtest_also_run_disabled_tests"});
    }
    for (QProcess& p : writers) {
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    }
}

// Two processes each write 200 keys of their own into one file at the same time; none may be lost.
TEST(IniFile, ConcurrentWritersLoseNothing)
{
    TempFolder dir;
    const QString path = dir.file("shared.ini");
    runTwoWriters(path, "Writer");
    IniFile ini(path);
    for (int i = 1; i <= 200; ++i) {
        EXPECT_EQ(ini.readInt("Launcher", QString("Key%1").arg(i), -99), i);
        EXPECT_EQ(ini.readInt("Miscellaneous", QString("Key%1").arg(i), -99), i);
    }
}

TEST(IniFileHelper, DISABLED_Writer)
{
    const QString section = qEnvironmentVariable("TARVIK_INI_SECTION");
    if (!qEnvironmentVariableIsSet("TARVIK_INI_WRITER"))
        GTEST_SKIP();
    IniFile ini(qEnvironmentVariable("TARVIK_INI_WRITER"));
    for (int i = 1; i <= 200; ++i)
        ASSERT_TRUE(ini.writeNumber(section, QString("Key%1").arg(i), i));
}

// Two processes each write 200 batches of 10 keys of their own into one file at the same time; none may
// be lost.
TEST(IniFile, ConcurrentBatchesLoseNothing)
{
    TempFolder dir;
    const QString path = dir.write("shared.ini", "[Launcher]\r\nKeep=1\r\n");
    runTwoWriters(path, "BatchWriter");
    EXPECT_FALSE(QFile::exists(path + ".lock")); // each holder removes the lock file as it lets go
    IniFile ini(path);
    IniFile::Batch reading(ini); // one read for the 4000 checks
    int missing = 0;
    for (const char* section : kWriterSections)
        for (int b = 1; b <= 200; ++b)
            for (int k = 1; k <= 10; ++k)
                missing += ini.readInt(section, QString("B%1K%2").arg(b).arg(k), -99) != b * 100 + k;
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(ini.readInt("Launcher", "Keep", 0), 1);
}

TEST(IniFileHelper, DISABLED_BatchWriter)
{
    const QString section = qEnvironmentVariable("TARVIK_INI_SECTION");
    if (!qEnvironmentVariableIsSet("TARVIK_INI_WRITER"))
        GTEST_SKIP();
    IniFile ini(qEnvironmentVariable("TARVIK_INI_WRITER"));
    for (int b = 1; b <= 200; ++b) {
        IniFile::Batch batch(ini);
        for (int k = 1; k <= 10; ++k)
            ASSERT_TRUE(ini.writeNumber(section, QString("B%1K%2").arg(b).arg(k), b * 100 + k));
        ASSERT_TRUE(batch.commit());
    }
}

// A batch gives the same bytes as the same writes one by one, sees its own writes, and touches the
// file once, at its end.
TEST(IniFile, BatchWritesLikeSingleWritesAndOnlyAtTheEnd)
{
    TempFolder dir;
    IniFile single(dir.write("single.ini", kFixture));
    IniFile batched(dir.write("batched.ini", kFixture));
    auto writeAll = [](IniFile& ini) {
        ini.writeString("Miscellaneous", "UndoMax", " 7");
        ini.writeString("unknown section", "Added", "1");
        ini.writeString("Brand New", "Key", "v");
        ini.writeString("Brand New", "Second", "w");
        ini.writeString("FileLocations", "GamesCaption", "&Spiele");
    };
    writeAll(single);
    {
        IniFile::Batch batch(batched);
        writeAll(batched);
        EXPECT_EQ(batched.readString("brand new", "second", ""), "w");
        EXPECT_TRUE(batched.hasSection("Brand New"));
        EXPECT_EQ(dir.read("batched.ini"), kFixture); // nothing written yet
        EXPECT_FALSE(batched.writeString("Apps", "Bad", "a\nb"));
        ASSERT_TRUE(batch.commit());
    }
    EXPECT_EQ(dir.read("batched.ini"), dir.read("single.ini"));
    EXPECT_EQ(batched.readString("Apps", "Bad", "none"), "none");
}

// Writes that give every entry the text it already has leave the file alone, single or batched; one
// changed entry among them, or the same value in another form, rewrites it.
TEST(IniFile, WritesThatChangeNothingLeaveTheFileAlone)
{
    struct Case {
        const char* name;
        std::function<void(IniFile&)> write;
        bool rewritten;
    };
    const Case cases[] = {
        {"same single write", [](IniFile& ini) { ini.writeNumber("miscellaneous", "UndoMax", -1, false); }, false},
        {"same batch",
         [](IniFile& ini) {
             IniFile::Batch batch(ini);
             ini.writeString("Miscellaneous", "UndoMax", "-1");
             ini.writeString("Miscellaneous", "MacroFrameWidth", "70000");
             ini.writeString("FileLocations", "GamesCaption", "");
         },
         false},
        {"one change in a batch",
         [](IniFile& ini) {
             IniFile::Batch batch(ini);
             ini.writeString("Miscellaneous", "UndoMax", "-1");
             ini.writeString("Miscellaneous", "MacroFrameWidth", "7");
         },
         true},
        {"blank form of a plain number", [](IniFile& ini) { ini.writeNumber("Miscellaneous", "MacroFrameWidth", 70000); }, true},
        {"entry written with blanks around", [](IniFile& ini) { ini.writeString("Miscellaneous", "AutoSaveTime", "5"); }, true},
        {"new key", [](IniFile& ini) { ini.writeString("Miscellaneous", "Fresh", ""); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const QString path = dir.write("t.ini", kFixture);
        const QDateTime old = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3 * 86400);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        IniFile ini(path);
        c.write(ini);
        const bool sameTime = QFileInfo(path).lastModified() == old;
        EXPECT_EQ(sameTime, !c.rewritten);
        if (!c.rewritten)
            EXPECT_EQ(dir.read("t.ini"), kFixture);
    }
}

// Names in any script survive the settings file; it is UTF-8 on the disk.
TEST(IniFile, Utf8RoundTripOfNamesInAnyScript)
{
    TempFolder dir;
    const QString path = QString::fromUtf8("/home/u/Игры/日本.b50");
    IniFile ini(dir.file("t.ini"));
    ASSERT_TRUE(ini.writeString("PreviousJoystickFiles", "JFPath1", path));
    ASSERT_TRUE(ini.writeString(QString::fromUtf8("Раздел"), QString::fromUtf8("ключ"), QString::fromUtf8("значение €")));
    EXPECT_EQ(dir.read("t.ini"), QByteArray("[PreviousJoystickFiles]\r\nJFPath1=") + path.toUtf8() + "\r\n"
                                     + QString::fromUtf8("[Раздел]\r\nключ=значение €\r\n").toUtf8());
    EXPECT_EQ(IniFile(dir.file("t.ini")).readString("previousjoystickfiles", "jfpath1", ""), path);
    EXPECT_EQ(ini.readString(QString::fromUtf8("РАЗДЕЛ"), QString::fromUtf8("КЛЮЧ"), ""), QString::fromUtf8("значение €"));
}

// A file written on Windows holds Windows-1252 bytes: it reads right, and the first write turns it into
// UTF-8 with the same characters.
TEST(IniFile, OldWindows1252FileReadsRightAndBecomesUtf8)
{
    TempFolder dir;
    const QByteArray old = "[Miscellaneous]\r\nValidUser=Ren\xe9 \x80\r\n[Apps]\r\nTextFilePath=c:/caf\xe9.txt\r\n";
    IniFile ini(dir.write("t.ini", old));
    EXPECT_EQ(ini.readString("Miscellaneous", "ValidUser", ""), QString::fromUtf8("René €"));
    ASSERT_TRUE(ini.writeNumber("Miscellaneous", "UndoMax", 5));
    EXPECT_EQ(dir.read("t.ini"), QString::fromUtf8("[Miscellaneous]\r\nValidUser=René €\r\nUndoMax= 5\r\n[Apps]\r\n"
                                                   "TextFilePath=c:/café.txt\r\n")
                                     .toUtf8());
    EXPECT_EQ(ini.readString("Apps", "TextFilePath", ""), QString::fromUtf8("c:/café.txt"));
    // A byte-order mark before the first heading does not hide the section.
    IniFile marked(dir.write("bom.ini", "\xef\xbb\xbf[Miscellaneous]\r\nUndoMax=3\r\n"));
    EXPECT_EQ(marked.readInt("Miscellaneous", "UndoMax", 0), 3);
    ASSERT_TRUE(marked.writeNumber("Miscellaneous", "UndoMax", 4));
    EXPECT_EQ(dir.read("bom.ini"), QByteArray("\xef\xbb\xbf[Miscellaneous]\r\nUndoMax= 4\r\n"));
}

// The rename of an atomic write would replace a read-only file, also for root: the owner-write bit is
// what counts. The file and its folder both.
TEST(IniFile, ReadOnlyFileOrFolderRefusesTheWriteAndStaysByteForByte)
{
    TempFolder dir;
    LastError err;
    const QString path = dir.write("t.ini", kFixture);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    IniFile ini(path, &err);
    EXPECT_FALSE(ini.writeNumber("Miscellaneous", "UndoMax", 3));
    EXPECT_TRUE(err.LastErrorDescription.contains("read-only")) << err.LastErrorDescription.toStdString();
    {
        IniFile::Batch batch(ini);
        ini.writeNumber("Miscellaneous", "UseTCA", 1);
        EXPECT_FALSE(batch.commit());
    }
    EXPECT_EQ(dir.read("t.ini"), kFixture);
    EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::WriteOwner, 0);
    EXPECT_EQ(ini.readInt("Miscellaneous", "AutoSaveTime", 0), 5); // reading still works

    const QString folder = dir.file("locked");
    const QString inside = dir.write("locked/t.ini", kFixture);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    err = LastError();
    EXPECT_FALSE(IniFile(inside, &err).writeNumber("Miscellaneous", "UndoMax", 3));
    EXPECT_TRUE(err.LastErrorDescription.contains("read-only"));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(dir.read("locked/t.ini"), kFixture);
}

bool runShell(const QString& script, const QString& folder)
{
    QProcess sh;
    sh.setWorkingDirectory(folder);
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    return sh.waitForFinished(10000) && sh.exitCode() == 0;
}

// Reads of a file that has not changed reuse its last parse, and still see every change made to it
// since, by another process or this one, whatever the change keeps as it was (size, modification time,
// inode, write permission). A file written moments ago is read from disk at every read: a second write
// within the file system's time tick could leave its times as they were.
TEST(IniFile, ReadsOfAnUnchangedFileParseItOnceAndSeeEveryChange)
{
    TempFolder dir;
    struct Case {
        const char* what;
        const char* file;
        std::function<bool(const QString& path)> change; // the file to hold UndoMax=7 after it
        int expected;
    };
    const auto shell = [&](const char* script) {
        return [&dir, script](const QString&) { return runShell(QString::fromLatin1(script), dir.path()); };
    };
    const QByteArray text = "[Miscellaneous]\r\nUndoMax=3\r\nAutoSaveTime= 5\r\n";
    const Case cases[] = {
        {"rewritten in place by another process, same size", "inplace.ini",
         shell("printf '[Miscellaneous]\\r\\nUndoMax=7\\r\\nAutoSaveTime= 5\\r\\n' > inplace.ini"), 7},
        {"in place, same size, its modification time put back", "putback.ini",
         shell("touch -r putback.ini old && printf '[Miscellaneous]\\r\\nUndoMax=7\\r\\nAutoSaveTime= 5\\r\\n' > putback.ini"
               " && touch -r old putback.ini"),
         7},
        {"replaced by a rename", "renamed.ini",
         shell("printf '[Miscellaneous]\\r\\nUndoMax=7\\r\\n' > new && mv new renamed.ini"), 7},
        {"written by this program", "own.ini",
         [](const QString& path) { return IniFile(path).writeNumber("Miscellaneous", "UndoMax", 7); }, 7},
        {"made read-only", "readonly.ini",
         [](const QString& path) { return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup); }, 3},
        {"removed", "removed.ini", [](const QString& path) { return QFile::remove(path); }, -1},
    };
    for (const Case& c : cases)
        dir.write(QLatin1String(c.file), text);

    // Just written: every read goes to the file.
    {
        FileOpens opens(dir.path(), QStringLiteral("inplace.ini"));
        ASSERT_TRUE(opens.watching());
        IniFile ini(dir.file("inplace.ini"));
        EXPECT_EQ(ini.readInt("Miscellaneous", "UndoMax", -1), 3);
        EXPECT_EQ(ini.readInt("Miscellaneous", "AutoSaveTime", -1), 5);
        EXPECT_EQ(opens.count(), 2);
    }

    // Past the longest time tick the files have settled.
    QThread::sleep(3);
    for (const Case& c : cases) {
        const QString path = dir.file(QLatin1String(c.file));
        FileOpens opens(dir.path(), QLatin1String(c.file));
        ASSERT_TRUE(opens.watching());
        IniFile ini(path);
        EXPECT_EQ(ini.readInt("Miscellaneous", "UndoMax", -1), 3) << c.what;
        EXPECT_TRUE(ini.hasSection("Miscellaneous")) << c.what;
        EXPECT_EQ(IniFile(path).readString("Miscellaneous", "AutoSaveTime", "none"), "5") << c.what;
        EXPECT_EQ(opens.count(), 1) << c.what << ": parsed once";
        ASSERT_TRUE(c.change(path)) << c.what;
        EXPECT_EQ(ini.readInt("Miscellaneous", "UndoMax", -1), c.expected) << c.what;
        EXPECT_EQ(IniFile(path).readInt("Miscellaneous", "UndoMax", -1), c.expected) << c.what;
    }
    EXPECT_FALSE(IniFile(dir.file("readonly.ini")).writeNumber("Miscellaneous", "UndoMax", 9));
    EXPECT_EQ(IniFile(dir.file("readonly.ini")).readInt("Miscellaneous", "UndoMax", -1), 3);
}

// Failures also go to the tarvik.errors logging category, for whoever runs the program from a terminal.
TEST(IniFile, FailuresReachTheErrorCategory)
{
    static QStringList logged;
    logged.clear();
    QLoggingCategory::setFilterRules("tarvik.errors=true");
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& c, const QString& m) {
        if (QLatin1String(c.category) == QLatin1String("tarvik.errors"))
            logged << m;
    });
    TempFolder dir;
    LastError err;
    IniFile(dir.file("t.ini"), &err).writeString("A", "B", "line\nbreak");
    IniFile(dir.file("t.ini")).writeString("A", "C", "line\nbreak"); // no record to fill: logged all the same
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules("tarvik.errors=false");
    ASSERT_EQ(logged.size(), 2);
    EXPECT_TRUE(logged[0].startsWith("IniFile:")) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains("line break"));
}

} // namespace

#include "platform/IniFile.h"
#include "platform/LastError.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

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

// Two processes each write 200 keys of their own into one file at the same time; none may be lost.
TEST(IniFile, ConcurrentWritersLoseNothing)
{
    TempFolder dir;
    const QString path = dir.file("shared.ini");
    const QString helper = QCoreApplication::applicationFilePath();
    QProcess a, b;
    // The writers are this test program itself run with a marker variable.
    auto startWriter = [&](QProcess& p, const char* section) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TARVIK_INI_WRITER", path);
        env.insert("TARVIK_INI_SECTION", section);
        p.setProcessEnvironment(env);
        p.start(helper, {"--gtest_filter=IniFileHelper.DISABLED_Writer", "--gtest_also_run_disabled_tests"});
    };
    startWriter(a, "Launcher");
    startWriter(b, "Miscellaneous");
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    ASSERT_EQ(a.exitCode(), 0) << a.readAllStandardOutput().toStdString();
    ASSERT_EQ(b.exitCode(), 0) << b.readAllStandardOutput().toStdString();
    IniFile ini(path);
    for (int i = 1; i <= 200; ++i) {
        EXPECT_EQ(ini.readInt("Launcher", QString("Key%1").arg(i), -99), i);
        EXPECT_EQ(ini.readInt("Miscellaneous", QString("Key%1").arg(i), -99), i);
    }
}

TEST(IniFileHelper, DISABLED_Writer)
{
    const QString path = qEnvironmentVariable("TARVIK_INI_WRITER");
    const QString section = qEnvironmentVariable("TARVIK_INI_SECTION");
    if (path.isEmpty())
        GTEST_SKIP();
    IniFile ini(path);
    for (int i = 1; i <= 200; ++i)
        ASSERT_TRUE(ini.writeNumber(section, QString("Key%1").arg(i), i));
}

} // namespace

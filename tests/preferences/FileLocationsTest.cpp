// The File locations tab's rules without the dialog: the stick's extensions, where a Browse starts, the
// Launcher's folder command and the history of download programs.
#include "preferences/FileLocations.h"
#include "settings/AppState.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace FileLocationRules;

// Checks the rules behind the File locations tab by calling them directly: the free functions work
// on the values they are given, while LoaderHistory works on an AppState and the Lists.ini in its
// folder. A history is read with GetPreviousLoaders() and then extended with
// SavePreviousLoaders(), which takes the program from state.fileLocations.B50LoadPath, so the
// tests change that field between the calls. File contents are compared byte for byte, line ends
// included.
TEST(FileLocations, TheStickSetsTheExtensionsAndAChangeRaisesHardwareChanged)
{
    struct Case {
        QList<int> picks;
        const char* joystick;
        const char* macro;
        qint16 changed;
    } cases[] = {
        {{0}, "f22", "m22", 0},
        {{1}, "b50", "m50", 1},
        {{3}, "adv", "mdf", 1},
        {{3, 0}, "f22", "m22", 1},
        {{1, 0}, "f22", "m22", 1}, // a change and a change back
        {{7}, "xyz", "abc", 1},    // no such stick: the extensions stay
    };
    for (const Case& c : cases) {
        Hardware h;
        h.JoyName = 0;
        h.JoystickExtension = QStringLiteral("xyz");
        h.MacroExtension = QStringLiteral("abc");
        // Fresh for each row but shared by its picks, so {1, 0} keeps the 1 raised by the first
        // pick. Picking the stick already set, as in {0}, replaces the extensions without raising
        // the flag.
        ChangeFlags flags;
        for (int pick : c.picks)
            chooseJoystick(h, flags, pick);
        SCOPED_TRACE(testing::Message() << "last pick " << c.picks.last());
        EXPECT_EQ(h.JoyName, c.picks.last());
        EXPECT_EQ(h.JoystickExtension, c.joystick);
        EXPECT_EQ(h.MacroExtension, c.macro);
        EXPECT_EQ(flags.HardwareChanged, c.changed);
    }
}

TEST(FileLocations, ABrowseStartsInTheFolderOfTheValue)
{
    EXPECT_EQ(browseFolder("/opt/tm/b50load"), "/opt/tm/");
    EXPECT_EQ(browseFolder("/opt/tm/"), "/opt/tm/");
    EXPECT_EQ(browseFolder("b50load"), "");
    EXPECT_EQ(browseFolder(""), "");
}

// Inside single quotes a shell takes everything literally, so a quote in the path must end the
// quoting, follow as \' and start it again: it's becomes it'\''s. An empty path gives no command
// at all, not xdg-open with an empty word.
TEST(FileLocations, TheFolderCommandOpensTheFolderAsOneWord)
{
    EXPECT_EQ(filesDirectoryCommand("/home/ann/My Joy"), "xdg-open '/home/ann/My Joy'");
    EXPECT_EQ(filesDirectoryCommand("/home/ann/it's"), "xdg-open '/home/ann/it'\\''s'");
    EXPECT_EQ(filesDirectoryCommand(""), "");
}

// dir is declared before state because state is built from its path; members are made in that
// order and destroyed in reverse.
struct HistoryFixture : testing::Test {
    TempFolder dir;
    AppState state{dir.path()};
    QByteArray lists() const { return dir.read(QStringLiteral("Lists.ini")); }
};

// The list is what the file held before the recording, so the second LoaderHistory, which reads
// the file anew, is the first to show the program.
TEST_F(HistoryFixture, AFirstProgramIsRecordedWhileThisOpeningsListStaysEmpty)
{
    state.fileLocations.B50LoadPath = QStringLiteral("/opt/tm/b50load");
    LoaderHistory history(state);
    EXPECT_TRUE(history.GetPreviousLoaders().isEmpty());
    EXPECT_EQ(lists(), "[Loaders]\r\nNumPreviousLoaders=1\r\nLoader1=/opt/tm/b50load\r\n");
    EXPECT_EQ(LoaderHistory(state).GetPreviousLoaders(), QStringList{"/opt/tm/b50load"});
}

TEST_F(HistoryFixture, OnlyANewProgramIsAppendedComparedExactly)
{
    const QByteArray two = "[Loaders]\r\nNumPreviousLoaders=2\r\nLoader1=/opt/tm/b50load\r\nLoader2=/opt/winld/WinLd\r\n";
    dir.write(QStringLiteral("Lists.ini"), two);
    LoaderHistory history(state);
    EXPECT_EQ(history.GetPreviousLoaders(), (QStringList{"/opt/tm/b50load", "/opt/winld/WinLd"}));
    state.fileLocations.B50LoadPath = QStringLiteral("/opt/winld/WinLd");
    history.SavePreviousLoaders();
    EXPECT_EQ(lists(), two);
    state.fileLocations.B50LoadPath = QStringLiteral("/opt/TM/b50load");
    history.SavePreviousLoaders();
    EXPECT_EQ(lists(), "[Loaders]\r\nNumPreviousLoaders=3\r\nLoader1=/opt/tm/b50load\r\nLoader2=/opt/winld/WinLd\r\n"
                       "Loader3=/opt/TM/b50load\r\n");
    EXPECT_EQ(history.count(), 3);
}

TEST_F(HistoryFixture, NoProgramNeverMakesTheFile)
{
    LoaderHistory history(state);
    EXPECT_TRUE(history.GetPreviousLoaders().isEmpty());
    history.SavePreviousLoaders();
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Lists.ini"))));
}

// 32767 is the most a signed 16-bit count holds, so one more program is not added. The list's
// length comes from the count alone: the file has no Loader line.
TEST_F(HistoryFixture, AFullHistoryStopsGrowing)
{
    dir.write(QStringLiteral("Lists.ini"), "[Loaders]\r\nNumPreviousLoaders=32767\r\n");
    LoaderHistory history(state);
    state.fileLocations.B50LoadPath = QStringLiteral("/opt/tm/b50load");
    EXPECT_EQ(history.GetPreviousLoaders().size(), 32767);
    history.SavePreviousLoaders();
    EXPECT_EQ(lists(), "[Loaders]\r\nNumPreviousLoaders=32767\r\n");
}

// A disk that fills part-way through Lists.ini (a file-size limit here), small and past Qt's 16 KB write
// buffer: the file stays as it was, the failure is recorded, and the history counts only what the file
// holds.
TEST_F(HistoryFixture, AFullDiskKeepsTheListAsItWas)
{
    for (int loaders : {2, 400}) {
        SCOPED_TRACE(testing::Message() << loaders << " programs");
        QByteArray old = "[Loaders]\r\nNumPreviousLoaders=" + QByteArray::number(loaders) + "\r\n";
        for (int n = 1; n <= loaders; ++n)
            old += "Loader" + QByteArray::number(n) + "=/opt/downloaders/program" + QByteArray::number(n) + "/b50load\r\n";
        dir.write(QStringLiteral("Lists.ini"), old);
        // The round before left /opt/new/b50load here. With the path cleared, reading the history
        // has no program to record.
        state.fileLocations.B50LoadPath.clear();
        LoaderHistory history(state);
        ASSERT_EQ(history.GetPreviousLoaders().size(), loaders);
        state.lastError = LastError();
        state.fileLocations.B50LoadPath = QStringLiteral("/opt/new/b50load");
        {
            // Half the old size, so the longer new file cannot be written whole: with 2 programs
            // the file has 119 bytes and the limit is 59, with 400 it has 18619 and the limit is
            // 9309.
            FileSizeLimit full(old.size() / 2);
            ASSERT_TRUE(full.active());
            history.SavePreviousLoaders();
        }
        EXPECT_EQ(lists(), old);
        EXPECT_EQ(history.count(), loaders);
        EXPECT_TRUE(state.lastError.LastErrorDescription.contains(FileSizeLimit::reason()))
            << state.lastError.LastErrorDescription.toStdString();
        EXPECT_EQ(old.size() > 16 * 1024, loaders > 100);

        // The same object saves again without the limit. Had the failed save left the program in
        // its list, it would count as known and not be written.
        history.SavePreviousLoaders();
        EXPECT_EQ(history.count(), loaders + 1);
        EXPECT_TRUE(lists().endsWith("Loader" + QByteArray::number(loaders + 1) + "=/opt/new/b50load\r\n"));
    }
}

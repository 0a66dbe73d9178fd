/*
 * Runs the settings readers and the writer on ini files in a temporary folder, then checks the
 * records in AppState and the bytes left on disk. Most tests seed Tarvik2.ini, build an AppState
 * on that folder and call GetOptions, GetColours or the startUp helper, which reads, fills gaps
 * and saves. A failed read or save is looked up in lastError afterwards. Two further tests cover
 * runCommand, which turns an exception into an entry in that same record, and the signals of
 * s.changed, whose listeners read the records at the moment they are told.
 */
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

#include <QFile>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The start-up's settings steps: read, fill the two default paths, write back.
void startUp(AppState& s)
{
    // Reading comes first, so that the tests below see what the file gave: a stored path is kept
    // and only an empty one is replaced.
    GetOptions(s);
    if (s.fileLocations.ImageFilePath.isEmpty())
        s.fileLocations.ImageFilePath = s.programFile("AboutTarvy.bmp");
    if (s.fileLocations.TextFilePath.isEmpty())
        s.fileLocations.TextFilePath = s.programFile("readme.txt");
    // Saving also writes back values that the read has altered: a CompOnTop=0 in the file comes
    // out as 1.
    SaveOptions(s);
}

// Lists a section's keys in file order, repeats included, from the raw text and not through
// IniFile, so that the layout itself is tested. The section name must match in case, and a key is
// what stands before the first '=': "UndoMax= 10" gives "UndoMax".
QStringList sectionKeys(const QByteArray& file, const QString& section)
{
    QStringList out;
    bool inside = false;
    for (const QByteArray& raw : file.split('\n')) {
        // Splitting at '\n' leaves the '\r' of each CRLF line behind; untrimmed, "[WinLoad]\r"
        // would not equal the header looked for below.
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith('[')) {
            // Every header decides afresh, so the next section's header ends the collecting, and
            // an unknown section gives an empty list.
            inside = line == '[' + section + ']';
            continue;
        }
        if (inside && line.contains('='))
            out << line.left(line.indexOf('='));
    }
    return out;
}

// The folder starts without a Tarvik2.ini, so everything read back here was created by startUp
// from defaults.
TEST(Settings, FirstStartWritesEverySectionInOrder)
{
    TempFolder dir;
    AppState s(dir.path());
    startUp(s);
    const QByteArray file = dir.read("Tarvik2.ini");
    QStringList sections;
    for (const QByteArray& raw : file.split('\n'))
        if (raw.startsWith('['))
            sections << QString::fromLatin1(raw).trimmed();
    EXPECT_EQ(sections, QStringList({"[FileLocations]", "[Miscellaneous]", "[Apps]", "[Colours]", "[WinLoad]"}));
    // The two paths that startUp fills belong to s.fileLocations but are not among this section's
    // keys, so the last two checks look for them in the whole file.
    EXPECT_EQ(sectionKeys(file, "FileLocations"),
              QStringList({"B50LoadPath", "ProgramFilesPath", "CTFJPath", "JoystickExtension", "MacroExtension", "JoyName",
                           "ThrottleName", "RudderName", "FirstTimeUsed", "CandCCPath", "GamesCaption"}));
    EXPECT_EQ(sectionKeys(file, "Miscellaneous").size(), 31);
    EXPECT_EQ(sectionKeys(file, "Miscellaneous").first(), "PlayWavOnStartup");
    EXPECT_EQ(sectionKeys(file, "Miscellaneous").last(), "OKtoShowToolTips");
    EXPECT_EQ(sectionKeys(file, "Colours"), QStringList({"ApplyColoursOnFileOpen"}));
    EXPECT_EQ(sectionKeys(file, "WinLoad"), QStringList({"WinLoadStatusBarErrors"}));
    // Numbers are written with a space after '=', texts without one, as GamesCaption shows.
    // Matching up to the line end keeps "UndoMax= 10" from also accepting 100.
    EXPECT_TRUE(file.contains("JoyName= 0\r\n"));
    EXPECT_TRUE(file.contains("UndoMax= 10\r\n"));
    EXPECT_TRUE(file.contains("LoadKestroComposer= 0\r\n"));
    EXPECT_TRUE(file.contains("GamesCaption=&Games\r\n"));
    EXPECT_TRUE(file.contains(("ImageFilePath=" + dir.file("AboutTarvy.bmp")).toUtf8()));
    EXPECT_TRUE(file.contains(("TextFilePath=" + dir.file("readme.txt")).toUtf8()));
}

// A key that is missing takes its default; a key that is present but empty does not, as the next
// test shows with GamesCaption.
TEST(Settings, EmptyFileGivesIndependentDefaults)
{
    TempFolder dir;
    dir.write("Tarvik2.ini", "");
    AppState s(dir.path());
    GetOptions(s);
    EXPECT_EQ(s.hardware.JoyName, 0);
    EXPECT_EQ(s.hardware.JoystickExtension, "b50");
    EXPECT_EQ(s.hardware.MacroExtension, "m50");
    EXPECT_EQ(s.options.GamesCaption, "&Games");
    EXPECT_EQ(s.options.ValidUser, "User unknown");
    EXPECT_EQ(s.options.MacroFrameWidth, 185);
}

// Odd values pass through a read and a save. The section name is matched whatever its case, an
// empty caption stays empty, and text that is no number becomes 0, not the default of 10 that a
// first start writes for UndoMax.
TEST(Settings, ValuesAsTheFileHoldsThem)
{
    TempFolder dir;
    dir.write("Tarvik2.ini",
              "[fileLOCATIONS]\r\nGamesCaption=\r\nJoyName= 1\r\n"
              "[Miscellaneous]\r\nCompOnTop=0\r\nAllowAggressiveFocus=1\r\nLoadKestroComposer=1\r\nUndoMax=abc\r\n"
              "AutoSaveTime=-1\r\nMacroFrameWidth=70000\r\n");
    AppState s(dir.path());
    startUp(s);
    EXPECT_EQ(s.options.GamesCaption, "");
    EXPECT_EQ(s.hardware.JoyName, 1);
    EXPECT_EQ(s.options.CompOnTop, 1);
    EXPECT_EQ(s.options.UndoMax, 0);
    EXPECT_EQ(s.options.AutoSaveTime, -1);
    // The width is cut to 16 bits without clamping: 70000 - 65536 = 4464.
    EXPECT_EQ(s.options.MacroFrameWidth, static_cast<qint16>(70000 & 0xFFFF));
    // Opened after startUp, so it reads the file as saved and not the text seeded above.
    IniFile ini(dir.file("Tarvik2.ini"));
    EXPECT_EQ(ini.readString("Miscellaneous", "CompOnTop", ""), "1");
    EXPECT_EQ(ini.readString("Miscellaneous", "LoadKestroComposer", ""), "0");
    // The fallback "x" tells the cases apart: a lost key would return "x", so "" proves that the
    // key was written with an empty value.
    EXPECT_EQ(ini.readString("FileLocations", "GamesCaption", "x"), "");
}

// Unlike the options, where bad number text gives 0, a colour or size that cannot be read leaves
// the record's earlier value. Only a missing key takes the default.
TEST(Settings, ColoursKeepTheirValueOnBadText)
{
    TempFolder dir;
    dir.write("Tarvik2.ini", "[Colours]\r\nBTNColour=red\r\nSlashColour=\r\nRAWColour= 255\r\nTextFontSize=huge\r\n"
                             "TextFontName=Courier New\r\nRemStatements=99999999999\r\n");
    AppState s(dir.path());
    // Set before the read, and different from the default, so that a kept value can be told from
    // one filled in by GetColours.
    s.colours.BTNColour = 12345;
    s.colours.SlashColour = 777;
    s.colours.TextFontSize = 12;
    s.colours.RemStatements = 5;
    GetColours(s);
    EXPECT_EQ(s.colours.BTNColour, 12345);
    EXPECT_EQ(s.colours.SlashColour, 777);
    EXPECT_EQ(s.colours.RAWColour, 255);
    // 99999999999 does not fit in 32 bits and is treated like bad text: the 5 stays, with no
    // wrapping as for MacroFrameWidth.
    EXPECT_EQ(s.colours.RemStatements, 5);
    EXPECT_EQ(s.colours.BackgroundColour, 16744448); // missing: the default
    EXPECT_EQ(s.colours.TextFontSize, 12);
    EXPECT_EQ(s.colours.TextFontName, "Courier New");
    // The bad values are recorded but do not stop the read: RAWColour and TextFontName still
    // arrived.
    EXPECT_EQ(s.lastError.LastErrorTag, "MODULE GetColours");
}

TEST(Settings, LongPathSurvivesReadAndWriteBack)
{
    TempFolder dir;
    // 12 + 120 + 11 = 143 characters, with a space and a hyphen, so a short buffer or a split at a
    // blank would show.
    const QString longPath = "/home/pilot/" + QString(120, u'x') + "/F-22 Files";
    dir.write("Tarvik2.ini", ("[FileLocations]\r\nProgramFilesPath=" + longPath + "\r\n").toUtf8());
    AppState s(dir.path());
    startUp(s);
    EXPECT_EQ(s.fileLocations.ProgramFilesPath, longPath);
    EXPECT_EQ(IniFile(dir.file("Tarvik2.ini")).readString("FileLocations", "ProgramFilesPath", ""), longPath);
}

// The layout font comes from a file of its own, Layouts.ini. The bold key is left out there and
// reads as 0.
TEST(Settings, LayoutFont)
{
    TempFolder dir;
    dir.write("Layouts.ini", "[Joystick Layout]\r\nLOTextFont=Verdana\r\nLOTextFontSize=11\r\n");
    AppState s(dir.path());
    GetLayoutFont(s);
    EXPECT_EQ(s.layoutFont.LOTextFont, "Verdana");
    EXPECT_EQ(s.layoutFont.LOTextFontSize, 11);
    EXPECT_EQ(s.layoutFont.LOTextFontBold, 0);
}

} // namespace

namespace {

// A read-only settings file is the user's decision: SaveOptions leaves it byte for byte and says why in
// the last-error record.
TEST(Settings, ReadOnlySettingsFileIsLeftAsItIs)
{
    TempFolder dir;
    const QByteArray before = "[FileLocations]\r\nFirstTimeUsed=0\r\n[Miscellaneous]\r\nUndoMax=4\r\n";
    const QString path = dir.write("Tarvik2.ini", before);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    AppState s(dir.path());
    GetOptions(s);
    // Changed after the read, so a save that got through would put 9 where the file has 4.
    s.options.UndoMax = 9;
    SaveOptions(s);
    EXPECT_EQ(dir.read("Tarvik2.ini"), before);
    EXPECT_EQ(s.lastError.LastErrorTag, "IniFile");
    EXPECT_TRUE(s.lastError.LastErrorDescription.contains("read-only")) << s.lastError.LastErrorDescription.toStdString();
}

// A disk that fills part-way through the start-up's write of the settings (a file-size limit here), on the
// settings file and on a second window's numbered copy, small and past Qt's 16 KB write buffer: the file
// stays byte for byte, with every game and favourite, and the failure is recorded.
TEST(Settings, AFullDiskLeavesTheSettingsFileAsItWas)
{
    for (const char* name : {"Tarvik2.ini", "Tarvik2.2"}) {
        for (int folderLength : {10, 120}) {
            TempFolder dir;
            const QByteArray before = settingsWithLists(30, 20, folderLength);
            SCOPED_TRACE(testing::Message() << name << ", " << before.size() << " bytes");
            // Checks the fixture itself: folder names of 10 must keep the file within 16384 bytes
            // and names of 120 must take it past that, or one of the two buffer cases would go
            // untested.
            EXPECT_EQ(before.size() > 16 * 1024, folderLength > 100);
            AppState s(dir.path());
            // Replaces the path chosen by the constructor, so that the read and the save both work
            // on the file named in this round.
            s.IniFilePath = dir.write(name, before);
            {
                // Half the old size is too little for the full settings, so the write fails
                // part-way. The block ends the limit's life before the next round writes its own
                // file.
                FileSizeLimit full(before.size() / 2);
                ASSERT_TRUE(full.active());
                startUp(s);
            }
            EXPECT_EQ(dir.read(name), before);
            EXPECT_EQ(s.lastError.LastErrorTag, "IniFile");
            EXPECT_TRUE(s.lastError.LastErrorDescription.contains(FileSizeLimit::reason()))
                << s.lastError.LastErrorDescription.toStdString();
        }
    }
}

// Without any colour in the file every colour would be the one default, text as blue as its background;
// the first run's scheme is used instead. One colour in the file makes it the user's scheme, read as it is.
TEST(Settings, NoColourSchemeInTheFileGivesTheFirstRunScheme)
{
    TempFolder dir;
    dir.write("Tarvik2.ini", "[FileLocations]\r\nProgramFilesPath=/home/u/tm\r\n");
    AppState s(dir.path());
    GetColours(s);
    // Goes through the table by member pointer, so a colour added to kDefaultColours is checked
    // without a change here.
    for (const Settings::DefaultColour& c : Settings::kDefaultColours)
        EXPECT_EQ(s.colours.*c.member, c.value) << c.key;
    EXPECT_NE(s.colours.BackgroundColour, s.colours.BTNColour);
    EXPECT_EQ(s.colours.TextFontName, "Arial");

    dir.write("Tarvik2.ini", "[Colours]\r\nBTNColour=255\r\n");
    // A new AppState, since s already holds the first run's scheme and could hide a colour that
    // was not read.
    AppState t(dir.path());
    GetColours(t);
    EXPECT_EQ(t.colours.BTNColour, 255);
    EXPECT_EQ(t.colours.BackgroundColour, 16744448);
}

} // namespace

// runCommand returns true only when the command finished. The steps share one AppState, so each
// check of the record depends on the steps before it.
TEST(AppState, ACommandThatThrowsIsRecordedUnderItsTag)
{
    TempFolder dir;
    AppState s(dir.path());
    std::vector<int> ran;
    EXPECT_FALSE(s.runCommand("Step_One", [&] { throw std::runtime_error("disk full"); }));
    EXPECT_EQ(s.lastError.LastErrorTag, "Step_One");
    EXPECT_EQ(s.lastError.LastErrorDescription, "disk full");
    // An int is no std::exception and has no what(), hence the fixed text "unknown error".
    EXPECT_FALSE(s.runCommand("Step_Two", [&] { throw 42; }));
    EXPECT_EQ(s.lastError.LastErrorTag, "Step_Two");
    EXPECT_EQ(s.lastError.LastErrorDescription, "unknown error");
    EXPECT_TRUE(s.runCommand("Step_Three", [&] { ran.push_back(3); }));
    EXPECT_EQ(ran, std::vector<int>{3});
    EXPECT_EQ(s.lastError.LastErrorTag, "Step_Two"); // a command that finished leaves the record alone
    // A command without a tag fails quietly.
    EXPECT_FALSE(s.runCommand(QString(), [&] { throw std::runtime_error("ignored"); }));
    EXPECT_EQ(s.lastError.LastErrorTag, "Step_Two");
}

// Each section is announced once its record holds the values read, so a listener sees the new ones.
TEST(Settings, ReadingAnnouncesEachSectionWithItsNewValues)
{
    TempFolder dir;
    dir.write("Tarvik2.ini", "[FileLocations]\r\nJoyName= 3\r\nProgramFilesPath=/games/\r\n[Miscellaneous]\r\nUndoMax= 25\r\n"
                             "[Colours]\r\nBTNColour= 255\r\nInsertWithColour=0\r\n");
    AppState s(dir.path());
    QStringList heard;
    QObject listener;
    // The lambdas read s when the signal arrives, so a signal sent before the record was filled
    // would log the old value and fail the checks.
    QObject::connect(&s.changed, &SettingsChanges::options, &listener,
                     [&] { heard << QString("options UndoMax %1").arg(s.options.UndoMax); });
    QObject::connect(&s.changed, &SettingsChanges::hardware, &listener,
                     [&] { heard << QString("hardware JoyName %1").arg(s.hardware.JoyName); });
    QObject::connect(&s.changed, &SettingsChanges::fileLocations, &listener,
                     [&] { heard << "fileLocations " + s.fileLocations.ProgramFilesPath; });
    QObject::connect(&s.changed, &SettingsChanges::colours, &listener,
                     [&] { heard << QString("colours %1 %2").arg(s.colours.BTNColour).arg(s.colours.InsertWithColour); });
    GetOptions(s);
    // Only presence is checked for GetOptions; the order and number of its announcements are left
    // open.
    EXPECT_TRUE(heard.contains("options UndoMax 25")) << heard.join(", ").toStdString();
    EXPECT_TRUE(heard.contains("hardware JoyName 3")) << heard.join(", ").toStdString();
    EXPECT_TRUE(heard.contains("fileLocations /games/")) << heard.join(", ").toStdString();
    heard.clear();
    GetColours(s);
    // Compared as a whole list: GetColours announces colours once and none of the other three
    // sections.
    EXPECT_EQ(heard, QStringList{"colours 255 0"});
}

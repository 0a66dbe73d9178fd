/*
 * Runs the first-start detection against throw-away folders and checks both the in-memory state
 * and the settings file it leaves. A table of folder layouts drives one parameterised test: each
 * row plants files under a legacy root, calls AutoDetect and compares the chosen paths and
 * hardware numbers. The remaining tests pin the exact bytes of the default colours, show that
 * colours already in the file stay as they are, and capture the log lines produced when the file
 * cannot be written.
 */
#include "settings/AppState.h"
#include "shell/FirstRun.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QLoggingCategory>
#include <gtest/gtest.h>

namespace {

struct Layout {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files; // path under the legacy root, content
    const char* programFiles;                                // under the legacy root; nullptr: stays empty
    const char* loader;                                      // under the legacy root; nullptr: unchanged
    const char* joystickExtension;
    // Expected values after the detection. The test presets throttle 3 and rudder 1, so a row that
    // expects those numbers cannot tell "left alone" from "set to the same value".
    int joyName, throttle, rudder;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class FirstRunTest : public ::testing::TestWithParam<Layout> {};

TEST_P(FirstRunTest, FindsTheSoftwareAndSetsTheHardware)
{
    const Layout& c = GetParam();
    TempFolder program, root;
    for (const auto& [path, content] : c.files)
        root.write(QString::fromUtf8(path), content);
    AppState state(program.path());
    // Values the detection must leave alone where its row says "unchanged".
    state.fileLocations.B50LoadPath = QStringLiteral("keep.exe");
    state.hardware.ThrottleName = 3;
    state.hardware.RudderName = 1;

    const bool found = FirstRun::AutoDetect(state, root.path());

    EXPECT_EQ(found, c.programFiles != nullptr);
    // Read back from the file rather than from the state, so a path that was detected but not
    // saved fails the test. The "?" default cannot equal a real path or colour.
    const IniFile ini = state.ini();
    if (c.programFiles) {
        EXPECT_EQ(state.fileLocations.ProgramFilesPath, root.file(QString::fromUtf8(c.programFiles)));
        EXPECT_EQ(ini.readString("FileLocations", "ProgramFilesPath", "?"), state.fileLocations.ProgramFilesPath);
        EXPECT_EQ(state.hardware.JoystickExtension, QString::fromUtf8(c.joystickExtension));
    } else {
        EXPECT_TRUE(state.fileLocations.ProgramFilesPath.isEmpty());
        EXPECT_FALSE(ini.hasSection("FileLocations")) << "nothing found, nothing saved";
    }
    EXPECT_EQ(state.fileLocations.B50LoadPath, c.loader ? root.file(QString::fromUtf8(c.loader)) : QStringLiteral("keep.exe"));
    EXPECT_EQ(state.hardware.JoyName, c.joyName);
    EXPECT_EQ(state.hardware.ThrottleName, c.throttle);
    EXPECT_EQ(state.hardware.RudderName, c.rudder);
    // The default colours are written whatever was found.
    EXPECT_EQ(ini.readString("Colours", "BackgroundColour", "?"), "14285565");
}

const char* kTqsThenWcs = "THROTTLETYPE=TQS\r\nTHROTTLETYPE=WCS\r\n";

// TQS counts as throttle 1 and WCS as 2, and the last matching line decides: TQS then WCS gives 2,
// the opposite order gives 1. A lower-case key, a trailing blank or an unknown rudder leaves 3 and
// 1 standing. The rows also fix the precedence tm/f22, then tqs, then plain tm. "Tqs" expects a
// loader path although no such file was planted, while "TmWithoutB50Load" keeps the old loader.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FirstRunTest,
    ::testing::Values(
        Layout{"F22WithTmCfgLastThrottleWins", {{"tm/f22/Tm.cfg", kTqsThenWcs}}, "tm/f22/f22progs", "tm/f22/f22load.exe", "f22", 0, 2, 1},
        Layout{"F22WithTmCfgOtherOrder", {{"tm/f22/Tm.cfg", "THROTTLETYPE=WCS\nTHROTTLETYPE=TQS\nRUDDERTYPE=RCS\n"}}, "tm/f22/f22progs", "tm/f22/f22load.exe", "f22", 0, 1, 2},
        Layout{"F22TmCfgNearMissesChangeNothing", {{"tm/f22/TM.CFG", "throttletype=tqs\r\nTHROTTLETYPE=TQS \r\nRUDDERTYPE=ELITE\r\n"}}, "tm/f22/f22progs", "tm/f22/f22load.exe", "f22", 0, 3, 1},
        Layout{"F22WithoutTmCfgWinsOverTqs", {{"tm/f22/readme", ""}, {"tqs/b50load.exe", ""}}, "tm/f22/f22progs", "tm/f22/f22load.exe", "f22", 0, 3, 1},
        Layout{"Tqs", {{"tqs/x", ""}, {"tm/b50load.exe", ""}}, "tqs/programs", "tqs/b50load.exe", "b50", 1, 1, 1},
        Layout{"TmWithB50Load", {{"tm/B50LOAD.EXE", ""}}, "tm/b50progs", "tm/B50LOAD.EXE", "b50", 1, 0, 1},
        Layout{"TmWithoutB50Load", {{"tm/tm.bat", ""}}, "tm/programs", nullptr, "adv", 2, 0, 1},
        Layout{"Nothing", {{"other/tm/f22/Tm.cfg", kTqsThenWcs}}, nullptr, nullptr, "b50", 0, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the whole file, so a changed key order, a blank after an equals sign or a different
// line ending fails. InsertWithColour gets its value 1 in memory only and has no line in the file.
TEST(FirstRun, DefaultColoursAreWrittenPlainAndInOrder)
{
    TempFolder program;
    AppState state(program.path());
    FirstRun::ColoursSortOut(state);
    EXPECT_EQ(program.read("Tarvik2.ini"),
              "[Colours]\r\nBackgroundColour=14285565\r\nBTNColour=16711680\r\nSlashColour=255\r\nRAWColour=32768\r\n"
              "MiscellaneousColour=12615680\r\nMacroBackgroundColour=16645091\r\nRemStatements=8421504\r\n"
              "TextFontName=Arial\r\nTextFontSize=8\r\nTextFontBold=0\r\nApplyColoursOnFileOpen=1\r\n");
    EXPECT_EQ(state.colours.BTNColour, 16711680);
    EXPECT_EQ(state.colours.InsertWithColour, 1);
}

TEST(FirstRun, TheUsersColoursAreNeverReplaced)
{
    TempFolder program, root;
    // One key is enough to count as the user's own section: the other colour keys are not filled
    // in beside it.
    const QByteArray mine = "[Colours]\r\nBTNColour=123\r\n";
    program.write("Tarvik2.ini", mine);
    AppState state(program.path());
    // Nothing found, so a later start detects again: the colours chosen meanwhile stay.
    FirstRun::AutoDetect(state, root.path());
    EXPECT_EQ(program.read("Tarvik2.ini"), mine);
}


// A settings file that may not be replaced: each key's line says why in the write's own words, once.
TEST(FirstRun, EachUnwrittenKeyIsLoggedWithItsOwnReason)
{
    TempFolder program;
    const QString ini = program.write("Tarvik2.ini", "[Other]\r\nA=1\r\n");
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadUser);
    AppState state(program.path());

    // A lambda can become a plain QtMessageHandler function pointer only if it captures nothing,
    // so the list has to be static. Clearing it keeps a repeated run from seeing old lines.
    static QStringList logged;
    logged.clear();
    QLoggingCategory::setFilterRules("tarvik.errors=true");
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& c, const QString& m) {
        if (QLatin1String(c.category) == QLatin1String("tarvik.errors") && m.startsWith("MUM ColoursSortOut:"))
            logged << m;
    });
    FirstRun::ColoursSortOut(state);
    // The previous handler goes back before the first expectation, because the temporary one drops
    // each message that does not match its category and prefix.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules("tarvik.errors=false");
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);

    EXPECT_EQ(program.read("Tarvik2.ini"), "[Other]\r\nA=1\r\n");
    // Has to be an ASSERT: the next lines index entries 0 and 1, which would be out of range on a
    // shorter list.
    ASSERT_GE(logged.size(), 2);
    EXPECT_TRUE(logged[0].startsWith("MUM ColoursSortOut: Could not write BackgroundColour: ")) << logged[0].toStdString();
    EXPECT_TRUE(logged[1].startsWith("MUM ColoursSortOut: Could not write BTNColour: ")) << logged[1].toStdString();
    for (const QString& line : logged) {
        EXPECT_EQ(line.count("Could not write"), 1) << line.toStdString();
        EXPECT_TRUE(line.contains("The settings file was not written")) << line.toStdString();
    }
    // The state keeps the error of the last key that failed, in the same words as the last log
    // line without its prefix.
    EXPECT_EQ(logged.last(), "MUM ColoursSortOut: " + state.lastError.LastErrorDescription);
}

} // namespace

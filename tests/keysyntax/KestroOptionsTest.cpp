// Kestro's options and place in the settings file, without a window; and its help pages.
#include "keysyntax/KestroOptions.h"
#include "keysyntax/KestroPlace.h"
#include "platform/HelpViewer.h"
#include "platform/files/IniFile.h"
#include "platform/LastError.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Kestro;

namespace {

// Runs the options, the window place and the help lookups against real files, with no window. For
// each test the fixture makes a fresh temporary folder and an IniFile on a path in it. Tests seed
// the file as raw bytes, call the load or save function, then compare the bytes or values that
// come back. The folder and the error record are declared before the IniFile because its
// initialiser uses both.
struct Settings : ::testing::Test {
    TempFolder dir;
    LastError errors;
    IniFile ini{dir.file(QStringLiteral("Tarvik2.ini")), &errors};

    // Replaces the whole file, so keys from an earlier write are gone and read as their defaults
    // again.
    void write(const QByteArray& misc) { dir.write(QStringLiteral("Tarvik2.ini"), "[Miscellaneous]\r\n" + misc); }
    QByteArray file() const { return dir.read(QStringLiteral("Tarvik2.ini")); }
};

// Flattens the options in kOptionKeys order, so one vector comparison covers the fields that table
// lists.
std::vector<int> values(const KestroOptions& o)
{
    std::vector<int> v;
    for (const OptionKey& k : kOptionKeys)
        v.push_back(o.*k.value);
    return v;
}

} // namespace

TEST_F(Settings, OptionsReadTheirDefaultsAndKeepWhateverIntegerIsThere)
{
    // No file exists yet, so these are the pure defaults.
    EXPECT_EQ(values(GetKestroOptions(ini)), (std::vector<int>{1, 1, 1, 1, 1, 0}));
    write("AddKestroCR=2\r\nAddRawBrackets=abc\r\nUseShfKey= 0\r\nKestroOnTop=-1\r\nApplyRAWTMnotes= 1\r\n");
    // A value other than 1 stays as read; text that is no number reads as 0; a missing key its default.
    EXPECT_EQ(values(GetKestroOptions(ini)), (std::vector<int>{2, 0, 0, -1, 1, 1}));
}

TEST_F(Settings, OptionsAreWrittenInOneOrderPlainThenBlankForm)
{
    KestroOptions o;
    o.AddKestroCR = 2;
    o.KestroOnTop = 0;
    o.KestroViewModifiers = -3;
    ASSERT_TRUE(SaveKestroOptions(ini, o).ok());
    // The last three keys keep a blank where a minus sign would stand: 0 is written as " 0", but
    // -3 without a blank.
    EXPECT_EQ(file(), QByteArray("[Miscellaneous]\r\nAddKestroCR=2\r\nUseShfKey=1\r\nAddRawBrackets=1\r\n"
                                 "KestroOnTop= 0\r\nKestroViewModifiers=-3\r\nApplyRAWTMnotes= 0\r\n"));
    EXPECT_EQ(values(GetKestroOptions(ini)), values(o));
    // Written back over the keys in place, the other entries untouched.
    write("Other=x\r\nKestroOnTop=1\r\n");
    ASSERT_TRUE(SaveKestroOptions(ini, o).ok());
    // KestroOnTop keeps its position after Other, while the absent AddKestroCR is added behind it.
    EXPECT_TRUE(file().startsWith("[Miscellaneous]\r\nOther=x\r\nKestroOnTop= 0\r\nAddKestroCR=2\r\n")) << file().constData();
}

TEST_F(Settings, AFileThatCannotBeWrittenIsAFailedStep)
{
    write("AddKestroCR=1\r\n");
    QFile::setPermissions(ini.path(), QFile::ReadOwner | QFile::ReadUser);
    KestroOptions o;
    o.AddKestroCR = 0;
    const StepResult result = SaveKestroOptions(ini, o);
    EXPECT_FALSE(result.ok());
    // The failure text has to name the file, and the old content must survive the failed save.
    EXPECT_TRUE(result.description().contains(ini.path()));
    EXPECT_EQ(file(), QByteArray("[Miscellaneous]\r\nAddKestroCR=1\r\n"));
    EXPECT_FALSE(writePosition(ini, QPoint(1, 2)).ok());
}

TEST_F(Settings, ThePlaceIsCentredByDefaultAndOffScreenEdgesGoTo200)
{
    const QSize screen(15360, 11520); // 1024 x 768 pixels
    // (11520 - 4001) / 2 = 3759.5 goes to the even 3760; (15360 - 9003) / 2 = 3178.5 to 3178.
    EXPECT_EQ(PositionKestro(ini, screen, QSize(9003, 4001)), QPoint(3178, 3760));
    // The opposite halves: 3179.5 rounds up to 3180 and 3758.5 down to 3758, so neither plain
    // rounding up nor truncation passes.
    EXPECT_EQ(PositionKestro(ini, screen, QSize(9001, 4003)), QPoint(3180, 3758));
    // A window wider than the screen: its centred left is off the screen.
    EXPECT_EQ(PositionKestro(ini, screen, QSize(16000, 4000)), QPoint(200, 3760));

    struct Case {
        const char* saved;
        QPoint expected;
    } const cases[] = {
        {"KestroTop=-50\r\nKestroLeft=300\r\n", QPoint(300, 200)},
        {"KestroTop=11520\r\nKestroLeft=15361\r\n", QPoint(200, 11520)},
        {"KestroTop=11521\r\nKestroLeft=0\r\n", QPoint(0, 200)},
        {"KestroTop=abc\r\nKestroLeft=-1\r\n", QPoint(200, 0)},
    };
    // Both limits are inclusive: 0 and 11520 stay as tops, while -50 and 11521 become 200. Each
    // coordinate is corrected alone, and "abc" reads as 0, which is a valid top.
    for (const Case& c : cases) {
        write(c.saved);
        EXPECT_EQ(PositionKestro(ini, screen, QSize(9000, 4000)), c.expected) << c.saved;
    }
}

TEST_F(Settings, ThePlaceIsWrittenBroughtOnScreenAndNotAtAllWhileMinimised)
{
    const QSize screen(15360, 11520);
    EXPECT_EQ(SavePosition(QPoint(-15, 300), screen, false), QPoint(200, 300));
    EXPECT_EQ(SavePosition(QPoint(15360, 12000), screen, false), QPoint(15360, 200));
    // No value means there is nothing to write, so the place already saved stays.
    EXPECT_EQ(SavePosition(QPoint(300, 300), screen, true), std::nullopt);

    write("KestroLeft=7\r\n");
    ASSERT_TRUE(writePosition(ini, QPoint(450, 300)).ok());
    // The existing KestroLeft is overwritten where it stands and the missing KestroTop follows it.
    EXPECT_EQ(file(), QByteArray("[Miscellaneous]\r\nKestroLeft=450\r\nKestroTop=300\r\n"));
}

TEST(KestroHelp, TheOverviewAndRawCodePagesAreKestrosOwn)
{
    const QString folder = QStringLiteral(TARVIK_DATA "/help");
    const PageHelpViewer viewer(folder);
    EXPECT_EQ(viewer.pageForContext(2500), QStringLiteral("kestro.html"));
    EXPECT_EQ(viewer.pageForContext(2510), QStringLiteral("kestro.html#raw"));
    EXPECT_EQ(viewer.pageForKeyword(QStringLiteral("Kestro")), QStringLiteral("kestro.html"));
    QFile page(folder + QStringLiteral("/kestro.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The "#raw" address above leads somewhere only if the page carries this anchor.
    EXPECT_TRUE(page.readAll().contains("<a name=\"raw\">"));
}

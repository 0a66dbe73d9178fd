/*
 * Checks how the Composer's options and window place are cleaned up, read from the settings file
 * and written back. The first tests take the number reader, the place correction and the table of
 * defaults one at a time. The last one runs a temporary ini file through GetSpaces, SaveSpaces and
 * readPlace, so its expected values rest on all three rules. Some options live in ComposerOptions
 * and others in the shared AppState, and reading and saving use both.
 */
#include "composer/ComposerOptions.h"

#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Composer;

// Reading stops at the first character that cannot belong to a plain number, so "9e3" gives 9 and
// "1,5" gives 1. The range is checked after rounding: "0.99" becomes 0 and takes the default.
TEST(ComposerOptions, LeadingNumberRoundsDownAndFallsBackOutsideOneTo32767)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"7.9", 7},    {"  12abc", 12}, {"+3", 3},     {"1", 1},      {"32767", 32767}, {"5.", 5},
        {"0", 5},      {"0.99", 5},     {"-3", 5},     {"-0.5", 5},   {"abc", 5},       {"", 5},
        {"40000", 5},  {"32768", 5},    {".", 5},      {"-", 5},      {"9e3", 9},       {"3 4", 3},
        {"1,5", 1},    {"99999999999999999999", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.text), 5), c.expected) << '"' << c.text << '"';
    // The default is the caller's (the DLY and RPT boxes have their own).
    EXPECT_EQ(leadingNumber(QStringLiteral("x"), 60), 60);
}

// Each coordinate is corrected on its own: top 14401 on a screen 14400 high becomes 10 while left
// stays 300. The limit itself, 14400, is kept.
TEST(ComposerOptions, PlaceOffTheScreenGoesTo10ButTheScreensEdgeIsKept)
{
    const QSize screen(19200, 14400);
    struct Case {
        // The order here is top, left, as placeComposer takes them; the expected QPoint has left
        // first.
        int top, left;
        QPoint expected; // x left, y top
    };
    const Case cases[] = {
        {-50, 300, {300, 10}},      {14401, 300, {300, 10}},   {14400, 300, {300, 14400}},
        {500, -1, {10, 500}},       {500, 19201, {10, 500}},   {500, 19200, {19200, 500}},
        {0, 0, {0, 0}},             {-1, -1, {10, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeComposer(c.top, c.left, screen), c.expected) << c.top << ", " << c.left;
}

TEST(ComposerOptions, EveryKeyHasItsDefaultInTheSettingsKeyTable)
{
    // The table's defaults are where GetSpaces takes them from: a key missing there would read as 0.
    const std::pair<const char*, int> defaults[] = {
        {"NumberOfBlanks", 5}, {"DefaultRPTvalue", 2}, {"DefaultDLYvalue", 60}, {"AlwaysInsert", 0},
        {"COMPaddCR", 0},      {"CompTabsAddCr", 1},   {"COMPreturnFocus", 1},  {"COMPMacrosTickedCopy", 0},
    };
    // The loop uses one index for both arrays, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(std::size(kOptionKeys), std::size(defaults));
    for (size_t i = 0; i < std::size(defaults); ++i) {
        EXPECT_STREQ(kOptionKeys[i].name, defaults[i].first);
        ASSERT_NE(Settings::findKey(QStringLiteral("Miscellaneous"), QLatin1String(defaults[i].first)), nullptr);
        EXPECT_EQ(optionDefault(defaults[i].first), defaults[i].second) << defaults[i].first;
    }
}

TEST(ComposerOptions, ReadsTheFileAndWritesEachKeyInItsForm)
{
    TempFolder dir;
    // The blank before 75 is deliberate: values with a leading blank must read as numbers.
    // DefaultRPTvalue is left out, so it has to come back as its default 2.
    dir.write("Tarvik2.ini", "[Miscellaneous]\r\nNumberOfBlanks=9\r\nDefaultDLYvalue= 75\r\nCOMPreturnFocus=0\r\n"
                             "CompTabsAddCr=0\r\nComposerTop=900\r\n");
    AppState state(dir.path());
    ComposerOptions o;
    GetSpaces(state, o);
    EXPECT_EQ(o.NumberOfBlanks, 9);
    EXPECT_EQ(o.DefaultRPTvalue, 2);
    EXPECT_EQ(state.options.DefaultDLYvalue, 75);
    EXPECT_EQ(o.COMPreturnFocus, 0);
    // CompTabsAddCr is read at start-up with the general options, not here.
    EXPECT_EQ(state.options.CompTabsAddCr, 1);

    o.AlwaysInsert = 1;
    state.options.CompTabsAddCr = 0;
    // Minimised: no place is written.
    SaveSpaces(state, o, std::nullopt, QSize(19200, 14400));
    const QByteArray file = dir.read("Tarvik2.ini");
    // CompTabsAddCr is written with a blank after the equals sign and the other keys without.
    // ComposerTop=900 is the line from the original file, untouched because no place was given.
    for (const char* line : {"NumberOfBlanks=9\r\n", "DefaultRPTvalue=2\r\n", "DefaultDLYvalue=75\r\n",
                             "AlwaysInsert=1\r\n", "COMPaddCR=0\r\n", "CompTabsAddCr= 0\r\n", "COMPreturnFocus=0\r\n",
                             "COMPMacrosTickedCopy=0\r\n", "ComposerTop=900\r\n"})
        EXPECT_TRUE(file.contains(line)) << line << "\n" << file.toStdString();
    EXPECT_FALSE(file.contains("ComposerLeft"));

    // Left -4 is off the screen and is saved as 10; top 14400 is on the edge and is saved as it
    // is.
    SaveSpaces(state, o, QPoint(-4, 14400), QSize(19200, 14400));
    const QByteArray placed = dir.read("Tarvik2.ini");
    EXPECT_TRUE(placed.contains("ComposerTop=14400\r\n")) << placed.toStdString();
    EXPECT_TRUE(placed.contains("ComposerLeft=10\r\n")) << placed.toStdString();
    EXPECT_EQ(readPlace(state, QSize(19200, 14400)), QPoint(10, 14400));
    // The place is checked again on reading: the saved 14400 is beyond a screen 14000 high, so the
    // top becomes 10.
    EXPECT_EQ(readPlace(state, QSize(19200, 14000)), QPoint(10, 10));
}

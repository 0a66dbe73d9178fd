/*
 * Checks which colour setting the pass tables give each character of a text, without a box or
 * document. colourSettings runs a table over the text and yields one cell per character, line end
 * characters included; letters() turns the cells into a string that can be laid under the text.
 * Further tests compare the three tables row by row, merge cells into runs and watch the passes
 * through an observer.
 */
#include "editor/colouring/ColouringEngine.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstring>

using namespace Colouring;

namespace {

// One letter per character: . plain, B BTNColour, S SlashColour, R RAWColour, M MiscellaneousColour,
// C RemStatements.
std::string letters(const std::vector<ColourSetting>& cells)
{
    // Indexed by the enum's value, so the letters must stand in the order of ColourSetting.
    static constexpr char kLetter[] = {'.', 'B', 'S', 'R', 'M', 'C'};
    std::string out;
    for (ColourSetting c : cells)
        out += kLetter[int(c)];
    return out;
}

std::string colour(const char* text, const PassTable& passes)
{
    return letters(colourSettings(QString::fromLatin1(text), passes));
}

struct Case {
    const char* text;
    const char* expected;
};

void expectAll(const PassTable& passes, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        // A row whose two strings differ in length is a slip in the table; the fatal check leaves
        // the function, and the rows after it aren't run.
        ASSERT_EQ(std::strlen(c.text), std::strlen(c.expected)) << c.text;
        EXPECT_EQ(colour(c.text, passes), c.expected) << "text: " << c.text;
    }
}

} // namespace

TEST(ColouringEngine, JoystickPasses)
{
    // The near misses matter as much as the hits: USE needs a blank after it, CMPLT allows one
    // blank before its bracket but not two, and a slash needs a blank or line start before it and
    // a character after it. For RAW the word and both brackets are coloured, not the content. A
    // remark inside a BTN statement wins over the statement's colour.
    expectAll(joystickPasses, {
        {"btn s1", "BBBBBB"},
        {"BTN S1 /P a", "BBBBBB.SS.."},
        {"BTNX XBTN", "........."},
        {"x BTN", "..BBB"},
        {"and or not def", ".............."},
        {"rem x\r\nREM y", "CCCCC..CCCCC"},
        {"USE 1\r\nUSE\r\nUSE", "MMM............"},
        {"F22RST", "MMMMMM"},
        {"CMPLT(1) CMPLT (1)", "MMMMM....MMMMM...."},
        {"CMPLT  (1) XCMPLT(1)", "............MMMMM..."},
        {"DELAY(5)", "RRRRR..."},
        {"RAW (1E) DLY(100) raw (2)", "RRRRR..R.RRRR...R.RRRRR.R"},
        {"a /P", "..SS"},
        {"/P a\r\n/R", "SS....SS"},
        {"a/P a / b a /\r\nx", "................"},
        {"BTN T1\r\n/P a", "BBBBBBBBSS.."},
        {"PortB 3 S1 x\r\nz", "MMMMMMMMMBBB..."},
        {"PortB 3 s1\r\nRem x", "MMMMMMMMMMMMCCCCC"},
        {"BTN S1 /P a ~ note", "BBBBBB.SS...CCCCCC"},
        {"BTN S1 /P a // note", "BBBBBB.SS...CCCCCCC"},
        {"DEF A1 B", "BBBBBB.."},
        {"RKR UP 1 RKR UPX", "MMMMMM.........."},
        {"Hello world 123", "..............."},
    });
}

// The literals that find nothing to close or end them must still end their pass.
TEST(ColouringEngine, UnclosedOpenersEndTheirPasses)
{
    // An opener without its closing bracket is still coloured, and PortB with nothing to stop it
    // runs to the end of the text.
    expectAll(joystickPasses, {
        {"RAW (1E", "RRRRR.."},
        {"RAW (1E\r\nRAW (2", "RRRRR....RRRRR."},
        {"PortB", "MMMMM"},
        {"x PortB y", "..MMMMMMM"},
    });
}

TEST(ColouringEngine, MacroPasses)
{
    expectAll(macroPasses, {
        {"rng 1\r\nant 2", "............"},
        {"RNG 1", "MMM.."},
        {"CMPLT(1) CMPLT (1) XCMPLT(1)", "MMMMM......................."},
        {"PortB 3 S1 x", "............"},
        {"RKR UP 1\r\nRKR DN 2", ".................."},
        {"~ note\r\n// note", "CCCCCC..CCCCCCC"},
        {"BTN S1 /P a", "BBBBBB.SS.."},
    });
}

TEST(ColouringEngine, TemplatePasses)
{
    // The argument's colour starts four characters after the D of DEF, whatever stands between.
    // After a CR LF that fourth character is the LF, so the run there is one longer: LF, "A", "1".
    expectAll(templatePasses, {
        {"DEF A1 B", "MMMMBB.."},
        {"DEF\tA1 B", "....BB.."},
        {"DEF\r\nA1 B", "....BBB.."},
        {"CMPLT (1)", "MMMMM...."},
    });
}

// The macro file's and the template editor's runs differ from the joystick file's in these rows only.
TEST(ColouringPasses, VariantsDifferOnlyInTheirRows)
{
    auto differing = [](const PassTable& variant) {
        std::vector<int> rows;
        for (int i = 0; i < kPassCount; ++i)
            if (!(variant[i] == joystickPasses[i]))
                rows.push_back(i + 1);
        return rows;
    };
    // These are pass numbers counted from 1, so the table index is one less, as in the checks
    // below.
    EXPECT_EQ(differing(macroPasses), (std::vector<int>{7, 8, 13, 18, 19, 20, 26, 27, 28, 29, 35, 36}));
    EXPECT_EQ(differing(templatePasses), (std::vector<int>{18, 24, 29}));

    for (int n : {13, 19, 20})
        EXPECT_FALSE(macroPasses[n - 1].made) << n;
    for (int n : {7, 8, 26, 27})
        EXPECT_EQ(macroPasses[n - 1].options, WholeWord | MatchCase) << n;
    for (int n : {26, 27, 28, 29})
        EXPECT_EQ(macroPasses[n - 1].condition, Condition::BracketNext) << n;
    EXPECT_STREQ(macroPasses[34].status, "Applying colour to ~ comments ...");
    EXPECT_EQ(templatePasses[23].colour, ColourSetting::MiscellaneousColour);
    EXPECT_EQ(templatePasses[23].condition, Condition::Blank);
    // Progress step 12 moves from "PULSE" to "SWAPTG" in both variants.
    for (const PassTable* t : {&macroPasses, &templatePasses}) {
        EXPECT_EQ((*t)[17].progressAfter, 12);
        EXPECT_EQ((*t)[28].progressAfter, -1);
    }
}

TEST(ColouringEngine, RunsMergeNeighboursOfOneColour)
{
    // The blank at 6 is plain and gives no run, which is why the second run starts at 7.
    const auto cells = colourSettings(u"BTN S1 /P a", joystickPasses);
    EXPECT_EQ(colouredRuns(cells), (std::vector<ColourRun>{{0, 6, ColourSetting::BTNColour},
                                                           {7, 2, ColourSetting::SlashColour}}));
    EXPECT_TRUE(colouredRuns(colourSettings(u"", joystickPasses)).empty());
}

namespace {
struct Recorder : PassObserver {
    std::vector<int> started;
    std::vector<int> matches;
    void passStarting(int number, const Pass&) override { started.push_back(number); }
    void matchFound(int index) override { matches.push_back(index); }
    void passEnded(int, const Pass&) override {}
};
} // namespace

TEST(ColouringEngine, ObserverSeesEveryPassMadeAndEveryMatch)
{
    Recorder joystick;
    colourSettings(u"BTN S1 /P a", joystickPasses, &joystick);
    EXPECT_EQ(joystick.started.size(), 36u);
    EXPECT_EQ(joystick.matches, (std::vector<int>{0, 7}));

    Recorder macro;
    colourSettings(u"x", macroPasses, &macro);
    // Passes not made aren't announced: 36 less the three rows 13, 19 and 20.
    EXPECT_EQ(macro.started.size(), 33u);
}

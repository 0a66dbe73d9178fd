// The preview's own colouring of the two samples on the Colours/Fonts tab.
#include "preferences/PreviewColouring.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace PreviewColouring;

// A part of a sample line that the user sees in a colour: every occurrence of `part` in line `line`.
struct Seen {
    int line; // from 1
    const char* part;
    Setting setting;
};

// Each of these points to a member of ColourScheme, so a setting is told apart by the member it
// names and not by the colour stored there; two settings with one colour still compare unequal.
constexpr Setting kRem = &ColourScheme::RemStatements;
constexpr Setting kMisc = &ColourScheme::MiscellaneousColour;
constexpr Setting kBtn = &ColourScheme::BTNColour;
constexpr Setting kSlash = &ColourScheme::SlashColour;
constexpr Setting kRaw = &ColourScheme::RAWColour;

// Must hold as many dashes as the samples' own lines: a shorter text would still be found there
// and leave the end of the line expected black, a longer one would not be found at all.
constexpr const char* kDashes = "Rem -----------------------------------------";

// Entries are applied in order, so where two overlap the later one wins. A token and its ")" are
// separate entries, which leaves what stands between them expected black.
constexpr Seen kJoystickSeen[] = {
    {1, kDashes, kRem}, {2, "Rem         My joystick file", kRem}, {3, kDashes, kRem},
    {4, "USE", kMisc}, {5, "MDEF", kMisc}, {6, "ANT", kMisc}, {7, kDashes, kRem},
    {8, "BTN T2", kBtn}, {8, "/I", kSlash}, {8, "/O", kSlash},
    {9, "BTN T4", kBtn}, {9, "/P", kSlash}, {9, "/R", kSlash}, {9, "RAW (", kRaw}, {9, ")", kRaw},
    {9, "rem tail right", kRem},
    {10, "BTN H1U", kBtn}, {10, "/T", kSlash}, {10, "/N", kSlash},
    {11, "Rate", kMisc},
};
constexpr Seen kMacroSeen[] = {
    {1, kDashes, kRem}, {2, "Rem         My macro file", kRem}, {3, kDashes, kRem},
    {4, "DLY(", kRaw}, {4, ")", kRaw},
    {7, "RAW (", kRaw}, {7, ")", kRaw},
    {8, "/T", kSlash}, {8, "/N", kSlash},
    {9, "/P", kSlash}, {9, "/R", kSlash},
};

// Each character's setting as the table says, black everywhere else (line ends included).
std::vector<Setting> expected(const QString& text, std::span<const Seen> seen)
{
    // A null setting stands for black, so a character no entry reaches stays null.
    std::vector<Setting> settings(std::size_t(text.size()), nullptr);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (const Seen& s : seen) {
        int lineStart = 0;
        for (int i = 1; i < s.line; ++i)
            lineStart += int(lines[i - 1].size()) + 2;
        const QString line = lines[s.line - 1];
        const QString part = QLatin1String(s.part);
        int hits = 0;
        // The search goes on one character after the last hit, not after its end, so overlapping
        // occurrences are found as well.
        for (int at = int(line.indexOf(part)); at >= 0; at = int(line.indexOf(part, at + 1)), ++hits)
            std::fill_n(settings.begin() + lineStart + at, part.size(), s.setting);
        // Without this a mistyped part would quietly expect nothing and the table would say less
        // than it seems to.
        EXPECT_GT(hits, 0) << "line " << s.line << " has no " << s.part;
    }
    return settings;
}

// Gives a pointer to member a readable name for failure messages. Expected settings are null or
// one of the five above, so "another setting" on the other side still counts as a mismatch.
const char* nameOf(Setting s)
{
    if (!s) return "black";
    if (s == kRem) return "RemStatements";
    if (s == kMisc) return "MiscellaneousColour";
    if (s == kBtn) return "BTNColour";
    if (s == kSlash) return "SlashColour";
    if (s == kRaw) return "RAWColour";
    return "another setting";
}

void expectCharacters(const QString& text, const std::vector<Setting>& got, const std::vector<Setting>& want)
{
    // The loop indexes both vectors by the size of the first, so unequal sizes have to stop here.
    ASSERT_EQ(got.size(), want.size());
    // One side is made a std::string so that the names are compared by content and not by address.
    // The message quotes up to 24 characters starting ten before the failing one; at character 3
    // the window would start at -7, and mid() cuts it to the first 17.
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(nameOf(got[i]), std::string(nameOf(want[i])))
            << "character " << i << " '" << text.mid(int(i), 1).toStdString() << "' in \"" << text.mid(int(i) - 10, 24).toStdString() << '"';
}

TEST(PreviewColouring, SamplesAreTheFixedTextsWithALineEndAfterEveryLine)
{
    const QString joy = sample(Pane::Joystick);
    const QString mac = sample(Pane::Macro);
    EXPECT_EQ(joy.size(), 365);
    EXPECT_EQ(mac.size(), 281);
    EXPECT_EQ(joy.count(QStringLiteral("\r\n")), 11);
    EXPECT_EQ(mac.count(QStringLiteral("\r\n")), 10);
    EXPECT_TRUE(joy.endsWith(QStringLiteral("Rate 20\r\n")));
    EXPECT_TRUE(mac.endsWith(QStringLiteral("Trim_Lft = ALT ,\r\n")));
    // Together with the counts above, a single stray "\r" or "\n" outside a line end would show
    // here.
    EXPECT_EQ(joy.count(QLatin1Char('\n')), joy.count(QLatin1Char('\r')));
}

TEST(PreviewColouring, FullColouringOfEachSampleIsWhatTheUserIsToSeeCharacterByCharacter)
{
    struct Case {
        Pane pane;
        std::span<const Seen> seen;
    };
    for (const Case& c : {Case{Pane::Joystick, kJoystickSeen}, Case{Pane::Macro, kMacroSeen}}) {
        SCOPED_TRACE(c.pane == Pane::Joystick ? "joystick" : "macro");
        const QString text = sample(c.pane);
        expectCharacters(text, characterSettings(text, passes(c.pane)), expected(text, c.seen));
    }
}

TEST(PreviewColouring, PaintRunsCoverExactlyTheColouredCharacters)
{
    for (Pane pane : {Pane::Joystick, Pane::Macro}) {
        const QString text = sample(pane);
        // The setting of each character serves as the reference: the runs are painted onto a black
        // vector and must give the same result.
        const std::vector<Setting> each = characterSettings(text, passes(pane));
        std::vector<Setting> painted(each.size(), nullptr);
        int previousEnd = 0;
        for (const PreviewColouring::Run& r : paintRuns(text, passes(pane))) {
            // Equal is allowed: one run may start exactly where the last one ended.
            EXPECT_GE(r.start, previousEnd) << "runs overlap or go back";
            ASSERT_NE(r.setting, nullptr);
            std::fill_n(painted.begin() + r.start, r.length, r.setting);
            previousEnd = r.start + r.length;
        }
        EXPECT_EQ(painted, each);
    }
    // One run per word painted: "BTN T2" is one stretch, not the token and the name apart.
    const QString joy = sample(Pane::Joystick);
    const std::vector<PreviewColouring::Run> buttons = paintRuns(joy, passesOf(kJoystickPasses, kBtn));
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(joy.mid(buttons[0].start, buttons[0].length), "BTN T2");
    EXPECT_EQ(joy.mid(buttons[1].start, buttons[1].length), "BTN T4");
    EXPECT_EQ(joy.mid(buttons[2].start, buttons[2].length), "BTN H1U");
}

TEST(PreviewColouring, AnElementsPassesPaintOnlyItsOwnCharacters)
{
    // On the samples no two elements paint one character, so an element's passes alone give exactly the
    // characters the full colouring gives that element.
    for (Pane pane : {Pane::Joystick, Pane::Macro}) {
        const QString text = sample(pane);
        const std::vector<Setting> full = characterSettings(text, passes(pane));
        for (Setting s : {kBtn, kSlash, kRaw, kMisc, kRem}) {
            SCOPED_TRACE(nameOf(s));
            const std::vector<Setting> own = characterSettings(text, passesOf(passes(pane), s));
            // Compares only whether a character belongs to this element; what the other elements
            // paint in the full colouring does not matter here.
            for (std::size_t i = 0; i < full.size(); ++i)
                EXPECT_EQ(own[i] == s, full[i] == s) << "character " << i;
        }
    }
    // An element without a pass in a pane gives an empty list. One with several gives them all,
    // "RAW (" ahead of "DLY(".
    EXPECT_EQ(passesOf(kMacroPasses, kMisc).size(), 0u);
    ASSERT_EQ(passesOf(kMacroPasses, kRaw).size(), 2u);
    EXPECT_STREQ(passesOf(kMacroPasses, kRaw)[0].token, "RAW (");
    EXPECT_STREQ(passesOf(kMacroPasses, kRaw)[1].token, "DLY(");
}

// The offsets below count in an 18 character text: "MT" at 1 inside a word, blank at 6, "mt" at 7,
// the first line end at 9, "Rem" at 11, blank at 14, "a" at 15 and the last line end at 16.
TEST(PreviewColouring, FindIgnoresCaseAndWordsAndSpanStopsBeforeTheSet)
{
    const QString text = QStringLiteral("xMTYPE mt\r\nRem a\r\n");
    struct FindCase {
        const char* what;
        int from;
        int at;
    };
    // A start at 19 or 99 lies beyond the text and gives -1, the same as a text that is not found.
    for (const FindCase& c : {FindCase{"MT", 0, 1}, FindCase{"mt", 2, 7}, FindCase{"REM", 0, 11}, FindCase{"MT", 9, -1},
                              FindCase{"a", 19, -1}, FindCase{"a", 99, -1}}) {
        EXPECT_EQ(find(text, QString::fromLatin1(c.what), c.from), c.at) << c.what << " from " << c.from;
    }
    EXPECT_EQ(spanNot(text, 0, u" "), 6);            // a line end does not stop a blank's span
    EXPECT_EQ(spanNot(text, 7, u" "), 14);
    // With no stop character ahead, the span runs to the end of the text.
    EXPECT_EQ(spanNot(text, 15, u" "), int(text.size()));
    EXPECT_EQ(spanNot(text, 11, u"\r\n"), 16);
    EXPECT_EQ(spanNot(text, 6, u" "), 6);            // on a stop character: nothing spanned
}

// passRuns gives the runs of one pass as it finds them, so a button's token and name may come as
// two touching runs, {0, 4} and {4, 5}, which paintRuns joins. The name runs to the next blank
// even across a line end: "t2\r\nX" is five characters. A slash takes the character after it
// along, so "//x" is one run of two.
TEST(PreviewColouring, EveryPassEndsOnTextsTheSamplesDoNotHold)
{
    struct Case {
        const char* text;
        Pass pass;
        std::vector<std::pair<int, int>> runs; // start, length
    };
    const Case cases[] = {
        // No ")" after the token: the token is painted and the pass ends, a later token with it.
        {"x RAW (12 RAW (3", {"RAW (", kRaw, PassKind::Bracket}, {{2, 5}}},
        {"DLY(1) dly(2", {"DLY(", kRaw, PassKind::Bracket}, {{0, 4}, {5, 1}, {7, 4}}},
        // The text ends in the token, or in the character after it, or in the button's name.
        {"A BTN", {"BTN", kBtn, PassKind::Button}, {{2, 3}}},
        {"BTN ", {"BTN", kBtn, PassKind::Button}, {{0, 4}}},
        {"btn t2\r\nX Y", {"BTN", kBtn, PassKind::Button}, {{0, 4}, {4, 5}}},
        {"a /", {"/", kSlash, PassKind::Slash}, {{2, 1}}},
        {"//x", {"/", kSlash, PassKind::Slash}, {{0, 2}}},
        {"x rem", {"Rem", kRem, PassKind::Remark}, {{2, 3}}},
        {"REM a\r\nrem", {"Rem", kRem, PassKind::Remark}, {{0, 5}, {7, 3}}},
        {"mtype", {"MT", kMisc, PassKind::Keyword}, {{0, 2}}},
        {"", {"BTN", kBtn, PassKind::Button}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const PreviewColouring::Run& r : passRuns(QString::fromLatin1(c.text), c.pass)) {
            EXPECT_EQ(r.setting, c.pass.setting);
            got.emplace_back(r.start, r.length);
        }
        EXPECT_EQ(got, c.runs) << '"' << c.text << '"';
    }
}

} // namespace

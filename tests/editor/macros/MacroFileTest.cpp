/*
 * Checks how the text of a macro file becomes lists of macro names: lines are stripped and
 * filtered, three-line heading blocks are found, and names go into the list of all macros and,
 * below a heading, into that heading's list. Input comes from the fixture file through
 * fixtureLines or from short texts through analyseText. Analysis rewrites a heading's middle line
 * in the list it is given, so a test that goes on to look at lines or definitions must use the
 * same list it analysed.
 */
#include "editor/macros/MacroFile.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The box rulers and bar as Windows-1252 reads the box-drawing bytes 0xC9, 0xC8, 0xCD, 0xBB, 0xBC, 0xBA.
const QString kTop = QStringLiteral("~\u00C9\u00CD\u00CD\u00CD\u00CD\u00CD\u00CD\u00BB");
// The rulers run to nine characters, but only the first six decide: "~", the corner and four bars.
// The rest can differ, as the table row that ends in "xyz" shows.
const QString kBottom = QStringLiteral("~\u00C8\u00CD\u00CD\u00CD\u00CD\u00CD\u00CD\u00BC");
QString boxMiddle(const QString& text) { return QStringLiteral("~\u00BA") + text + QStringLiteral("\u00BA"); }

// A missing fixture fails the test yet gives an empty list, so the caller runs on; one that
// indexes into the results needs an ASSERT on their size first.
QStringList fixtureLines()
{
    const auto lines = MacroFile::readKeptLines(QStringLiteral(TARVIK_FIXTURES "/macros/headings.m50"));
    if (!lines)
        ADD_FAILURE() << "fixture missing";
    return lines.value_or(QStringList());
}

MacroFile::Analysis analyseText(const QStringList& fileLines)
{
    // Joined with CR LF so that the rows are split and dropped as a file's lines are. The list
    // needs a name because analyse rewrites the heading lines in it.
    QStringList kept = MacroFile::keptLines(fileLines.join(QStringLiteral("\r\n")));
    return MacroFile::analyse(kept);
}

} // namespace

TEST(MacroFile, FixtureKeepsStrippedLinesAndDropsTheRest)
{
    const QStringList expected = {
        "ALPHA = a", "beta=b", "Rem ----", "Rem   AIMING", "Rem ----", "FIRE = SPC", "fire=SPC", "=SPC",
        "// SHOOT = SPC", "REM SHOOT = SPC", "remark = x",
        // The indented ruler keeps its bytes; only the leading blanks go.
        QStringLiteral("~\u00C9") + QString(10, QChar(0xCD)) + QStringLiteral("\u00BB"), boxMiddle("   VIEWS   "),
        QStringLiteral("~\u00C8") + QString(10, QChar(0xCD)) + QStringLiteral("\u00BC"), "LOOK = v"};
    EXPECT_EQ(fixtureLines(), expected);
}

TEST(MacroFile, AnyLineEndAndUnreadableFiles)
{
    EXPECT_EQ(MacroFile::keptLines("A = 1\rB = 2\nC = 3\r\n\r\n  D = 4"), (QStringList{"A = 1", "B = 2", "C = 3", "D = 4"}));
    EXPECT_TRUE(MacroFile::keptLines("").isEmpty());

    QString error;
    EXPECT_FALSE(MacroFile::readKeptLines(QStringLiteral(TARVIK_FIXTURES "/macros"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(MacroFile::readKeptLines(QStringLiteral(TARVIK_FIXTURES "/macros/no such file.m50"), &error));
}

TEST(MacroFile, FixtureHeadingsListsAndRewrittenHeadingLines)
{
    // Not const: analyse puts the cleaned heading texts into entries 3 and 12.
    QStringList lines = fixtureLines();
    const MacroFile::Analysis a = MacroFile::analyse(lines);

    EXPECT_EQ(a.headings, (QStringList{"Aiming", "Views"}));
    const QStringList chooser = MacroFile::chooserEntries(a.headings);
    EXPECT_EQ(chooser, (QStringList{"Aiming", "All", "Views"}));
    // "All" is sorted in among the headings, so a chooser position is no list number: "Aiming"
    // stands at 0 here, while its macros are in list 1.
    EXPECT_EQ(chooser.indexOf(QStringLiteral("All")), 1);

    // List 0 holds all macros and each heading adds one more, so two headings make three. The
    // ASSERT stops the test before the indexing below if the count is short.
    ASSERT_EQ(a.lists.size(), 3);
    // Sorted without regard to case; equal names keep their file order (FIRE before fire).
    EXPECT_EQ(a.lists[0], (QStringList{"", "// SHOOT", "ALPHA", "beta", "FIRE", "fire", "LOOK", "remark"}));
    EXPECT_EQ(a.lists[1], (QStringList{"", "// SHOOT", "FIRE", "fire", "remark"}));
    EXPECT_EQ(a.lists[2], (QStringList{"LOOK"}));
    // Two names above the headings, five under Aiming and one under Views: the empty name from
    // "=SPC" counts, and FIRE and fire count as two.
    EXPECT_EQ(a.macroCount(), 8);

    // The middle lines hold the cleaned heading text, not capitalised; the rulers stay.
    EXPECT_EQ(lines[3], "AIMING");
    EXPECT_EQ(lines[12], "VIEWS");
    EXPECT_EQ(lines[2], "Rem ----");
}

TEST(MacroFile, HeadingBlocks)
{
    struct Case {
        const char* name;
        QStringList file;
        QStringList headings;
        QStringList all;
    };
    // Three characters come off a Rem middle and two off a box middle, whatever they are: "GUNS =
    // g" leaves "S = g", and "~?GUNS" leaves "GUNS". Lines are dropped before blocks are looked
    // for, which is why a closing ruler followed only by "", "rem" and "//" still counts as the
    // last line and makes no block.
    const Case cases[] = {
        {"a closing ruler as the last kept line is no block",
         {"A = 1", "Rem ----", "Rem X", "Rem ----"}, {}, {"A"}},
        {"a closing ruler followed by dropped lines only is still the last kept line",
         {"Rem ----", "Rem X", "Rem ----", "", "rem", "//"}, {}, {}},
        {"one more kept line makes the block", {"Rem ----", "Rem X", "Rem ----", "rem --"}, {"X"}, {}},
        {"a ruler closes one block only", {"Rem ----", "Rem A", "Rem ----", "Rem B", "Rem ----"}, {"A"}, {}},
        {"the middle line is not tested: a macro line becomes the heading",
         {"Rem ----", "GUNS = g", "Rem ----", "X = 1"}, {"S = g"}, {"X"}},
        {"rulers in any letter case, anything after the six characters",
         {"REM --", "rem   WEAPON SYSTEMS  ", "rEm ----- end -----", "X = 1"}, {"Weapon systems"}, {"X"}},
        {"\"rem-\" without a blank is no ruler", {"rem---", "Rem X", "rem---", "X = 1"}, {}, {"X"}},
        {"dropped lines do not count between the block's lines",
         {"Rem ----", "", "  Rem X", "REM", "~", "Rem ----", "X = 1"}, {"X"}, {"X"}},
        {"a box block", {kTop, boxMiddle("  WEAPON SYSTEMS  "), kBottom, "X = 1"}, {"Weapon systems"}, {"X"}},
        {"a box block with \"=\" in its middle loses that line: no heading",
         {kTop, boxMiddle(" A = B "), kBottom, "X = 1"}, {}, {"X"}},
        {"indented rulers still count", {"   " + kTop, boxMiddle("GUNS"), "  " + kBottom, "X = 1"}, {"Guns"}, {"X"}},
        {"lower-case ruler bytes fold to the upper-case ones",
         {kTop.toLower(), boxMiddle("GUNS"), kBottom.toLower(), "X = 1"}, {"Guns"}, {"X"}},
        {"only the box's first six characters are tested",
         {kTop.left(6), "~?GUNS", kBottom.left(6) + "xyz", "X = 1"}, {"Guns"}, {"X"}},
        {"a box middle without a closing bar", {kTop, "~\u00BA GUNS  ", kBottom, "X = 1"}, {"Guns"}, {"X"}},
        {"a rem top with a box bottom is no block", {"Rem ----", "Rem X", kBottom, "X = 1"}, {}, {"X"}},
        {"a bare \"Rem\" middle is dropped: no block", {"Rem ----", "Rem", "Rem ----", "X = 1"}, {}, {"X"}},
        {"a blank heading gives an empty entry and list",
         {"Rem ----", "Rem    ", "Rem ----", "X = 1"}, {""}, {"X"}},
        {"two equal headings give two entries",
         {"Rem --", "Rem A", "Rem --", "X = 1", "Rem --", "Rem a", "Rem --", "Y = 1"}, {"A", "A"}, {"X", "Y"}},
        {"comments and lines without \"=\" are no macros",
         {"REM SHOOT = SPC", "~x", "LOOK", "remark = x", "// SHOOT = SPC", "\tTAB = t"}, {},
         {"\tTAB", "// SHOOT", "remark"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MacroFile::Analysis a = analyseText(c.file);
        EXPECT_EQ(a.headings, c.headings);
        EXPECT_EQ(a.lists.value(0), c.all);
        EXPECT_EQ(a.lists.size(), c.headings.size() + 1);
    }
}

TEST(MacroFile, MacrosBelongToTheLastHeadingAbove)
{
    const MacroFile::Analysis a = analyseText({"TOP = 1", "Rem --", "Rem b", "Rem --", "b2 = 1", "B1 = 1",
                                               "Rem --", "Rem EMPTY", "Rem --", "Rem --", "Rem c", "Rem --",
                                               "c = 1", "c = 2"});
    EXPECT_EQ(a.headings, (QStringList{"B", "Empty", "C"}));
    ASSERT_EQ(a.lists.size(), 4);
    EXPECT_EQ(a.lists[0], (QStringList{"B1", "b2", "c", "c", "TOP"}));
    EXPECT_EQ(a.lists[1], (QStringList{"B1", "b2"}));
    // A heading without macros keeps an empty list, so list i + 1 stays the one for heading i: C
    // is heading 2 and its macros are in list 3.
    EXPECT_TRUE(a.lists[2].isEmpty());
    EXPECT_EQ(a.lists[3], (QStringList{"c", "c"}));
}

TEST(MacroFile, NamesAndHeadingCapitals)
{
    // The name runs up to the first "=", so "A=B=C" gives "A". Blanks round it go, blanks inside
    // it stay, and a tab is kept as part of the name.
    const std::pair<QString, QString> names[] = {
        {"FIRE = SPC", "FIRE"}, {"FIRE  =  SPC", "FIRE"}, {"fire=SPC", "fire"}, {"=SPC", ""},
        {"  GEAR UP =g", "GEAR UP"}, {"A=B=C", "A"}, {"\tTAB = t", "\tTAB"}, {"   =", ""},
    };
    for (const auto& [line, name] : names)
        EXPECT_EQ(MacroFile::RemoveSpacesFromMacroName(line), name) << line.toStdString();

    // The first letter is raised and the rest lowered, accented ones included; "ß" has no
    // one-character capital mapping, so it stays.
    const std::pair<QString, QString> headings[] = {
        {"WEAPON SYSTEMS", "Weapon systems"}, {"aiming", "Aiming"}, {"", ""},
        {QStringLiteral("\u00E9CLAIR"), QStringLiteral("\u00C9clair")}, {QStringLiteral("\u00DFOO"), QStringLiteral("\u00DFoo")},
    };
    for (const auto& [text, name] : headings)
        EXPECT_EQ(MacroFile::capitalised(text), name) << text.toStdString();
}

TEST(MacroFile, DefinitionLineByTheAnalysedName)
{
    QStringList lines = MacroFile::keptLines(QStringList{
        "Rem IN A COMMENT: FIRE = SPC",
        "FIRE=SPC",
        "fire  = spc",
        "=SPC",
        "Rem ----",
        "GUNS = g",
        "Rem ----",
        "SHOOT2 = x",
        "// SHOOT = SPC",
    }.join("\r\n"));
    // Run for its effect on the list: entry 5 turns from "GUNS = g" into the heading text "S = g".
    // Without this call it would still read as the definition of GUNS.
    MacroFile::analyse(lines);
    const std::pair<QString, int> cases[] = {
        {"FIRE", 1},      // no blank before "=": still its definition, comments skipped
        {"fire", 1},      // case ignored: the first definition in the file
        {"", 3},          // the empty name shows its "=" line
        {"GUNS", -1},     // a heading's middle line is no definition
        {"S = g", -1},    // nor under its heading text
        {"SHOOT", -1},    // no prefix match
        {"// SHOOT", 8},
        {"MISSING", -1},
    };
    for (const auto& [name, line] : cases)
        EXPECT_EQ(MacroFile::definitionLine(lines, name), line) << name.toStdString();
    EXPECT_EQ(MacroFile::definitionLine({}, "FIRE"), -1);
}

TEST(MacroFile, SortIgnoresCaseAndKeepsEqualNamesInOrder)
{
    // b, B and b differ in case alone and come out in the order they went in, as do a and A.
    QStringList names = {"b", "B", "a", "Zed", "A", "", "b"};
    MacroFile::sortNames(names);
    EXPECT_EQ(names, (QStringList{"", "a", "A", "b", "B", "b", "Zed"}));
    EXPECT_EQ(MacroFile::chooserEntries({"Zulu", "all", "Alpha"}), (QStringList{"All", "all", "Alpha", "Zulu"}));
}

// Accented letters sort beside their base letters, not after "z", whatever the desktop's language.
TEST(MacroFile, SortPutsAccentedNamesAmongTheirLetters)
{
    // Kept to be put back, since setDefault holds for the whole process and would otherwise reach
    // the tests that run after this one.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); // sorts "Ö" after "z"
    QStringList names = {"zoom", "Öl", "Ejector", "Élan", "eject", "ÉLAN", "Oil"};
    MacroFile::sortNames(names);
    QLocale::setDefault(before);
    EXPECT_EQ(names, (QStringList{"eject", "Ejector", "Élan", "ÉLAN", "Oil", "Öl", "zoom"}));
}

TEST(MacroFile, ADefinitionIsFoundOnlyAsAWholeLine)
{
    // The first line takes 12 characters with its CR LF and two blanks follow, so "fire=SPC" is
    // found at 14. A plain search for "=SPC" would stop inside it at 18; the line "=SPC" itself
    // starts at 24.
    const QString text = "FIRE = SPC\r\n  fire=SPC\r\n=SPC\r\nRem GEAR = g\r\n\tTAB = t\r\nGEAR = g  \r\nGEAR = g\nLAST = l";
    const struct {
        const char* line;
        int at;
    } cases[] = {
        {"=SPC", int(text.indexOf("\r\n=SPC")) + 2}, // not inside "  fire=SPC"
        {"fire=spc", int(text.indexOf("fire=SPC"))},   // after its leading blanks, in any letter case
        {"fire = spc", 0},
        {"FIRE", -1},                                   // the start of a line is not the line
        {"SPC", -1},                                    // nor its end
        {"GEAR = g", int(text.indexOf("GEAR = g\n"))}, // trailing blanks are part of a line; LF ends one
        {"GEAR = g  ", int(text.indexOf("GEAR = g  "))},
        {"TAB = t", -1},                                // a tab is no leading blank
        {"LAST = l", int(text.indexOf("LAST"))},        // the last line, without a line end
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacroFile::definitionInText(text, QString::fromLatin1(c.line)), c.at) << c.line;
    EXPECT_EQ(MacroFile::definitionInText(QString(), QStringLiteral("A = 1")), -1);
}

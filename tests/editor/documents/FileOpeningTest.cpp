/*
 * Runs joystick and macro file names, file text and command lines through the look-up functions
 * and compares each result with a literal expectation. The partner searches read fixture folders
 * and take the disk look-up as an argument, and the case-insensitive look-up works on a temporary
 * folder. The other tests pass plain strings, so they show the parsing and naming rules apart from
 * the disk. An empty path is the shared sign for "no such file" or "name refused".
 */
#include "editor/documents/FileOpening.h"
#include "platform/Prompts.h"
#include "shell/Mum.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace FileOpening;

namespace {

// Ends in a slash because the relative names are appended to it directly.
const QString kOpen = QStringLiteral(TARVIK_FIXTURES "/open/");

// Latin-1 turns each byte into one character. The fixture has to exist, since a failed open gives
// empty text, which reads like a file without MDEF.
QString readFixture(const QString& relative)
{
    QFile f(kOpen + relative);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll());
}

// The source is checked beside the path, so the right file found by the wrong rule still fails.
struct PairCase {
    const char* picked;  // relative to the fixture folder
    PartnerSource source;
    const char* partner; // relative; empty when none
};

// Partners found on the fixture folders through the real disk look-up.
TEST(FileOpening, MacroPartnerOfAJoystickFile)
{
    const PairCase cases[] = {
        {"named/pair.b50", PartnerSource::Mdef, "named/foo.m50"},         // the named file beats the same stem
        {"second/two.f22", PartnerSource::Mdef, "second/second.m22"},     // the last MDEF wins
        {"lowercase/low.b50", PartnerSource::Mdef, "lowercase/foo.m50"},  // "mdef" counts
        {"longer/word.b50", PartnerSource::SameStem, "longer/word.m50"},  // "MDEFX" does not
        {"fallback/jf.b50", PartnerSource::SameStem, "fallback/jf.m50"},  // named file missing
        {"nopartner/alone.b50", PartnerSource::None, ""},
        {"escape/esc.b50", PartnerSource::SameStem, "escape/esc.m50"},    // "../" leaves the folder: refused
        {"withext/w.b50", PartnerSource::SameStem, "withext/w.m50"},      // "foo.m50.m50" is no file
        {"tabname/t.b50", PartnerSource::SameStem, "tabname/t.m50"},      // a tab belongs to the name
        {"capitals/Upper.B50", PartnerSource::Mdef, "capitals/foo.m50"},  // names match in any case
        {"otherstick/f.f22", PartnerSource::SameStem, "otherstick/f.m22"},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.picked);
        const QString path = kOpen + c.picked;
        const Partner p = findMacroPartner(path, readFixture(c.picked), locateOnDisk);
        EXPECT_EQ(p.source, c.source);
        // An empty partner must map to an empty path; joining it to the folder would expect the
        // fixture folder itself.
        EXPECT_EQ(p.path, *c.partner ? kOpen + c.partner : QString());
    }
}

TEST(FileOpening, JoystickPartnerOfAMacroFile)
{
    // This direction takes no file text, so only the stem can decide. That is why foo.m50 finds
    // nothing here, although pair.b50 reaches it through its MDEF.
    const PairCase cases[] = {
        {"macro/x.m50", PartnerSource::SameStem, "macro/x.b50"},
        {"otherstick/f.m22", PartnerSource::SameStem, "otherstick/f.f22"},
        {"nopartner/lonely.m50", PartnerSource::None, ""},
        {"named/foo.m50", PartnerSource::None, ""}, // MDEF names only work one way
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.picked);
        const Partner p = findJoystickPartner(kOpen + c.picked, locateOnDisk);
        EXPECT_EQ(p.source, c.source);
        EXPECT_EQ(p.path, *c.partner ? kOpen + c.partner : QString());
    }
}

// Where the search leaves the insertion point, and the name it reads.
TEST(FileOpening, LastMdefStatement)
{
    struct Case {
        const char* text;
        bool found;
        // Index just after MDEF and one following character, capped at the text length, and 0 when
        // nothing is found. In "Rem x\r\nMDEF foo" the keyword starts at 7, so 7 + 4 + 1 gives 12;
        // a bare "MDEF" stops at 4.
        int insertPos;
        // Runs from insertPos to the next blank or line end, in its original case and with any
        // extension kept.
        const char* name;
    } cases[] = {
        {"", false, 0, ""},
        {"BTN S1 a\r\n", false, 0, ""},
        {"MDEF foo", true, 5, "foo"},
        {"Rem x\r\nMDEF foo\r\nBTN", true, 12, "foo"},
        {"MDEF a\r\nMDEF b\r\n", true, 13, "b"},
        {"Rem use MDEF inside a remark", true, 13, "inside"},
        {"xMDEF foo", false, 0, ""},
        {"MDEF_x foo", false, 0, ""},
        {"MDEF  foo", true, 5, ""},      // two blanks: empty name
        {"MDEF\r\nfoo", true, 5, ""},    // a line end right after it: empty name
        {"MDEF", true, 4, ""},           // at the very end
        {"MDEF foo\tbar\r\n", true, 5, "foo\tbar"},
        {"MdEf Foo.M50 ", true, 5, "Foo.M50"},
        {"MDEFX foo\r\nMDEF bar\r\nMDEFY", true, 16, "bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MdefStatement m = lastMdefStatement(QString::fromLatin1(c.text));
        EXPECT_EQ(m.found, c.found);
        EXPECT_EQ(m.insertPos, c.insertPos);
        EXPECT_EQ(m.name, QString::fromLatin1(c.name));
    }
}

TEST(FileOpening, MdefNameIsABareFileNameOnly)
{
    const QString jf = QStringLiteral("/data/games/jf.b50");
    // The folder comes from the joystick file, and the extension is always appended to the name as
    // given.
    EXPECT_EQ(mdefCandidatePath(jf, "foo", "m50"), "/data/games/foo.m50");
    EXPECT_EQ(mdefCandidatePath(jf, "Foo Bar", "m50"), "/data/games/Foo Bar.m50");
    // Two dots are refused anywhere, even in "a..b", which would stay inside the folder.
    for (const char* refused : {"", "../foo", "sub/foo", "..", "c:\\games\\foo", "/etc/passwd", "a..b"}) {
        SCOPED_TRACE(refused);
        EXPECT_TRUE(mdefCandidatePath(jf, refused, "m50").isEmpty());
    }
}

TEST(FileOpening, PairKindAndPartnerExtension)
{
    struct Case {
        const char* name;
        FileKind kind;
        const char* partner;
    } cases[] = {
        {"a.f22", FileKind::Joystick, "m22"}, {"a.b50", FileKind::Joystick, "m50"},
        {"a.adv", FileKind::Joystick, "mdf"}, {"a.m22", FileKind::Macro, "f22"},
        {"a.m50", FileKind::Macro, "b50"},    {"a.mdf", FileKind::Macro, "adv"},
        {"A.M50", FileKind::Macro, "b50"},    {"GAME.B50", FileKind::Joystick, "m50"},
        {"noextm22", FileKind::Macro, "f22"}, {"readme.txt", FileKind::Unrecognised, ""},
        {"a.b5", FileKind::Unrecognised, ""}, {"", FileKind::Unrecognised, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(pairKind(name), c.kind);
        // The last three characters decide, with or without a dot, so "noextm22" counts as a macro
        // file. For "a.b5" they are ".b5", which has no partner. The answer is lower case even for
        // "M50".
        EXPECT_EQ(partnerExtension(name.right(3)), QString::fromLatin1(c.partner));
    }
}

// The recent-file and favourite openers' choice between the two single loads.
TEST(FileOpening, SingleFileClassifierComparesTheWholeExtension)
{
    for (const char* macro : {"a.m22", "a.m50", "a.mdf", "A.M22", "x.MdF", "dir.v2/a.m50"})
        EXPECT_TRUE(isMacroFileName(QString::fromLatin1(macro))) << macro;
    // "22m" and "0md" are substrings of "m22m50mdf" but no macro extension.
    for (const char* joystick : {"a.b50", "a.f22", "a.adv", "a.22m", "a.0md", "a.txt", "", "m22", "a.m222"})
        EXPECT_FALSE(isMacroFileName(QString::fromLatin1(joystick))) << joystick;
}

TEST(FileOpening, LocateOnDiskFindsANameInAnyCase)
{
    TempFolder dir;
    dir.write("Game.M50", "x");
    dir.write("sub/other.m50", "x");
    EXPECT_EQ(locateOnDisk(dir.file("Game.M50")), dir.file("Game.M50"));
    // The result carries the spelling found on disk, not the one asked for, so it can be opened
    // where case matters.
    EXPECT_EQ(locateOnDisk(dir.file("game.m50")), dir.file("Game.M50"));
    EXPECT_TRUE(locateOnDisk(dir.file("game.b50")).isEmpty());
    EXPECT_TRUE(locateOnDisk(dir.file("sub")).isEmpty()); // a folder is no file
    EXPECT_TRUE(locateOnDisk(QString()).isEmpty());
}

TEST(FileOpening, CommandLine)
{
    struct Case {
        QStringList args;
        const char* line;
    } cases[] = {
        {{}, ""},
        {{"/path/with", "blanks/pair.b50"}, "/path/with blanks/pair.b50"},
        {{"\"/path/with blanks/pair.b50\""}, "/path/with blanks/pair.b50"},
        {{"\"/a\"b\""}, "/a\"b"}, // only the enclosing pair goes
        {{"\""}, "\""},
        {{"pair.b50"}, "pair.b50"},
    };
    // Arguments are joined with one blank, which restores a path split at its blanks. Quotes go
    // only as a pair around the whole line, so a lone quote stays.
    for (const Case& c : cases)
        EXPECT_EQ(Mum::joinCommandLine(c.args), QString::fromLatin1(c.line)) << c.line;

    EXPECT_EQ(absoluteCommandLinePath("pair.b50", "/home/me"), "/home/me/pair.b50");
    // The ".." is folded away: /home/me plus ../x becomes /home/x.
    EXPECT_EQ(absoluteCommandLinePath("../x/pair.b50", "/home/me"), "/home/x/pair.b50");
    EXPECT_EQ(absoluteCommandLinePath("/abs/pair.b50", "/home/me"), "/abs/pair.b50");
    // Empty input stays empty instead of turning into the working folder.
    EXPECT_TRUE(absoluteCommandLinePath("", "/home/me").isEmpty());
    EXPECT_EQ(fileTitle("/home/me/pair.b50"), "pair.b50");
    EXPECT_EQ(fileTitle("pair.b50"), "pair.b50");
}

TEST(FileOpening, FiltersNameTheConfiguredExtensions)
{
    // A filter string alternates description and patterns, divided by "|", with ";" between
    // patterns; qtFilters turns each such pair into one "description (patterns)" entry.
    EXPECT_TRUE(pairOpenFilter("f22", "m22").startsWith("Thrustmaster files for your hardware |*.f22;*.m22|"));
    EXPECT_EQ(Prompts::qtFilters(pairOpenFilter("b50", "m50")).size(), 7);
    // value(0) yields an empty string for an empty list, so a failed conversion shows as a
    // mismatch and not as an out-of-range access.
    EXPECT_EQ(Prompts::qtFilters(joystickLoadFilter("adv")).value(0), "Joystick file (*.adv)");
    EXPECT_EQ(Prompts::qtFilters(macroLoadFilter("m22")).size(), 5);
}

} // namespace

// The template editor's decisions without a window: where Save writes, the file-name box's rule, where
// Tm.cfg is, the DLDELAY search and the default file's tooltip.
#include "support/TempFolder.h"
#include "templates/TemplateFiles.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace TemplateFiles;

namespace {

// Rows run through saveTarget as a pure decision: the paths are made up and nothing touches the
// disk. For a rich name the current file's folder is ignored; for a plain one it is what the name
// is joined to.
TEST(TemplateFiles, SaveWritesRichNamesIntoTheTemplatesFolderAndPlainOnesBackWhereTheyCameFrom)
{
    const QString templates = QStringLiteral("/p/Templates/");
    struct Case {
        const char* box;
        // Full path of the file now open; only its folder part matters for a plain save, so
        // "/p/Templates/untitled.rtf" with "x.b50" in the box gives "/p/Templates/x.b50".
        const char* current;
        SaveTarget::Kind kind;
        // Empty for SaveAs, since no path is decided until the user picks one.
        const char* path;
    };
    // Rich is decided by the ending "rtf" in any case and needs no dot, which is why "notesrtf"
    // goes to the templates folder. The last row has a plain name but a current file without a
    // slash, so there is no folder to write back to.
    const Case cases[] = {
        {"a.rtf", "/elsewhere/a.rtf", SaveTarget::Rich, "/p/Templates/a.rtf"},
        {"A.RTF", "/elsewhere/A.RTF", SaveTarget::Rich, "/p/Templates/A.RTF"},
        {"notes.txt", "/home/me/notes.txt", SaveTarget::Plain, "/home/me/notes.txt"},
        {"Tm.cfg", "/tm/Tm.cfg", SaveTarget::Plain, "/tm/Tm.cfg"},
        {"x.b50", "/p/Templates/untitled.rtf", SaveTarget::Plain, "/p/Templates/x.b50"},
        {"notesrtf", "/home/me/notes.txt", SaveTarget::Rich, "/p/Templates/notesrtf"},
        // Nothing to save under, or a name that would reach another folder: the user chooses.
        {"", "/p/Templates/untitled.rtf", SaveTarget::SaveAs, ""},
        {"untitled.rtf", "/home/me/notes.txt", SaveTarget::SaveAs, ""},
        {"../up.txt", "/home/me/notes.txt", SaveTarget::SaveAs, ""},
        {"sub/x.rtf", "/home/me/notes.txt", SaveTarget::SaveAs, ""},
        {"..", "/home/me/notes.txt", SaveTarget::SaveAs, ""},
        {"plain.txt", "nofolder", SaveTarget::SaveAs, ""},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed box
    // text tells which row failed.
    for (const Case& c : cases) {
        const SaveTarget t = saveTarget(QString::fromUtf8(c.box), templates, QString::fromUtf8(c.current));
        EXPECT_EQ(t.kind, c.kind) << c.box;
        EXPECT_EQ(t.path, QString::fromUtf8(c.path)) << c.box;
    }
    // "Untitled.rtf" is a name like any other: the exact untitled name alone asks.
    EXPECT_EQ(saveTarget(QStringLiteral("Untitled.rtf"), templates, QString()).kind, SaveTarget::Rich);
}

// This rule is stricter than the one Save uses: the dot and lower case both count, so "A.RTF"
// gains a second ending although saveTarget already takes it as rich. An emptied box becomes
// "untitled.rtf", the name that makes Save ask for a file.
TEST(TemplateFiles, TheNameBoxGetsRtfAddedUnlessItEndsInExactlyDotRtf)
{
    const std::pair<const char*, const char*> cases[] = {
        {"notes", "notes.rtf"},       {"readme.txt", "readme.txt.rtf"}, {"A.RTF", "A.RTF.rtf"},
        {"a.rtf", "a.rtf"},           {"", "untitled.rtf"},             {"rtf", "rtf.rtf"},
        {"x .rtf", "x .rtf"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(nameBoxOnLeaving(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(TemplateFiles, TmCfgIsLookedForBesideTheControlCentresBatchFile)
{
    EXPECT_EQ(tmCfgPath(QStringLiteral("/opt/tm/TM.BAT")), "/opt/tm/tm.cfg");
    EXPECT_EQ(tmCfgPath(QStringLiteral("/tm.bat")), "/tm.cfg");
    // With no slash the folder part is empty, so the result is the same as for an empty path.
    EXPECT_EQ(tmCfgPath(QStringLiteral("TM.BAT")), "/tm.cfg");
    EXPECT_EQ(tmCfgPath(QString()), "/tm.cfg");
    EXPECT_EQ(tmCfgMissing(QStringLiteral("/x/tm.cfg")),
              "Hmmm...I couldn't find your Tm.cfg file - I was looking for it here: /x/tm.cfg");
}

TEST(TemplateFiles, DldelayIsFoundInAnyCaseAndInsideLongerWords)
{
    // Offsets count CR and LF as one character each, so the match after "x\r\n" is at 3. The first
    // of several matches wins, and -1 means none.
    const std::pair<const char*, int> cases[] = {
        {"x\r\ndldelay=25", 3}, {"DLDELAY=5\r\nDLDELAY=6", 0}, {"XDLDelayY", 1}, {"DLDELA", -1}, {"", -1},
    };
    for (const auto& [text, at] : cases)
        EXPECT_EQ(findDLDELAY(QString::fromUtf8(text)), at) << text;
}

TEST(TemplateFiles, TheDefaultButtonsTooltipNamesAnExistingFileOnly)
{
    // A real folder is needed because the tooltip depends on what exists on disk.
    TempFolder dir;
    const QString file = dir.write(QStringLiteral("Mine.TXT"), "x");
    const QString none = QStringLiteral("Open default template/text file (see Preferences)");
    EXPECT_EQ(defaultButtonTooltip(file), QStringLiteral("Open ") + file);
    EXPECT_EQ(defaultButtonTooltip(dir.file(QStringLiteral("gone.txt"))), none);
    EXPECT_EQ(defaultButtonTooltip(dir.path()), none); // a folder is no default file
    EXPECT_EQ(defaultButtonTooltip(QString()), none);
}

// The texts are compared whole, so the shorter wording of the Close notice and the leading space
// in the title are part of what is kept.
TEST(TemplateFiles, EachCaseAsksAndGivesUpInItsOwnWords)
{
    const QString n = QStringLiteral("a.rtf");
    EXPECT_EQ(saveQuestion(SaveCase::Open, n),
              "a.rtf has changed and isn't saved. Do you want to save it before opening another file?");
    EXPECT_EQ(saveQuestion(SaveCase::New, n), "a.rtf has changed and isn't saved. Do you want to save it before creating a new file?");
    EXPECT_EQ(saveQuestion(SaveCase::Close, n), "a.rtf has changed and isn't saved. Do you want to save it before exiting?");
    EXPECT_EQ(saveFailedNotice(SaveCase::Open, n), "a.rtf wasn't saved for some reason. I won't proceed in opening up another file");
    EXPECT_EQ(saveFailedNotice(SaveCase::New, n), "a.rtf wasn't saved for some reason. I won't proceed in creating a new file");
    EXPECT_EQ(saveFailedNotice(SaveCase::Close, n), "a.rtf wasn't saved. Exit Template Editor aborted.");
    EXPECT_EQ(saveQuestionTitle(n), " Save a.rtf now?");
}

} // namespace

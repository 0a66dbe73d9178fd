// The title block's texts without a window: the centring, the hardware line, the comment lines and the
// whole block against reference files.
#include "templates/TitleBlock.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Reads the reference file as Latin-1 with its line ends untouched, since QIODevice::Text is not
// given. A file that can't be opened records a failure and yields an empty string, so the caller's
// comparison still runs.
QString fixture(const char* name)
{
    QFile f(QStringLiteral(TARVIK_FIXTURES "/title/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromLatin1(f.readAll());
}

// The fields the reference files were written for; the old text follows the block.
TitleBlock::Fields referenceFields(const QString& comments)
{
    return {QStringLiteral("adf.m50"), QStringLiteral("Falcon 4"), QStringLiteral("Jo Bloggs"),
            QStringLiteral("15 December 2026"), TitleBlock::GetHardwareNames(0, 1, 0), comments};
}
const QString kOldText = QStringLiteral("; my macros\r\nfire = SPC");

// The block's lines carry no line ends of their own: the join puts them between the lines, and one
// more keeps the old text from running on from the last line.
QString withOldText(const QStringList& block) { return block.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + kOldText; }

} // namespace

TEST(TitleBlock, CentredLinesGetHalfTheRestOfFiftyTwoHalvesToEvenAndNoneFromFortySix)
{
    // The blanks are (52 - length) / 2, a half going to the even neighbour: length 1 gives 25.5
    // and so 26, length 3 gives 24.5 and so 24. At 46 the formula would still give 3, but from
    // there on a text gets none.
    const struct {
        int length;
        int blanks;
    } cases[] = {{0, 26}, {1, 26}, {2, 25}, {3, 24}, {7, 22}, {20, 16}, {42, 5}, {45, 4}, {46, 0}, {47, 0}, {80, 0}};
    for (const auto& c : cases) {
        const QString text(c.length, QLatin1Char('x'));
        EXPECT_EQ(TitleBlock::centringBlanks(c.length), c.blanks) << "length " << c.length;
        EXPECT_EQ(TitleBlock::centredRemLine(text), QStringLiteral("Rem ") + QString(c.blanks, QLatin1Char(' ')) + text)
            << "length " << c.length;
    }
}

TEST(TitleBlock, HardwareLineJoinsTheThreeColumnsAndSkipsValuesOutsideThem)
{
    // The commas belong to the throttle and rudder texts and the full stop to the rudder's: with
    // only the throttle in range the line is ", TQS".
    const struct {
        int joy, throttle, rudder;
        const char* line;
    } cases[] = {
        {0, 1, 0, "F22 Pro, TQS, no rudders."},
        {1, 0, 1, "F-16 FLCS, no throttle, Elite rudders."},
        {2, 2, 2, "P FCS, WCS MkII, RCS."},
        {3, 3, 0, "Top Gun, WCS, no rudders."},
        {4, 0, 0, "FCS, no throttle, no rudders."},
        {5, 4, 3, ""},
        {-1, 1, -1, ", TQS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleBlock::GetHardwareNames(c.joy, c.throttle, c.rudder), QLatin1String(c.line)) << c.line;
    EXPECT_EQ(TitleBlock::GetHardwareNames(0, 1, 0).size(), 25);
}

TEST(TitleBlock, CommentLinesKeepTheirLineEndsButTheLast)
{
    using L = QStringList;
    EXPECT_EQ(TitleBlock::commentLines(QStringLiteral("one")), L{"one"});
    EXPECT_EQ(TitleBlock::commentLines(QStringLiteral("one\r\n\r\ntwo")), (L{"one\r\n", "\r\n", "two"}));
    EXPECT_EQ(TitleBlock::commentLines(QStringLiteral("one\r\n")), (L{"one\r\n", ""}));
    // The line end counts when a comment line is centred: two characters more than its text.
    const QStringList block = TitleBlock::block(referenceFields(QStringLiteral("one\r\n")));
    // With its line end "one" counts five characters: 47 / 2 = 23.5, rounded to 24. The line end
    // itself is not part of the block's entry.
    EXPECT_EQ(block[11], QStringLiteral("Rem ") + QString(24, QLatin1Char(' ')) + QStringLiteral("one"));
    // The empty piece after the last line end still makes a line, with 52 / 2 = 26 blanks.
    EXPECT_EQ(block[12], QStringLiteral("Rem ") + QString(26, QLatin1Char(' ')));
}

TEST(TitleBlock, BlocksMatchTheirReferenceFiles)
{
    EXPECT_EQ(withOldText(TitleBlock::block(referenceFields(QStringLiteral("one\r\n\r\ntwo")))), fixture("comments.txt"));
    EXPECT_EQ(withOldText(TitleBlock::block(referenceFields(QString()))), fixture("no-comments.txt"));
}

TEST(TitleBlock, LongHeaderTextsStandWithoutBlanks)
{
    TitleBlock::Fields f = referenceFields(QString());
    f.fileName = QString(30, QLatin1Char('f'));
    f.program = QString(11, QLatin1Char('p')); // 30 + " for " + 11 = 46
    EXPECT_EQ(TitleBlock::block(f)[2], QStringLiteral("Rem ") + f.fileName + QStringLiteral(" for ") + f.program);
    EXPECT_EQ(TitleBlock::ruler().size(), 52);
}

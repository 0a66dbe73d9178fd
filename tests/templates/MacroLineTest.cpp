// The macro wizard's texts without a window: the heading block, the name rule and the preview.
#include "templates/MacroLine.h"

#include <gtest/gtest.h>

TEST(MacroLine, TheHeadingBlockStartsWithALineEndAndEndsEachOfItsThreeLines)
{
    const QString rule = QStringLiteral("Rem ") + QString(25, QLatin1Char('-'));
    EXPECT_EQ(MacroLine::headingBlock(QStringLiteral("Views")),
              "\r\n" + rule + "\r\nRem " + QString(10, QLatin1Char(' ')) + "Views\r\n" + rule + "\r\n");
    // The dashes run 10 characters past the heading, which starts under the eleventh.
    const QStringList lines = MacroLine::headingLines(QStringLiteral("Radio voice messaging"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 4 + 21 + 20);
    EXPECT_EQ(lines[1].indexOf(QLatin1Char('R'), 1), 14);
    EXPECT_EQ(lines[2], lines[0]);
}

TEST(MacroLine, EveryBlankOfTheNameBecomesAnUnderscoreWhereItStandsAndTheCursorStays)
{
    struct Case {
        const char* typed;
        int cursor;
        const char* kept;
    };
    const Case cases[] = {
        {"Gear ", 5, "Gear_"},               // a blank typed at the end
        {"Gear Down", 9, "Gear_Down"},       // pasted whole
        {"xtwo wordsy", 10, "xtwo_wordsy"},  // pasted inside the name
        {" lead  and trail ", 3, "_lead__and_trail_"},
        {"Gear_Down", 4, "Gear_Down"},       // nothing to change
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        const MacroLine::Name n = MacroLine::nameRule(QLatin1String(c.typed), c.cursor);
        EXPECT_EQ(n.text, QLatin1String(c.kept)) << c.typed;
        EXPECT_EQ(n.cursor, c.cursor) << c.typed;
    }
}

TEST(MacroLine, ThePreviewJoinsNameAndKeysWithTheirBlanksKept)
{
    EXPECT_EQ(MacroLine::preview(QStringLiteral("Gear_Down"), QStringLiteral("SHF 9")), QStringLiteral("Gear_Down = SHF 9"));
    EXPECT_EQ(MacroLine::preview(QString(), QString()), QStringLiteral(" = "));
    EXPECT_EQ(MacroLine::preview(QStringLiteral("Map"), QString()), QStringLiteral("Map = "));
}

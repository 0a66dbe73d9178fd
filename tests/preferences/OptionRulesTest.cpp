// The number a box holds, and the rules of the autosave minutes, undo levels, DLY and Games caption boxes.
#include "preferences/NumberText.h"
#include "preferences/OptionRules.h"

#include <gtest/gtest.h>

// Tables of texts and expected results pin down how a box's text becomes a number and then a
// setting, without any dialog. The reading of numbers comes first, as the option rules are about
// the same kind of text. Those rules are tried for the moments a box goes through: while its text
// changes, when it is left, and when the dialog closes, where the result may differ for the same
// text.
TEST(NumberText, ReadsTheNumberAtTheStartOfTheText)
{
    // Blanks, tabs and line breaks are skipped even between digits, so " 1 2" gives 12. Reading
    // stops at the first character that does not fit: "&O19" stops at the 9, which is not octal,
    // and gives 1. An exponent without digits is ignored, D works like E, and a text with no
    // number gives 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12}, {" 1 2", 12}, {"\t-3\n4", -34}, {"&H1F", 31}, {"&h1f", 31}, {"&O17", 15}, {"&O19", 1},
        {"1E3", 1000}, {"2D1", 20}, {"2.5e-1", 0.25}, {"1E", 1}, {"1E+", 1}, {"1.2.3", 1.2}, {"+7", 7},
        {".5", 0.5}, {"", 0}, {"abc", 0}, {"-", 0}, {"&", 0}, {"&Hx", 0}, {"٣", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumberText(QString::fromUtf8(c.text)).value(), c.value) << c.text;
}

// The whole part rounds down, so -2.5 gives -3. The nearest number takes the even one at a half:
// 250.5 gives 250 but 251.5 gives 252.
TEST(NumberText, WholePartNearestAndSixteenBits)
{
    EXPECT_EQ(NumberText(QStringLiteral("2.9")).wholePart(), 2);
    EXPECT_EQ(NumberText(QStringLiteral("-2.5")).wholePart(), -3);
    EXPECT_EQ(NumberText(QStringLiteral("250.5")).nearest(), 250);
    EXPECT_EQ(NumberText(QStringLiteral("251.5")).nearest(), 252);
    EXPECT_EQ(NumberText(QStringLiteral("-0.5")).nearest(), 0);
    EXPECT_TRUE(NumberText::fits16(32767));
    EXPECT_TRUE(NumberText::fits16(-32768));
    EXPECT_FALSE(NumberText::fits16(NumberText(QStringLiteral("40000")).wholePart()));
    EXPECT_FALSE(NumberText::fits16(-32769));
}

TEST(OptionRules, AutosaveMinutes)
{
    // A number below 1 is stored as 1 and the box is rewritten. An empty box stores 10 and unticks
    // autosave but stays empty, and a number beyond 16 bits stores and shows 10 with a message.
    const struct {
        const char* text;
        qint16 stored;
        bool untick, message;
        const char* shown; // nullptr: the box keeps its text
    } cases[] = {
        {"5", 5, false, false, nullptr},   {"2.9", 2, false, false, nullptr}, {"0", 1, false, false, "1"},
        {"-", 1, false, false, "1"},       {"-4", 1, false, false, "1"},      {"", 10, true, false, nullptr},
        {"70000", 10, false, true, "10"},  {"32767", 32767, false, false, nullptr},
    };
    for (const auto& c : cases) {
        const OptionRules::AutoSaveChange r = OptionRules::autoSaveChanged(QString::fromLatin1(c.text));
        EXPECT_EQ(r.AutoSaveTime, c.stored) << c.text;
        EXPECT_EQ(r.untickEnabled, c.untick) << c.text;
        EXPECT_EQ(r.tooLarge, c.message) << c.text;
        EXPECT_EQ(r.text.has_value(), c.shown != nullptr) << c.text;
        if (r.text && c.shown) {
            EXPECT_EQ(*r.text, QLatin1String(c.shown)) << c.text;
        }
    }
    // Leaving the box puts 10 in place of any text worth less than 1. No result means that the
    // text may stay.
    EXPECT_EQ(OptionRules::autoSaveLeft(QString()), QStringLiteral("10"));
    EXPECT_EQ(OptionRules::autoSaveLeft(QStringLiteral("x")), QStringLiteral("10"));
    EXPECT_EQ(OptionRules::autoSaveLeft(QStringLiteral("0.5")), QStringLiteral("10"));
    EXPECT_FALSE(OptionRules::autoSaveLeft(QStringLiteral("1")).has_value());
    // At the close an empty box gives 0, while a number too large gives back the value held, here
    // 7.
    EXPECT_EQ(OptionRules::autoSaveAtClose(QString(), 7), 0);
    EXPECT_EQ(OptionRules::autoSaveAtClose(QStringLiteral("99999"), 7), 7);
}

TEST(OptionRules, UndoLevelsDlyAndTheGamesCaption)
{
    // Typing uses the whole part and the close the nearest number, so 251.5 is 251 at first and
    // 252 in the end. Both keep to 10 to 30000.
    const struct {
        const char* text;
        qint16 typed, atClose;
    } undo[] = {
        {"5", 10, 10},       {"12abc", 12, 12},   {"99999", 30000, 30000}, {"250.5", 250, 250},
        {"251.5", 251, 252}, {"", 10, 10},        {"-7", 10, 10},          {"30000.4", 30000, 30000},
    };
    for (const auto& c : undo) {
        EXPECT_EQ(OptionRules::undoLevels(QString::fromLatin1(c.text)), c.typed) << c.text;
        // At the close the value held is what the change left.
        EXPECT_EQ(OptionRules::undoAtClose(QString::fromLatin1(c.text), c.typed), c.atClose) << c.text;
    }
    // Too large for 16 bits at the close: the value held, still kept in range.
    EXPECT_EQ(OptionRules::undoAtClose(QStringLiteral("99999"), 5), 10);

    // Texts worth less than 1 and numbers too large for 16 bits all give 60.
    for (const char* text : {"0", "abc", "99999", "-3", ""})
        EXPECT_EQ(OptionRules::dlyValue(QString::fromLatin1(text)), 60) << text;
    EXPECT_EQ(OptionRules::dlyValue(QStringLiteral("45.9")), 45);

    EXPECT_EQ(OptionRules::gamesCaptionAtClose(QString()), "&Games");
    EXPECT_EQ(OptionRules::gamesCaptionAtClose(QStringLiteral(" ")), " ");
    EXPECT_EQ(OptionRules::gamesCaptionAtClose(QStringLiteral("Fl&y")), "Fl&y");
}

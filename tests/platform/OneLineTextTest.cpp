// The one-line rule of the text boxes: line breaks and other control characters become one blank.

#include "platform/OneLineText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(OneLineText, EveryLineBreakAndControlCharacterIsOneBlank)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("plain text"), QStringLiteral("plain text")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\rb"), QStringLiteral("a b")},
        {QStringLiteral("a\n\rb"), QStringLiteral("a  b")},
        {QStringLiteral("a\r\n\r\nb\r\n"), QStringLiteral("a  b ")},
        {QStringLiteral("a\tb"), QStringLiteral("a b")},
        {QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), QStringLiteral("a b")},
        {QStringLiteral("a\u2028b\u2029c\u0085d\u007fe"), QStringLiteral("a b c d e")},
        {QStringLiteral("\u00e9t\u00e9 \u00a0x"), QStringLiteral("\u00e9t\u00e9 \u00a0x")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneLineText::oneLine(c.in), c.out) << c.in.toStdString();
}

TEST(OneLineText, ABoxTakesOneLineFromAPasteAnInsertAndTheProgramAndKeepsTheCaretAfterIt)
{
    QLineEdit box;
    OneLineText::keep(&box);
    box.setText(QStringLiteral("ab"));
    box.setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("x\r\ny\r\n"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("ax y b"));
    EXPECT_EQ(box.cursorPosition(), 5);
    box.insert(QStringLiteral("\t"));
    EXPECT_EQ(box.text(), QStringLiteral("ax y  b"));
    box.setText(QStringLiteral("one\ntwo"));
    EXPECT_EQ(box.text(), QStringLiteral("one two"));
    EXPECT_TRUE(box.hasAcceptableInput());

    QComboBox combo;
    combo.setEditable(true);
    OneLineText::keep(&combo);
    combo.setEditText(QStringLiteral("Radar\r\nViews"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Radar Views"));
}

TEST(OneLineText, ABoxTakingAnyLengthHoldsMoreThanALineEditsDefault)
{
    QLineEdit box;
    OneLineText::takeAnyLength(&box);
    const QString longText(40000, QLatin1Char('x'));
    box.setText(longText + QLatin1Char(')'));
    EXPECT_EQ(box.text().size(), 40001);
    EXPECT_TRUE(box.text().endsWith(QLatin1Char(')')));
}

// The one-line rule of the text boxes: line breaks and other control characters become one blank.

#include "platform/OneLineText.h"
#include "support/DropText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

namespace {

// A box and the widget that has the keyboard while it is edited: the combo box, not its field.
struct MadeBox {
    QLineEdit* box;
    QWidget* keys;
};

// The ways a user puts the clipboard's text into the box that has the keyboard, offscreen.
struct PasteWay {
    const char* name;
    std::function<void(const MadeBox&)> paste;
};

void pasteByMenu(const MadeBox& made)
{
    QLineEdit* box = made.box;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(box, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&Paste")))
            paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
}

// A drop of the clipboard's text at the end of the box, as a drag from another program ends.
void dropAtEnd(const MadeBox& made)
{
    QLineEdit* box = made.box;
    EXPECT_TRUE(dropText(box, QPoint(box->width() - 3, box->height() / 2), QGuiApplication::clipboard()->text()));
}

const PasteWay kPasteWays[] = {
    {"Ctrl+V", [](const MadeBox& made) { QTest::keyClick(made.keys, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", [](const MadeBox& made) { QTest::keyClick(made.keys, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"context menu", pasteByMenu},
    {"drop", dropAtEnd},
};

// A box as the program makes them: a line edit, the field of an editable combo box, a box with a rule of its
// own that makes blanks "_".
struct KeptBox {
    const char* name;
    std::function<MadeBox(QWidget* parent)> make;
    QString pasted; // what "A<line break>B" becomes in it
};

const KeptBox kKeptBoxes[] = {
    {"line edit",
     [](QWidget* parent) {
         auto* box = new QLineEdit(parent);
         OneLineText::keep(box);
         return MadeBox{box, box};
     },
     QStringLiteral("A B")},
    {"combo box",
     [](QWidget* parent) {
         auto* combo = new QComboBox(parent);
         combo->setEditable(true);
         OneLineText::keep(combo);
         return MadeBox{combo->lineEdit(), combo};
     },
     QStringLiteral("A B")},
    {"box with a rule",
     [](QWidget* parent) {
         auto* box = new QLineEdit(parent);
         OneLineText::keep(box, [](const QString& text) {
             QString ruled = text;
             return ruled.replace(QLatin1Char(' '), QLatin1Char('_'));
         });
         return MadeBox{box, box};
     },
     QStringLiteral("A_B")},
};

} // namespace

TEST(OneLineText, APastedLineBreakLeavesTheUndoStepsAndThePasteIsOneStepOfItsOwn)
{
    for (const KeptBox& kind : kKeptBoxes) {
        for (const PasteWay& way : kPasteWays) {
            for (const QString clip : {QStringLiteral("A\r\nB"), QStringLiteral("A\nB")}) {
                SCOPED_TRACE(std::string(kind.name) + " / " + way.name + " / " + clip.toStdString());
                QWidget window;
                const MadeBox made = kind.make(&window);
                QLineEdit* box = made.box;
                window.show();
                made.keys->setFocus();
                QTest::keyClicks(made.keys, QStringLiteral("Guns"));
                QGuiApplication::clipboard()->setText(clip);
                way.paste(made);
                EXPECT_EQ(box->text(), QStringLiteral("Guns") + kind.pasted);
                QTest::keyClicks(made.keys, QStringLiteral("!"));
                // Each Ctrl+Z takes one step back: the typing after the paste, the paste, the typing before it.
                const QString steps[] = {QStringLiteral("Guns") + kind.pasted, QStringLiteral("Guns"), QString()};
                for (const QString& step : steps) {
                    QTest::keyClick(made.keys, Qt::Key_Z, Qt::ControlModifier);
                    EXPECT_EQ(box->text(), step);
                }
            }
        }
    }
}

TEST(OneLineText, TheBoxsRuleAppliesToWhatIsTypedAndKeepsItsUndoSteps)
{
    QLineEdit box;
    OneLineText::keep(&box, [](const QString& text) {
        QString ruled = text;
        return ruled.replace(QLatin1Char(' '), QLatin1Char('_'));
    });
    QTest::keyClicks(&box, QStringLiteral("Look left"));
    EXPECT_EQ(box.text(), QStringLiteral("Look_left"));
    EXPECT_TRUE(box.isUndoAvailable());
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QString());
    // Text the program writes still meets the one line, and the rule is the program's own business there.
    box.setText(QStringLiteral("a b\r\nc"));
    EXPECT_EQ(box.text(), QStringLiteral("a b c"));
}

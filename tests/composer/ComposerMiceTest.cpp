// The mouse types: the table against the rows it stands for, and the "Mice type" frame in the real
// window, clicked as a user clicks, against a recording editor.
#include "composer/RecordedComposer.h"
#include "composer/ComposerMice.h"
#include "composer/MouseTypes.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using Composer::kMouseTypes;

namespace {

// The log holds this as a decimal number, since arg() formats an integer in base 10: 0x008000
// appears as 32768.
constexpr qint32 kKeywordColour = 0x008000;

// Opens the window on tab 5 in its base constructor, then keeps a pointer to that tab's page. The
// page belongs to the window, so m must not be deleted here.
struct Tab5 : RecordedComposer {
    ComposerMice* m = nullptr;

    Tab5() : RecordedComposer(5)
    {
        // The window already exists at this point, so the expected colour in the log also shows
        // that it is read at insertion and not when the page is built.
        state.colours.MiscellaneousColour = kKeywordColour;
        m = w->mice;
    }

    QStringList captions() const
    {
        return {m->Label5[0]->text(), m->Label5[1]->text(), m->Label5[2]->text()};
    }
    // The kind's option button, then the code in the list shown, each clicked in its middle.
    void choose(int kind, const QString& code)
    {
        // A radio button reacts only over its indicator and label, so the click goes 8 pixels in
        // from the left; the middle of a wide button could miss.
        QTest::mouseClick(m->Option1[kind], Qt::LeftButton, Qt::NoModifier, QPoint(8, m->Option1[kind]->height() / 2));
        QListWidget* list = m->MouseList[kind];
        ASSERT_TRUE(list->isVisible());
        // The match has to be exact: a search by prefix for "B1" would find B10 as well.
        const QList<QListWidgetItem*> found = list->findItems(code, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << code.toStdString();
        // Long lists scroll, and a click on a row outside the visible part of the viewport would
        // not reach it.
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.first()).center());
    }
};

} // namespace

// The five pairs make every row the frame shows.
TEST(MouseTypes, ThePatternGivesEachCodeItsButtons)
{
    struct Row {
        const char* code;
        const char* left;
        const char* middle;
        const char* right;
    };
    const Row twoButton[] = {{"A1", "T1", "n/a", "T6"}, {"A2", "T6", "n/a", "T1"}, {"A3", "T1", "n/a", "n/a"},
                             {"A4", "T6", "n/a", "n/a"}, {"A5", "n/a", "n/a", "n/a"}};
    // Kinds B and C share these ten rows, so the whole table is 5 + 10 + 10 = 25 entries.
    const Row threeButton[] = {{"1", "T1", "T6", "n/a"}, {"2", "T6", "T1", "n/a"}, {"3", "T1", "n/a", "n/a"},
                               {"4", "T6", "n/a", "n/a"}, {"5", "n/a", "n/a", "n/a"}, {"6", "T1", "T6", "T3"},
                               {"7", "T6", "T1", "T3"},   {"8", "T1", "n/a", "T3"}, {"9", "T6", "n/a", "T3"},
                               {"10", "n/a", "n/a", "T3"}};
    QStringList expected;
    for (const Row& r : twoButton)
        expected << QStringLiteral("%1 %2 %3 %4").arg(r.code, r.left, r.middle, r.right);
    for (const char* letter : {"B", "C"})
        for (const Row& r : threeButton)
            expected << QStringLiteral("%1%2 %3 %4 %5").arg(letter, r.code, r.left, r.middle, r.right);
    QStringList table;
    for (const Composer::MouseType& t : kMouseTypes)
        table << QStringLiteral("%1%2 %3 %4 %5").arg(QChar(t.letter)).arg(t.number).arg(t.left, t.middle, t.right);
    // Comparing the full lists checks order and length too, which matters because mouseType()
    // finds an entry by kind and row.
    EXPECT_EQ(table, expected);
    // Both arguments count from 0: kind 1, row 9 is B10, with T3 on the right. Kind 0 has rows 0
    // to 4, so row 5 must give a null pointer and not run on into B1.
    EXPECT_EQ(Composer::mouseType(1, 9)->right, std::string_view("T3"));
    EXPECT_EQ(Composer::mouseType(0, 5), nullptr);
}

// The captions must be right at opening, before any click, and then follow each choice.
TEST(ComposerMice, OpensOnTwoButtonA1AndEachChosenTypeShowsItsButtons)
{
    Tab5 t;
    EXPECT_TRUE(t.m->Option1[0]->isChecked());
    EXPECT_TRUE(t.m->MouseList[0]->isVisible());
    EXPECT_FALSE(t.m->MouseList[1]->isVisible());
    EXPECT_EQ(t.m->MouseList[0]->count(), 5);
    EXPECT_EQ(t.m->MouseList[2]->item(9)->text(), QStringLiteral("C10"));
    EXPECT_EQ(t.m->MouseList[0]->currentItem()->text(), QStringLiteral("A1"));
    EXPECT_EQ(t.captions(), (QStringList{"T1", "n/a", "T6"}));

    struct Case {
        int kind;
        const char* code;
        QStringList captions;
    };
    // Neighbouring cases use different kinds, so every choice also switches lists and captions
    // left over from the previous kind would be noticed.
    const Case cases[] = {
        {1, "B6", {"T1", "T6", "T3"}},    {2, "C6", {"T1", "T6", "T3"}},    {0, "A5", {"n/a", "n/a", "n/a"}},
        {1, "B5", {"n/a", "n/a", "n/a"}}, {2, "C5", {"n/a", "n/a", "n/a"}}, {1, "B10", {"n/a", "n/a", "T3"}},
        {2, "C10", {"n/a", "n/a", "T3"}}, {0, "A2", {"T6", "n/a", "T1"}},
    };
    for (const Case& c : cases) {
        t.choose(c.kind, QLatin1String(c.code));
        EXPECT_EQ(t.captions(), c.captions) << c.code;
    }
}

// Coming back to a kind starts at its first type, also when it was the kind shown.
TEST(ComposerMice, ChoosingAKindStartsAtItsFirstType)
{
    Tab5 t;
    // Leaves B7 selected in a list that is then hidden, so the return to that kind has an old
    // choice to drop.
    t.choose(1, QStringLiteral("B7"));
    t.choose(0, QStringLiteral("A4"));
    QTest::mouseClick(t.m->Option1[1], Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(t.m->MouseList[1]->currentItem()->text(), QStringLiteral("B1"));
    EXPECT_FALSE(t.m->MouseList[0]->isVisible());
    EXPECT_EQ(t.captions(), (QStringList{"T1", "T6", "n/a"}));
    // Row 8 is B9. The selection is changed without the mouse, so the captions must follow the
    // list's selection and not just clicks.
    t.m->MouseList[1]->setCurrentRow(8);
    EXPECT_EQ(t.captions(), (QStringList{"T6", "n/a", "T3"}));
    // The kind is already shown, and choosing it again still goes back from B9 to B1.
    t.m->Option1_Click(1);
    EXPECT_EQ(t.m->MouseList[1]->currentItem()->text(), QStringLiteral("B1"));
    EXPECT_EQ(t.captions(), (QStringList{"T1", "T6", "n/a"}));
    // No entry selected, or no such list: the captions stay.
    t.m->MouseList[1]->clearSelection();
    // clearSelection() keeps Qt's current item, so the handler has to look at what is selected.
    // Index 3 is past the last of the three lists and must be ignored.
    t.m->MouseList_Click(1);
    t.m->MouseList_Click(3);
    EXPECT_EQ(t.captions(), (QStringList{"T1", "T6", "n/a"}));
}

// Insert always inserts, on a line of its own, with the line end of the setup tabs' option.
TEST(ComposerMice, InsertPutsTheChosenTypeOnALineOfItsOwnEveryTime)
{
    Tab5 t;
    t.state.colours.InsertWithColour = 0;
    QTest::mouseClick(t.m->Command9, Qt::LeftButton);
    QTest::mouseClick(t.m->Command9, Qt::LeftButton);
    const QStringList once{"Begin", "Check", "InsertBlackText(USE MTYPE A1)", "CR", "End"};
    // Two clicks give the same calls twice: nothing checks whether the type has been inserted
    // before.
    EXPECT_EQ(t.editor.log, once + once);

    t.editor.log.clear();
    // With the option off, the insertion starts with AddSpace and ends without CR, so the text
    // joins the line it is put into.
    t.state.options.CompTabsAddCr = 0;
    t.state.colours.InsertWithColour = 1;
    t.choose(2, QStringLiteral("C8"));
    QTest::mouseClick(t.m->Command9, Qt::LeftButton);
    // With colour on, the statement is split: the keyword and its blank go in coloured, the code
    // after it in black.
    EXPECT_EQ(t.editor.log, (QStringList{"Begin", "Check", "AddSpace",
                                         QStringLiteral("InsertColouredString(USE MTYPE , %1)").arg(kKeywordColour),
                                         "InsertBlackText(C8)", "End"}));

    // Nothing selected: the keyword alone.
    t.editor.log.clear();
    t.m->MouseList[2]->clearSelection();
    QTest::mouseClick(t.m->Command9, Qt::LeftButton);
    EXPECT_EQ(t.editor.log, (QStringList{"Begin", "Check", "AddSpace",
                                         QStringLiteral("InsertColouredString(USE MTYPE , %1)").arg(kKeywordColour), "End"}));
}

// The standard macro headings and the one way they go into the sorted lists.
#include "templates/StandardHeadings.h"

#include <QComboBox>
#include <QListWidget>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Gives the entries in the order shown. The overload for QListWidget returns the same type, so one
// loop can check both kinds of list.
QStringList entries(const QComboBox& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.itemText(i);
    return out;
}
QStringList entries(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

// The order ignores case: "ASE Controls" comes after "Airfield". Compared by character code, "ASE"
// would come before "Additional", as 'S' is less than 'd'.
const QStringList kFirst = {"Additional views", "Aircraft Control", "Airfield", "ASE Controls",
                            "Autopilot",        "Avionics",         "AWACS",    "Cameras"};
const QStringList kLast = {"Virtual cockpit", "Weapons", "Wingman commands", "Wingmen"};

} // namespace

TEST(StandardHeadings, FiftySixHeadingsDistinctWithoutRegardToCase)
{
    QSet<QString> folded;
    // A string_view need not end in a null character, so its length is passed along.
    for (std::string_view h : StandardMacroHeadings)
        folded.insert(QString::fromLatin1(h.data(), qsizetype(h.size())).toLower());
    // Two headings that differ only in case would fall together into one entry of the set.
    EXPECT_EQ(folded.size(), 56);
    // The array itself is not sorted; the order in the lists comes from AddHeadingsToList().
    EXPECT_EQ(StandardMacroHeadings.front(), "Game control");
    EXPECT_EQ(StandardMacroHeadings.back(), "Wingman commands");
}

TEST(StandardHeadings, BothListKindsShowThemSortedWithTheFirstSelected)
{
    QComboBox combo;
    combo.setEditable(true);
    QListWidget list;
    AddHeadingsToList(&combo);
    AddHeadingsToList(&list);
    for (const QStringList& shown : {entries(combo), entries(list)}) {
        ASSERT_EQ(shown.size(), 56);
        EXPECT_EQ(shown.mid(0, kFirst.size()), kFirst);
        // The last four entries, from index 52 on.
        EXPECT_EQ(shown.mid(56 - kLast.size()), kLast);
    }
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), "Additional views");
    EXPECT_EQ(list.currentRow(), 0);
}

TEST(StandardHeadings, FillingAgainAddsTheFiftySixAgainAndKeepsWhatWasThere)
{
    QComboBox combo;
    combo.addItems({"zulu", "alpha"}); // not sorted: kept where they are, the new ones placed around them
    AddHeadingsToList(&combo);
    AddHeadingsToList(&combo);
    const QStringList shown = entries(combo);
    // 2 entries of its own and twice 56 headings.
    EXPECT_EQ(shown.size(), 114);
    EXPECT_EQ(shown.count("Wingmen"), 2);
    EXPECT_TRUE(shown.contains("zulu"));
    EXPECT_TRUE(shown.contains("alpha"));

    QListWidget list;
    AddHeadingsToList(&list);
    list.setCurrentRow(10);
    AddHeadingsToList(&list);
    EXPECT_EQ(list.count(), 112);
    // Equal headings stand next to each other, so the second filling was sorted in among the
    // first.
    EXPECT_EQ(entries(list).mid(0, 2), QStringList({"Additional views", "Additional views"}));
    // Filling moves the selection from row 10 back to the first row.
    EXPECT_EQ(list.currentRow(), 0);
}

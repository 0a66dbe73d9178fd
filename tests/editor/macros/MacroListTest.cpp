// The macro list as a model without widgets: what an analysis builds, what views read through the item
// model, the ticks and their signals, and the Composer's copy.
#include "editor/macros/MacroFile.h"
#include "editor/macros/MacroList.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// "Early" before the first heading, two macros under Guns, one under Views; Views' middle line is
// indented, so its cleaned line differs from the line read.
const QString kFile = QStringLiteral("Early = E\r\n"
                                     "Rem --------\r\nRem GUNS\r\nRem --------\r\nzoom = Z\r\nAim = A\r\n"
                                     "Rem --------\r\nRem    VIEWS\r\nRem --------\r\nLook = L\r\n");

struct Built {
    MacroList model;
    Built()
    {
        model.setReadLines(MacroFile::keptLines(kFile));
        model.analyse();
    }
    QStringList entries(int list) const
    {
        QStringList out;
        const QModelIndex root = model.listIndex(list);
        for (int row = 0; row < model.rowCount(root); ++row) {
            const QModelIndex entry = model.index(row, 0, root);
            out << entry.data().toString() + (entry.data(Qt::CheckStateRole).toInt() == Qt::Checked ? "+" : "");
        }
        return out;
    }
};

} // namespace

TEST(MacroList, AnAnalysisGivesTheListsHeadingsAndChooserAsTheItemModelShowsThem)
{
    Built b;
    EXPECT_TRUE(b.model.isAnalysed());
    EXPECT_EQ(b.model.headings(), (QStringList{"Guns", "Views"}));
    EXPECT_EQ(b.model.chooserEntries(), (QStringList{"All", "Guns", "Views"}));
    ASSERT_EQ(b.model.rowCount(), 3);
    EXPECT_EQ(b.model.listIndex(0).data().toString(), "All");
    EXPECT_EQ(b.model.listIndex(2).data().toString(), "Views");
    EXPECT_EQ(b.entries(0), (QStringList{"Aim", "Early", "Look", "zoom"}));
    EXPECT_EQ(b.entries(1), (QStringList{"Aim", "zoom"}));
    EXPECT_EQ(b.entries(2), (QStringList{"Look"}));
    // An entry's parent is its list; entries are ticked by hand and dragged, never edited.
    const QModelIndex look = b.model.index(0, 0, b.model.listIndex(2));
    EXPECT_EQ(b.model.parent(look), b.model.listIndex(2));
    EXPECT_EQ(b.model.flags(look) & (Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled | Qt::ItemIsEditable),
              Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    // The heading's middle line is cleaned in the model's lines.
    EXPECT_TRUE(b.model.lines().contains("VIEWS"));
}

TEST(MacroList, AnAnalysisAgainStartsFromTheLinesAsReadAndEmptyingKeepsThem)
{
    Built b;
    QSignalSpy rebuilt(&b.model, &MacroList::rebuilt);
    b.model.clear();
    EXPECT_FALSE(b.model.isAnalysed());
    EXPECT_EQ(b.model.listCount(), 1);
    EXPECT_EQ(b.model.entryCount(0), 0);
    EXPECT_TRUE(b.model.chooserEntries().isEmpty());
    // A second analysis of the same reading: the heading lines were not cleaned twice.
    EXPECT_EQ(b.model.analyse(), "Look");
    EXPECT_EQ(b.model.headings(), (QStringList{"Guns", "Views"}));
    EXPECT_EQ(rebuilt.count(), 2);
}

TEST(MacroList, TicksChangeByEntryOrByNameAndAreAnnouncedOnlyWhenTheyChange)
{
    Built b;
    QSignalSpy ticks(&b.model, &MacroList::ticksChanged);
    QSignalSpy data(&b.model, &MacroList::dataChanged);
    // By name: the same macro in the list of all macros and in its heading's list.
    b.model.setTicks([](const QString& name) { return name == "zoom" || name == "Look"; });
    EXPECT_EQ(b.entries(0), (QStringList{"Aim", "Early", "Look+", "zoom+"}));
    EXPECT_EQ(b.entries(1), (QStringList{"Aim", "zoom+"}));
    EXPECT_EQ(b.entries(2), (QStringList{"Look+"}));
    EXPECT_EQ(ticks.count(), 1);
    EXPECT_EQ(data.count(), 3); // once per list
    b.model.setTicks([](const QString& name) { return name == "zoom" || name == "Look"; });
    EXPECT_EQ(ticks.count(), 1);

    // A view's tick box; only that entry changes.
    ASSERT_TRUE(b.model.setData(b.model.index(0, 0, b.model.listIndex(1)), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(b.entries(1), (QStringList{"Aim+", "zoom+"}));
    EXPECT_EQ(b.entries(0), (QStringList{"Aim", "Early", "Look+", "zoom+"}));
    EXPECT_EQ(ticks.count(), 2);

    b.model.clearTicks();
    for (int list = 0; list < b.model.listCount(); ++list)
        for (int entry = 0; entry < b.model.entryCount(list); ++entry)
            EXPECT_FALSE(b.model.isTicked(list, entry));
    EXPECT_EQ(ticks.count(), 3);
    // A new analysis starts unticked.
    b.model.setTicked(0, 0, true);
    b.model.analyse();
    EXPECT_FALSE(b.model.isTicked(0, 0));
}

TEST(MacroList, ACopyTakesListsAndTicksAndGoesItsOwnWay)
{
    Built b;
    b.model.setTicked(0, 2, true);
    MacroList copy;
    QSignalSpy rebuilt(&copy, &MacroList::rebuilt);
    copy.copyFrom(b.model);
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(copy.chooserEntries(), b.model.chooserEntries());
    EXPECT_EQ(copy.headings(), b.model.headings());
    ASSERT_EQ(copy.listCount(), 3);
    EXPECT_EQ(copy.names(1), b.model.names(1));
    EXPECT_TRUE(copy.isTicked(0, 2));

    copy.setTicked(0, 0, true);
    b.model.setTicked(0, 2, false);
    EXPECT_FALSE(b.model.isTicked(0, 0));
    EXPECT_TRUE(copy.isTicked(0, 2));
    b.model.clear();
    EXPECT_EQ(copy.listCount(), 3);
}

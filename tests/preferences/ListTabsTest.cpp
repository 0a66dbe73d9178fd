// The rules of the Games, Favourites and Apps tabs, without their widgets: the removal of the selected
// entry with its writes, and the favourite opened at start.
#include "preferences/ListTabs.h"
#include "preferences/ListTabsSettings.h"
#include "settings/AppState.h"
#include "support/TempFolder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Each test builds a settings file, loads it into an AppState, changes it through a list model,
// then compares both the state in memory and the file read back. The models hold no copy of their
// own to check against: they work on the fixture's state and shared tab state, so a change made
// through a model must show in both places. A model acts on the entry last selected, so a
// selection comes before a removal, an apply or a rename. The rules for the Apps rows need no file
// and are called directly.
struct ListsOnDisk {
    // Declared before the state, whose initialiser takes this path. Members are destroyed in
    // reverse order, so the folder also outlives the state.
    TempFolder dir;
    AppState state{dir.path()};
    ListTabState shared;

    // The file has to be on disk before the two Get calls fill the state from it. Both lists are
    // loaded, whichever one the settings hold.
    explicit ListsOnDisk(const QByteArray& settings)
    {
        dir.write(QStringLiteral("Tarvik2.ini"), settings);
        GetGames(state);
        GetFavourites(state);
    }
    QByteArray file() const { return dir.read(QStringLiteral("Tarvik2.ini")); }
};

struct RemoveCase {
    const char* what;
    RememberedList list;
    QStringList names;
    int line;             // the line selected
    QList<int> remaining; // the original entries left, in order (0-based)
};

} // namespace

TEST(ListModel, RemoveTakesOutTheSelectedEntryAndLeavesTheOthersWhole)
{
    const RemoveCase cases[] = {
        {"games, the middle one", RememberedList::Games, {"A", "B", "C"}, 1, {0, 2}},
        {"games, the first of two of one name", RememberedList::Games, {"X", "Y", "X"}, 0, {1, 2}},
        {"games, the last of two of one name", RememberedList::Games, {"X", "Y", "X"}, 2, {0, 1}},
        {"games, the only one", RememberedList::Games, {"A"}, 0, {}},
        {"favourites, the first of two of one name", RememberedList::Favourites, {"X", "Y", "X"}, 0, {1, 2}},
        {"favourites, the last", RememberedList::Favourites, {"A", "B", "C"}, 2, {0, 1}},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        const bool games = c.list == RememberedList::Games;
        ListsOnDisk f(games ? ListTabsSettings::games(c.names) : ListTabsSettings::favourites(c.names));
        GamesModel gamesModel(f.state, f.shared);
        FavouritesModel favouritesModel(f.state, f.shared);
        // The cast gives both arms of the conditional a common type, so the rest of the test can
        // work through the base class for either list.
        ListModel& model = games ? static_cast<ListModel&>(gamesModel) : favouritesModel;
        // The spy has to be connected before the removal, or the signal would be missed.
        QSignalSpy announced(&f.state.changed, &SettingsChanges::list);
        ASSERT_TRUE(model.select(c.line));

        EXPECT_TRUE(model.remove().ok());

        ASSERT_EQ(model.count(), c.remaining.size());
        for (int i = 0; i < c.remaining.size(); ++i) {
            ASSERT_TRUE(model.select(i));
            const ListTabsSettings::Entry expected = ListTabsSettings::entry(c.list, c.names, c.remaining[i]);
            // Comparing the name alone could not tell the two entries called X apart. Their paths
            // can: after the first X goes, the entries left must still carry the paths numbered 2
            // and 3.
            for (int field = 0; field < model.fieldCount(); ++field)
                EXPECT_EQ(model.value(field), expected.fields[field]) << "entry " << i << ", field " << field;
        }
        EXPECT_GE(announced.size(), 1);
        const QByteArray file = f.file();
        const char* countKey = games ? "GameArrayNum" : "FavArrayNum";
        EXPECT_TRUE(file.contains(QByteArray(countKey) + "= " + QByteArray::number(c.remaining.size()) + "\r\n"))
            << file.toStdString();
        // The old last number's keys stay in the file, empty.
        const QByteArray old = QByteArray::number(c.names.size());
        const QList<QByteArray> keys = games ? QList<QByteArray>{"GameName", "GamePath", "GameDIRPath", "GameJF"}
                                             : QList<QByteArray>{"FavName", "FavJFPath", "FavMFPath"};
        // The leading line break ties the match to a whole key. With three names the old number is
        // 3, so GameName3 must be there with nothing after the equals sign.
        for (const QByteArray& key : keys)
            EXPECT_TRUE(file.contains("\r\n" + key + old + "=\r\n")) << key.toStdString() << old.toStdString();
        // The entries that are left, under their new numbers.
        for (int i = 0; i < c.remaining.size(); ++i)
            EXPECT_TRUE(file.contains("\r\n" + keys[0] + QByteArray::number(i + 1) + "="
                                      + ListTabsSettings::entry(c.list, c.names, c.remaining[i]).fields[0].toUtf8() + "\r\n"));
    }
}

TEST(FavouritesModel, TheAutoloadFollowsTheTickApplyAndTheRemovalOfItsFavourite)
{
    ListsOnDisk f(ListTabsSettings::favourites({"One", "Two", "Three"}));
    FavouritesModel m(f.state, f.shared);
    const FavouriteList& favs = f.state.favourites;

    // Nothing chosen yet: the first favourite is offered, unticked.
    m.fillAutoload();
    // Offering a favourite only fills the label. The file still names none until the box is
    // ticked.
    EXPECT_EQ(m.label, "One");
    EXPECT_FALSE(m.ticked);
    EXPECT_TRUE(f.file().contains("FavLoadOnStart= 0\r\nFavNameToLoad=\r\n"));

    // Ticking stores the name on offer along with the tick, so One goes from the label into the
    // settings.
    m.setTicked(true);
    EXPECT_EQ(favs.FavNameToLoad, "One");
    EXPECT_EQ(favs.FavLoadOnStart, 1);
    EXPECT_TRUE(f.file().contains("FavLoadOnStart= 1\r\nFavNameToLoad=One\r\n")) << f.file().toStdString();

    // Apply names another favourite and leaves the tick as it is.
    m.setTicked(false);
    ASSERT_TRUE(m.select(1));
    m.apply();
    EXPECT_EQ(m.label, "Two");
    EXPECT_EQ(favs.FavNameToLoad, "Two");
    EXPECT_EQ(favs.FavLoadOnStart, 0);
    EXPECT_TRUE(f.file().contains("FavLoadOnStart= 0\r\nFavNameToLoad=Two\r\n")) << f.file().toStdString();

    // Removing the favourite named switches the autoload off, in memory and in the file.
    m.setTicked(true);
    ASSERT_TRUE(m.remove().ok());
    EXPECT_EQ(m.label, "");
    EXPECT_FALSE(m.ticked);
    EXPECT_EQ(favs.FavNameToLoad, "");
    EXPECT_EQ(favs.FavLoadOnStart, 0);
    EXPECT_TRUE(f.file().contains("FavLoadOnStart= 0\r\nFavNameToLoad=\r\n")) << f.file().toStdString();
    // One and Three are left, so the first of them is offered again, unticked.
    m.fillAutoload();
    EXPECT_EQ(m.label, "One");
    EXPECT_FALSE(m.ticked);
}

TEST(FavouritesModel, ARenameLeavesTheAutoloadAndAnEmptiedNameBecomesNameQuestion)
{
    ListsOnDisk f(ListTabsSettings::favourites({"One", "Two"}, "Two", 1));
    FavouritesModel m(f.state, f.shared);
    m.fillAutoload();
    EXPECT_EQ(m.label, "Two");
    EXPECT_TRUE(m.ticked);
    ASSERT_TRUE(m.select(1));
    // An empty name is stored as it is while the user types. The replacement comes only when the
    // box is left.
    m.setValue(ListModel::Name, QString());
    EXPECT_EQ(f.state.favourites.FavNames, (QStringList{"One", ""}));
    m.leaveName(QString());
    EXPECT_EQ(f.state.favourites.FavNames, (QStringList{"One", "Name?"}));
    // The autoload goes on naming Two, though the entry is now called Name?.
    EXPECT_EQ(f.state.favourites.FavNameToLoad, "Two");
    EXPECT_TRUE(f.file().contains("FavName2=Name?\r\n")) << f.file().toStdString();
}

TEST(AppsRules, ARowIsUsableWithANameAndAPathAndABrowseNamesOnlyAnEmptyRow)
{
    // Only an empty name or path counts as missing, so a single space is enough for a name.
    // Browsing fills the name whenever it is empty, even if the row already has a path.
    struct Case {
        QString name, path;
        bool usable;
        QString nameAfterBrowseTo; // browsing to /usr/bin/gedit
    } cases[] = {
        {"", "", false, "gedit"},
        {"Edit", "", false, "Edit"},
        {"", "/usr/bin/gedit", false, "gedit"},
        {"Edit", "/usr/bin/gedit", true, "Edit"},
        {" ", "x", true, " "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppsRules::useAllowed(c.name, c.path), c.usable) << c.name.toStdString() << "|" << c.path.toStdString();
        EXPECT_EQ(AppsRules::nameAfterBrowse(c.name, QStringLiteral("/usr/bin/gedit")), c.nameAfterBrowseTo);
    }
    // The name is the last part of the path, with its extension, spaces and accents kept.
    EXPECT_EQ(AppsRules::nameAfterBrowse(QString(), QStringLiteral("/opt/Mes jeux/Lanceur Été.sh")), "Lanceur Été.sh");
}

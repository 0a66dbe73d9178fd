/*
 * Checks the lists the program keeps between runs (recent files, games, favourites and custom
 * applications) against a real settings file in a temporary folder. Each test fills an AppState
 * through the update functions or from a file written by hand, then looks at the lists in memory,
 * at the text of the file, or at a second AppState that reads the same folder as a restart would.
 * An update puts its entry at the top and saves at once, so these tests need no save call after
 * it. The count stored beside a list decides how much of it is read back, and changes are
 * announced by a signal that the tests record.
 */
#include "settings/AppState.h"
#include "settings/RememberedLists.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Decodes byte by byte, which suits the plain keys and values searched for here; the test with a
// path in other scripts compares the raw bytes instead.
QString ini(const TempFolder& dir) { return QString::fromLatin1(dir.read("Tarvik2.ini")); }

// The joystick file is made from the name, so "Falcon" gets "/files/Falcon.b50" and each game's
// four fields can be told from the others'.
void addGame(AppState& s, const QString& name, const QString& path = "game.exe", const QString& dir = "/games")
{
    UpdateGamesMenu(s, {name, path, dir, "/files/" + name + ".b50"});
}

// Both ends are included: names(1, 3) is g1, g2, g3.
QStringList names(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString("g%1").arg(i);
    return out;
}

// Records every change the lists report, as the editor's menus would.
struct RecordingMenus : QObject {
    // In the order they were reported, repeats included.
    std::vector<RememberedList> changes;
    void watch(AppState& s)
    {
        // With this object as the context the connection ends when it is destroyed, so the lambda
        // cannot outlive the vector it fills.
        connect(&s.changed, &SettingsChanges::list, this, [this](RememberedList list) { changes.push_back(list); });
    }
};

TEST(RememberedLists, NoSettingsFileGivesEmptyListsAndFreeSlots)
{
    TempFolder dir;
    AppState s(dir.path());
    RecordingMenus menus;
    menus.watch(s);
    GetPreviousFiles(s);
    GetFavourites(s);
    GetGames(s);
    GetCustomApps(s);
    EXPECT_EQ(s.recentFiles.JFArrayNum, 0);
    EXPECT_EQ(s.recentFiles.MFArrayNum, 0);
    EXPECT_EQ(s.favourites.FavArrayNum, 0);
    EXPECT_EQ(s.gameList.GameArrayNum, 0);
    EXPECT_EQ(s.gameList.GameDownloadOption, 0);
    // Loading reports each list even when there was nothing to load, and GetPreviousFiles reports
    // two, joystick files before macro files.
    EXPECT_EQ(menus.changes,
              (std::vector<RememberedList>{RememberedList::RecentJoystickFiles, RememberedList::RecentMacroFiles,
                                           RememberedList::Favourites, RememberedList::Games, RememberedList::CustomApps}));
    const CustomAppMenuState apps = UpdateMnuCustomApps(s.customApps);
    EXPECT_FALSE(apps.dividerVisible);
    EXPECT_EQ(apps.visible, (std::array<bool, 4>{}));
}

TEST(RememberedLists, FirstGameWritesCountAndItsKeys)
{
    TempFolder dir;
    AppState s(dir.path());
    addGame(s, "Falcon", "falcon.exe -x", "/g/falcon");
    EXPECT_EQ(s.gameList.GameArrayNum, 1);
    const QString file = ini(dir);
    // Counts and flags are written with a blank after the "=", texts without, and the numbering of
    // the keys starts at 1.
    EXPECT_TRUE(file.contains("[Games]\r\nGameArrayNum= 1\r\nGameDownloadOption= 0\r\nGameName1=Falcon\r\n"
                              "GamePath1=falcon.exe -x\r\nGameDIRPath1=/g/falcon\r\nGameJF1=/files/Falcon.b50\r\n"))
        << file.toStdString();
}

TEST(RememberedLists, ThirtyFirstGameDropsTheThirtieth)
{
    TempFolder dir;
    AppState s(dir.path());
    // Added from 30 down to 1, since each new game goes on top: g1, the last added, ends up first.
    for (int i = 30; i >= 1; --i)
        addGame(s, QString("g%1").arg(i));
    ASSERT_EQ(s.gameList.GameNames, names(1, 30));
    addGame(s, "new");
    EXPECT_EQ(s.gameList.GameArrayNum, 30);
    // The list holds 30 games, so the new one pushes out g30, the one added longest ago.
    EXPECT_EQ(s.gameList.GameNames, QStringList{"new"} + names(1, 29));
    EXPECT_EQ(s.gameList.GameJoystickFiles.size(), 30);

    // A second state on the same folder sees only what reached the file.
    AppState reread(dir.path());
    GetGames(reread);
    EXPECT_EQ(reread.gameList.GameNames, QStringList{"new"} + names(1, 29));
}

TEST(RememberedLists, GameAddedAgainMovesToTopWithItsNewFields)
{
    TempFolder dir;
    AppState s(dir.path());
    for (int i = 8; i >= 1; --i)
        addGame(s, QString("g%1").arg(i));
    // A game is recognised by its name: the entry at position 5 is taken out and put on top with
    // the new path, while the other seven keep their order and the count stays 8.
    addGame(s, "g5", "other.exe");
    EXPECT_EQ(s.gameList.GameNames, (QStringList{"g5", "g1", "g2", "g3", "g4", "g6", "g7", "g8"}));
    EXPECT_EQ(s.gameList.GamePaths.first(), "other.exe");
    EXPECT_EQ(s.gameList.GameArrayNum, 8);

    // The first game again: the order stays, its fields are replaced, in memory and in the file.
    addGame(s, "g5", "other.exe", "/elsewhere");
    EXPECT_EQ(s.gameList.GameNames.first(), "g5");
    EXPECT_EQ(s.gameList.GameNames.size(), 8);
    EXPECT_TRUE(ini(dir).contains("GameDIRPath1=/elsewhere\r\n"));
}

// The file or an earlier list may hold one name twice. Adding that name again removes at most one
// entry, depending on where the first stands.
TEST(RememberedLists, DuplicateNamesInTheFile)
{
    struct Case {
        QStringList stored;
        QStringList expected;
    };
    const Case cases[] = {
        // Positions 3 and 7: the one at 7 gives way, the one at 3 moves one place down.
        {{"a", "b", "x", "c", "d", "e", "x", "f"}, {"X", "a", "b", "x", "c", "d", "e", "f"}},
        // Positions 1 and 5: only the first takes the new fields.
        {{"x", "a", "b", "c", "x"}, {"X", "a", "b", "c", "x"}},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        AppState s(dir.path());
        // The lists are set directly because adding through UpdateGamesMenu would merge the equal
        // names. The count has to be set with them.
        s.gameList.GameArrayNum = static_cast<qint16>(c.stored.size());
        s.gameList.GameNames = c.stored;
        s.gameList.GamePaths = c.stored;
        s.gameList.GameDirPaths = c.stored;
        s.gameList.GameJoystickFiles = c.stored;
        // The name "x" finds the entry and the path "X" marks the new fields, so the list of paths
        // shows where they went. In the first case the path "x" left at position 4 is the old
        // entry from position 3.
        UpdateGamesMenu(s, {"x", "X"});
        EXPECT_EQ(s.gameList.GamePaths, c.expected);
    }
}

TEST(RememberedLists, RecentPathsAreComparedExactly)
{
    TempFolder dir;
    AppState s(dir.path());
    // The last path is already listed second, so it moves to the top instead of being added: four
    // updates leave three entries.
    for (const char* p : {"/f/b.b50", "/f/a.b50", "/F/A.b50", "/f/a.b50"}) {
        UpdateRecentJFMenuList(s, p);
    }
    // Paths keep their case: "/F/A.b50" names another file.
    EXPECT_EQ(s.recentFiles.RecentJFPaths, (QStringList{"/f/a.b50", "/F/A.b50", "/f/b.b50"}));
    EXPECT_TRUE(IsJFonMenuAlready(s, "/F/A.b50"));
    // Matches neither "/f/a.b50" nor "/F/A.b50", though it differs from each by case alone.
    EXPECT_FALSE(IsJFonMenuAlready(s, "/f/A.b50"));
    // The macro list is separate; a path listed among the joystick files does not count there.
    EXPECT_FALSE(IsMFonMenuAlready(s, "/f/a.b50"));
    EXPECT_TRUE(ini(dir).contains("[PreviousJoystickFiles]\r\nJFArrayNum= 3\r\nJFPath1=/f/a.b50\r\n"));

    // Opening the first file again changes nothing.
    UpdateRecentJFMenuList(s, "/f/a.b50");
    EXPECT_EQ(s.recentFiles.RecentJFPaths.size(), 3);

    UpdateRecentMFMenuList(s, "/f/a.m50");
    AppState reread(dir.path());
    GetPreviousFiles(reread);
    EXPECT_EQ(reread.recentFiles.RecentJFPaths, s.recentFiles.RecentJFPaths);
    EXPECT_EQ(reread.recentFiles.RecentMFPaths, QStringList{"/f/a.m50"});
}

TEST(RememberedLists, ShrunkenFavouritesKeepTheirHigherKeys)
{
    TempFolder dir;
    AppState s(dir.path());
    for (int i = 5; i >= 1; --i) {
        UpdateFavouritesMenu(s, {QString("fav%1").arg(i), QString("/j/%1.b50").arg(i), QString("/j/%1.m50").arg(i)});
    }
    EXPECT_TRUE(IsFavOnMenuAlready(s, "fav3"));
    EXPECT_FALSE(IsFavOnMenuAlready(s, "FAV3"));
    // What the preferences do when they remove the last one.
    s.favourites.FavArrayNum = 4;
    // Cuts the lists to the count set just before, so the count must be changed first.
    FavsRedim(s);
    EXPECT_EQ(s.favourites.FavMFPaths.size(), 4);
    SaveFavourites(s);
    const QString file = ini(dir);
    EXPECT_TRUE(file.contains("FavArrayNum= 4\r\n"));
    // Saving writes the entries up to the count and does not clear the keys above it. The leftover
    // fav5 does no harm on reading, because the count of 4 stops before it.
    EXPECT_TRUE(file.contains("FavName5=fav5\r\n"));

    AppState reread(dir.path());
    GetFavourites(reread);
    EXPECT_EQ(reread.favourites.FavNames, (QStringList{"fav1", "fav2", "fav3", "fav4"}));
}

TEST(RememberedLists, GamesRedimKeepsTheFirstEntries)
{
    TempFolder dir;
    AppState s(dir.path());
    for (int i = 3; i >= 1; --i)
        addGame(s, QString("g%1").arg(i));
    // The count is lowered first and the lists then follow it: of g1, g2, g3 the last one goes,
    // from the directory paths as well as from the names.
    s.gameList.GameArrayNum = 2;
    GamesRedim(s);
    EXPECT_EQ(s.gameList.GameNames, names(1, 2));
    EXPECT_EQ(s.gameList.GameDirPaths.size(), 2);
}

TEST(RememberedLists, DownloadFlagIsKeptAsStored)
{
    TempFolder dir;
    dir.write("Tarvik2.ini", "[Games]\r\nGameArrayNum=1\r\nGameDownloadOption=1\r\nGameName1=x\r\n");
    AppState s(dir.path());
    GetGames(s);
    // Only "not zero" is asked of the value in memory; the exact 1 is checked in the file after
    // saving.
    EXPECT_NE(s.gameList.GameDownloadOption, 0);
    SaveGames(s);
    EXPECT_TRUE(ini(dir).contains("GameDownloadOption= 1\r\n"));
}

// A count above the limit is cut to 30 and a negative one becomes 0. The 30 entries exist although
// the file has no path for any of them, so the list stays as long as its count says.
TEST(RememberedLists, HandEditedCountsStayInRange)
{
    TempFolder dir;
    dir.write("Tarvik2.ini", "[PreviousJoystickFiles]\r\nJFArrayNum=99\r\n[PreviousMacroFiles]\r\nMFArrayNum=-3\r\n");
    AppState s(dir.path());
    GetPreviousFiles(s);
    EXPECT_EQ(s.recentFiles.JFArrayNum, 30);
    EXPECT_EQ(s.recentFiles.RecentJFPaths.size(), 30);
    EXPECT_EQ(s.recentFiles.MFArrayNum, 0);
}

TEST(RememberedLists, CustomAppSlots)
{
    TempFolder dir;
    // Slot 1 has a name but is not in use, slot 2 is in use, and slots 3 and 4 have no keys at
    // all.
    dir.write("Tarvik2.ini", "[Apps]\r\nImageFilePath=/p/pic.bmp\r\nCustomAppName1=Paint\r\nCustomAppUse1=0\r\n"
                             "CustomAppName2=Notes\r\nCustomAppPath2=/usr/bin/notes -n\r\nCustomAppUse2=1\r\n");
    AppState s(dir.path());
    GetCustomApps(s);
    // The image path sits in the same section of the file and is loaded along with the
    // applications, but lands in the file locations.
    EXPECT_EQ(s.fileLocations.ImageFilePath, "/p/pic.bmp");
    CustomAppMenuState m = UpdateMnuCustomApps(s.customApps);
    EXPECT_EQ(m.visible, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_TRUE(m.dividerVisible);
    EXPECT_EQ(m.captions[0], "Paint"); // a slot not in use keeps its caption

    // A flag other than 1 shows its item but not the separator.
    s.customApps.CustomAppUseFlags = {0, 2, 0, 0};
    // The menu state is worked out from the slots on each call, so it has to be asked for again
    // after a change to the flags.
    m = UpdateMnuCustomApps(s.customApps);
    EXPECT_TRUE(m.visible[1]);
    EXPECT_FALSE(m.dividerVisible);

    RecordingMenus menus;
    menus.watch(s);
    SaveApps(s);
    EXPECT_EQ(menus.changes, std::vector<RememberedList>{RememberedList::CustomApps});
    const QString file = ini(dir);
    // The flag is written as the number it holds, 2, and not reduced to 0 or 1.
    EXPECT_TRUE(file.contains("CustomAppUse2= 2\r\n"));
    // Slots without an application are written too, with an empty name.
    EXPECT_TRUE(file.contains("CustomAppName4=\r\n"));
}

} // namespace

namespace {

// A recent path in any script comes back from the settings file at the next start; a relative path is
// never listed (it would name another file once the program starts from another folder).
TEST(RememberedLists, RecentPathInAnyScriptSurvivesARestartAndRelativePathsAreRefused)
{
    TempFolder dir;
    const QString path = QString::fromUtf8("/home/u/Игры/日本.b50");
    {
        // The first state lives only in this block, so the one made below has nothing but the file
        // to go by.
        AppState s(dir.path());
        UpdateRecentJFMenuList(s, path);
        UpdateRecentMFMenuList(s, "untitled.m50");
        EXPECT_EQ(s.recentFiles.MFArrayNum, 0);
        // The refusal is recorded with the path in question, so it can be told to the user.
        EXPECT_TRUE(s.lastError.LastErrorDescription.contains("untitled.m50"));
    }
    // Compared as UTF-8 bytes, since ini() would decode each byte as a character of its own.
    EXPECT_TRUE(dir.read("Tarvik2.ini").contains(("JFPath1=" + path).toUtf8()));
    AppState again(dir.path());
    GetPreviousFiles(again);
    EXPECT_EQ(again.recentFiles.RecentJFPaths, QStringList{path});
    EXPECT_TRUE(again.recentFiles.RecentMFPaths.isEmpty());
}

} // namespace

namespace {

// An entry the settings file cannot hold (a name with a line break, which a Linux file name may have) is
// refused, and the refusal recorded; every list and its count stay as they were, in memory and in the
// file byte for byte.
TEST(RememberedLists, AnEntryTheFileCannotHoldLeavesTheListAsItWas)
{
    // Holds both kinds of quote as well as the line break.
    const QString odd = QStringLiteral("/home/u/we\"ird\nna'me.b50");
    struct Case {
        const char* name;
        // The key named in the recorded refusal. It ends in 1 because a new entry would have gone
        // to the top of its list.
        const char* refusedKey;
        std::function<void(AppState&)> add;
        // Reads the list that would have held the odd path, not just the names.
        std::function<QStringList(const AppState&)> entries;
        std::function<int(const AppState&)> count;
    };
    const Case cases[] = {
        {"recent joystick file", "JFPath1", [&](AppState& s) { UpdateRecentJFMenuList(s, odd); },
         [](const AppState& s) { return s.recentFiles.RecentJFPaths; }, [](const AppState& s) { return int(s.recentFiles.JFArrayNum); }},
        {"recent macro file", "MFPath1", [&](AppState& s) { UpdateRecentMFMenuList(s, odd); },
         [](const AppState& s) { return s.recentFiles.RecentMFPaths; }, [](const AppState& s) { return int(s.recentFiles.MFArrayNum); }},
        {"game", "GameJF1", [&](AppState& s) { UpdateGamesMenu(s, {"Odd", "/games/odd", "/games", odd}); },
         [](const AppState& s) { return s.gameList.GameJoystickFiles; }, [](const AppState& s) { return int(s.gameList.GameArrayNum); }},
        {"favourite", "FavJFPath1", [&](AppState& s) { UpdateFavouritesMenu(s, {"Odd", odd, "/x/odd.m50"}); },
         [](const AppState& s) { return s.favourites.FavJFPaths; }, [](const AppState& s) { return int(s.favourites.FavArrayNum); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        AppState s(dir.path());
        // Every case fills all four lists, so the comparison of the file also shows damage to a
        // list other than the one being added to.
        for (int i = 1; i <= 6; ++i) {
            const QString n = QString::number(i);
            UpdateRecentJFMenuList(s, "/x/j" + n + ".b50");
            UpdateRecentMFMenuList(s, "/x/m" + n + ".m50");
            UpdateGamesMenu(s, {"Game " + n, "/games/g" + n, "/games", "/x/g" + n + ".b50"});
            UpdateFavouritesMenu(s, {"Fav " + n, "/x/f" + n + ".b50", "/x/f" + n + ".m50"});
        }
        const QByteArray before = dir.read("Tarvik2.ini");
        const QStringList entries = c.entries(s);
        ASSERT_EQ(c.count(s), 6);
        // Connected after the lists are filled, so that only the refused entry could be recorded.
        RecordingMenus menus;
        menus.watch(s);
        c.add(s);
        // For the game the three fields before the joystick file could have been written; the
        // unchanged file shows that none of an entry is stored when one of its fields is refused.
        EXPECT_EQ(dir.read("Tarvik2.ini"), before);
        EXPECT_EQ(c.count(s), 6);
        EXPECT_EQ(c.entries(s), entries);
        // Nothing changed, so no menu is told to rebuild itself.
        EXPECT_TRUE(menus.changes.empty());
        EXPECT_TRUE(s.lastError.LastErrorDescription.startsWith(QStringLiteral("Refused to write ") + c.refusedKey))
            << s.lastError.LastErrorDescription.toStdString();
    }
}

} // namespace

#include "settings/RememberedLists.h"

#include "settings/AppState.h"
#include "settings/ListRemoval.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// How one list is stored: its section, count key, the keys read or written before the entries and
// the numbered keys of an entry, in order.
struct ListLayout {
    const char* section;
    const char* countKey;
    std::array<const char*, 4> entryKeys;
    int fieldCount;
    RememberedList list;
};

constexpr ListLayout kGames{"Games", "GameArrayNum", {"GameName", "GamePath", "GameDIRPath", "GameJF"}, 4, RememberedList::Games};
constexpr ListLayout kFavourites{"Favourites", "FavArrayNum", {"FavName", "FavJFPath", "FavMFPath", nullptr}, 3,
                                 RememberedList::Favourites};
constexpr ListLayout kRecentJF{"PreviousJoystickFiles", "JFArrayNum", {"JFPath", nullptr, nullptr, nullptr}, 1,
                               RememberedList::RecentJoystickFiles};
constexpr ListLayout kRecentMF{"PreviousMacroFiles", "MFArrayNum", {"MFPath", nullptr, nullptr, nullptr}, 1,
                               RememberedList::RecentMacroFiles};
constexpr const char* kApps = "Apps";

// A list's count, its parallel arrays and the entry an update puts on top, field by field.
struct ListRef {
    const ListLayout& layout;
    qint16& count;
    std::array<QStringList*, 4> fields;
    std::array<const QString*, 4> record;
};

ListRef games(AppState& s, const GameEntry* toAdd = nullptr)
{
    GameList& g = s.gameList;
    return {kGames, g.GameArrayNum, {&g.GameNames, &g.GamePaths, &g.GameDirPaths, &g.GameJoystickFiles},
            toAdd ? std::array<const QString*, 4>{&toAdd->CurrentGameName, &toAdd->CurrentGamePath, &toAdd->CurrentGameDir,
                                                  &toAdd->CurrentGameJoystickFile}
                  : std::array<const QString*, 4>{}};
}
ListRef favourites(AppState& s, const FavouriteEntry* toAdd = nullptr)
{
    FavouriteList& f = s.favourites;
    return {kFavourites, f.FavArrayNum, {&f.FavNames, &f.FavJFPaths, &f.FavMFPaths, nullptr},
            toAdd ? std::array<const QString*, 4>{&toAdd->CurrentFavName, &toAdd->CurrentFavJFPath, &toAdd->CurrentFavMFPath,
                                                  nullptr}
                  : std::array<const QString*, 4>{}};
}
// A recent-files list; `toAdd` is the path its update puts on top.
ListRef recentJF(AppState& s, const QString* toAdd = nullptr)
{
    RecentFiles& r = s.recentFiles;
    return {kRecentJF, r.JFArrayNum, {&r.RecentJFPaths, nullptr, nullptr, nullptr}, {toAdd, nullptr, nullptr, nullptr}};
}
ListRef recentMF(AppState& s, const QString* toAdd = nullptr)
{
    RecentFiles& r = s.recentFiles;
    return {kRecentMF, r.MFArrayNum, {&r.RecentMFPaths, nullptr, nullptr, nullptr}, {toAdd, nullptr, nullptr, nullptr}};
}

QString numbered(const char* key, int position) { return QLatin1String(key) + QString::number(position); }

// Every operation that changes a list announces it before it returns, so the menus always show the records.
void notify(AppState& s, RememberedList list) { emit s.changed.list(list); }

// Keeps the arrays at exactly the count's entries.
void resizeFields(const ListRef& l)
{
    for (int f = 0; f < l.layout.fieldCount; ++f) {
        QStringList& a = *l.fields[f];
        if (a.size() > l.count)
            a.erase(a.begin() + l.count, a.end());
        while (a.size() < l.count)
            a.append(QString());
    }
}

void readEntries(IniFile& ini, const ListRef& l)
{
    // Counts outside 0..30 only come from editing the file by hand; keep them in range.
    l.count = static_cast<qint16>(std::clamp(ini.readInt(l.layout.section, l.layout.countKey, 0), 0, kMaxListEntries));
}

void readFields(IniFile& ini, const ListRef& l)
{
    for (int f = 0; f < l.layout.fieldCount; ++f) {
        QStringList& a = *l.fields[f];
        a.clear();
        for (int i = 1; i <= l.count; ++i)
            a.append(ini.readString(l.layout.section, numbered(l.layout.entryKeys[f], i), QString()));
    }
}

void writeFields(IniFile& ini, const ListRef& l)
{
    for (int i = 1; i <= l.count; ++i)
        for (int f = 0; f < l.layout.fieldCount; ++f)
            ini.writeString(l.layout.section, numbered(l.layout.entryKeys[f], i), l.fields[f]->value(i - 1));
}

// The position of the key: 1 when the first entry holds it, else the last position that does; 0 when none.
int positionOf(const ListRef& l, const QString& key)
{
    const QStringList& keys = *l.fields[0];
    const int n = std::min<int>(l.count, keys.size());
    if (n == 0)
        return 0;
    if (keys[0] == key)
        return 1;
    for (int i = n; i >= 2; --i)
        if (keys[i - 1] == key)
            return i;
    return 0;
}

// Puts the entry to add at position 1: an entry of the same key gives way (the ones after it keep
// their places), else the list grows by one, dropping position 30 when full. An entry the settings file
// would refuse (a path with a line break) leaves the list and its count as they were, the refusal
// recorded: false.
bool putOnTop(AppState& s, const ListRef& l)
{
    const IniFile ini = s.ini();
    for (int f = 0; f < l.layout.fieldCount; ++f)
        if (!ini.mayHold(QLatin1String(l.layout.section), numbered(l.layout.entryKeys[f], 1), *l.record[f]))
            return false;
    resizeFields(l);
    const int p = positionOf(l, *l.record[0]);
    for (int f = 0; f < l.layout.fieldCount; ++f) {
        QStringList& a = *l.fields[f];
        if (p > 0)
            a.removeAt(p - 1);
        else if (l.count == kMaxListEntries)
            a.removeLast();
        a.prepend(*l.record[f]);
    }
    if (p == 0 && l.count < kMaxListEntries)
        ++l.count;
    return true;
}

void writeCount(IniFile& ini, const ListRef& l) { ini.writeNumber(l.layout.section, l.layout.countKey, l.count, true); }

// Reads a list: its count, the keys stored before the entries, the entries.
template <typename Extras>
void loadList(AppState& s, const ListRef& l, Extras readExtras)
{
    IniFile ini = s.ini();
    readEntries(ini, l);
    readExtras(ini);
    readFields(ini, l);
    notify(s, l.layout.list);
}

// Writes a list in the same order.
template <typename Extras>
void saveList(AppState& s, const ListRef& l, Extras writeExtras)
{
    notify(s, l.layout.list);
    IniFile ini = s.ini();
    IniFile::Batch batch(ini);
    writeCount(ini, l);
    writeExtras(ini);
    writeFields(ini, l);
}

void updateRecent(AppState& s, const ListRef& l)
{
    // A relative path would name another file once the program starts from another folder.
    if (QFileInfo(*l.record[0]).isRelative()) {
        s.recordError(QLatin1String(l.layout.section), QStringLiteral("Not listed, the path is not absolute: ") + *l.record[0]);
        return;
    }
    if (putOnTop(s, l))
        saveList(s, l, [](IniFile&) {});
}

bool contains(const ListRef& l, const QString& key) { return positionOf(l, key) > 0; }

} // namespace

void GetPreviousFiles(AppState& state)
{
    for (const ListRef& l : {recentJF(state), recentMF(state)})
        loadList(state, l, [](IniFile&) {});
}

void GetFavourites(AppState& state)
{
    FavouriteList& f = state.favourites;
    loadList(state, favourites(state), [&](IniFile& ini) {
        f.FavLoadOnStart = static_cast<qint16>(ini.readInt(kFavourites.section, "FavLoadOnStart", 0));
        f.FavNameToLoad = ini.readString(kFavourites.section, "FavNameToLoad", QString());
    });
}

void GetGames(AppState& state)
{
    GameList& g = state.gameList;
    loadList(state, games(state), [&](IniFile& ini) {
        g.GameDownloadOption = static_cast<qint16>(ini.readInt(kGames.section, "GameDownloadOption", 0));
    });
}

void GetCustomApps(AppState& state)
{
    IniFile ini = state.ini();
    state.fileLocations.ImageFilePath = ini.readString(kApps, "ImageFilePath", QString());
    state.fileLocations.TextFilePath = ini.readString(kApps, "TextFilePath", QString());
    CustomApps& a = state.customApps;
    for (int i = 1; i <= CustomApps::kSlots; ++i) {
        a.CustomAppNames[i - 1] = ini.readString(kApps, numbered("CustomAppName", i), QString());
        a.CustomAppPaths[i - 1] = ini.readString(kApps, numbered("CustomAppPath", i), QString());
        a.CustomAppUseFlags[i - 1] = static_cast<qint16>(ini.readInt(kApps, numbered("CustomAppUse", i), 0));
    }
    notify(state, RememberedList::CustomApps);
}

void UpdateGamesMenu(AppState& state, const GameEntry& game)
{
    if (putOnTop(state, games(state, &game)))
        SaveGames(state);
}

void UpdateFavouritesMenu(AppState& state, const FavouriteEntry& favourite)
{
    if (putOnTop(state, favourites(state, &favourite)))
        SaveFavourites(state);
}

void UpdateRecentJFMenuList(AppState& state, const QString& RecentJFToAdd)
{
    updateRecent(state, recentJF(state, &RecentJFToAdd));
}
void UpdateRecentMFMenuList(AppState& state, const QString& RecentMFToAdd)
{
    updateRecent(state, recentMF(state, &RecentMFToAdd));
}

void SaveGames(AppState& state)
{
    saveList(state, games(state), [&](IniFile& ini) {
        ini.writeNumber(kGames.section, "GameDownloadOption", state.gameList.GameDownloadOption, true);
    });
}

void SaveFavourites(AppState& state)
{
    const FavouriteList& f = state.favourites;
    saveList(state, favourites(state), [&](IniFile& ini) {
        ini.writeNumber(kFavourites.section, "FavLoadOnStart", f.FavLoadOnStart, true);
        ini.writeString(kFavourites.section, "FavNameToLoad", f.FavNameToLoad);
    });
}

void SaveApps(AppState& state)
{
    IniFile ini = state.ini();
    IniFile::Batch batch(ini);
    ini.writeString(kApps, "ImageFilePath", state.fileLocations.ImageFilePath);
    ini.writeString(kApps, "TextFilePath", state.fileLocations.TextFilePath);
    const CustomApps& a = state.customApps;
    for (int i = 1; i <= CustomApps::kSlots; ++i) {
        ini.writeString(kApps, numbered("CustomAppName", i), a.CustomAppNames[i - 1]);
        ini.writeString(kApps, numbered("CustomAppPath", i), a.CustomAppPaths[i - 1]);
        ini.writeNumber(kApps, numbered("CustomAppUse", i), a.CustomAppUseFlags[i - 1], true);
    }
    notify(state, RememberedList::CustomApps);
}

void WriteRemovedEntry(AppState& state, RememberedList list, int position)
{
    const ListRef l = list == RememberedList::Games ? games(state) : favourites(state);
    IniFile ini = state.ini();
    IniFile::Batch batch(ini);
    for (int f = 0; f < l.layout.fieldCount; ++f)
        ini.writeString(l.layout.section, numbered(l.layout.entryKeys[f], position), QString());
    writeCount(ini, l);
}

void GamesRedim(AppState& state)
{
    resizeFields(games(state));
    notify(state, RememberedList::Games);
}

void FavsRedim(AppState& state)
{
    resizeFields(favourites(state));
    notify(state, RememberedList::Favourites);
}

bool IsGameOnMenuAlready(const AppState& state, const QString& name)
{
    return contains(games(const_cast<AppState&>(state)), name);
}
bool IsFavOnMenuAlready(const AppState& state, const QString& name)
{
    return contains(favourites(const_cast<AppState&>(state)), name);
}
bool IsJFonMenuAlready(const AppState& state, const QString& path)
{
    return contains(recentJF(const_cast<AppState&>(state)), path);
}
bool IsMFonMenuAlready(const AppState& state, const QString& path)
{
    return contains(recentMF(const_cast<AppState&>(state)), path);
}

CustomAppMenuState UpdateMnuCustomApps(const CustomApps& apps)
{
    CustomAppMenuState m;
    for (int i = 0; i < CustomApps::kSlots; ++i) {
        m.captions[i] = apps.CustomAppNames[i];
        m.visible[i] = apps.CustomAppUseFlags[i] != 0;
        if (apps.CustomAppUseFlags[i] == 1)
            m.dividerVisible = true;
    }
    return m;
}

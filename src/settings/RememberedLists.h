#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

struct AppState;

// The remembered lists: games, recent joystick and macro files and favourites (at most 30 entries
// each, the most recent at position 1) and the four custom-app slots. Position i of a list is
// element i - 1 of its parallel arrays; the arrays always hold exactly the count's entries.
inline constexpr int kMaxListEntries = 30;

struct GameList {
    qint16 GameArrayNum = 0;
    qint16 GameDownloadOption = 0; // 0 off; on is -1 (the menu tick), any non-zero reads as on
    QStringList GameNames;
    QStringList GamePaths;    // the game program with its switches
    QStringList GameDirPaths; // working folder
    QStringList GameJoystickFiles;
};

// One game: its menu caption, its command line (the program with its switches), the folder it starts
// in and the joystick file downloaded before it.
struct GameEntry {
    QString CurrentGameName;
    QString CurrentGamePath;
    QString CurrentGameDir;
    QString CurrentGameJoystickFile;
    bool operator==(const GameEntry&) const = default;
};

struct RecentFiles {
    qint16 JFArrayNum = 0;
    qint16 MFArrayNum = 0;
    QStringList RecentJFPaths;
    QStringList RecentMFPaths;
};

struct FavouriteList {
    qint16 FavArrayNum = 0;
    qint16 FavLoadOnStart = 0;
    QString FavNameToLoad;
    QStringList FavNames;
    QStringList FavJFPaths;
    QStringList FavMFPaths;
};

// One favourite: its name and the full paths of its joystick file and macro file.
struct FavouriteEntry {
    QString CurrentFavName;
    QString CurrentFavJFPath;
    QString CurrentFavMFPath;
    bool operator==(const FavouriteEntry&) const = default;
};

struct CustomApps {
    static constexpr int kSlots = 4;
    // Slot k (1 to 4) is element k - 1.
    std::array<QString, kSlots> CustomAppNames;
    std::array<QString, kSlots> CustomAppPaths;
    std::array<qint16, kSlots> CustomAppUseFlags{};
};

enum class RememberedList { Games, RecentJoystickFiles, RecentMacroFiles, Favourites, CustomApps };

// Loaders, run once by the editor's load in this order.
void GetPreviousFiles(AppState& state);
void GetFavourites(AppState& state);
void GetGames(AppState& state);
void GetCustomApps(AppState& state);

// Put the entry (the path given) at the top of its list, then write the section.
void UpdateGamesMenu(AppState& state, const GameEntry& game);
void UpdateRecentJFMenuList(AppState& state, const QString& RecentJFToAdd);
void UpdateRecentMFMenuList(AppState& state, const QString& RecentMFToAdd);
void UpdateFavouritesMenu(AppState& state, const FavouriteEntry& favourite);

// Write a section from the record as it is. Numbered keys above the count are left as they are.
void SaveGames(AppState& state);
void SaveFavourites(AppState& state);
void SaveApps(AppState& state);

// Cut the arrays back to the count after an entry was taken out.
void GamesRedim(AppState& state);
void FavsRedim(AppState& state);

// Exact, case-sensitive membership tests.
bool IsGameOnMenuAlready(const AppState& state, const QString& name);
bool IsFavOnMenuAlready(const AppState& state, const QString& name);
bool IsJFonMenuAlready(const AppState& state, const QString& path);
bool IsMFonMenuAlready(const AppState& state, const QString& path);

// What the custom-app items of the Apps menu show.
struct CustomAppMenuState {
    std::array<QString, CustomApps::kSlots> captions;
    std::array<bool, CustomApps::kSlots> visible{};
    bool dividerVisible = false;
};
CustomAppMenuState UpdateMnuCustomApps(const CustomApps& apps);

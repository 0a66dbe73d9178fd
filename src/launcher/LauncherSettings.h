#pragma once

#include "launching/LaunchMessages.h"

#include <QString>
#include <QStringList>

class IniFile;

// What the Launcher's popup menu shows, as plain data; the window copies it onto its actions.
struct LauncherMenu {
    QString gamesCaption;       // caption of the games submenu
    bool gamesEnabled = false;  // false while there are no games
    QStringList gameCaptions;   // one per game, in list order
    // The check marks.
    bool activeMenu = false;     // "&Menu appears on mouse click only"
    bool alwaysDownload = false; // "&Always download joystick file"
    bool useQoption = false;     // "Use &Q option on downloading"
    bool useWakeWarning = false; // "&Use "Wake up joystick" warning"
    bool disappear = false;      // "&Exit before sim launched"
    bool programFilesVisible = false; // "&Program files"
    bool useQoptionVisible = false;   // "Use &Q option on downloading"
};

// The Launcher's settings, held for the program's life and replaced by each read of the settings file.
struct LauncherSettings {
    QString LoaderPath; // the download program
    // Where LoaderPath came from: the editor's B50LoadPath, or LauncherLoadPath set by hand.
    LaunchMessages::DownloaderSetting LoaderSetting = LaunchMessages::DownloaderSetting::Preferences;
    qint16 JoyName = 0; // only 1 offers the Q option
    QString GamesCaption = QStringLiteral("&Games");
    QString WinLoadString;
    qint16 WinLoadUse = 0;

    // [Launcher]: -1 on, 0 off, as the menu toggles write them; a hand-edited value stays until toggled.
    qint16 RequireMouseDown = -1;
    QString FilesDirectory;
    qint16 AlwaysDownload = -1;
    qint16 Disappear = 0;
    qint16 UseQdownload = 0;

    // The games, game i at index i - 1; replaced only by a read that finds games.
    qint16 GameArrayNum = 0;
    QStringList GameNames;
    QStringList GamePaths;
    QStringList GameDirPaths;
    QStringList GameJoystickFiles;

    LauncherMenu menu;

    // Each counts as on for any stored value but 0, as its check mark shows.
    bool alwaysDownloadOn() const { return AlwaysDownload != 0; }
    bool disappearOn() const { return Disappear != 0; }
    bool useQOn() const { return UseQdownload != 0; }
};

// The Launcher's four option toggles.
enum class LauncherOption { RequireMouseDown, AlwaysDownload, Disappear, UseQdownload };

// The largest games list the programs keep; a hand-edited count is held to it.
inline constexpr int kMaxLauncherGames = 30;

// Reads what the Launcher needs of the settings file, sets the menu, writes the four option keys back
// and rebuilds the games list. When the file does not exist nothing is read or written and the menu
// keeps its last state. The reads and the write-back take one lock and one read of the file.
void LoadLauncherSettings(IniFile& ini, LauncherSettings& s);
// Writes [Launcher] RequireMouseDown, AlwaysDownload, Disappear and UseQdownload, in one batch.
void SaveLauncherOptions(IniFile& ini, const LauncherSettings& s);
// The games submenu from the games list: captions in list order, disabled without games.
void BuildGamesMenu(LauncherSettings& s);
// Inverts an option's check, stores -1 (checked) or 0 as its setting and writes the option keys.
void ToggleLauncherOption(IniFile& ini, LauncherSettings& s, LauncherOption option);
// The wake-up warning's check: read at start-up, written as "1" or "0" when the Launcher ends.
void GetWakeUp(IniFile& ini, LauncherSettings& s);
void SaveWakeUp(IniFile& ini, const LauncherSettings& s);

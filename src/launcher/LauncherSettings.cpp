/*
 * Loads the launcher's settings from the ini file into LauncherSettings and writes changed options
 * back. Alongside the stored values it keeps s.menu in step: loading derives the menu fields from
 * the values, while toggling flips the menu check and derives the value from it. A toggled option
 * is stored as -1 for on and 0 for off. Loading ends by building the games menu, which depends on
 * the count and names read before it.
 */
#include "launcher/LauncherSettings.h"

#include "platform/files/IniFile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kFileLocations = QStringLiteral("FileLocations");
const QString kWinLoad = QStringLiteral("WinLoad");
const QString kLauncher = QStringLiteral("Launcher");
const QString kGames = QStringLiteral("Games");

// The Launcher writes its numbers plain: "-1", "0", "1".
void writePlain(IniFile& ini, const QString& key, qint16 value) { ini.writeNumber(kLauncher, key, value, false); }

qint16 readShort(const IniFile& ini, const QString& section, const QString& key, int def)
{
    return static_cast<qint16>(ini.readInt(section, key, def));
}

} // namespace

void LoadLauncherSettings(IniFile& ini, LauncherSettings& s)
{
    // Without a file the settings keep whatever they held, and the games menu is not rebuilt.
    if (!QFileInfo::exists(ini.path()))
        return;
    IniFile::Batch batch(ini);
    // Looked at again under the lock: a read must never bring a removed file back.
    if (!QFileInfo::exists(ini.path()))
        return;

    s.LoaderPath = ini.readString(kFileLocations, QStringLiteral("B50LoadPath"), QString());
    s.LoaderSetting = LaunchMessages::DownloaderSetting::Preferences;
    // A non-empty LauncherLoadPath takes precedence over B50LoadPath, and LoaderSetting records
    // which key supplied the path.
    const QString own = ini.readString(kFileLocations, QStringLiteral("LauncherLoadPath"), QString());
    if (!own.isEmpty()) {
        s.LoaderPath = own;
        s.LoaderSetting = LaunchMessages::DownloaderSetting::LauncherLoadPath;
    }
    s.JoyName = readShort(ini, kFileLocations, QStringLiteral("JoyName"), 0);
    s.GamesCaption = ini.readString(kFileLocations, QStringLiteral("GamesCaption"), QStringLiteral("&Games"));
    s.menu.gamesCaption = s.GamesCaption;
    s.WinLoadString = ini.readString(kWinLoad, QStringLiteral("WinLoadString"), QString());
    s.WinLoadUse = readShort(ini, kWinLoad, QStringLiteral("WinLoadUse"), 0);

    // A missing key counts as on here, since the default is -1.
    s.RequireMouseDown = readShort(ini, kLauncher, QStringLiteral("RequireMouseDown"), -1);
    s.menu.activeMenu = s.RequireMouseDown != 0;
    s.FilesDirectory = ini.readString(kLauncher, QStringLiteral("FilesDirectory"), QString());
    s.menu.programFilesVisible = !s.FilesDirectory.isEmpty();
    s.AlwaysDownload = readShort(ini, kLauncher, QStringLiteral("AlwaysDownload"), -1);
    s.menu.alwaysDownload = s.alwaysDownloadOn();
    s.Disappear = readShort(ini, kLauncher, QStringLiteral("Disappear"), 0);
    s.menu.disappear = s.disappearOn();
    s.UseQdownload = readShort(ini, kLauncher, QStringLiteral("UseQdownload"), 0);
    // The Q option belongs to one stick only.
    if (s.JoyName != 1)
        s.UseQdownload = 0;
    s.menu.useQoption = s.useQOn();
    s.menu.useQoptionVisible = s.JoyName == 1;

    // Writes the options straight back, so keys that were missing now hold their defaults. It
    // comes after the stick check, which means a stored UseQdownload is overwritten with 0 when
    // JoyName is not 1.
    SaveLauncherOptions(ini, s);

    // A hand-edited count is held to what the programs keep, so an opening never reads thousands of keys.
    const int count = std::clamp(ini.readInt(kGames, QStringLiteral("GameArrayNum"), 0), 0, kMaxLauncherGames);
    s.GameArrayNum = static_cast<qint16>(count);
    // The lists are emptied first so that a second load does not append to the old entries. With a
    // count of 0 they keep their old contents, but the menu still comes out empty because
    // BuildGamesMenu cuts by GameArrayNum.
    if (count > 0) {
        s.GameNames.clear();
        s.GamePaths.clear();
        s.GameDirPaths.clear();
        s.GameJoystickFiles.clear();
        // Keys count from 1 and the lists from 0, so GameName1 becomes GameNames[0]. A missing key
        // adds an empty string, which keeps the four lists aligned.
        for (int n = 1; n <= count; ++n) {
            const QString number = QString::number(n);
            s.GameNames << ini.readString(kGames, QStringLiteral("GameName") + number, QString());
            s.GamePaths << ini.readString(kGames, QStringLiteral("GamePath") + number, QString());
            s.GameDirPaths << ini.readString(kGames, QStringLiteral("GameDIRPath") + number, QString());
            s.GameJoystickFiles << ini.readString(kGames, QStringLiteral("GameJF") + number, QString());
        }
    }
    batch.commit();

    BuildGamesMenu(s);
}

void SaveLauncherOptions(IniFile& ini, const LauncherSettings& s)
{
    IniFile::Batch batch(ini);
    writePlain(ini, QStringLiteral("RequireMouseDown"), s.RequireMouseDown);
    writePlain(ini, QStringLiteral("AlwaysDownload"), s.AlwaysDownload);
    writePlain(ini, QStringLiteral("Disappear"), s.Disappear);
    writePlain(ini, QStringLiteral("UseQdownload"), s.UseQdownload);
    batch.commit();
}

void BuildGamesMenu(LauncherSettings& s)
{
    s.menu.gameCaptions = s.GameNames.mid(0, s.GameArrayNum);
    s.menu.gamesEnabled = s.GameArrayNum != 0;
}

void ToggleLauncherOption(IniFile& ini, LauncherSettings& s, LauncherOption option)
{
    struct Target {
        qint16* value;
        bool* check;
    };
    // Pairs the stored value with its menu check so that one flip serves the four options.
    // UseQdownload is returned after the switch, which gives the lambda a result on every path.
    const Target t = [&]() -> Target {
        switch (option) {
        case LauncherOption::RequireMouseDown:
            return {&s.RequireMouseDown, &s.menu.activeMenu};
        case LauncherOption::AlwaysDownload:
            return {&s.AlwaysDownload, &s.menu.alwaysDownload};
        case LauncherOption::Disappear:
            return {&s.Disappear, &s.menu.disappear};
        case LauncherOption::UseQdownload:
            break;
        }
        return {&s.UseQdownload, &s.menu.useQoption};
    }();
    *t.check = !*t.check;
    *t.value = *t.check ? -1 : 0;
    SaveLauncherOptions(ini, s);
}

void GetWakeUp(IniFile& ini, LauncherSettings& s)
{
    s.menu.useWakeWarning = ini.readInt(kLauncher, QStringLiteral("WakeUpWarning"), 0) != 0;
}

void SaveWakeUp(IniFile& ini, const LauncherSettings& s)
{
    // On is written as 1 here, unlike the -1 of the options; GetWakeUp accepts any nonzero number.
    ini.writeNumber(kLauncher, QStringLiteral("WakeUpWarning"), s.menu.useWakeWarning ? 1 : 0, false);
}

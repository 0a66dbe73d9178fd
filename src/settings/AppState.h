#pragma once

#include <functional>
#include <memory>

#include "platform/files/IniFile.h"
#include "platform/LastError.h"
#include "platform/ProcessRunner.h"
#include "platform/Sound.h"
#include "settings/RememberedLists.h"
#include "settings/SettingsChanges.h"
#include "settings/ToolWindowRegistry.h"

#include <QIcon>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <optional>

class DesktopOpener;
class HelpViewer;
class Joystick;
class Keyboard;

// The general options of the settings file, named after their keys.
struct Options {
    // [FileLocations]
    QString GamesCaption = QStringLiteral("&Games");
    qint16 ShowTips = 1;
    qint16 FirstTimeUsed = 1;
    qint16 AlwaysShowCompileDownload = 0;
    // [Miscellaneous]
    qint16 PlayWavOnStartup = 0;
    qint16 AutoSaveEnabled = 0;
    qint16 DisableCalibrateMenu = 0;
    qint16 UseTCA = 0;
    qint16 MinimiseAll = 0;
    qint16 AutoSaveTime = 10;
    qint16 CreateBackup = 1;
    qint16 GradientEffect = 0;
    qint16 OKtoShowToolTips = 1;
    qint16 OpenBothOnToolbar = 1;
    qint16 SaveBothOnToolbar = 0;
    qint16 AddCRtoREM = 1;
    qint16 UseQonDownload = 0;
    qint16 UseExtraButtons = 0;
    qint16 ButtonsOnStatusBar = 1;
    qint16 CompOnTop = 1;
    qint16 AllowAggressiveFocus = 0;
    qint16 MacroFrameWidth = 185;
    qint16 HighlightLineOnUndo = 1;
    qint16 HideSeparators = 0;
    qint16 HighlightDefinitions = 0;
    qint16 CheckIdentifyOK = 1;
    qint16 FlatToolbar = 1;
    qint16 CanWrapToolbar = 0;
    qint16 DefaultDLYvalue = 60;
    qint16 ComposerImages = 0;
    qint16 UndoMax = 10;
    qint16 UndoClearOnSave = 0;
    qint16 CompTabsAddCr = 1;
    QString ValidUser = QStringLiteral("User unknown");
};

struct FileLocations {
    QString B50LoadPath;
    QString ProgramFilesPath;
    QString CTFJPath;
    QString CandCCPath;
    // [Apps]
    QString ImageFilePath;
    QString TextFilePath;
};

struct Hardware {
    qint16 JoyName = 0;      // 0 F-22 Pro, 1 F-16 FLCS, 2 PFCS, 3 Top Gun, 4 FCS
    qint16 ThrottleName = 0; // 0 none, 1 TQS, 2 WCS MkII, 3 WCS
    qint16 RudderName = 0;   // 0 none, 1 Elite, 2 RCS
    QString JoystickExtension = QStringLiteral("b50");
    QString MacroExtension = QStringLiteral("m50");
};

// The documents' text font as the settings keep it, read one way by every window that shows it.
struct StoredTextFont {
    QString name;
    double pointSize = 10;
    bool bold = false;
};

// Colours are Windows colour values: blue * 65536 + green * 256 + red.
struct ColourScheme {
    qint32 BackgroundColour = 0;
    qint32 BTNColour = 0;
    qint32 SlashColour = 0;
    qint32 RAWColour = 0;
    qint32 MiscellaneousColour = 0;
    qint32 MacroBackgroundColour = 0;
    qint32 RemStatements = 0;
    QString TextFontName = QStringLiteral("Arial");
    qint16 TextFontSize = 10;
    qint16 TextFontBold = 0;
    qint16 ApplyColoursOnFileOpen = 1;
    qint16 InsertWithColour = 1;

    // Bold is any value but 0 (the preferences store it as -1, older files as 1); a size under one point
    // is the default 10.
    StoredTextFont textFont() const
    {
        return {TextFontName, TextFontSize > 0 ? double(TextFontSize) : 10.0, TextFontBold != 0};
    }
};

struct WinLoadOptions {
    QString WinLoadString;
    qint16 WinLoadUse = 0;
    qint16 WinLoadStatusBarErrors = 0;
};

struct LayoutFont {
    QString LOTextFont = QStringLiteral("Arial");
    qint16 LOTextFontSize = 8;
    qint16 LOTextFontBold = 0;
};

// Set by a window, read by another after it closed or when it acts on them.
struct ChangeFlags {
    qint16 FontChanged = 0;
    qint16 TemplateFontChanged = 0;
    qint16 HardwareChanged = 0;
    qint16 MacroListChanged = 0;
};

// What the macro list hands between the editor and the Composer; the headings' lists, their ticks and
// the lines read are the macro list model's (MacroList).
struct MacroListState {
    QStringList MacroHeadings; // element 1 is "All" once a macro file is analysed
    qint16 SkipMacroLine = 0;
    QString SelectedMacro;
    int AllHeadingIndex = 0;    // where "All" stands in the sorted heading chooser after a rebuild
    QString ExtractedMacroName; // the analysis' working value: the last macro name it took
};

// Inputs and results of the modal dialogs.
struct DialogHandOver {
    qint16 PreferencesStartTab = 0; // 0 file locations .. 7 downloader options
    qint16 ColourSelectorTarget = 0;
    qint16 WavFileFound = 0; // a start sound exists; the preferences offer the sound option then
};

// The gradient caption of the main window (src/shell/Gradient.h).
struct GradientCaption {
    QPointer<QWidget> GradientFrameHwnd; // the main window
    QIcon GradientIcon;                  // its icon, null for none
    // The window flags the self-drawn caption replaced; empty while the gradient is not attached.
    std::optional<Qt::WindowFlags> GradientOldWndProc;
    QMargins oldMargins;
    QPointer<QWidget> captionBar;
};

// Set by the preferences when a window's tooltips must be set again after they close.
struct TooltipsChangedFlags {
    qint16 MumTooltipsChanged = 0;
    qint16 EditorTooltipsChanged = 0;
    qint16 ComposerTooltipsChanged = 0;
    qint16 KestroTooltipsChanged = 0;
    qint16 TemplateTooltipsChanged = 0;
};

// The desktop services every window may call; main sets the real ones, a test its fakes. Not owned.
struct PlatformServices {
    HelpViewer* helpViewer = nullptr;
    DesktopOpener* desktopOpener = nullptr;
    Keyboard* keyboard = nullptr;
    // Opens joystick 1 for a window that shows it, which closes it by letting go; unset reads as no joystick.
    std::function<std::unique_ptr<Joystick>()> openJoystick;
    // Starts an outside program and returns at once, without a shell: false when it could not be started.
    // Tests replace it.
    std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> startProgram =
        [](const QString& program, const QStringList& arguments, const QString& folder) {
            return ProcessRunner::StartDetached(program, arguments, folder);
        };
    // Plays a wave file to its end, the caller waiting: false when it could not be played. Tests replace it.
    std::function<bool(const QString& path)> playSound = [](const QString& path) { return Sound::playToEnd(path); };
};

// The program-wide state: created once by main (and as often as a test likes), passed by reference to
// every window. Each instance works on its own program folder.
struct AppState {
    explicit AppState(QString folder = QString());

    // The folder of the running program: the settings file, Backup, Rtf, Templates, info ... live here.
    QString programFolder;

    QString IniFilePath;        // the settings file
    QString BackupFolder;       // ends with a separator
    QString RtfFolder;          // ends with a separator
    QString StartupCommandLine; // the command line as received
    qint16 InstanceNumber = 0;

    Options options;
    FileLocations fileLocations;
    Hardware hardware;
    ColourScheme colours;
    WinLoadOptions winLoad;
    LayoutFont layoutFont;

    GameList gameList;
    RecentFiles recentFiles;
    FavouriteList favourites;
    CustomApps customApps;
    // Told of each change of a section or list, for the windows that show them.
    SettingsChanges changed;

    ChangeFlags changeFlags;
    MacroListState macroList;
    DialogHandOver dialogs;
    // The loaded flags of the tool windows (ComposerLoaded, FindAndReplaceLoaded, ColourSelector, KeyTestForm ...).
    ToolWindowRegistry windows;
    TooltipsChangedFlags tooltipsChanged;
    PlatformServices services;

    LastError lastError;

    GradientCaption gradientCaption;

    // The settings file, recording its failures in the last-error record.
    IniFile ini() { return IniFile(IniFilePath, &lastError); }
    // A file of the program folder.
    QString programFile(const QString& name) const;
    // Fills an error record and calls the sink.
    void recordError(const QString& tag, const QString& description, float number = 0);
    // Where a command of a tool window's own menus starts (the editor's commands start in
    // CommandRegistry::run): what it throws (memory gone, a test's fake) is recorded under `tag`, or
    // dropped when `tag` is empty. True when the command finished.
    bool runCommand(const QString& tag, const std::function<void()>& command);
};

// Converts a Windows colour value to a QColor and back.
#include <QColor>
inline QColor winColour(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline qint32 winColour(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

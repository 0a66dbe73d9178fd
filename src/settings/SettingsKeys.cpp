/*
 * Moves settings between the INI file and the program-wide record in AppState by way of one table,
 * in which a row gives a key's section, name, kind, default and the record field it is bound to.
 * GetOptions and GetColours pick rows, let readInto fill the bound fields, and announce the change
 * through the signals of AppState only when the values are in place. SaveOptions goes the other
 * way through writeFrom and emits nothing. The name lists fix the order of the keys and decide
 * which of them a routine touches, so a new setting needs a table row and, for most routines, a
 * place in a list. GetLayoutFont stands apart: it reads its own file without the table.
 */
#include "settings/SettingsKeys.h"

#include "settings/AppState.h"

#include <QDir>

namespace Settings {
namespace {

using K = Kind;

// Both macros expand to the same captureless lambda returning a pointer to the field. The type of
// the field, not the macro chosen, decides which pointer type the Target holds, and readInto and
// writeFrom branch on that.
#define TXT(rec, m) [](AppState& s) -> Target { return &s.rec.m; }
#define NUM(rec, m) [](AppState& s) -> Target { return &s.rec.m; }

// Row order matters for [WinLoad], [Miscellaneous] and [Apps], which GetOptions reads in table
// order: CompOnTop has to stay above AllowAggressiveFocus, or the file's value would overwrite the
// correction made there. A row with a null binding has no field in the record; GetOptions passes
// over it, though keys() and findKey still offer its default. A qint32 field needs the kind Colour
// or IntText, because readInto reads the other kinds only into text or qint16 fields; the Real
// rows are all unbound.
constexpr Key kKeys[] = {
    // [FileLocations]
    {"FileLocations", "B50LoadPath", K::Text, "", TXT(fileLocations, B50LoadPath)},
    {"FileLocations", "ProgramFilesPath", K::Text, "", TXT(fileLocations, ProgramFilesPath)},
    {"FileLocations", "CTFJPath", K::Text, "", TXT(fileLocations, CTFJPath)},
    {"FileLocations", "GamesCaption", K::Text, "&Games", TXT(options, GamesCaption)},
    {"FileLocations", "JoystickExtension", K::Text, "b50", TXT(hardware, JoystickExtension)},
    {"FileLocations", "MacroExtension", K::Text, "m50", TXT(hardware, MacroExtension)},
    {"FileLocations", "JoyName", K::Int, "0", NUM(hardware, JoyName)},
    {"FileLocations", "ThrottleName", K::Int, "0", NUM(hardware, ThrottleName)},
    {"FileLocations", "RudderName", K::Int, "0", NUM(hardware, RudderName)},
    {"FileLocations", "ShowTips", K::Int, "1", NUM(options, ShowTips)},
    {"FileLocations", "FirstTimeUsed", K::Int, "1", NUM(options, FirstTimeUsed)},
    {"FileLocations", "AlwaysShowCompileDownload", K::Int, "0", NUM(options, AlwaysShowCompileDownload)},
    {"FileLocations", "CandCCPath", K::Text, "", TXT(fileLocations, CandCCPath)},
    {"FileLocations", "LauncherLoadPath", K::Text, "", nullptr},
    // [WinLoad]
    {"WinLoad", "WinLoadString", K::Text, "", TXT(winLoad, WinLoadString)},
    {"WinLoad", "WinLoadUse", K::Int, "0", NUM(winLoad, WinLoadUse)},
    {"WinLoad", "WinLoadStatusBarErrors", K::Int, "0", NUM(winLoad, WinLoadStatusBarErrors)},
    {"WinLoad", "WinLoadExtra", K::Text, "", nullptr},
    {"WinLoad", "WinLoadThr", K::Int, "2", nullptr},
    {"WinLoad", "WinLoadMouse", K::Int, "3", nullptr},
    {"WinLoad", "WinLoadMouseType", K::Int, "0", nullptr},
    {"WinLoad", "WinLoadBlanker", K::Int, "0", nullptr},
    // [Miscellaneous]
    {"Miscellaneous", "PlayWavOnStartup", K::Int, "0", NUM(options, PlayWavOnStartup)},
    {"Miscellaneous", "AutoSaveEnabled", K::Int, "0", NUM(options, AutoSaveEnabled)},
    {"Miscellaneous", "DisableCalibrateMenu", K::Int, "0", NUM(options, DisableCalibrateMenu)},
    {"Miscellaneous", "UseTCA", K::Int, "0", NUM(options, UseTCA)},
    {"Miscellaneous", "LoadKestroComposer", K::Int, "0", nullptr},
    {"Miscellaneous", "MinimiseAll", K::Int, "0", NUM(options, MinimiseAll)},
    {"Miscellaneous", "AutoSaveTime", K::Int, "10", NUM(options, AutoSaveTime)},
    {"Miscellaneous", "CreateBackup", K::Int, "1", NUM(options, CreateBackup)},
    {"Miscellaneous", "GradientEffect", K::Int, "0", NUM(options, GradientEffect)},
    {"Miscellaneous", "OKtoShowToolTips", K::Int, "1", NUM(options, OKtoShowToolTips)},
    {"Miscellaneous", "OpenBothOnToolbar", K::Int, "1", NUM(options, OpenBothOnToolbar)},
    {"Miscellaneous", "SaveBothOnToolbar", K::Int, "0", NUM(options, SaveBothOnToolbar)},
    {"Miscellaneous", "AddCRtoREM", K::Int, "1", NUM(options, AddCRtoREM)},
    {"Miscellaneous", "UseQonDownload", K::Int, "0", NUM(options, UseQonDownload)},
    {"Miscellaneous", "UseExtraButtons", K::Int, "0", NUM(options, UseExtraButtons)},
    {"Miscellaneous", "ButtonsOnStatusBar", K::Int, "1", NUM(options, ButtonsOnStatusBar)},
    {"Miscellaneous", "CompOnTop", K::Int, "1", NUM(options, CompOnTop)},
    {"Miscellaneous", "AllowAggressiveFocus", K::Int, "0", NUM(options, AllowAggressiveFocus)},
    {"Miscellaneous", "MacroFrameWidth", K::Int, "185", NUM(options, MacroFrameWidth)},
    {"Miscellaneous", "HighlightLineOnUndo", K::Int, "1", NUM(options, HighlightLineOnUndo)},
    {"Miscellaneous", "HideSeparators", K::Int, "0", NUM(options, HideSeparators)},
    {"Miscellaneous", "HighlightDefinitions", K::Int, "0", NUM(options, HighlightDefinitions)},
    {"Miscellaneous", "CheckIdentifyOK", K::Int, "1", NUM(options, CheckIdentifyOK)},
    {"Miscellaneous", "FlatToolbar", K::Int, "1", NUM(options, FlatToolbar)},
    {"Miscellaneous", "CanWrapToolbar", K::Int, "0", NUM(options, CanWrapToolbar)},
    {"Miscellaneous", "DefaultDLYvalue", K::Int, "60", NUM(options, DefaultDLYvalue)},
    {"Miscellaneous", "ComposerImages", K::Int, "0", NUM(options, ComposerImages)},
    {"Miscellaneous", "UndoMax", K::Int, "10", NUM(options, UndoMax)},
    {"Miscellaneous", "UndoClearOnSave", K::Int, "0", NUM(options, UndoClearOnSave)},
    {"Miscellaneous", "CompTabsAddCr", K::Int, "1", NUM(options, CompTabsAddCr)},
    {"Miscellaneous", "ValidUser", K::Text, "User unknown", TXT(options, ValidUser)},
    {"Miscellaneous", "MumTopAtStartup", K::Real, "0", nullptr},
    {"Miscellaneous", "MumLeftAtStartup", K::Real, "0", nullptr},
    {"Miscellaneous", "MumWidthAtStartup", K::Real, "13320", nullptr},
    {"Miscellaneous", "MumHeightAtStartup", K::Real, "8895", nullptr},
    {"Miscellaneous", "MumWindowstate", K::Int, "2", nullptr},
    {"Miscellaneous", "OpenSingleFileOnly", K::Int, "1", nullptr},
    {"Miscellaneous", "WakeUpWarning", K::Int, "0", nullptr},
    {"Miscellaneous", "IndentSpaces", K::Int, "5", nullptr},
    {"Miscellaneous", "IndentAsWell", K::Int, "0", nullptr},
    {"Miscellaneous", "MacroSaveUpdateMacros", K::Int, "1", nullptr},
    {"Miscellaneous", "MacroSaveIdentifyJF", K::Int, "1", nullptr},
    {"Miscellaneous", "NumberOfBlanks", K::Int, "5", nullptr},
    {"Miscellaneous", "DefaultRPTvalue", K::Int, "2", nullptr},
    {"Miscellaneous", "AlwaysInsert", K::Int, "0", nullptr},
    {"Miscellaneous", "COMPaddCR", K::Int, "0", nullptr},
    {"Miscellaneous", "COMPreturnFocus", K::Int, "1", nullptr},
    {"Miscellaneous", "COMPMacrosTickedCopy", K::Int, "0", nullptr},
    {"Miscellaneous", "ComposerTop", K::Int, "10", nullptr},
    {"Miscellaneous", "ComposerLeft", K::Int, "10", nullptr},
    {"Miscellaneous", "KestroTop", K::Int, nullptr, nullptr},  // centred
    {"Miscellaneous", "KestroLeft", K::Int, nullptr, nullptr}, // centred
    {"Miscellaneous", "AddKestroCR", K::Int, "1", nullptr},
    {"Miscellaneous", "AddRawBrackets", K::Int, "1", nullptr},
    {"Miscellaneous", "UseShfKey", K::Int, "1", nullptr},
    {"Miscellaneous", "KestroOnTop", K::Int, "1", nullptr},
    {"Miscellaneous", "KestroViewModifiers", K::Int, "1", nullptr},
    {"Miscellaneous", "ApplyRAWTMnotes", K::Int, "0", nullptr},
    {"Miscellaneous", "ImagesDirectory", K::Text, "", nullptr},
    // [Apps]
    {"Apps", "ImageFilePath", K::Text, "", TXT(fileLocations, ImageFilePath)},
    {"Apps", "TextFilePath", K::Text, "", TXT(fileLocations, TextFilePath)},
    // [Colours]
    {"Colours", "BackgroundColour", K::Colour, "16744448", NUM(colours, BackgroundColour)},
    {"Colours", "BTNColour", K::Colour, "16744448", NUM(colours, BTNColour)},
    {"Colours", "SlashColour", K::Colour, "16744448", NUM(colours, SlashColour)},
    {"Colours", "RAWColour", K::Colour, "16744448", NUM(colours, RAWColour)},
    {"Colours", "MiscellaneousColour", K::Colour, "16744448", NUM(colours, MiscellaneousColour)},
    {"Colours", "MacroBackgroundColour", K::Colour, "16744448", NUM(colours, MacroBackgroundColour)},
    {"Colours", "RemStatements", K::Colour, "16744448", NUM(colours, RemStatements)},
    {"Colours", "TextFontName", K::Text, "Arial", TXT(colours, TextFontName)},
    {"Colours", "TextFontSize", K::IntText, "10", NUM(colours, TextFontSize)},
    {"Colours", "TextFontBold", K::Int, "0", NUM(colours, TextFontBold)},
    {"Colours", "ApplyColoursOnFileOpen", K::Int, "1", NUM(colours, ApplyColoursOnFileOpen)},
    {"Colours", "InsertWithColour", K::Int, "1", NUM(colours, InsertWithColour)},
    // [Online Help]
    {"Online Help", "InfoWindowTop", K::Int, nullptr, nullptr},  // centred
    {"Online Help", "InfoWindowLeft", K::Int, nullptr, nullptr}, // centred
    {"Online Help", "InfoWindowHeight", K::Int, "300", nullptr},
    {"Online Help", "InfoWindowWidth", K::Int, "500", nullptr},
};

#undef TXT
#undef NUM

// The orders in which the routines read and write.
constexpr const char* kGetOptionsFileLocations[] = {
    "B50LoadPath", "ProgramFilesPath", "CTFJPath", "GamesCaption", "JoystickExtension", "MacroExtension", "JoyName",
    "ThrottleName", "RudderName", "ShowTips", "FirstTimeUsed", "AlwaysShowCompileDownload", "CandCCPath",
};
// ShowTips and AlwaysShowCompileDownload are read by GetOptions but are not in this list, so
// SaveOptions leaves their values in the file untouched.
constexpr const char* kSaveFileLocations[] = {
    "B50LoadPath", "ProgramFilesPath", "CTFJPath", "JoystickExtension", "MacroExtension", "JoyName",
    "ThrottleName", "RudderName", "FirstTimeUsed", "CandCCPath", "GamesCaption",
};
// LoadKestroComposer is the one name here whose row has no binding; writeFrom stores 0 for it.
constexpr const char* kSaveMiscellaneous[] = {
    "PlayWavOnStartup", "AutoSaveEnabled", "DisableCalibrateMenu", "AutoSaveTime", "UseTCA", "LoadKestroComposer",
    "MinimiseAll", "CreateBackup", "DefaultDLYvalue", "ComposerImages", "AllowAggressiveFocus", "UndoMax",
    "UndoClearOnSave", "HighlightLineOnUndo", "HideSeparators", "ValidUser", "CheckIdentifyOK", "UseExtraButtons",
    "ButtonsOnStatusBar", "GradientEffect", "AddCRtoREM", "FlatToolbar", "CanWrapToolbar", "OpenBothOnToolbar",
    "SaveBothOnToolbar", "CompOnTop", "CompTabsAddCr", "UseQonDownload", "HighlightDefinitions", "MacroFrameWidth",
    "OKtoShowToolTips",
};
// The colours proper are the rows of kind Colour, which GetColours may skip. The font and the two
// switches are read in either case.
constexpr const char* kGetColours[] = {
    "BackgroundColour", "BTNColour", "SlashColour", "RAWColour", "MiscellaneousColour", "MacroBackgroundColour",
    "RemStatements", "TextFontName", "TextFontSize", "TextFontBold", "ApplyColoursOnFileOpen", "InsertWithColour",
};

// The pair must exist in kKeys. Q_ASSERT checks that only in builds with assertions enabled, so a
// name added to one of the lists above needs its table row at the same time.
const Key& key(const char* section, const char* name)
{
    const Key* k = findKey(QLatin1String(section), QLatin1String(name));
    Q_ASSERT(k);
    return *k;
}

// Reads one key into its program-wide value. A colour or font size that is not a number in range
// leaves the value as it was and is recorded.
void readInto(AppState& s, IniFile& ini, const Key& k, const QString& tag)
{
    // The row must be bound, since the binding is called without a test. GetOptions filters out
    // unbound rows in its loop, and the names in the two reading lists all have a binding.
    const Target t = k.bind(s);
    const QString section = QLatin1String(k.section);
    const QString name = QLatin1String(k.name);
    // A null default stands for "none in the table" and becomes an empty string, which toInt
    // further down turns into 0.
    const QString def = QLatin1String(k.def ? k.def : "");
    if (auto* text = std::get_if<QString*>(&t)) {
        **text = ini.readString(section, name, def);
    } else if (k.kind == Kind::Colour || k.kind == Kind::IntText) {
        // Read as text rather than through readInt, so that a malformed value can be told from a
        // real number and quoted in the recorded error.
        const QString v = ini.readString(section, name, def);
        bool ok = false;
        // Parsing in 64 bits lets the range be tested before the value is narrowed. "4294967295"
        // parses here but exceeds qint32, so a colour keeps its former value and the error is
        // recorded.
        const qlonglong n = v.trimmed().toLongLong(&ok);
        if (auto* c = std::get_if<qint32*>(&t)) {
            if (ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
                **c = static_cast<qint32>(n);
            else
                s.recordError(tag, QStringLiteral("Type mismatch reading %1: \"%2\"").arg(name, v), 13);
        } else if (auto* i = std::get_if<qint16*>(&t)) {
            // The same test for the narrower field: a TextFontSize of "40000" is a valid number
            // but above 32767, so the size in the record stays as it was.
            if (ok && n >= std::numeric_limits<qint16>::min() && n <= std::numeric_limits<qint16>::max())
                **i = static_cast<qint16>(n);
            else
                s.recordError(tag, QStringLiteral("Type mismatch reading %1: \"%2\"").arg(name, v), 13);
        }
    } else if (auto* i = std::get_if<qint16*>(&t)) {
        **i = static_cast<qint16>(ini.readInt(section, name, QString(def).toInt()));
    }
}

// The type of the bound field alone selects the way of writing; the kind and the default in the
// row play no part.
void writeFrom(AppState& s, IniFile& ini, const Key& k)
{
    const QString section = QLatin1String(k.section);
    const QString name = QLatin1String(k.name);
    // Applies to any unbound row, not just the one named. Adding AlwaysInsert to a save list would
    // do no more than store 0, and adding UseShfKey, whose default is 1, would replace the user's
    // choice with 0.
    if (!k.bind) { // LoadKestroComposer: no value of its own, always 0
        ini.writeNumber(section, name, 0);
        return;
    }
    // The pointer leads into the live record, so what is written is the value at this moment.
    const Target t = k.bind(s);
    if (auto* text = std::get_if<QString*>(&t))
        ini.writeString(section, name, **text);
    else if (auto* i = std::get_if<qint16*>(&t))
        ini.writeNumber(section, name, **i);
    else if (auto* c = std::get_if<qint32*>(&t))
        ini.writeNumber(section, name, **c);
}

} // namespace

// Covers the whole table, unbound rows included, so a caller that wants to read or write through a
// row has to test its binding first. The table is static and the span stays valid for the life of
// the program.
std::span<const Key> keys() { return kKeys; }

// Both names are compared without regard to case: "colours" with "btncolour" finds the BTNColour
// row. The result points into the static table, so the caller neither frees it nor has to copy it.
const Key* findKey(const QString& section, const QString& name)
{
    for (const Key& k : kKeys)
        if (section.compare(QLatin1String(k.section), Qt::CaseInsensitive) == 0
            && name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return &k;
    // An unknown pair is an ordinary outcome for callers of findKey; key() is the variant that
    // takes a match for granted.
    return nullptr;
}

} // namespace Settings

using namespace Settings;

// Fills the options, file locations, hardware and WinLoad values, plus a single [Colours] switch.
// The remaining colours and the text font come from GetColours.
void GetOptions(AppState& s)
{
    const QString tag = QStringLiteral("MODULE GetOptions");
    IniFile ini = s.ini();
    for (const char* name : kGetOptionsFileLocations)
        readInto(s, ini, key(kFileLocations, name), tag);
    // [WinLoad], [Miscellaneous] and [Apps] in the order of their tables: the keys this routine owns.
    for (const char* section : {kWinLoad, kMiscellaneous, kApps}) {
        // The section test is exact, case included, unlike findKey, so the spelling in the table
        // must match the section constants.
        for (const Key& k : keys()) {
            if (qstrcmp(k.section, section) != 0 || !k.bind)
                continue;
            // The correction has to follow the read of this very row. With CompOnTop=0 and
            // AllowAggressiveFocus=1 in the file, CompOnTop is first loaded as 0, then set to 1
            // once the focus switch arrives.
            readInto(s, ini, k, tag);
            // The aggressive focus needs the Composer on top, whatever the file says.
            if (qstrcmp(k.name, "AllowAggressiveFocus") == 0 && s.options.AllowAggressiveFocus == 1)
                s.options.CompOnTop = 1;
        }
    }
    // Belongs to the options although it is stored under [Colours]; SaveOptions writes it back as
    // well.
    readInto(s, ini, key(kColours, "ApplyColoursOnFileOpen"), tag);
    // The signals wait until every section is read, so a directly connected slot that looks at
    // another group finds that group's new values too.
    emit s.changed.fileLocations();
    emit s.changed.hardware();
    emit s.changed.options();
    emit s.changed.colours();
}

// Writes the record as it stands and announces nothing; a caller that changed a value has to emit
// the matching signal itself.
void SaveOptions(AppState& s)
{
    IniFile ini = s.ini();
    // Declared after the INI object it works on, and therefore destroyed before it.
    IniFile::Batch batch(ini);
    for (const char* name : kSaveFileLocations)
        writeFrom(s, ini, key(kFileLocations, name));
    for (const char* name : kSaveMiscellaneous)
        writeFrom(s, ini, key(kMiscellaneous, name));
    // SaveApps writes these two keys from the same fields, so the two routines agree whichever
    // runs last.
    writeFrom(s, ini, key(kApps, "ImageFilePath"));
    writeFrom(s, ini, key(kApps, "TextFilePath"));
    // The only [Colours] key written here; the colours and the font in the file stay as they are.
    writeFrom(s, ini, key(kColours, "ApplyColoursOnFileOpen"));
    // WinLoadString and WinLoadUse are loaded by GetOptions but not written here.
    writeFrom(s, ini, key(kWinLoad, "WinLoadStatusBarErrors"));
}

void GetColours(AppState& s)
{
    const QString tag = QStringLiteral("MODULE GetColours");
    IniFile ini = s.ini();
    // A file without any colour (written by hand, or by a version before colours) would give every
    // colour the same default: text as blue as its background. It gets the first run's scheme instead.
    bool anyColour = false;
    // One colour key is enough to count as a scheme. If the file holds only BTNColour, that value
    // is read and the missing colours take the defaults of kKeys, not those of kDefaultColours.
    for (const DefaultColour& c : kDefaultColours)
        anyColour = anyColour || ini.hasKey(QLatin1String(kColours), QLatin1String(c.key));
    for (const char* name : kGetColours) {
        const Key& k = key(kColours, name);
        // Skips the colours only. TextFontSize is of kind IntText, so a font chosen in a file
        // without colours is still honoured.
        if (!anyColour && k.kind == Kind::Colour)
            continue;
        readInto(s, ini, k, tag);
    }
    // Each default names its field by a pointer to member, so the scheme is assigned without going
    // through the key table.
    if (!anyColour)
        for (const DefaultColour& c : kDefaultColours)
            s.colours.*c.member = c.value;
    emit s.changed.colours();
}

// Loads the font of the joystick layout, falling back to Arial, size 8, not bold, for keys that
// are absent. No signal is emitted, so whoever shows the font has to look at the record after this
// call.
void GetLayoutFont(AppState& s)
{
    // Opens Layouts.ini by name instead of calling s.ini(), because these keys live apart from the
    // main settings.
    IniFile ini(s.programFile(QStringLiteral("Layouts.ini")));
    const QString section = QStringLiteral("Joystick Layout");
    s.layoutFont.LOTextFont = ini.readString(section, QStringLiteral("LOTextFont"), QStringLiteral("Arial"));
    s.layoutFont.LOTextFontSize = static_cast<qint16>(ini.readInt(section, QStringLiteral("LOTextFontSize"), 8));
    s.layoutFont.LOTextFontBold = static_cast<qint16>(ini.readInt(section, QStringLiteral("LOTextFontBold"), 0));
}

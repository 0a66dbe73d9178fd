#include "shell/FirstRun.h"

#include "platform/files/IniFile.h"
#include "platform/LastError.h"
#include "platform/ProcessRunner.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"

#include <QDir>
#include <QFileInfo>

namespace FirstRun {
namespace {

using ProcessRunner::JoinPath;

using Settings::kDefaultColours;

// A file of a folder whose name matches without regard to case (the DOS software's names were
// written in any case); empty when there is none.
QString findFileNoCase(const QString& folder, const QString& name)
{
    const QString exact = JoinPath(folder, name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList names = QDir(folder).entryList({name}, QDir::Files | QDir::Hidden);
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return JoinPath(folder, n);
    return {};
}

// Where the software may be, in the order looked for; the first that exists is taken. Paths are under
// the legacy root; a null loader or a throttle of -1 leaves the option as it was.
struct Candidate {
    const char* folder;
    bool loaderMustExist; // the folder counts only when it holds the loader
    const char* programFiles;
    const char* loader;
    const char* joystickExtension;
    const char* macroExtension;
    const char* controlCentre;
    qint16 joyName;      // 0 F-22 Pro, 1 F-16 FLCS, 2 PFCS
    qint16 throttleName; // 0 none, 1 TQS
    bool readsTmCfg;     // throttle and rudder from the Control Centre's Tm.cfg
};

constexpr Candidate kCandidates[] = {
    {"tm/f22", false, "tm/f22/f22progs", "tm/f22/f22load.exe", "f22", "m22", "tm/f22/f22.bat", 0, -1, true},
    {"tqs", false, "tqs/programs", "tqs/b50load.exe", "b50", "m50", "tqs/tm.bat", 1, 1, false},
    {"tm", true, "tm/b50progs", "tm/b50load.exe", "b50", "m50", "tm/tm.bat", 1, 0, false},
    {"tm", false, "tm/programs", nullptr, "adv", "mdf", "tm/tm.bat", 2, 0, false},
};

} // namespace

TmConfig readTmConfig(const QString& path)
{
    TmConfig result;
    // Read once; a file that cannot be read ends the reading at once instead of trying again.
    const std::optional<QString> text = TextFile::read(path, DiskFile::FileKind::Settings);
    if (!text)
        return result;
    const QStringList lines = text->split(QStringLiteral("\r\n"));
    for (const QString& line : lines) {
        if (line == QLatin1String("THROTTLETYPE=TQS"))
            result.throttle = 1;
        else if (line == QLatin1String("THROTTLETYPE=WCS"))
            result.throttle = 2; // the WCS MkII
        else if (line == QLatin1String("RUDDERTYPE=RCS"))
            result.rudder = 2;
    }
    return result;
}

void ColoursSortOut(AppState& state)
{
    // The writes fill a record of their own, so that each failure is told in its own words; the
    // program's record gets one entry per key.
    LastError writeError;
    IniFile ini(state.IniFilePath, &writeError);
    const QString section = QLatin1String(Settings::kColours);
    // Once the file holds colours they are the user's: the default scheme never replaces them.
    for (const auto& c : kDefaultColours)
        if (ini.hasKey(section, QLatin1String(c.key)))
            return;

    ColourScheme& cs = state.colours;
    for (const auto& c : kDefaultColours)
        cs.*c.member = c.value;
    cs.TextFontName = QStringLiteral("Arial");
    cs.TextFontSize = 8;
    cs.TextFontBold = 0;
    cs.ApplyColoursOnFileOpen = 1;
    cs.InsertWithColour = 1;

    const QString tag = QStringLiteral("MUM ColoursSortOut");
    IniFile::Batch batch(ini);
    // A batch that could not start refuses every write without a word: its own failure is the reason.
    const QString batchError = writeError.LastErrorDescription;
    auto check = [&](bool ok, const char* key) {
        if (!ok) {
            const QString why = writeError.LastErrorDescription.isEmpty() ? batchError : writeError.LastErrorDescription;
            state.recordError(tag, QStringLiteral("Could not write %1: %2").arg(QLatin1String(key), why));
        }
        writeError.LastErrorDescription.clear();
    };
    writeError.LastErrorDescription.clear();
    for (const auto& c : kDefaultColours)
        check(ini.writeNumber(section, QLatin1String(c.key), cs.*c.member, false), c.key);
    check(ini.writeString(section, QStringLiteral("TextFontName"), cs.TextFontName), "TextFontName");
    check(ini.writeNumber(section, QStringLiteral("TextFontSize"), cs.TextFontSize, false), "TextFontSize");
    check(ini.writeNumber(section, QStringLiteral("TextFontBold"), cs.TextFontBold, false), "TextFontBold");
    check(ini.writeNumber(section, QStringLiteral("ApplyColoursOnFileOpen"), cs.ApplyColoursOnFileOpen, false),
          "ApplyColoursOnFileOpen");
    check(batch.commit(), "[Colours]");
}

bool AutoDetect(AppState& state, const QString& legacyRoot)
{
    ColoursSortOut(state);

    for (const Candidate& c : kCandidates) {
        const QString folder = JoinPath(legacyRoot, QLatin1String(c.folder));
        if (!QFileInfo::exists(folder))
            continue;
        QString loader = c.loader ? JoinPath(legacyRoot, QLatin1String(c.loader)) : QString();
        if (c.loaderMustExist) {
            loader = ProcessRunner::FindProgram(folder, QFileInfo(loader).fileName());
            if (loader.isEmpty())
                continue;
        }
        FileLocations& fl = state.fileLocations;
        Hardware& hw = state.hardware;
        fl.ProgramFilesPath = JoinPath(legacyRoot, QLatin1String(c.programFiles));
        if (!loader.isEmpty())
            fl.B50LoadPath = loader;
        hw.JoystickExtension = QLatin1String(c.joystickExtension);
        hw.MacroExtension = QLatin1String(c.macroExtension);
        fl.CandCCPath = JoinPath(legacyRoot, QLatin1String(c.controlCentre));
        hw.JoyName = c.joyName;
        if (c.throttleName >= 0)
            hw.ThrottleName = c.throttleName;
        if (c.readsTmCfg) {
            const QString cfg = findFileNoCase(folder, QStringLiteral("Tm.cfg"));
            const TmConfig tmc = cfg.isEmpty() ? TmConfig() : readTmConfig(cfg);
            if (tmc.throttle >= 0)
                hw.ThrottleName = static_cast<qint16>(tmc.throttle);
            if (tmc.rudder >= 0)
                hw.RudderName = static_cast<qint16>(tmc.rudder);
        }
        SaveOptions(state);
        return true;
    }
    return false;
}

} // namespace FirstRun

/*
 * Turns what the user picks about the stick and its files into settings. Choosing a stick sets its
 * number and both extensions together, paths are cut or quoted for use elsewhere, and the download
 * programs are read from and appended to Lists.ini. LoaderHistory keeps the count between calls,
 * so the history has to be read before a program is recorded.
 */
#include "preferences/FileLocations.h"

#include "platform/files/IniFile.h"
#include "platform/ProcessRunner.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"

#include <iterator>

namespace FileLocationRules {

namespace {
const QString kLoaders = QStringLiteral("Loaders");
const QString kCount = QStringLiteral("NumPreviousLoaders");
QString loaderKey(int n) { return QStringLiteral("Loader%1").arg(n); }
} // namespace

void chooseJoystick(Hardware& hardware, ChangeFlags& flags, int position)
{
    const qint16 before = hardware.JoyName;
    hardware.JoyName = qint16(position);
    // A position outside the table, such as -1 for no choice, still becomes JoyName but leaves the
    // former extensions; 1 gives b50 and m50.
    if (position >= 0 && position < int(std::size(kStickExtensions))) {
        hardware.JoystickExtension = QString::fromLatin1(kStickExtensions[position].joystick);
        hardware.MacroExtension = QString::fromLatin1(kStickExtensions[position].macro);
    }
    if (hardware.JoyName != before)
        flags.HardwareChanged = 1;
}

QString browseFolder(const QString& value)
{
    const qsizetype slash = value.lastIndexOf(QLatin1Char('/'));
    // The slash is kept: "/opt/tm/load.exe" gives "/opt/tm/", and "/load.exe" gives "/" and not an
    // empty string.
    return slash < 0 ? QString() : value.left(slash + 1);
}

QString filesDirectoryCommand(const QString& programFilesPath)
{
    // Opened by the desktop's own file manager; a folder with blanks stays one word for the Launcher.
    if (programFilesPath.isEmpty())
        return QString();
    return QStringLiteral("xdg-open ") + ProcessRunner::QuoteArgument(programFilesPath);
}

void SaveFilesPath(AppState& state)
{
    state.ini().writeString(QString::fromLatin1(Settings::kLauncher), QStringLiteral("FilesDirectory"),
                            filesDirectoryCommand(state.fileLocations.ProgramFilesPath));
}

QString LoaderHistory::file() const { return m_state.programFile(QStringLiteral("Lists.ini")); }

QStringList LoaderHistory::GetPreviousLoaders()
{
    // The section read once: the history may hold thousands of entries.
    const IniFile::Section loaders = IniFile(file(), &m_state.lastError).readSection(kLoaders);
    // The count bounds the loop below: -3 is taken as 0 and 40000 as 32767.
    m_count = qBound(0, loaders.readInt(kCount, 0), kMostEntries);
    QStringList entries;
    entries.reserve(m_count);
    for (int n = 1; n <= m_count; ++n)
        entries << loaders.readString(loaderKey(n), QString());
    // Runs after the entries are built, so a program recorded here is missing from the list
    // returned and shows up at the next read.
    if (m_count == 0 && !m_state.fileLocations.B50LoadPath.isEmpty())
        SavePreviousLoaders();
    return entries;
}

void LoaderHistory::SavePreviousLoaders()
{
    const QString& program = m_state.fileLocations.B50LoadPath;
    if (program.isEmpty())
        return;
    IniFile ini(file(), &m_state.lastError);
    const IniFile::Section loaders = ini.readSection(kLoaders);
    // With the initial count of 0 nothing is compared, and the program would be written over
    // Loader1.
    for (int n = 1; n <= m_count; ++n)
        if (loaders.readString(loaderKey(n), QString()) == program)
            return;
    if (m_count >= kMostEntries)
        return;
    // Counted only once the file holds it: a write that fails leaves the list as the file has it.
    IniFile::Batch batch(ini);
    // Entries are numbered from 1: with a count of 4 this writes 5 as the count and the program as
    // Loader5.
    ini.writeNumber(kLoaders, kCount, m_count + 1, false);
    ini.writeString(kLoaders, loaderKey(m_count + 1), program);
    if (batch.commit())
        ++m_count;
}

} // namespace FileLocationRules

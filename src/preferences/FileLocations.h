#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct AppState;
struct ChangeFlags;
struct Hardware;

// The File locations tab's rules: the stick and its file extensions, where a Browse starts, the
// history of download programs and the Launcher's command for the file folder.
namespace FileLocationRules {

// The file extensions each stick uses, by JoyName.
struct StickExtensions {
    const char* joystick;
    const char* macro;
};
inline constexpr StickExtensions kStickExtensions[] = {
    {"f22", "m22"}, // F22 Pro
    {"b50", "m50"}, // F16 FLCS
    {"adv", "mdf"}, // P FCS
    {"adv", "mdf"}, // Top Gun
    {"adv", "mdf"}, // FCS
};

// The lists' items, each list's position being its value.
inline constexpr const char* kJoysticks[] = {"F22 Pro", "F16 FLCS", "P FCS", "Top Gun", "FCS"};
inline constexpr const char* kThrottles[] = {"None", "TQS", "WCS MkII", "WCS"};
inline constexpr const char* kRudders[] = {"None", "Elite", "RCS"};

// A stick picked at `position`: JoyName and the extensions follow it, and a change of stick raises
// HardwareChanged, which only the close lowers again.
void chooseJoystick(Hardware& hardware, ChangeFlags& flags, int position);

// Where a Browse for `value` starts: the value cut after its last "/"; empty (the dialog's own folder)
// when it names no folder.
QString browseFolder(const QString& value);

// The command with which the Launcher opens the folder of the user's files; empty for no folder.
QString filesDirectoryCommand(const QString& programFilesPath);
// Writes it as [Launcher] FilesDirectory.
void SaveFilesPath(AppState& state);

// The history of download programs in Lists.ini [Loaders], oldest first, only ever appended to. It
// keeps its count as last read or written, as one opening of the dialog does.
class LoaderHistory {
public:
    static constexpr int kMostEntries = 32767; // the count is a 16-bit number

    explicit LoaderHistory(AppState& state) : m_state(state) {}

    // The entries, read again; with none yet, B50LoadPath is recorded and the list stays empty.
    QStringList GetPreviousLoaders();
    // Records B50LoadPath unless it is empty or there already, compared exactly.
    void SavePreviousLoaders();
    int count() const { return m_count; }

private:
    QString file() const;
    AppState& m_state;
    int m_count = 0;
};

} // namespace FileLocationRules

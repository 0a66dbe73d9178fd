#pragma once

#include <QString>
#include <Qt>
#include <optional>

struct CommandContext;
namespace DownloadCommand {
struct Download;
struct Outcome;
} // namespace DownloadCommand

// The Download menu: the joystick file goes to the outside downloader, which compiles it and sends it
// on; WinLoad leaves a result file that is reported on the status bar.
void mnuSendToJoystick_Click(CommandContext& c);
// The wake-up question before a download, on or off (stored when the editor unloads).
void mnuUseWakeWarning_Click(CommandContext& c);
// Quiet transfer on or off, written to the settings at once.
void mnuAppsQuiet_Click(CommandContext& c);

// The wake-up question when its item is ticked: false when it was answered No.
bool wakeUpAnswered(CommandContext& c);
// Whether quiet transfer is ticked on an item the user can use.
bool quietTransferTicked(const CommandContext& c);
// One run of the downloader, for the download command and a game alike: WinLoad's last result file
// deleted, the wake-up question, then the frame minimised while the downloader runs to its end,
// restored to `noted`, the editor given the focus, and the result file this run wrote read. Empty when
// the question was answered No.
std::optional<DownloadCommand::Outcome> runDownload(CommandContext& c, const char* tag, const DownloadCommand::Download& run,
                                                    Qt::WindowStates noted);

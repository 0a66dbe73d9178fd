#pragma once

#include "launching/DownloadCommand.h"

#include <QList>
#include <QString>
#include <Qt>

struct CommandContext;
class QWidget;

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
// The windows whose close waits while the editor's download runs (see CloseHold): the frame, and the
// Composer and Kestro, which start downloads too and close on their own.
QList<QWidget*> downloadWindows(const CommandContext& c);
// What the editor does around one run of the downloader (DownloadCommand::runDownload), for the
// download command and a game alike: the wake-up question, the frame minimised while the downloader
// runs, then restored to `noted` with the editor given the focus, WinLoad's result on the status bar, and
// what failed quietly recorded under `tag`.
DownloadCommand::RunSteps editorRunSteps(CommandContext& c, const char* tag, Qt::WindowStates noted);

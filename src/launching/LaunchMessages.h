#pragma once

#include "platform/Prompts.h"

#include <QString>

// What the user is told about starting outside programs, in the same words by the editor and the Launcher.
namespace LaunchMessages {

// The question before a download while the wake-up warning is on.
QString wakeUpText();
inline const QString kWakeUpTitle = QStringLiteral("Shall I download your joystick file now?");
// Asks it; true only when answered Yes. A question closed any other way (a quit of the program ends it
// unanswered) starts no download.
bool askWakeUp(Prompts& prompts);

// A game run stopped because a folder, the downloader or the game's program is not there.
extern const QString kNotFoundText;

struct Message {
    QString text;
    QString title;
    int icon = Prompts::Information;
};
// Shows the message in a box with an OK button.
void show(Prompts& prompts, const Message& message);

// What the user is told when a program the user asked for cannot start.
Message cannotStart(const QString& program);

// Where the downloader's path is set: on the File locations tab of the Preferences, or by hand as the
// Launcher's own LauncherLoadPath in the settings file.
enum class DownloaderSetting { Preferences, LauncherLoadPath };

// A downloader that is not set or could not be started, named with the place where its path is set.
// `gameWaited`: a game was to run after the download, and it has not been started.
Message downloaderNotStarted(const QString& downloader, DownloaderSetting setIn, bool gameWaited = false);

} // namespace LaunchMessages

/*
 * Builds the wording for starting programs and downloads and puts it to the user through Prompts.
 * askWakeUp shows its question at once and returns the answer. cannotStart and
 * downloaderNotStarted show nothing themselves: they return a Message, which the caller can pass
 * to show.
 */
#include "launching/LaunchMessages.h"

#include "launching/DownloadCommand.h"

namespace LaunchMessages {

QString wakeUpText()
{
    // Makes an empty line, so the text falls into three paragraphs.
    const QString gap = QStringLiteral("\r\n\r\n");
    return QStringLiteral("Wake up your joystick now to ensure that the download will be successful. To do this, press "
                          "button S1 on the side of the joystick a few times.")
           + gap
           + QStringLiteral("It's a good idea as well just to press a few keys on your keyboard, and if you have any other "
                            "devices inline with the keyboard, such as a MasterPilot, to check that these are connected and "
                            "working properly.")
           + gap + QStringLiteral("Press Yes to proceed with the download.");
}

bool askWakeUp(Prompts& prompts)
{
    return prompts.message(wakeUpText(), Prompts::YesNo, Prompts::Information, kWakeUpTitle) == Prompts::Yes;
}

// The extern declaration in the header gives this constant external linkage; a plain
// namespace-level const would be private to this file and other files could not link to it.
const QString kNotFoundText = QStringLiteral(
    "I don't think you've setup everything for this game properly. I couldn't find one of your files - this usually "
    "occurs becuase the path to the game isn't correct. Please go back and check it. No, don't look at me like that. "
    "I'm just a computer ... I'm stupid ...I only do what I'm told to do ... and then that's not always !! :) ");

void show(Prompts& prompts, const Message& message)
{
    // The answer is dropped, since OK is the one button.
    prompts.message(message.text, Prompts::OKOnly, message.icon, message.title);
}

Message cannotStart(const QString& program)
{
    if (program.isEmpty())
        return {QStringLiteral("This app has no program to start. Please enter its path on the Apps tab of the "
                               "Preferences."),
                QStringLiteral("Couldn't start the program"), Prompts::Exclamation};
    return {QStringLiteral("I couldn't start ") + program
                + QStringLiteral(". Please check that the file is there and that you may run it, and check its path "
                                 "in the Preferences."),
            QStringLiteral("Couldn't start the program"), Prompts::Exclamation};
}

Message downloaderNotStarted(const QString& downloader, DownloaderSetting setIn, bool gameWaited)
{
    // Each wording brings its own preposition and no full stop, so it can end either sentence
    // below.
    const QString where = setIn == DownloaderSetting::LauncherLoadPath
                              ? QStringLiteral("in LauncherLoadPath, in the [FileLocations] section of Tarvik2.ini")
                              : QStringLiteral("on the File locations tab of the Preferences");
    // An empty path with the Preferences setting gives "No downloader is set. Please enter its
    // location on the File locations tab of the Preferences."
    QString text = downloader.isEmpty()
                       ? QStringLiteral("No downloader is set. Please enter its location ") + where + u'.'
                       : QStringLiteral("I couldn't start the downloader ") + downloader
                             + QStringLiteral(". Please check its location ") + where + u'.';
    if (gameWaited)
        text += QStringLiteral("\n\nThe game was not started.");
    return {text, DownloadCommand::kDownloadFailedTitle, Prompts::Exclamation};
}

} // namespace LaunchMessages

/*
 * Works out what a click on an outside program leads to, without starting or showing it. Each
 * deciding function takes a configured path, folder or command line and returns a Plan, built
 * mostly through the helpers show and start. It holds a message or a program to start, not both,
 * or just a failure text. The Apps menu's handlers pass that Plan to runAppsPlan, which acts on
 * it. No results are kept between calls, so a changed preference or a newly installed program
 * counts at the next click.
 */
#include "commands/AppsCommands.h"

#include "platform/ProcessRunner.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace AppsCommands {

namespace {

const QString kCtfjTitle = QStringLiteral("Where is CTFJ on your hard disk?");

// The braces here and in start fill Plan by position: start, message, thenPreferences, failure,
// quiet. Reordering the struct's fields means reordering both.
Plan show(Message m, bool thenPreferences = false) { return {std::nullopt, std::move(m), thenPreferences, {}, false}; }
Plan start(QString program, QStringList arguments = {}, QString folder = {})
{
    return {Start{std::move(program), std::move(arguments), std::move(folder)}, std::nullopt, false, {}, false};
}

Message noControlCentre()
{
    return {QStringLiteral("You need to enter the path in preferences for the Thrustmaster Control Centre"),
            QStringLiteral("Where is it?"), Prompts::Information};
}

} // namespace

QString controlCentreFolder(const QString& CandCCPath)
{
    // "C:/TM/cc.exe" has its last slash at 5, so left(6) gives "C:/TM/". The kept slash lets
    // callers append a file name directly. Only "/" is looked for.
    const qsizetype slash = CandCCPath.lastIndexOf(u'/');
    return slash < 0 ? QString() : CandCCPath.left(slash + 1);
}

Plan controlCentre(const QString& CandCCPath)
{
    if (CandCCPath.isEmpty())
        return show(noControlCentre());
    // A bare program name still starts here, with an empty folder, whereas tmScope and f22Utility
    // need a folder to search.
    return start(CandCCPath, {}, controlCentreFolder(CandCCPath));
}

Plan tmScope(const QString& CandCCPath)
{
    if (CandCCPath.isEmpty())
        return show(noControlCentre());
    const QString folder = controlCentreFolder(CandCCPath);
    // Without a folder there is nowhere to look: our own current folder is no place for it.
    if (!folder.isEmpty()) {
        // The order is the preference: with both files present, tmscope.exe is started and tms.exe
        // is not looked for.
        for (const char* name : {"tmscope.exe", "tms.exe"}) {
            const QString found = ProcessRunner::FindProgram(folder, QLatin1String(name));
            if (!found.isEmpty())
                return start(found, {}, folder);
        }
    }
    return show({QStringLiteral("I couldn't find TMScope which should be located here: ") + folder
                     + QStringLiteral("tms.exe")
                     + QStringLiteral(". Goto your preferences and make sure you've entered the correct path for the "
                                      "Thrustmaster Control Centre because tms.exe should be in the same directory. "
                                      "You've told me that this is: ")
                     + CandCCPath,
                 QStringLiteral("Couldn't find TMScope"), Prompts::Exclamation});
}

QString findCalibrationTool() { return QStandardPaths::findExecutable(QStringLiteral("jstest-gtk")); }

// The search is left to the caller, which passes in findCalibrationTool's result, so the outcome
// here depends on the argument alone.
Plan calibrate(const QString& calibrationTool)
{
    if (calibrationTool.isEmpty())
        return show({QStringLiteral("I'm afraid I couldn't find a joystick calibration program on your system. I look for "
                                    "jstest-gtk. If you haven't done so already, I suggest you install it."),
                     QStringLiteral("Couldn't find ProPanel or Game Controllers"), Prompts::Information});
    return start(calibrationTool);
}

Plan ctfj(const QString& CTFJPath)
{
    // Tested before the existence check, whose message quotes the path and would have nothing to
    // quote. Both messages set thenPreferences, so the user lands where the path is entered.
    if (CTFJPath.isEmpty())
        return show({QStringLiteral("You need to enter the path in preferences for whichever version of CTFJ you have on "
                                    "your system. I'll take you there now."),
                     kCtfjTitle, Prompts::Information},
                    true);
    if (!QFileInfo::exists(CTFJPath))
        return show({QStringLiteral("You need to enter the correct path in preferences for whichever version of CTFJ you "
                                    "have on your system. At the moment, you have told me it is located here: ")
                         + CTFJPath
                         + QStringLiteral(", and I can't find it there! I'll take you to the Preferences window now."),
                     kCtfjTitle, Prompts::Information},
                    true);
    return start(CTFJPath);
}

Plan customApp(const QString& commandLine)
{
    // The whole line is tried before it is split, or a path with blanks such as "/opt/my app/run"
    // would be taken apart at the blank. isFile keeps a folder's name from counting as a program.
    const QString whole = commandLine.trimmed();
    if (!whole.isEmpty() && QFileInfo(whole).isFile())
        return start(whole);
    QStringList words = ProcessRunner::SplitCommandLine(commandLine);
    if (words.isEmpty())
        return show(LaunchMessages::cannotStart(QString()));
    // takeFirst also removes the program from words, leaving just the arguments. It needs a list
    // that isn't empty, which the check above ensures.
    const QString program = words.takeFirst();
    return start(program, words);
}

Plan f22Utility(const QString& CandCCPath, const F22Utility& utility)
{
    if (CandCCPath.isEmpty())
        return show({noControlCentre().text + QStringLiteral(", as the ") + QLatin1String(utility.word)
                         + QStringLiteral(" program is in this path and I really do need to know where to find it. I "
                                          "could be really intelligent here and go and find the file myself, but let's "
                                          "face facts, I'm just a humble lazy computer, and I'd rather be on a beach "
                                          "somewhere than running this Tarvik Two rubbish."),
                     noControlCentre().title, Prompts::Information});
    const QString folder = controlCentreFolder(CandCCPath);
    const QString program = QLatin1String(utility.program);
    // Without a folder there is nowhere to look: our own current folder is no place for it.
    const QString found = folder.isEmpty() ? QString() : ProcessRunner::FindProgram(folder, program);
    if (found.isEmpty()) {
        // With neither message nor start set, runAppsPlan records the failure under the utility's
        // tag and stops there.
        Plan p;
        p.failure = QStringLiteral("Could not find ") + program + QStringLiteral(" in the folder of ") + CandCCPath;
        return p;
    }
    Plan p = start(found, {}, folder);
    // start leaves quiet false, so it is set afterwards. A utility that won't start then stays as
    // silent as one that isn't found.
    p.quiet = true;
    return p;
}

Plan launcher(const QString& programFolder)
{
    const QString found = ProcessRunner::FindProgram(programFolder, QStringLiteral("Launcher.exe"));
    // Unlike a missing F-22 utility, a missing Launcher is told to the user and no failure is
    // recorded.
    if (found.isEmpty())
        return show({QStringLiteral("I couldn't find the Launcher. It belongs in the same folder as Tarvik Two: ")
                         + programFolder,
                     QStringLiteral("Where is it?"), Prompts::Information});
    return start(found, {}, programFolder);
}

} // namespace AppsCommands

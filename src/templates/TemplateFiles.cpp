/*
 * Decides names, paths and message texts for the template editor and leaves the reading, writing
 * and asking to its caller. Apart from the check that the default file exists, the results depend
 * on the arguments alone. saveTarget joins the pieces: isRichName picks the form and the folder,
 * and folderOf supplies the folder for plain files.
 */
#include "templates/TemplateFiles.h"

#include "platform/ProcessRunner.h"

#include <QFileInfo>

namespace TemplateFiles {

namespace {

struct SaveCaseTexts {
    const char* question;
    const char* failed;
};
// The rows stand in the order of SaveCase, since texts() uses the enum's value as the index: Open,
// New, Close.
constexpr SaveCaseTexts kSaveCases[] = {
    {" has changed and isn't saved. Do you want to save it before opening another file?",
     " wasn't saved for some reason. I won't proceed in opening up another file"},
    {" has changed and isn't saved. Do you want to save it before creating a new file?",
     " wasn't saved for some reason. I won't proceed in creating a new file"},
    {" has changed and isn't saved. Do you want to save it before exiting?",
     " wasn't saved. Exit Template Editor aborted."},
};
const SaveCaseTexts& texts(SaveCase which) { return kSaveCases[int(which)]; }

} // namespace

// No dot is asked for: "notes.RTF" is rich, and so is "smartrtf".
bool isRichName(const QString& name) { return name.right(3).compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0; }

// Without a separator lastIndexOf gives -1, so left(0) returns an empty string; "/a/b.txt" gives
// "/a/".
QString folderOf(const QString& filePath) { return filePath.left(filePath.lastIndexOf(QLatin1Char('/')) + 1); }

SaveTarget saveTarget(const QString& nameBox, const QString& templateFolder, const QString& currentFilePath)
{
    if (nameBox.isEmpty() || nameBox == QLatin1String(kUntitled))
        return {};
    const QString folder = isRichName(nameBox) ? templateFolder : folderOf(currentFilePath);
    const QString path = ProcessRunner::childPath(folder, nameBox);
    // A name that would reach another folder is never joined: the user chooses where it goes.
    if (path.isEmpty() || folder.isEmpty())
        return {};
    return {isRichName(nameBox) ? SaveTarget::Rich : SaveTarget::Plain, path};
}

QString nameBoxOnLeaving(const QString& text)
{
    QString name = text.isEmpty() ? QString::fromLatin1(kUntitled) : text;
    // The comparison minds the case: "race" becomes "race.rtf", "race.txt" becomes "race.txt.rtf"
    // and "Race.RTF" becomes "Race.RTF.rtf".
    if (!name.endsWith(QLatin1String(".rtf")))
        name += QLatin1String(".rtf");
    return name;
}

QString tmCfgPath(const QString& candcPath) { return folderOf(candcPath).isEmpty() ? QStringLiteral("/tm.cfg") : folderOf(candcPath) + QStringLiteral("tm.cfg"); }

QString tmCfgMissing(const QString& path)
{
    return QStringLiteral("Hmmm...I couldn't find your Tm.cfg file - I was looking for it here: ") + path;
}

int findDLDELAY(const QString& text) { return int(text.indexOf(QLatin1String("DLDELAY"), 0, Qt::CaseInsensitive)); }

bool defaultFileExists(const QString& textFilePath)
{
    return !textFilePath.isEmpty() && QFileInfo(textFilePath).isFile();
}

QString defaultButtonTooltip(const QString& textFilePath)
{
    return defaultFileExists(textFilePath) ? QStringLiteral("Open ") + textFilePath
                                           : QStringLiteral("Open default template/text file (see Preferences)");
}

QString saveQuestion(SaveCase which, const QString& name) { return name + QLatin1String(texts(which).question); }

QString saveQuestionTitle(const QString& name) { return QStringLiteral(" Save ") + name + QStringLiteral(" now?"); }

QString saveFailedNotice(SaveCase which, const QString& name) { return name + QLatin1String(texts(which).failed); }

} // namespace TemplateFiles

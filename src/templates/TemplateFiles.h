#pragma once

#include <QString>

// What the template editor decides about its files, without a window: where Save writes and in which
// form, the file-name box's rule, where Tm.cfg is, the DLDELAY search, the default-file button's
// tooltip and the questions asked before unsaved changes are lost.
namespace TemplateFiles {

inline constexpr const char* kUntitled = "untitled.rtf";

// Save writes rich text for a name whose last three letters are "rtf" in any case, plain text otherwise.
bool isRichName(const QString& name);

// The folder of the current file: its path up to and including the last separator; empty when the path
// holds none.
QString folderOf(const QString& filePath);

// Where Save writes the name in the file-name box.
struct SaveTarget {
    enum Kind { SaveAs, Rich, Plain };
    Kind kind = SaveAs;
    QString path; // empty for SaveAs
};
// Save as for an empty or untitled name and for one that cannot be a file inside a folder ("/", ".."):
// the user chooses. A rich name goes into the templates folder, whatever folder the current file came
// from; a plain one goes back into the current file's folder.
SaveTarget saveTarget(const QString& nameBox, const QString& templateFolder, const QString& currentFilePath);

// The file-name box as it loses the focus: empty becomes "untitled.rtf", and a name whose last four
// characters are not exactly ".rtf" gets ".rtf" added.
QString nameBoxOnLeaving(const QString& text);

// Where Tm.cfg is looked for: "tm.cfg" in the folder of the Control Centre's batch file, at the root
// when that path names no folder.
QString tmCfgPath(const QString& candcPath);
// The message when it is not there.
QString tmCfgMissing(const QString& path);

// The first "DLDELAY" of the text in any case, also inside a longer word: its index, -1 when none.
int findDLDELAY(const QString& text);

// The tooltip of the "Open default template" button: "Open " and the default file when it names an
// existing ordinary file, the pointer to the preferences otherwise.
QString defaultButtonTooltip(const QString& textFilePath);
bool defaultFileExists(const QString& textFilePath);

// The question before unsaved changes are lost, and the notice when the save it offered failed.
enum class SaveCase { Open, New, Close };
QString saveQuestion(SaveCase which, const QString& name);
QString saveQuestionTitle(const QString& name);
QString saveFailedNotice(SaveCase which, const QString& name);

} // namespace TemplateFiles

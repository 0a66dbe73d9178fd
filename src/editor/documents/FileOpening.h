#pragma once

#include "platform/files/DiskFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// What opening a document decides before any window is touched: which document a file is, which file
// is its partner, the dialog filters and the command-line file. Everything here works on paths, texts
// and a file locator, so a test can drive it without an editor.
namespace FileOpening {

// The three kinds of stick and their file extensions. A file pairs with the file of the other column
// on its own row, whatever hardware is configured.
struct ExtensionPair {
    const char* joystick;
    const char* macro;
};
inline constexpr std::array<ExtensionPair, 3> kExtensionPairs{{
    {"f22", "m22"},
    {"b50", "m50"},
    {"adv", "mdf"},
}};

enum class FileKind { Joystick, Macro, Unrecognised };

// The document a file of a pair open stands for, by the last three characters of its name in any case
// (a name without a dot that ends in one of the six extensions counts as well).
FileKind pairKind(const QString& name);

// The partner extension of a joystick or macro extension given in any case, in lower case; empty for
// any other text.
QString partnerExtension(const QString& extension);

// The single-file choice of the recent-file, command-line and favourite openers: true when the name's
// extension is one of the macro-file extensions, compared whole and without regard to case.
bool isMacroFileName(const QString& name);

// The file name of a path: the text after its last '/', or the whole text when it holds none.
QString fileTitle(const QString& path);

using FileLocator = std::function<QString(const QString& path)>;
using DiskFile::locateOnDisk;

// The last whole-word "MDEF" (any case) of a joystick text and the name after it.
struct MdefStatement {
    bool found = false;
    // Where the search leaves the joystick file's insertion point: just after the one separator that
    // follows the last "MDEF", or 0 when the text holds none. Counts a line end as two characters,
    // as the text's own CR LF do.
    int insertPos = 0;
    // The characters from there up to the next blank, CR, LF or the end of the text; may be empty.
    QString name;
};
MdefStatement lastMdefStatement(const QString& text);

// The macro file a statement name stands for: only a bare file name counts, in the joystick file's
// folder, with "." and the partner extension behind it. Empty for an empty name or one that holds a
// path separator or "..".
QString mdefCandidatePath(const QString& joystickPath, const QString& name, const QString& partnerExtension);

// The same folder and stem with the partner extension: the path without its last three characters,
// followed by the extension.
QString sameStemPath(const QString& path, const QString& partnerExtension);

enum class PartnerSource { None, Mdef, SameStem };

struct Partner {
    PartnerSource source = PartnerSource::None;
    QString path;      // the partner as found on the disk
    int insertPos = 0; // the joystick file's insertion point after the search (macro partners only)
};

// The macro file of a joystick file: the one named by its last MDEF statement, else the one of the
// same stem, else none.
Partner findMacroPartner(const QString& joystickPath, const QString& joystickText, const FileLocator& locate);
// The joystick file of a macro file: the one of the same stem, else none.
Partner findJoystickPartner(const QString& macroPath, const FileLocator& locate);

// A command-line path (the arguments joined as the frame keeps them) made absolute against the folder the program was started in; empty stays empty.
QString absoluteCommandLinePath(const QString& commandLine, const QString& currentFolder);

// The open dialogs' filters.
QString joystickLoadFilter(const QString& joystickExtension);
QString macroLoadFilter(const QString& macroExtension);
QString pairOpenFilter(const QString& joystickExtension, const QString& macroExtension);

// The message of an extension the pair open does not know, naming the configured extensions.
QString unrecognisedExtensionMessage(const QString& joystickExtension, const QString& macroExtension);

} // namespace FileOpening

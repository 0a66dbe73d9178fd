#pragma once

// The macro file as the macro list reads it: one macro a line ("NAME = keys"), grouped under three-line
// heading blocks (a rem ruler or a box drawn with tildes). No window here: the editor fills its chooser
// and lists from what these functions return.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace MacroFile {

// The lines of a file's text that take part in the analysis, in file order: each line stripped of its
// leading blanks (character 32 only), empty lines, "rem", "~", "//" and tilde lines holding "=" left out.
QStringList keptLines(const QString& text);
// The kept lines of a file read as Windows-1252; empty with the reason in *error when it cannot be read.
std::optional<QStringList> readKeptLines(const QString& path, QString* error = nullptr);
// Whether a line, leading blanks already stripped, is left out of the analysis.
bool isDropped(QStringView stripped);

// Comments: never macro definitions, even when they hold "=".
bool isRemLine(const QString& line);   // "rem " in any letter case
bool isTildeLine(const QString& line); // "~" first

// A definition's name: the text before its first "=", blanks removed from both ends.
QString RemoveSpacesFromMacroName(const QString& line);
// A heading's name as the chooser shows it: first character upper case, the others lower case.
QString capitalised(const QString& text);

// The macro model of a file's kept lines.
struct Analysis {
    QStringList headings;    // capitalised, in file order
    QList<QStringList> lists; // lists[0]: every macro; lists[j]: the macros under heading j (from 1)
    QString lastName;         // the name of the file's last definition
    int macroCount() const { return int(lists.value(0).size()); }
};

// Analyses the kept lines. Each heading block's middle line is rewritten in place with its cleaned (not
// yet capitalised) heading text. Every list comes out sorted as the macro lists show it.
Analysis analyse(QStringList& lines);

// The index in `lines` of the first macro definition whose name, as the analysis names it, equals
// `name` without regard to letter case; -1 when there is none. Comments and heading blocks are skipped.
int definitionLine(const QStringList& lines, const QString& name);

// Where a definition line stands in the macro file's text (CR LF line ends, each counting two): the
// start of the first line that, after its leading blanks, is the whole of `line` in any letter case;
// -1 when none is. A definition found inside a longer line is no match.
int definitionInText(QStringView text, QStringView line);

// The order of the macro lists and the heading chooser: alphabetical as English sorts, without regard to
// letter case, equal names in their given order.
void sortNames(QStringList& names);
// The chooser's entries after an analysis: "All" and the headings, sorted.
QStringList chooserEntries(const QStringList& headings);

} // namespace MacroFile

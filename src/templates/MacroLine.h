#pragma once

#include <QString>
#include <QStringList>

// The two texts the macro wizard and Speedy put into a macro file, built without a window.
namespace MacroLine {

// The heading block's three Rem lines, without line ends (the Insert menu's heading block).
QStringList headingLines(const QString& heading);
// The block as it goes into the macro file: a line end, then the three lines, each ended.
QString headingBlock(const QString& heading);

// A macro's name as the name box keeps it: every blank turned into "_" where it stands, so that typed,
// pasted or inserted blanks all join the words; the cursor stays where it was.
struct Name {
    QString text;
    int cursor = 0;
};
Name nameRule(const QString& text, int cursor);

// The macro line: the name, " = " and the keys (" = " alone while both are empty).
QString preview(const QString& name, const QString& keys);

} // namespace MacroLine

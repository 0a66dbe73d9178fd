#pragma once

#include <QList>
#include <QString>

// The remark block tools' arithmetic over a document's text (CR LF line ends, a line end counts two
// positions and belongs to the line it ends): which lines a selection covers and where the prefix goes in
// or comes off. The editor's routines apply the edits to the selected document in one change.
namespace RemBlocks {

inline const QString kPrefix = QStringLiteral("Rem ");

// The lines a caret and selection cover, 0-based: from the caret's line to the line of the selection's last
// character. A selection that ends just after a line end stops at that line.
struct LineRange {
    int first = 0;
    int last = 0;
};
LineRange coveredLines(const QString& text, int selStart, int selLength);

// The start of every line of the range, ascending.
QList<int> lineStarts(const QString& text, LineRange range);

// One prefix to take off: `length` characters at `start`.
struct Removal {
    int start = 0;
    int length = 0;
};
// The prefixes the lines of the range lose: a leading "rem " in any case, or a line that holds only "rem"
// (in any case) before its line end or the end of the text. One prefix a line at most; ascending.
QList<Removal> prefixRemovals(const QString& text, LineRange range);

} // namespace RemBlocks

#pragma once

#include <QString>

#include <optional>

// The decisions of the insertion bracket, over a document's text with CR LF line ends (a line end counts
// two positions), its caret and its selection length. The editor's routines apply them to the selected
// document.
namespace Insertion {

// Where CheckAtLineBeginning puts its line end so that the caret's line gets an empty line below it: the
// end of that line's text (the end of the document on the last line). Nothing for an empty document, a
// selection, a line that holds only its line end, or a last line of at most one character.
std::optional<int> lineEndPosition(const QString& text, int caret, int selLength);

// Whether a piece inserted at the caret needs a blank in front: not at position 0, nor after a blank or a
// line feed. The coloured transfers ask this: a selection they replace does not keep the blank out.
bool blankDue(const QString& text, int caret);
// The same for the insertion primitives, which replace a selection: never while one is present.
bool blankDue(const QString& text, int caret, int selLength);

} // namespace Insertion

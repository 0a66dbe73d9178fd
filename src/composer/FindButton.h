#pragma once

#include "document/InsertionPlan.h"

#include <QString>
#include <QtGlobal>
#include <vector>

class ComposerEditor;
class DocumentSet;
struct ColourScheme;

namespace Composer {

// Heads holding one of these are searched as whole words (the rotary and axis statements).
inline constexpr const char* kWholeWordKeywords[] = {"RNG", "ANT", "RDDR", "JSX", "JSY", "THR"};

// Whether a head is searched as a whole word: it contains a keyword (exact case).
bool wholeWordHead(const QString& head);
// Where the joystick file's text holds the head: the first occurrence anywhere, case ignored, as a whole
// word where wholeWordHead says so (a word being letters, digits and '_', as the editor's find counts
// them). -1 when it is not there.
int findHead(const QString& text, const QString& head);

// The find-or-insert rule. Looks for the head in the joystick file unless that file is empty or
// AlwaysInsert is 1. Found: the joystick file's caret and saved insertion point stand after the head,
// nothing selected. Not found: its saved insertion point and caret are as before the search. The
// joystick file's tab is selected for a search. Result: InsertNeeded, 0 found, 1 to be inserted.
qint16 FindButton(DocumentSet& documents, ComposerEditor& editor, const QString& Head, qint16 AlwaysInsert);

// The standard insertion sequence: open the insertion, start a line where asked, the text (plain, or the
// pieces in their colours), a line end where asked, close the insertion, on the selected document.
void playInsertion(ComposerEditor& editor, const ColourScheme& colours, const InsertionPlan& plan);

} // namespace Composer

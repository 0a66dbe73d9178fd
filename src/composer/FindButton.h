#pragma once

#include "document/InsertionPlan.h"

#include <QString>
#include <QtGlobal>
#include <vector>

class ComposerEditor;
class Document;
class DocumentSet;
class InsertionService;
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
// joystick file's tab is selected for a search, and the document gets the keyboard after it, unless a
// head not found leads to a tab of the Composer's own (the set-up labels): that tab's box takes the
// keyboard there, and an activation of the editor asked for on the way would arrive after it and take
// the typing into the file. Result: InsertNeeded, 0 found, 1 to be inserted.
enum class WhenMissing { FocusDocument, KeepKeyboard };
qint16 FindButton(DocumentSet& documents, ComposerEditor& editor, const QString& Head, qint16 AlwaysInsert,
                  WhenMissing missing = WhenMissing::FocusDocument);

// The standard insertion sequence: open the insertion, start a line where asked, the text (plain, or the
// pieces in their colours), a line end where asked, close the insertion, on `document` (the protocol's
// callers hand it the document of the selected tab).
void playInsertion(InsertionService& insertion, Document& document, const ColourScheme& colours,
                   const InsertionPlan& plan);

} // namespace Composer

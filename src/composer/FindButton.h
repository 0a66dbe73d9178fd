#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

class ComposerEditor;
struct AppState;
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
qint16 FindButton(ComposerEditor& editor, AppState& state, const QString& Head, qint16 AlwaysInsert);

// The token classes of the Composer's coloured inserts and the colour of each.
enum class Token { Button, Keyword, Slash, DelayRepeat, Remark, Operand };
qint32 tokenColour(const AppState& state, Token token);

// How a coloured piece goes in.
enum class PieceMethod { Coloured, ColouredNoSpace, Black };

struct InsertionPiece {
    QString text;
    Token token = Token::Operand;
    PieceMethod method = PieceMethod::Coloured;
};

// One statement as the standard insertion sequence hands it to the editor.
struct InsertionPlan {
    QString text;                        // the whole statement, inserted in black when colour is off
    bool lineStart = false;              // it must begin a line
    std::vector<InsertionPiece> pieces;  // with colour, in text order
    bool leadingBlank = false;           // a blank before the first piece where the text runs on
    bool lineEnd = false;                // a line end after it
};

// The standard insertion sequence: open the insertion, start a line where asked, the text (plain, or the
// pieces in their colours), a line end where asked, close the insertion, on the selected document. A
// failing step is recorded under `tag` (none: ignored) and the next one runs, so the insertion is closed.
void playInsertion(ComposerEditor& editor, AppState& state, const InsertionPlan& plan, const QString& tag = QString());

} // namespace Composer

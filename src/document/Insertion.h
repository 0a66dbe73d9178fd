#pragma once

#include "document/DocKind.h"
#include "document/InsertionPlan.h"

#include <QColor>
#include <QString>

#include <optional>

class Document;
class DocumentSet;
class RichText;
struct ColourScheme;

// The insertion rules over a document's text, without any window: where a line starts, when a blank goes
// in front, and how a piece, a line end or a whole plan goes in at the caret. Positions count a line end
// as two characters (CR LF). The callers open and close the insertion around these and do the view's part
// (focus, colour swatch, status line); a protected document is theirs to refuse.

// What a tool puts in, for where it goes.
enum class ToolText {
    AtCaret,      // a piece of a line, where the person put the caret: slash pieces, key syntax, a remark
    LineStart,    // a statement or block that starts a line as CheckAtLineBeginning makes it start one
    OwnLine,      // whole lines: a template, a macro line
    HeadingBlock, // the macro heading block, led by its opening line end
    InFront,      // a line end or blanks in front of the selection, whose text stays (Insert Carriage Return, Spaces)
};

// Where a tool's text goes in a text with the selection (selStart, selLength), `shown` telling whether that
// selection is a definition the program selected to show it. Such a definition takes no text in place:
// blanks and a line end go in front of it, and so does the heading block (its opening line end there);
// everything else goes on a new line after it. Otherwise: a piece at the caret (replacing a selection);
// a statement where CheckAtLineBeginning starts it; whole lines at a line start in place, from inside or
// at the end of a line that holds text on a new line below it; the heading block's opening line end at
// a line start in place, else at the end of the caret's line text.
struct ToolPlace {
    int remove = 0;        // the person's selection, at selStart, taken out first
    int at = 0;            // where the text goes (in the text with that selection taken out)
    bool openLine = false; // a line end goes in at `at` first and the text follows it
    // The opened line keeps the line end that followed `at`: that line end ends the tool's line, so the
    // tool adds none of its own.
    bool endsOnLineEnd = false;
};

namespace InsertionRules {

// Where CheckAtLineBeginning puts its line end so that the caret's line gets an empty line below it: the
// end of that line's text (the end of the document on the last line). Nothing for an empty document, a
// selection, a line that holds only its line end, or a last line of at most one character.
std::optional<int> lineEndPosition(const QString& text, int caret, int selLength);

// The end of the text of the line that holds `pos`: before its line end (CR LF or a lone LF), or the end
// of the document on the last line.
int lineTextEnd(const QString& text, int pos);

ToolPlace toolPlace(const QString& text, int selStart, int selLength, bool shown, ToolText kind);

// Whether the line that holds `pos` has text from `pos` on.
bool textFollows(const QString& text, int pos);

// Whether a piece inserted at the caret needs a blank in front: not at position 0, nor after a blank or a
// line feed. The coloured transfers ask this: a selection they replace does not keep the blank out.
bool blankDue(const QString& text, int caret);
// The same for the insertion primitives, which replace a selection: never while one is present.
bool blankDue(const QString& text, int caret, int selLength);

// The text with one blank in front where the text's caret and selection call for one.
QString withBlankDue(const RichText& text, const QString& piece);

// Typing attributes at the caret of all text the program puts in: the scheme's text font, the indent of
// 20 pixels, not italic, not underlined, in `colour`.
void setInsertedFormat(RichText& text, const ColourScheme& colours, const QColor& colour);

// Replaces the selection by `piece` in `colour`, leaves the caret just after it with the typing format
// back to black, and returns that position (the new saved insertion point).
int insertPiece(RichText& text, const ColourScheme& colours, const QString& piece, const QColor& colour);

// `what` in black at the caret; a selection becomes a caret at its start and its text stays after what
// goes in. Returns the position just after it.
int insertAtCaret(RichText& text, const QString& what);
int insertLineEnd(RichText& text);

// Opens an empty line below the caret's line where lineEndPosition says so; returns the new caret, or
// nothing when the text was left as it was.
std::optional<int> startLine(RichText& text);

// The whole plan at the caret: the line start where asked; with colour, each piece in its token's colour
// (the blank rule before the first where asked); without, the whole text in black after the blank rule;
// the line end where asked. Returns the caret after it.
int apply(RichText& text, const InsertionPlan& plan, const ColourScheme& colours);
// Replaces `removeLength` characters at `at` of the document by `what` in black, as typing would: the text's
// own change handling marks the document modified and records the step, whose undo gives back the caret the
// document had when this was called; blackening the replaced characters first is no change of its own. A
// protected document takes nothing: false.
bool writeBlack(DocumentSet& documents, Document& document, int at, int removeLength, const QString& what);

// The same on a document: a protected one takes nothing and keeps its saved insertion point; otherwise
// its saved insertion point becomes the caret after the plan. Returns the saved insertion point.
int apply(Document& document, const InsertionPlan& plan, const ColourScheme& colours);

} // namespace InsertionRules

// One insertion into a document, open while this lives, as an editing transaction: opening it keeps the
// documents' change handlers idle and makes the state before it the undo snapshot the document shows (the
// newest, unless an Undo went back), keeping the caret that snapshot was recorded with; closing it marks the
// document modified and records what went in as one undo step, whose undo gives back the caret (or shown
// definition) of the opening. A protected document is neither marked nor recorded. Insertions do not nest:
// opening again only rewrites that snapshot and that start, and the first close closes it.
class Insertion {
public:
    Insertion(DocumentSet& documents, DocKind kind, int undoMax);
    ~Insertion();
    Insertion(const Insertion&) = delete;
    Insertion& operator=(const Insertion&) = delete;

    Document& document() { return m_document; }
    // Closes it now; the scope then does nothing more. Whether an undo step was opened.
    bool close();

    // The two ends apart, for callers that open and close in steps of their own. end: whether an undo
    // step was opened.
    static void begin(DocumentSet& documents, DocKind kind);
    static bool end(DocumentSet& documents, DocKind kind, int undoMax);

private:
    DocumentSet& m_documents;
    Document& m_document;
    int m_undoMax;
    bool m_open = true;
};

#pragma once

#include "document/Insertion.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class Document;
class DocumentSet;
struct AppState;

// What a window shows of the insertions into its documents; the insertion service tells it at each step.
class InsertionView {
public:
    virtual ~InsertionView() = default;
    // The document is protected and took nothing: the window says so.
    virtual void refused(const Document& document) = 0;
    // Text went in, or the insertion closed: the keyboard focus goes back to the document.
    virtual void focus(const Document& document) = 0;
    // A line was opened below the caret's line for what follows.
    virtual void lineStarted(const Document& document) = 0;
    // Black text goes in: the colour swatch shows the plain text colour.
    virtual void plainColour() = 0;
    // A closed insertion was recorded: the saved-state icon, and the undo items when a step opened.
    virtual void recorded(const Document& document, bool stepOpened) = 0;
};

// The insertion protocol every tool writes through, each operation handed the document it acts on: the
// tools pass the document of the selected tab where the protocol acts on that one. The rules are those
// of InsertionRules and the Insertion scope; the window's part (status line, focus, swatch, icon) goes to
// the InsertionView. A protected document takes nothing. Positions count a line end as two characters.
class InsertionService {
public:
    InsertionService(DocumentSet& documents, const AppState& state, InsertionView& view);
    virtual ~InsertionService() = default;
    InsertionService(const InsertionService&) = delete;
    InsertionService& operator=(const InsertionService&) = delete;

    DocumentSet& documents() { return m_documents; }

    // While the document is protected nothing goes into it, and the view says so. True when refused.
    bool refused(const Document& document);

    // Opens one insertion: the change handlers stay idle, and the state before it is the newest snapshot.
    virtual void BeginColInsert(Document& document);
    // Closes it: the document is marked and records one step, and gets the focus back.
    virtual void EndColInsert(Document& document);
    // Opens an empty line below the caret's line when that line holds text.
    virtual void CheckAtLineBeginning(Document& document);
    // Where a tool's text goes, decided for every tool by InsertionRules::toolPlace from what it puts in
    // (`kind`) and from the selection, a definition the program shows taking no text in place: the caret
    // is put there, in the open insertion, with the line opened that the text needs. A statement's line
    // start is CheckAtLineBeginning's. Every tool calls it before its text and endToolText after it.
    void placeToolText(Document& document, ToolText kind);
    // The end of the tool's text: `lineEnd` when the tool ends its text with a line end. A line this
    // insertion opened that still ends in the line end that was there has that one: the caret steps over
    // it and no empty line is left. Otherwise a line end goes in as InsertCarriageReturn puts it.
    void endToolText(Document& document, bool lineEnd);
    // Text spliced in whole on lines of its own (a template), outside an insertion: the caret (not the saved
    // insertion point) is put where it goes, a person's selection taken out and a line opened as toolPlace says, without a change of
    // their own (the splice records the one change). Whether the text, which ends in a line end or not
    // (`endsInLineEnd`), must get one: on a line it opened, and at a line start where the caret's line goes
    // on after it, or at the very end when `lineEndAtEnd`.
    bool placeSplicedLines(Document& document, bool endsInLineEnd, bool lineEndAtEnd);
    // Text spliced in whole (a template) as one change of the document, whatever edits `splice` makes to put
    // it in: its undo step goes back to the person's place when it began (the caret, a shown definition),
    // and it is recorded with the caret the splice leaves. Marked and recorded as an insertion's close does,
    // but the keyboard focus stays where it is. A protected document is neither marked nor recorded.
    void spliceChange(Document& document, const std::function<void()>& splice);
    // A piece that would replace a definition the program shows while no place was decided in this
    // insertion goes where a piece at the caret goes: every piece and transfer asks this first.
    void placeUnplaced(Document& document);
    // A blank in front of the text when the character before the caret is no separator.
    virtual void AddSpaceToColouredText(const Document& document, QString& StringToInsert);
    // Replaces the selection by the text in the colour (a Windows colour value), in the text font with the
    // indent; the caret ends after it and typing goes on in black.
    virtual void InsertColouredString(Document& document, const QString& StringToInsert, qint32 ColourToInsert);
    virtual void InsertColouredStringNoSpace(Document& document, const QString& StringToInsert, qint32 ColourToInsert);
    // The text, after the blank check, in PlainTextColour.
    virtual void InsertBlackText(Document& document, const QString& StringToInsert);
    // A line end at the start of the selection, which stays.
    virtual void InsertCarriageReturn(Document& document);
    // `count` blanks in black at the caret, the swatch showing the plain text colour.
    virtual void insertBlanks(Document& document, int count);
    // `text` in black at the caret, which becomes the document's saved insertion point.
    void insertAtCaret(Document& document, const QString& text);
    // Replaces `removeLength` characters at `at` by `text` in black, as typing would: no insertion is
    // opened, so the document's own change handling marks it and records the step. A protected document
    // refuses it as every insertion does: false.
    virtual bool writeBlack(Document& document, int at, int removeLength, const QString& text);

private:
    DocumentSet& m_documents;
    const AppState& m_state;
    InsertionView& m_view;
    // Where the open insertion put its tool's text: the document, and the line it opened that ends in the
    // line end that was there (where that line starts, and how many characters follow that line end's
    // start however much goes in before it).
    struct OpenedLine {
        int start;
        int tail;
    };
    struct Placed {
        const Document* document;
        std::optional<OpenedLine> opened;
    };
    std::optional<Placed> m_placed;
};

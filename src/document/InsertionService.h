#pragma once

#include <QString>
#include <QtGlobal>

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
    // While the selection the macro list made to show a definition stands (Document::markShownSelection),
    // a tool's text does not replace it: a line end goes at the end of the marked line's text and the caret
    // stands on the new empty line after it. Every piece that would replace a selection asks this first.
    // The new line belongs to the change of what goes in there, not a change of its own. True when it
    // opened the line.
    bool openLineAfterShownSelection(Document& document);
    // The line end that closes a tool's own line (Speedy's macro, Kestro's syntax, a remark, a Composer
    // statement). When the line the tool filled is the one opened after a shown definition, that line's
    // own line end closes it: the caret steps over it and no empty line is left. Otherwise a line end goes
    // in as InsertCarriageReturn puts it.
    void endToolLine(Document& document);
    // A blank in front of the text when the character before the caret is no separator.
    virtual void AddSpaceToColouredText(const Document& document, QString& StringToInsert);
    // Replaces the selection by the text in the colour (a Windows colour value), in the text font with the
    // indent; the caret ends after it and typing goes on in black.
    virtual void InsertColouredString(Document& document, const QString& StringToInsert, qint32 ColourToInsert);
    virtual void InsertColouredStringNoSpace(Document& document, const QString& StringToInsert, qint32 ColourToInsert);
    // The text, after the blank check, in PlainTextColour.
    virtual void InsertBlackText(Document& document, const QString& StringToInsert);
    // A line end at the start of the selection, which stays (after a shown definition, on a line of its own).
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
    // The line the open insertion opened after a shown definition: where it starts, and how many characters
    // follow its own line end's start however much goes in before it.
    struct OpenedLine {
        const Document* document;
        int start;
        int tail;
    };
    std::optional<OpenedLine> m_openedLine;
};

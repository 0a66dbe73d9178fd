#pragma once

#include "document/DocKind.h"
#include "document/InsertionService.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class Document;
class DocumentSet;
class Mum;
class Prompts;
class RichTextBox;
struct AppState;
namespace Colouring {
struct Pass;
class PassObserver;
} // namespace Colouring

// What the insertion needs of the window that shows the documents: which tab is selected, the views and
// what a change shows on them. The editor window implements it by delegating to its views.
class InsertionHost {
public:
    virtual ~InsertionHost() = default;

    // The document whose tab is selected: the target of every operation named after the insertion protocol.
    virtual DocKind selectedDocument() const = 0;
    // Selects tab 1 or 2 and runs the tab strip's click, also when it is selected already.
    virtual void selectTab(int tab) = 0;
    // The view of a document.
    virtual RichTextBox& view(DocKind kind) = 0;
    // The keyboard focus to the selected document.
    virtual void focusSelectedDocument() = 0;
    // "Line no:" of the joystick file's caret on the status bar.
    virtual void showLineNumber(DocKind kind) = 0;
    // A change of a document was recorded: the saved-state icon, and the undo items when a step opened.
    virtual void changeRecorded(DocKind kind, bool stepOpened) = 0;
    // Whether "&Insert with colour highlighting" carries its check mark.
    virtual bool insertWithColour() const = 0;
    // The colouring run of a whole document, as its View menu command runs it.
    virtual void colourDocument(DocKind kind) = 0;
    // The slash alignment's blanks: the indent and whether statements get it too.
    virtual int indentSpaceCount() const = 0;
    virtual bool indentAsWell() const = 0;
};

// The one way text goes into the editor's documents: the insertion bracket and primitives every tool
// uses, the scratch-box splice, the coloured transfers, and the editor's own text tools (remark blocks,
// slash alignment, statement lookup, the selection's colour and font). The operations named after the
// insertion protocol act on the selected document when they run; the caller selects the tab first where
// it must write into one document. The operations themselves are the document library's insertion service
// (document/InsertionService.h), which the other tools use directly; this part shows its steps on the
// window: the focus, the colour swatch, the status bar.
class EditorInsertion {
public:
    EditorInsertion(DocumentSet& documents, AppState& state, Mum& frame, Prompts& prompts, RichTextBox& scratch,
                    InsertionHost& host);
    ~EditorInsertion();

    DocumentSet& documents() { return m_documents; }
    // The insertion service over the documents, showing its steps on this window.
    InsertionService& service() { return *m_service; }
    // The hidden scratch box the splice and the transfers work in.
    RichTextBox& scratch() { return m_scratch; }

    // While the document is protected nothing goes into it, and panel 1 says so. True when refused.
    bool refused(DocKind kind);

    // ---- The bracket and the primitives ----
    // Opens one insertion: the change handlers stay idle, and the state before it is the newest snapshot.
    void BeginColInsert();
    // Closes it: the document is marked and records one step, and gets the focus back.
    void EndColInsert();
    // Opens an empty line below the caret's line when that line holds text.
    void CheckAtLineBeginning();
    // Where a tool's text goes and how its line ends, on the selected document
    // (InsertionService::placeToolText and endToolText): every tool calls the one before its text and the
    // other after it.
    void placeToolText(ToolText kind);
    void endToolText(bool lineEnd);
    // A block's lines in the colour, a line end between each (the block's last line end is its tool's).
    void insertLines(const QStringList& lines, qint32 colour);
    // A blank in front of StringToInsert when the character before the caret is no separator.
    void AddSpaceToColouredText(QString& StringToInsert);
    // Replaces the selection by the text in the colour (a Windows colour value), in the text font with the
    // indent; the caret ends after it and typing goes on in black.
    void InsertColouredString(const QString& StringToInsert, qint32 ColourToInsert);
    void InsertColouredStringNoSpace(const QString& StringToInsert, qint32 ColourToInsert);
    // The text, after the blank check, in PlainTextColour.
    void InsertBlackText(const QString& StringToInsert);
    // A line end (five blanks) at the start of the selection, which stays.
    void InsertCarriageReturn();
    void InsertBlackBlanks();
    // `count` blanks in black at the caret, the swatch showing the plain text colour.
    void insertBlanks(int count);
    // `text` in black at the caret of the selected document, which becomes its saved insertion point.
    void insertAtCaret(const QString& text);

    // ---- The scratch-box splice ----
    // The selected document into the scratch box, the indent on all its paragraphs, and the paragraphs that
    // differ back into the document in one change.
    void TextToTempRichTextBox();
    void TempTextRefreshFont();
    void TextFromTempRichTextBox();
    // Rich text (or, without it, plain text in black) over the selected document's selection, at the indent,
    // as one insertion: the Edit menu's Paste.
    void pasteText(const QString& rtf, const QString& plain);

    // ---- Coloured transfers of generated text and key syntax ----
    // Each runs inside an insertion. The text goes into the selected document's selection in the text font
    // at the indent, coloured by its own passes while "&Insert with colour highlighting" is ticked, with a
    // blank in front when it would run into the word before; the caret ends after it, no line end is
    // added, the saved insertion points stay, and the scratch box is left empty and hidden.
    // The scratch box's text: the Composer's logic lines, a wizard's macro.
    void MacroTransferText();
    // One line of key syntax; an empty one does nothing. Panel 1 and the progress bar follow its passes.
    void KestroTransferText(const QString& KestroString);

    // ---- Remark blocks, slash alignment, statement lookup ----
    // "Rem " at the start of the caret's line, or of every line of the selection; REMunblock takes one off.
    void RemBlockCommon();
    void REMblock();
    void REMunblock();
    // Lays out the selected document in place (one change, one undo step).
    void AlignSlashes();
    // Selects tab 1 and gives the joystick file's lines laid out, the document unchanged.
    QStringList AlignForLayouts();
    // Selects the definition that ButtonString begins in the joystick file.
    void ExtractButtonDefinition(const QString& ButtonString);

    // ---- The selection's colour and font ----
    // A colour, or a font (name, size, bold, underline, italic), for the selection of the selected
    // document, or for what is typed next when nothing is selected. A protected document takes neither.
    void GetCustomColour();
    void DoTheFonts();
    // Where the two dialogs start: the last choices (black, and the text font, at first).
    QColor CustomColour{Qt::black};
    std::optional<QFont> CustomFont;

private:
    class View;
    DocKind selected() const { return m_host.selectedDocument(); }
    Document& selectedDoc();
    void transferScratchText(std::span<const Colouring::Pass> passes, Colouring::PassObserver* observer,
                             const QColor& baseColour);
    // "Rem " at each line start in one edit; the caret ends before the character it stood before.
    void prefixRemarkLines(const QList<int>& lineStarts, int caret);
    // Empties and hides the scratch box.
    void clearScratch();

    DocumentSet& m_documents;
    AppState& m_state;
    Mum& m_frame;
    Prompts& m_prompts;
    RichTextBox& m_scratch;
    InsertionHost& m_host;
    std::unique_ptr<View> m_view;
    std::unique_ptr<InsertionService> m_service;
};

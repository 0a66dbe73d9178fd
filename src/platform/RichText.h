#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTextFormat>

#include "platform/files/DiskFile.h"
#include "platform/TextRuns.h"

#include <functional>
#include <memory>

class QMimeData;
class QTextBlock;
class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;
namespace Rtf {
struct CharFormat;
struct Document;
}

// Options of RichText::Find.
inline constexpr int rtfWholeWord = 2;
inline constexpr int rtfMatchCase = 4;
inline constexpr int rtfNoHighlight = 8;
// File types of LoadFile and SaveFile.
inline constexpr int rtfRTF = 0;
inline constexpr int rtfText = 1;

// What a view lends the text it shows: while one is attached, the view's cursor is the selection, so
// the caret, the scrolling and the view's selection signals follow every change the program makes.
class RichTextView {
public:
    virtual QTextCursor textCursor() const = 0;
    virtual void setTextCursor(const QTextCursor& cursor) = 0;
    // Whether the user can undo in the view with the document's own undo (it is shown and the undo is on):
    // only then do the runs go on the document's undo stack with each edit.
    virtual bool undoable() const = 0;
    // Stops painting for a long edit; returns whether it was painting, to be handed back to resumePainting.
    virtual bool pausePainting() = 0;
    virtual void resumePainting(bool painting) = 0;
    // The text is going: the view lets go of it.
    virtual void viewedTextGone() = 0;

protected:
    ~RichTextView() = default;
};

// The text of a rich-text box without the box: a QTextDocument with the plain text and the paragraph
// indents, the character formats held beside it as runs (TextRuns), its selection, and everything read or
// written over them. A view lays each paragraph out with its runs as the layout's additional formats.
//
// An edit the program makes through this class keeps the runs itself; an edit made on the document from
// outside (the user typing, a cut, Qt's own undo) is followed from the document's report: removed
// characters leave the runs, inserted ones take the typing format (the caret's pending one, else that of
// the character before, at a paragraph's start the one after, in an empty paragraph its mark).
//
// Positions and lengths count a line end as two characters (CR LF), and lines are paragraphs (file lines),
// so the editing arithmetic of the callers works unchanged; Qt positions never leave this class. Mapping a
// position costs O(log n) through block numbers.
//
// A position on the LF of a line end is not a caret place: as a selection start (or caret) it stands for
// the CR before it, as a selection end for the start of the next line.
//
// Change() is raised synchronously by every change of the content, typed or written by the program,
// formatting included; a setter (setText, setTextRTF, setSelText, setSelRTF, a Sel* format setter) raises
// it once before it returns. Handlers that must ignore the program's own writes use their own guard flag.
class RichText : public QObject {
    Q_OBJECT

public:
    class Writer;

    explicit RichText(QObject* parent = nullptr);
    ~RichText() override;

    // The document; a text set with setTextRichLater is put in first.
    QTextDocument* document() const { return doc(); }

    // The selection: the view's cursor while a view shows this text, else the text's own.
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& cursor);
    // The view that shows this text from now on (nullptr: none; the selection stays as the view left it).
    void setView(RichTextView* view);
    RichTextView* view() const { return m_view; }

    // Whole text with CR LF line ends, built once per change of the document.
    QString Text() const;
    void setText(const QString& text);
    int TextLength() const;

    QString TextRTF() const;
    // Text that is not RTF is taken as plain text, as the rich-edit control does.
    void setTextRTF(const QString& rtf);
    // The same for a document already read from RTF, so a caller that had to read it does not read it twice.
    void setTextRich(const Rtf::Document& rich);
    // The same, but the text goes into the document only when it is next used (read, changed, its document
    // or its view's editor asked for, or fillNow called), so an open of a document nobody sees yet ends
    // sooner. Change is raised now, as setTextRich raises it. `filled` is told the rich text once it is in,
    // or nullptr when a whole new text replaced it first (it is then dropped unseen).
    void setTextRichLater(Rtf::Document rich, std::function<void(const Rtf::Document*)> filled);
    // The same for a text the program has worked out whole: `write` puts it into the empty document (as
    // rewrite's does); `empty` tells whether it is empty; `filled` is told whether it went in (false:
    // dropped unseen).
    void setTextWrittenLater(std::function<void(Writer&)> write, bool empty, std::function<void(bool)> filled);
    bool fillPending() const { return m_pending != nullptr; }
    // Puts a text set with setTextRichLater in now; nothing when there is none.
    void fillNow() const;
    // Whether the text is empty, without putting a waiting text in.
    bool isEmpty() const;
    // The character format a run of `rich` takes in the document, and the RTF format a character of this
    // text's format is written with (against the text's default font): what setTextRich and TextRTF use.
    static QTextCharFormat charFormat(const Rtf::CharFormat& rich);
    Rtf::CharFormat richFormat(const QTextCharFormat& format) const;

    // Paragraphs with their block formats, texts and runs, as a whole text or a stretch of paragraphs is
    // written: the first paragraph is open from the start, paragraph() starts the next one.
    class Writer {
    public:
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        int format(const QTextCharFormat& format) { return m_runs.intern(format); }
        // The first paragraph's block format and mark (unless set: an empty block format; for a whole
        // text the empty format as mark, for a stretch the mark the paragraph had).
        void firstParagraph(const QTextBlockFormat& block, int mark);
        // Appends text in a format; a line end in it (LF, CR or a paragraph separator) starts a paragraph
        // in the same block format with that format as its mark, as the document would make it.
        void text(QStringView text, int format);
        void paragraph(const QTextBlockFormat& block, int mark);
        // What typing at the end would take: the last character's format, else the paragraph's mark.
        int currentFormat() const;
        // Room for `characters` more characters and `paragraphs` more paragraphs, for a writer that knows.
        void reserve(qsizetype characters, qsizetype paragraphs);

    private:
        friend class RichText;
        explicit Writer(TextRuns& runs, bool keepText = true);
        TextRuns& m_runs;
        bool m_keepText;
        bool m_markSet = false;
        QString m_text; // paragraphs joined by LF
        std::vector<TextRuns::Paragraph> m_paragraphs;
        std::vector<QTextBlockFormat> m_blocks;
    };
    // The runs, filled first when a text waits.
    const TextRuns& runs() const;
    // Replaces the whole text by what `write` writes: one Change, no undo trail, the caret at the start.
    void rewrite(const std::function<void(Writer&)>& write);
    // Replaces `count` paragraphs from `first` (at least one) by what `write` writes (at least one), in one
    // edit; the caller sets the caret.
    void replaceParagraphs(int first, int count, const std::function<void(Writer&)>& write);
    // Gives the text, which stays, the runs and marks `write` writes for it (its text is not used; the first
    // paragraph keeps its mark unless set) and every paragraph the indent: one edit, one Change, no undo
    // trail, the caret at the start. False, and nothing changes, when the paragraphs do not fit the text.
    bool reformatWhole(const std::function<void(Writer&)>& write, int indentPixels);
    // A document that holds the text with its formats in the document itself (for printing).
    std::unique_ptr<QTextDocument> formattedCopy() const;
    // Sets the runs of the block as its layout's additional formats.
    void applyLayoutFormats(const QTextBlock& block) const;
    // Formats the whole text in one edit (one Change): every paragraph gets the indent (pixels) and, when
    // given, every character the format merged into its own. Caret at the start.
    void formatWhole(int indentPixels, const QTextCharFormat* chars = nullptr);

    int SelStart() const;
    void setSelStart(int pos);  // caret there, no selection
    int SelLength() const;
    void setSelLength(int length);  // from SelStart, cut at the end of the text
    QString SelText() const;
    void setSelText(const QString& text);  // replaces the selection; the caret ends after it
    // Adds text at the end, in `colour` when one is given (else in the format typing there takes), and
    // leaves the caret after it, so the end stays in view: one edit that costs the same however long the
    // text already is (a log's line).
    void append(const QString& text, const QColor& colour = QColor());
    QString SelRTF() const;
    void setSelRTF(const QString& rtf);
    // The selection as the clipboard takes it: plain text with LF line ends (what other Linux programs
    // expect) and its RTF under both rich-text types. The caller owns it.
    QMimeData* selectionMime() const;
    // Whether the clipboard data holds something insertFromMime takes.
    static bool canInsertFromMime(const QMimeData* source);
    // Replaces the selection by the data: RTF before plain text.
    void insertFromMime(const QMimeData* source);
    // Replaces the `length` characters at each of `starts` (ascending, not overlapping) by `with`, all in
    // one edit with one Change; each replacement takes the format of the first character it replaces.
    // Selection and caret are left for the caller to set.
    void replaceEach(const QList<int>& starts, int length, const QString& with);
    // Replaces each range (ascending, not overlapping; an empty one inserts) by its text, all in one edit with
    // one Change. Inserted text takes the format of the first character at its place (on an empty line, the
    // line's), in `colour` when one is given. Selection and caret are left for the caller to set.
    struct Splice {
        int start = 0;
        int length = 0;
        QString text;
    };
    void spliceEach(const QList<Splice>& splices, const QColor& colour = QColor());

    // Formats of the selection: read from its first character (from the typing format at a caret);
    // set on the whole selection (on the typing format at a caret).
    QColor SelColor() const;
    void setSelColor(const QColor& color);
    bool SelBold() const;
    void setSelBold(bool on);
    bool SelItalic() const;
    void setSelItalic(bool on);
    bool SelUnderline() const;
    void setSelUnderline(bool on);
    QString SelFontName() const;
    void setSelFontName(const QString& name);
    double SelFontSize() const;
    void setSelFontSize(double points);
    // Left indent in pixels of the paragraphs of the selection.
    int SelIndent() const;
    void setSelIndent(int pixels);

    // Finds `what` wholly inside [start, end) (end -1: the end of the text). The match becomes the
    // selection unless rtfNoHighlight is given. Result: its position, or -1.
    int Find(const QString& what, int start = 0, int end = -1, int options = 0);
    // Extends the selection forward from its end (backward from its start) over the characters of
    // `chars`, or with negate over the characters not in it, so up to the first one that is.
    void Span(const QString& chars, bool forward = true, bool negate = false);
    // 0-based line (paragraph) of the character at pos; a line end belongs to its line.
    int GetLineFromChar(int pos) const;

    // rtfText files are Windows-1252 with any line ends; rtfRTF files must be RTF. False when the file
    // cannot be read or written (the text is then unchanged); the reason is in fileError().
    bool LoadFile(const QString& path, int type = rtfRTF, DiskFile::FileKind kind = DiskFile::FileKind::Document);
    bool SaveFile(const QString& path, int type = rtfRTF);
    QString fileError() const { return m_fileError; }

    // The scratch box's splice. copyDocument makes this text a copy of the source's document (text,
    // formats, indents) in memory, caret at the start, raising one Change. writeChangedParagraphs makes
    // this document equal to the source's by rewriting only the paragraphs that differ, in one edit
    // that raises one Change (none when nothing differs); the caret ends at the start.
    void copyDocument(const RichText& source);
    void writeChangedParagraphs(const RichText& source);

signals:
    void Change();
    // After every change of the text or the runs, the runs already in step: a range in the document's
    // positions (as QTextDocument::contentsChange gives it; a change of formats alone removes and adds the
    // same count).
    void textChanged(int position, int removed, int added);

private:
    class WriteScope;
    class RunEdit;
    class RunsUndo;
    friend class RunsUndo;

    QTextDocument* doc() const
    {
        if (m_pending)
            fillNow();
        return m_doc;
    }
    // A whole new text replaces the waiting one, which is dropped unseen.
    void dropPending();
    // Qt position of a box position; roundUp decides for a position on the LF of a line end.
    int toQt(int pos, bool roundUp) const;
    int toBox(int qtPos) const;
    void select(int start, int end);
    void replaceAll(const Rtf::Document* rich, const QString& plain);
    void replaceWith(const std::function<void(Writer&)>& write);
    void writeRich(Writer& w, const Rtf::Document& rich);
    void insertRich(QTextCursor& cursor, const Rtf::Document& rich);
    Rtf::Document richRange(int qtStart, int qtEnd) const;
    void mergeSelFormat(const QTextCharFormat& format);
    int selFormat() const;
    // The format id QTextCursor::charFormat would give at a document position.
    int cursorFormat(int qtPos) const;
    void contentsChanged();
    void documentChange(int pos, int removed, int added);
    void followEdit(int pos, int removed, int added);
    void patchText(int pos, int removed, int added);
    // Inserts plain text at the cursor in the document and `pieces` in the runs (the program's edit).
    void insertPieces(QTextCursor& c, const QString& text, std::vector<TextRuns::Paragraph> pieces);
    void removeSelection(QTextCursor& c);
    // The runs changed without the text between these document positions: the layouts and the followers
    // are told.
    void formatsChanged(int from, int to);
    // A laid-out paragraph takes its runs before the report of its change lays it out again.
    void refreshLayoutFormats(const QTextBlock& block);
    // Whether an edit's runs go on the document's undo stack: a hidden box (a scratch copy of a long text)
    // would keep a copy of all its runs for every edit nobody can undo.
    bool undoable() const;
    // The program's edit under way is about to change the document.
    void beforeDocumentEdit();
    // Every paragraph at the indent (pixels), in one edit of the document.
    void indentWhole(int indentPixels);

    QTextDocument* m_doc;
    QTextCursor m_cursor; // the selection while no view shows the text
    RichTextView* m_view = nullptr;
    mutable QString m_text;
    mutable bool m_textValid = false;
    int m_writeDepth = 0;
    bool m_pendingChange = false;
    TextRuns m_runs;
    int m_selfEdit = 0;          // the program is editing and keeps the runs itself
    bool m_runsExact = false;     // an undo item has set the runs for the edit being reported
    RunEdit* m_runEdit = nullptr; // the program's edit under way
    int m_typingFormat = -1;      // the caret's pending typing format, at m_typingPos
    int m_typingPos = -1;
    QString m_fileError;
    struct Pending;
    mutable std::unique_ptr<Pending> m_pending;
};

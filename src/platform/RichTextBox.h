#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

class QKeyEvent;
class QMimeData;
class QTextCharFormat;
class QMouseEvent;
class QTextCursor;
class QTextDocument;
class RichTextBox;
namespace Rtf {
struct Document;
}

// The plain layout lays out only the paragraphs that are shown, which keeps a 20,000-line document as
// quick as a plain editor; it ignores a paragraph's left indent, which every document line has. This
// one places each paragraph's lines at its QTextBlockFormat::leftMargin and wraps them in the width
// left beside it. Painting, hit-testing and the caret all read the lines' positions, so they agree.
class IndentedPlainLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit IndentedPlainLayout(QTextDocument* document);

    QRectF blockBoundingRect(const QTextBlock& block) const override;
    QSizeF documentSize() const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // Lays the block out at its indent unless its lines stand there already. True when it did.
    bool layOutIndented(const QTextBlock& block, bool always);

    qreal m_widest = 0;
};

// The editing widget inside a RichTextBox: a plain-layout editor over a document that still holds
// character formats (colours, bold, italic, underline, fonts) and paragraph indents. It hands its
// events to the box's handlers first.
class RichTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit RichTextEdit(RichTextBox* box);
    // The box is going: events that come while the widgets are torn down (a focus-out) reach no handler.
    void forgetBox() { m_box = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    RichTextBox* m_box;
};

// Options of RichTextBox::Find.
inline constexpr int rtfWholeWord = 2;
inline constexpr int rtfMatchCase = 4;
inline constexpr int rtfNoHighlight = 8;
// File types of LoadFile and SaveFile.
inline constexpr int rtfRTF = 0;
inline constexpr int rtfText = 1;

// The rich-text box every document, template and help window stands on.
//
// Positions and lengths count a line end as two characters (CR LF), and lines are paragraphs (file lines),
// so the editing arithmetic of the callers works unchanged; Qt positions never leave this class. Mapping a
// position costs O(log n) through block numbers.
//
// A position on the LF of a line end is not a caret place: as a selection start (or caret) it stands for
// the CR before it, as a selection end for the start of the next line.
//
// Events:
// - Change() is raised synchronously by every change of the content, typed or written by the program,
//   formatting included; a setter (setText, setTextRTF, setSelText, setSelRTF, a Sel* format setter)
//   raises it once before it returns. Handlers that must ignore the program's own writes use their own
//   guard flag.
// - KeyDown(e) comes first for every key, then KeyPress(e) for a key that types a character (e->text()
//   not empty: Enter is "\r", Backspace "\b", Tab "\t"), then the box's own editing, and KeyUp(e) when the
//   key goes up. Both KeyDown and KeyPress reach the handler with the event marked ignored: a handler
//   that calls e->accept() swallows the key (the box does nothing more with it, and KeyDown's swallow also
//   skips KeyPress).
// - MouseDown/MouseMove/MouseUp(e) come before the box's own handling, DblClick() after it.
class RichTextBox : public QWidget {
    Q_OBJECT

public:
    explicit RichTextBox(QWidget* parent = nullptr);
    ~RichTextBox() override;

    // Whole text with CR LF line ends, built once per change of the document.
    QString Text() const;
    void setText(const QString& text);
    int TextLength() const;

    QString TextRTF() const;
    // Text that is not RTF is taken as plain text, as the rich-edit control does.
    void setTextRTF(const QString& rtf);
    // The same for a document already read from RTF, so a caller that had to read it does not read it twice.
    void setTextRich(const Rtf::Document& rich);
    // Formats the whole text in one edit (one Change): every paragraph gets the indent (pixels) and, when
    // given, every character the format merged into its own. Caret at the start.
    void formatWhole(int indentPixels, const QTextCharFormat* chars = nullptr);

    int SelStart() const;
    void setSelStart(int pos);  // caret there, no selection
    int SelLength() const;
    void setSelLength(int length);  // from SelStart, cut at the end of the text
    QString SelText() const;
    void setSelText(const QString& text);  // replaces the selection; the caret ends after it
    QString SelRTF() const;
    void setSelRTF(const QString& rtf);
    // The selection as the clipboard takes it: plain text with LF line ends (what other Linux programs
    // expect) and its RTF under both rich-text types. The caller owns it.
    QMimeData* selectionMime() const;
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

    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QFont Font() const;
    void setFont(const QFont& font);

    // Finds `what` wholly inside [start, end) (end -1: the end of the text). The match becomes the
    // selection unless rtfNoHighlight is given. Result: its position, or -1.
    int Find(const QString& what, int start = 0, int end = -1, int options = 0);
    // Extends the selection forward from its end (backward from its start) over the characters of
    // `chars`, or with negate over the characters not in it, so up to the first one that is.
    void Span(const QString& chars, bool forward = true, bool negate = false);
    // 0-based line (paragraph) of the character at pos; a line end belongs to its line.
    int GetLineFromChar(int pos) const;

    // rtfText files are Windows-1252 with any line ends; rtfRTF files must be RTF. False when the file
    // cannot be read or written (the box is then unchanged); the reason is in fileError().
    bool LoadFile(const QString& path, int type = rtfRTF);
    bool SaveFile(const QString& path, int type = rtfRTF);
    QString fileError() const { return m_fileError; }

    // The scratch box's splice. copyDocument makes this box hold a copy of the source's document (text,
    // formats, indents) in memory, caret at the start, raising one Change. writeChangedParagraphs makes
    // this box's document equal to the source's by rewriting only the paragraphs that differ, in one edit
    // that raises one Change (none when nothing differs); the caret ends at the start.
    void copyDocument(const RichTextBox& source);
    void writeChangedParagraphs(const RichTextBox& source);

    // Read-only for the user; the program can still write.
    bool Locked() const;
    void setLocked(bool locked);

    RichTextEdit* editor() const;

signals:
    void Change();
    void SelChange();
    void KeyDown(QKeyEvent* event);
    void KeyPress(QKeyEvent* event);
    void KeyUp(QKeyEvent* event);
    void MouseDown(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseUp(QMouseEvent* event);
    void DblClick();
    void GotFocus();
    void LostFocus();

private:
    friend class RichTextEdit;
    class WriteScope;

    QTextDocument* doc() const;
    // Qt position of a box position; roundUp decides for a position on the LF of a line end.
    int toQt(int pos, bool roundUp) const;
    int toBox(int qtPos) const;
    void select(int start, int end);
    void replaceAll(const Rtf::Document* rich, const QString& plain);
    void insertRich(QTextCursor& cursor, const Rtf::Document& rich, bool whole);
    Rtf::Document richRange(int qtStart, int qtEnd) const;
    void mergeSelFormat(const QTextCharFormat& format);
    QTextCharFormat selFormat() const;
    void insertFromMime(const QMimeData* source);
    void contentsChanged();
    void patchText(int pos, int removed, int added);

    RichTextEdit* m_edit = nullptr;
    mutable QString m_text;
    mutable bool m_textValid = false;
    int m_writeDepth = 0;
    bool m_pendingChange = false;
    int m_lastAnchor = -1;
    int m_lastPosition = -1;
    QString m_fileError;
};

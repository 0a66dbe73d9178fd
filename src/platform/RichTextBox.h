#pragma once

#include "platform/RichText.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QWidget>

#include <optional>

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
// The character formats come from the text's runs: a paragraph takes them as it is laid out.
class IndentedPlainLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    IndentedPlainLayout(QTextDocument* document, const RichText& text);

    QRectF blockBoundingRect(const QTextBlock& block) const override;
    QSizeF documentSize() const override;
    // A laid-out paragraph's runs changed and the change is about to be reported: it takes them when the
    // report reaches the layout, and the report's relayout compares against the place it had, without
    // laying it out once more first.
    void refreshFormats(const QTextBlock& block);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // Lays the block out at its indent unless its lines stand there already. True when it did.
    bool layOutIndented(const QTextBlock& block, bool always);

    const RichText& m_text;
    bool m_applying = false; // a paragraph is taking its runs
    QTextBlock m_held;       // a paragraph refreshed before the report of its change, and its place
    QRectF m_heldRect;
    qreal m_widest = 0;
};

// The editing widget inside a RichTextBox: a plain-layout editor over a document that holds the text and
// the paragraph indents, its character formats (colours, bold, italic, underline, fonts) laid out from
// the text's runs. It hands its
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
    void dropEvent(QDropEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    RichTextBox* m_box;
};

// The rich-text box every document, template and help window stands on: the view of a RichText.
//
// By default it shows a text of its own; setRichText binds it to another one (a document's), whose
// selection is then the box's cursor. Its text methods act on the text it shows and are the RichText's
// (positions count a line end as two characters; see there).
//
// Events:
// - Change() is the shown text's Change: raised synchronously by every change of the content, typed or
//   written by the program; a setter raises it once before it returns.
// - KeyDown(e) comes first for every key, then KeyPress(e) for a key that types a character (e->text()
//   not empty: Enter is "\r", Backspace "\b", Tab "\t"), then the box's own editing, and KeyUp(e) when the
//   key goes up. Both KeyDown and KeyPress reach the handler with the event marked ignored: a handler
//   that calls e->accept() swallows the key (the box does nothing more with it, and KeyDown's swallow also
//   skips KeyPress).
// - MouseDown/MouseMove/MouseUp(e) come before the box's own handling, DblClick() after it.
class RichTextBox : public QWidget, private RichTextView {
    Q_OBJECT

public:
    explicit RichTextBox(QWidget* parent = nullptr);
    ~RichTextBox() override;

    // The text the box shows.
    RichText& richText() const { return *m_rich; }
    // Shows `text` from now on, with the box's font, tab stops and indented layout; its selection becomes
    // the box's cursor. The box's own text stays for when the bound one goes.
    void setRichText(RichText& text);

    QString Text() const { return m_rich->Text(); }
    void setText(const QString& text) { m_rich->setText(text); }
    int TextLength() const { return m_rich->TextLength(); }

    QString TextRTF() const { return m_rich->TextRTF(); }
    void setTextRTF(const QString& rtf) { m_rich->setTextRTF(rtf); }
    void setTextRich(const Rtf::Document& rich) { m_rich->setTextRich(rich); }
    void formatWhole(int indentPixels, const QTextCharFormat* chars = nullptr)
    {
        m_rich->formatWhole(indentPixels, chars);
    }

    int SelStart() const { return m_rich->SelStart(); }
    void setSelStart(int pos) { m_rich->setSelStart(pos); }
    int SelLength() const { return m_rich->SelLength(); }
    void setSelLength(int length) { m_rich->setSelLength(length); }
    QString SelText() const { return m_rich->SelText(); }
    void setSelText(const QString& text) { m_rich->setSelText(text); }
    void append(const QString& text, const QColor& colour = QColor()) { m_rich->append(text, colour); }
    QString SelRTF() const { return m_rich->SelRTF(); }
    void setSelRTF(const QString& rtf) { m_rich->setSelRTF(rtf); }
    QMimeData* selectionMime() const { return m_rich->selectionMime(); }
    void replaceEach(const QList<int>& starts, int length, const QString& with)
    {
        m_rich->replaceEach(starts, length, with);
    }
    using Splice = RichText::Splice;
    void spliceEach(const QList<Splice>& splices, const QColor& colour = QColor())
    {
        m_rich->spliceEach(splices, colour);
    }

    QColor SelColor() const { return m_rich->SelColor(); }
    void setSelColor(const QColor& color) { m_rich->setSelColor(color); }
    bool SelBold() const { return m_rich->SelBold(); }
    void setSelBold(bool on) { m_rich->setSelBold(on); }
    bool SelItalic() const { return m_rich->SelItalic(); }
    void setSelItalic(bool on) { m_rich->setSelItalic(on); }
    bool SelUnderline() const { return m_rich->SelUnderline(); }
    void setSelUnderline(bool on) { m_rich->setSelUnderline(on); }
    QString SelFontName() const { return m_rich->SelFontName(); }
    void setSelFontName(const QString& name) { m_rich->setSelFontName(name); }
    double SelFontSize() const { return m_rich->SelFontSize(); }
    void setSelFontSize(double points) { m_rich->setSelFontSize(points); }
    int SelIndent() const { return m_rich->SelIndent(); }
    void setSelIndent(int pixels) { m_rich->setSelIndent(pixels); }

    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QFont Font() const;
    void setFont(const QFont& font);

    int Find(const QString& what, int start = 0, int end = -1, int options = 0)
    {
        return m_rich->Find(what, start, end, options);
    }
    void Span(const QString& chars, bool forward = true, bool negate = false) { m_rich->Span(chars, forward, negate); }
    int GetLineFromChar(int pos) const { return m_rich->GetLineFromChar(pos); }

    bool LoadFile(const QString& path, int type = rtfRTF, DiskFile::FileKind kind = DiskFile::FileKind::Document)
    {
        return m_rich->LoadFile(path, type, kind);
    }
    bool SaveFile(const QString& path, int type = rtfRTF) { return m_rich->SaveFile(path, type); }
    QString fileError() const { return m_rich->fileError(); }

    void copyDocument(const RichTextBox& source) { m_rich->copyDocument(*source.m_rich); }
    void writeChangedParagraphs(const RichTextBox& source) { m_rich->writeChangedParagraphs(*source.m_rich); }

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
    // A drag of the box's own selection is being dropped to move it to `at` (a position of the text before
    // the move): the source goes out first and the text goes in there after. Nothing: that drop is over.
    void MoveDrop(std::optional<int> at);
    // Text was dropped into the box and is in, the caret right after it.
    void Dropped();
    // `reason` tells focus the user or the program gave from focus that only comes back (see
    // focusComesBack in TextBox.h).
    void GotFocus(Qt::FocusReason reason);
    void LostFocus();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class RichTextEdit;

    void bind(RichText& text);
    QTextDocument* doc() const;

    // RichTextView
    QTextCursor textCursor() const override;
    void setTextCursor(const QTextCursor& cursor) override;
    bool undoable() const override;
    bool pausePainting() override;
    void resumePainting(bool painting) override;
    void viewedTextGone() override;

    RichTextEdit* m_edit = nullptr;
    RichText* m_own = nullptr;  // the box's own text, a child of the box
    RichText* m_rich = nullptr; // the text shown
    int m_lastAnchor = -1;
    int m_lastPosition = -1;
};

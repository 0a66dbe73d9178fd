/*
 * Keeps a rich text as a QTextDocument holding the characters and paragraph formats, with the
 * character formats beside it as runs in m_runs, one entry per paragraph. The two must agree in
 * paragraph count and lengths. The edits made here change both sides under a RunEdit, while an
 * edit from outside reaches documentChange, which brings the runs into step. WriteScope gathers
 * the resulting reports into one Change. A text can also wait in m_pending until something needs
 * the document. Callers count a paragraph end as two characters (CR LF), Qt as one, so positions
 * pass through toQt and toBox.
 */
#include "platform/RichText.h"

#include "platform/RichTextBox.h"

#include "platform/Rtf.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QAbstractUndoItem>
#include <QHash>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

// A twip is 1/1440 inch, so 15 of them make a pixel at 96 pixels to the inch: an indent of 300
// twips becomes a margin of 20 pixels, and richRange turns it back into 300.
constexpr double kTwipsPerPixel = 15.0;
const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlt = QStringLiteral("application/rtf");

// Every kind of line end becomes '\n', which QTextCursor turns into a paragraph. A CR LF must not become
// two paragraphs, and a line separator would be a line inside a paragraph that files cannot hold.
QString toParagraphBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The LF after a CR is skipped here, so "a\r\n\r\nb" gives two breaks and not four, while
        // a CR standing alone still gives one.
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            out += u'\n';
        } else {
            out += c;
        }
    }
    return out;
}

// Qt's raw text of a range to the box's form: paragraph ends as CR LF.
QString toCrLfText(const QString& raw)
{
    // The marks are counted first so that the result is allocated once at its exact size: "ab", a
    // mark and "c" are 4 characters and become 5. The loop below must fill precisely that many, as
    // the string starts uninitialized. A text without marks comes back as it is.
    const qsizetype marks = raw.count(QChar(QChar::ParagraphSeparator));
    if (marks == 0)
        return raw;
    QString out(raw.size() + marks, Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator) {
            *o++ = u'\r';
            *o++ = u'\n';
        } else {
            *o++ = c;
        }
    }
    return out;
}

// Decides where Find's whole words end. The underscore joins words, so "foo" is no whole word in
// "foo_bar", but it is one in "foo-bar".
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The format a character really shows: properties it does not set come from the box's font.
Rtf::CharFormat resolved(const QTextCharFormat& f, const QFont& base)
{
    Rtf::CharFormat r;
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        r.font = families.first();
    else if (f.hasProperty(QTextFormat::FontFamily))
        r.font = f.stringProperty(QTextFormat::FontFamily);
    else
        r.font = base.family();
    r.pointSize = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base.pointSizeF();
    // A font whose size was set in pixels reports a point size of -1, so a usable size is put in
    // its place.
    if (r.pointSize <= 0)
        r.pointSize = 10;
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.color = f.foreground().color();
    // Weights from DemiBold up count as bold, so a format with a weight between Normal and Bold
    // comes out as one of the two in the RTF and in SelBold.
    r.bold = (f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : base.weight()) >= QFont::DemiBold;
    r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
    r.underline = (f.hasProperty(QTextFormat::FontUnderline) || f.hasProperty(QTextFormat::TextUnderlineStyle))
        ? f.fontUnderline()
        : base.underline();
    return r;
}

// The opposite way to resolved: size, colour, weight, italic and underline are set even when they
// are plain, so text read from RTF does not take those from the box's font. The family alone may
// stay unset, and then the box's font shows through.
QTextCharFormat qtFormat(const Rtf::CharFormat& f)
{
    QTextCharFormat q;
    if (!f.font.isEmpty())
        q.setFontFamilies(QStringList{f.font});
    q.setFontPointSize(f.pointSize);
    q.setForeground(f.color.isValid() ? QBrush(f.color) : QBrush(Qt::black));
    q.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    q.setFontItalic(f.italic);
    q.setFontUnderline(f.underline);
    return q;
}

// A document reports its edits (contentsChange, which the text cache follows) only once it has a layout.
// Until a view shows the text and installs its own, this one stands in and lays nothing out.
class UnshownLayout final : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter*, const PaintContext&) override {}
    // -1 tells Qt that no text position lies at the point.
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

} // namespace

// Counts nested writes so that one operation raises at most one Change, when its outermost scope
// ends. Meanwhile contentsChanged just sets m_pendingChange. With alwaysChange the outermost scope
// raises Change even if the document reported nothing; on an inner scope the flag has no effect.
// Declare it before the RunEdit of the same operation, so that it outlives it and still catches
// the report made when the edit block closes.
class RichText::WriteScope {
public:
    explicit WriteScope(RichText& owner, bool alwaysChange = false) : m_owner(owner), m_always(alwaysChange)
    {
        ++m_owner.m_writeDepth;
    }
    ~WriteScope()
    {
        // The depth is lowered and the waiting flag cleared before the signal goes out, so a
        // Change handler that writes to the text opens an outermost scope of its own and gets its
        // own Change.
        if (--m_owner.m_writeDepth == 0 && (m_owner.m_pendingChange || m_always)) {
            m_owner.m_pendingChange = false;
            emit m_owner.Change();
        }
    }
    // A copy would lower m_writeDepth a second time.
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

private:
    RichText& m_owner;
    bool m_always;
};

// An edit the program makes on the document while keeping the runs itself, in one edit block (opened at
// the first change of the document, so an edit that changes nothing raises nothing). With the document's
// own undo on, the runs as they were and as they end go on its undo stack with the edit.
class RichText::RunEdit {
public:
    // Raising m_selfEdit makes documentChange leave the runs alone, since the code inside this
    // edit changes them itself. The edit that was current is kept in m_outer and put back at the
    // end, so edits may nest.
    RunEdit(RichText& owner, QTextCursor& cursor) : m_owner(owner), m_cursor(cursor), m_outer(owner.m_runEdit)
    {
        ++m_owner.m_selfEdit;
        m_owner.m_runEdit = this;
        // Only the outermost edit records undo. Its copy of the runs is taken here, before any
        // change, because callers may alter the runs before documentEdit is first called.
        m_undo = !m_outer && m_owner.undoable();
        if (m_undo)
            m_before = m_owner.m_runs.paragraphs();
    }
    ~RunEdit();
    RunEdit(const RunEdit&) = delete;
    RunEdit& operator=(const RunEdit&) = delete;

    // The document is about to change.
    void documentEdit();

private:
    RichText& m_owner;
    QTextCursor& m_cursor;
    RunEdit* m_outer;
    bool m_undo = false;
    bool m_documentEdited = false; // and the edit block is open
    // The runs before the edit; stays empty unless m_undo is set.
    std::vector<TextRuns::Paragraph> m_before;
};

// The runs before or after an edit on the document's undo stack. One that comes with a change of the
// text sets the runs when the text is back (the first item of an edit is undone last, its last item redone
// last), and the report of that change then leaves them as they are; one of formats alone shows them at once.
class RichText::RunsUndo : public QAbstractUndoItem {
public:
    // Before acts on undo alone and After on redo alone, as the pair surrounds the text changes of
    // one edit. Formats acts both ways and stands on the stack without a text change.
    enum Kind { Before, After, Formats };
    RunsUndo(RichText& owner, Kind kind, std::vector<TextRuns::Paragraph> before,
             std::vector<TextRuns::Paragraph> after)
        : m_owner(owner), m_kind(kind), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void undo() override
    {
        if (m_kind != After)
            set(m_before);
    }
    void redo() override
    {
        if (m_kind != Before)
            set(m_after);
    }

private:
    void set(const std::vector<TextRuns::Paragraph>& runs)
    {
        // Runs are taken over only when they have one entry for each paragraph the document has
        // now; otherwise those in place stay.
        if (int(runs.size()) != m_owner.m_doc->blockCount())
            return;
        m_owner.m_runs.assign(runs);
        m_owner.m_typingFormat = -1;
        if (m_kind == Formats) {
            const WriteScope scope(m_owner);
            m_owner.formatsChanged(0, m_owner.m_doc->characterCount() - 1);
        } else {
            // The document reports this undo or redo afterwards. The flag makes documentChange
            // skip followEdit for that report, which would otherwise apply the edit a second time
            // to runs that are already right.
            m_owner.m_runsExact = true;
        }
    }

    RichText& m_owner;
    Kind m_kind;
    std::vector<TextRuns::Paragraph> m_before;
    std::vector<TextRuns::Paragraph> m_after;
};

// Runs on the first document change of the edit; later calls return at once. The Before item has
// to go in ahead of that change: undo works backwards through the block, so the item put in first
// is undone last, when the paragraphs it describes are back.
void RichText::RunEdit::documentEdit()
{
    if (m_documentEdited)
        return;
    m_documentEdited = true;
    m_cursor.beginEditBlock();
    if (m_undo)
        m_owner.m_doc->appendUndoItem(new RunsUndo(m_owner, RunsUndo::Before, m_before, {}));
}

RichText::RunEdit::~RunEdit()
{
    // The After item goes in before the edit block closes, so that text and runs are undone and
    // redone as one step.
    if (m_undo && m_documentEdited)
        m_owner.m_doc->appendUndoItem(new RunsUndo(m_owner, RunsUndo::After, {}, m_owner.m_runs.paragraphs()));
    // The document reports the whole edit when its outermost block closes. m_selfEdit must still
    // be raised at that moment, or documentChange would follow an edit the runs already contain.
    if (m_documentEdited)
        m_cursor.endEditBlock();
    m_owner.m_runEdit = m_outer;
    --m_owner.m_selfEdit;
    m_owner.m_typingFormat = -1;
}

// Copies of the runs are worth taking only when the document records undo and an attached view
// allows it. Without a view the edits keep no run history.
bool RichText::undoable() const
{
    return m_doc->isUndoRedoEnabled() && m_view && m_view->undoable();
}

// Call this before each document change made inside a RunEdit. A change made without it would fall
// outside the edit block and carry no runs on the undo stack. Outside a RunEdit it does nothing.
void RichText::beforeDocumentEdit()
{
    if (m_runEdit)
        m_runEdit->documentEdit();
}

// --- the writer ---

RichText::Writer::Writer(TextRuns& runs, bool keepText) : m_runs(runs), m_keepText(keepText)
{
    // A document has at least one paragraph, and so does a writer, which keeps front() and back()
    // valid. m_paragraphs and m_blocks grow together, and m_text, when it is kept, holds one LF
    // between two neighbouring paragraphs.
    m_paragraphs.emplace_back();
    m_blocks.emplace_back();
}

// Formats the paragraph the writer started with and adds none. m_markSet records that a mark was
// given, so replaceParagraphs and reformatWhole know whether to replace the one in place.
void RichText::Writer::firstParagraph(const QTextBlockFormat& block, int mark)
{
    m_blocks.front() = block;
    m_paragraphs.front().mark = mark;
    m_markSet = true;
}

// Cuts the text at line ends; the loop goes one step past the end to take the last piece. "ab\nc"
// in format 5 gives a run of 2, a new paragraph with mark 5, and a run of 1. CR and LF each end a
// paragraph here, so text with CR LF must go through toParagraphBreaks first, as replaceAll does.
void RichText::Writer::text(QStringView text, int format)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != u'\n' && text[i] != u'\r' && text[i] != QChar::ParagraphSeparator)
            continue;
        const QStringView piece = text.sliced(start, i - start);
        TextRuns::append(m_paragraphs.back().runs, int(piece.size()), format);
        if (m_keepText)
            m_text += piece;
        if (end)
            break;
        paragraph(m_blocks.back(), format);
        start = i + 1;
    }
}

void RichText::Writer::paragraph(const QTextBlockFormat& block, int mark)
{
    if (m_keepText)
        m_text += u'\n';
    m_paragraphs.push_back({mark, {}});
    // The block may be the last element of m_blocks itself, as text() passes it; push_back handles
    // that even when it has to reallocate.
    m_blocks.push_back(block);
}

void RichText::Writer::reserve(qsizetype characters, qsizetype paragraphs)
{
    if (m_keepText)
        m_text.reserve(m_text.size() + characters + paragraphs);
    m_paragraphs.reserve(m_paragraphs.size() + size_t(paragraphs));
    m_blocks.reserve(m_blocks.size() + size_t(paragraphs));
}

// An empty paragraph answers with its mark. That lets writeRich carry the last format on into
// paragraphs that have no usable run.
int RichText::Writer::currentFormat() const
{
    const TextRuns::Paragraph& p = m_paragraphs.back();
    return p.runs.empty() ? p.mark : p.runs.back().format;
}

// --- the text ---

RichText::RichText(QObject* parent) : QObject(parent), m_doc(new QTextDocument(this)), m_cursor(m_doc)
{
    m_doc->setDocumentLayout(new UnshownLayout(m_doc));
    connect(m_doc, &QTextDocument::contentsChange, this, &RichText::documentChange);
    connect(m_doc, &QTextDocument::contentsChanged, this, &RichText::contentsChanged);
}

RichText::~RichText()
{
    // The document is a child object, deleted by QObject's destructor when the members here are
    // already gone. Cutting its signals first keeps it from calling into them.
    disconnect(m_doc, nullptr, this, nullptr);
    if (m_view)
        m_view->viewedTextGone();
}

// A waiting text is filled in first, since the fill replaces the document's content and moves the
// caret. With a view attached the view's cursor counts, and m_cursor serves only while there is
// none.
QTextCursor RichText::cursor() const
{
    fillNow();
    return m_view ? m_view->textCursor() : m_cursor;
}

void RichText::setCursor(const QTextCursor& cursor)
{
    if (m_view)
        m_view->setTextCursor(cursor);
    else
        m_cursor = cursor;
}

void RichText::setView(RichTextView* view)
{
    if (view == m_view)
        return;
    // Read before m_view changes, because cursor() asks the view that is still attached. setCursor
    // then hands the selection to the new view, or to m_cursor when the view is null.
    const QTextCursor selection = cursor();
    m_view = view;
    setCursor(selection);
}

void RichText::contentsChanged()
{
    if (m_writeDepth > 0)
        m_pendingChange = true;
    else
        emit Change();
}

const TextRuns& RichText::runs() const
{
    fillNow();
    return m_runs;
}

// The document reports an edit: one the program made has its runs already, one from outside is followed.
void RichText::documentChange(int pos, int removed, int added)
{
    // The flag is read and cleared in one step, so one undo or redo excuses one report. During the
    // program's own edits the test stops at m_selfEdit and leaves the flag alone.
    if (m_selfEdit == 0 && !std::exchange(m_runsExact, false))
        followEdit(pos, removed, added);
    // A paragraph laid out already is laid out again at once after this report: it gets its runs first.
    // Larger edits drop the layouts, which take their runs when they are made again.
    const QTextBlock block = m_doc->findBlock(pos);
    // True when the change lies in one paragraph that has lines already, and the runs fit the
    // document. The last added character is at pos + added - 1, for example 12 for 3 characters
    // added at 10; max() covers a pure removal, where added is 0.
    if (block.isValid() && block == m_doc->findBlock(std::max(pos, pos + added - 1))
        && m_runs.paragraphCount() == m_doc->blockCount() && block.layout()->lineCount() > 0)
        refreshLayoutFormats(block);
    emit textChanged(pos, removed, added);
    patchText(pos, removed, added);
}

void RichText::followEdit(int pos, int removed, int added)
{
    // The text before pos is the same as before the edit, so the paragraph number and offset found
    // in the changed document also hold for the runs, which still describe the old one.
    QTextBlock block = m_doc->findBlock(pos);
    if (!block.isValid())
        block = m_doc->lastBlock();
    const int n = block.blockNumber();
    const int offset = pos - block.position();
    // The typing format applies only to text that goes in right where the caret had it set, with
    // nothing removed. Otherwise the new text takes the format of the character before it, or at a
    // paragraph start that of the paragraph's first character.
    int typing = m_typingFormat >= 0 && m_typingPos == pos && removed == 0 ? m_typingFormat : -1;
    m_runs.remove(n, offset, removed);
    if (added > 0) {
        if (typing < 0) {
            if (offset > 0)
                typing = m_runs.formatAt(n, offset - 1);
            else
                typing = n < m_runs.paragraphCount() ? m_runs.formatAt(n, 0) : 0;
        }
        // The inserted characters as the document now holds them: pieces of paragraphs between line ends.
        std::vector<TextRuns::Paragraph> pieces(1);
        // Walks the paragraphs the added range now covers. With "x\ny" typed into "ab" after the
        // a, the document holds "ax" and "yb" and added is 3: the first paragraph takes 1, the
        // line end 1 and the second paragraph 1, which gives two pieces of length 1.
        int left = added;
        int at = offset;
        for (QTextBlock b = block; b.isValid();) {
            const int take = std::clamp(b.length() - 1 - at, 0, left);
            TextRuns::append(pieces.back().runs, take, typing);
            left -= take;
            if (left <= 0)
                break;
            --left; // the line end
            b = b.next();
            if (!b.isValid())
                break;
            pieces.push_back({typing, {}});
            at = 0;
        }
        m_runs.insert(n, offset, std::move(pieces));
    }
    // The typing format moves along behind the inserted text, so the next character typed there
    // takes it too. Any other edit drops it.
    if (m_typingFormat >= 0 && typing == m_typingFormat && m_typingPos == pos)
        m_typingPos = pos + added;
    else
        m_typingFormat = -1;

    // The runs must fit the paragraphs; when an odd report leaves them otherwise, they are made to fit.
    if (m_runs.paragraphCount() != m_doc->blockCount()) {
        // Surplus entries are cut off at the end and missing ones added there empty. The loop
        // below then corrects the lengths of the paragraphs the edit touched.
        std::vector<TextRuns::Paragraph> fitted = m_runs.paragraphs();
        fitted.resize(size_t(m_doc->blockCount()));
        m_runs.assign(std::move(fitted));
    }
    QTextBlock b = m_doc->findBlockByNumber(n);
    const QTextBlock last = m_doc->findBlock(pos + added);
    for (int k = n; b.isValid(); b = b.next(), ++k) {
        // The block's length includes its line end, which the runs do not count. Surplus run
        // length is cut from the paragraph's end, and a shortfall is filled in the format found
        // there: with 3 of 5 characters covered, a run of 2 goes in at offset 3.
        const int want = b.length() - 1;
        const TextRuns::Paragraph& p = m_runs.paragraph(k);
        const int have = p.length();
        if (have > want)
            m_runs.remove(k, want, have - want);
        else if (have < want)
            m_runs.insert(k, have, {TextRuns::Paragraph{0, {{want - have, m_runs.formatAt(k, have)}}}});
        if (b == last)
            break;
    }
}

// Announces that formats in a range of Qt positions changed while the characters did not. The
// range is widened to whole paragraphs, and an empty range still covers the paragraph it lies in.
// Callers change m_runs first, because the display formats are read from there.
void RichText::formatsChanged(int from, int to)
{
    const QTextBlock first = m_doc->findBlock(from);
    QTextBlock last = m_doc->findBlock(std::max(from, to - 1));
    if (!first.isValid())
        return;
    if (!last.isValid())
        last = m_doc->lastBlock();
    // A line end taken in changes the next paragraph's mark.
    if (to > last.position() + last.length() - 1 && last.next().isValid())
        last = last.next();
    const int start = first.position();
    const int length = last.position() + last.length() - start;
    // As in documentChange, a single paragraph with lines gets its new formats before the document
    // is told to lay it out again.
    if (first == last && first.layout()->lineCount() > 0)
        refreshLayoutFormats(first);
    m_doc->markContentsDirty(start, length);
    // The same length is given as removed and added because the characters stay. The cached m_text
    // is not touched for the same reason.
    emit textChanged(start, length, length);
    contentsChanged();
}

void RichText::refreshLayoutFormats(const QTextBlock& block)
{
    // A layout of our own type refreshes the paragraph itself; under another layout, such as the
    // one standing in, the formats go straight to the paragraph's QTextLayout.
    if (auto* layout = qobject_cast<IndentedPlainLayout*>(m_doc->documentLayout()))
        layout->refreshFormats(block);
    else
        applyLayoutFormats(block);
}

void RichText::applyLayoutFormats(const QTextBlock& block) const
{
    // Formats set on a QTextLayout affect the display alone: the document does not change, so
    // there is no report and no undo step. The range check covers a moment when the runs have
    // fewer entries than the document has paragraphs.
    const int n = block.blockNumber();
    if (n >= 0 && n < m_runs.paragraphCount())
        block.layout()->setFormats(m_runs.layoutFormats(n));
}

// --- positions ---

int RichText::toQt(int pos, bool roundUp) const
{
    QTextDocument* d = doc();
    if (pos <= 0)
        return 0;
    // The last block whose box start (Qt start + one extra character per earlier line end) is <= pos.
    int lo = 0;
    // Halving finds the paragraph without walking them all. Rounding mid up is needed for the loop
    // to end: with lo 0 and hi 1, a mid of 0 could leave lo where it is.
    int hi = d->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (d->findBlockByNumber(mid).position() + mid <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = d->findBlockByNumber(lo);
    const int offset = pos - (block.position() + lo);
    const int length = block.length() - 1;
    if (offset <= length)
        return block.position() + offset;
    // On the LF of the line end, or past the end of the text.
    if (!block.next().isValid())
        return block.position() + length;
    // In "ab\r\ncd" position 3 lies between CR and LF. Rounded down it becomes Qt position 2,
    // before the line end, and rounded up 3, after it. select rounds the start down and the end
    // up, so half a line end selects the whole one.
    return roundUp ? block.position() + length + 1 : block.position() + length;
}

int RichText::toBox(int qtPos) const
{
    // One more character for each line end before the position: in "ab\r\ncd" the c is at 3 for Qt
    // and at 4 for the box.
    return qtPos + doc()->findBlock(qtPos).blockNumber();
}

int RichText::TextLength() const
{
    const QTextDocument* d = doc();
    // Qt's count includes a final paragraph end that the text does not have, hence the first - 1.
    // Each real line end then adds one for its LF: "ab\r\ncd" has a Qt count of 6 and 2
    // paragraphs, so 6 - 1 + 2 - 1 = 6.
    return d->characterCount() - 1 + d->blockCount() - 1;
}

int RichText::GetLineFromChar(int pos) const
{
    // The number counts paragraphs from 0, not the lines a view wraps them into. A negative
    // position gives 0 and one past the end gives the last paragraph.
    return doc()->findBlock(toQt(std::max(0, pos), false)).blockNumber();
}

// Positions outside the text are pulled into it, and an end before the start gives a caret at the
// start. The caret lands at the end of the selection and the anchor at its start.
void RichText::select(int start, int end)
{
    const int length = TextLength();
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    QTextCursor c = cursor();
    c.setPosition(toQt(start, false));
    if (end > start)
        c.setPosition(toQt(end, true), QTextCursor::KeepAnchor);
    setCursor(c);
}

int RichText::SelStart() const
{
    // A waiting text goes in with the caret at the start.
    if (m_pending)
        return 0;
    return toBox(cursor().selectionStart());
}

// This collapses the selection, so a caller that wants a range sets the start first and the length
// after it.
void RichText::setSelStart(int pos)
{
    select(pos, pos);
}

int RichText::SelLength() const
{
    if (m_pending)
        return 0;
    const QTextCursor c = cursor();
    // Both ends are converted before subtracting, so a selected line end counts as 2. The
    // difference of the Qt positions would count it as 1.
    return toBox(c.selectionEnd()) - toBox(c.selectionStart());
}

void RichText::setSelLength(int length)
{
    const int start = SelStart();
    select(start, start + std::max(0, length));
}

// --- text ---

QString RichText::Text() const
{
    // The text is rebuilt from the document only after something marked the copy as out of date;
    // small edits keep it current through patchText.
    if (!m_textValid) {
        m_text = toCrLfText(doc()->toRawText());
        m_textValid = true;
    }
    return m_text;
}

// Keeps the cached Text in step with a change of the document, so typing or a replace loop does not rebuild
// it whole each time. Qt reports the changed range in its own positions; everything before it is unchanged.
void RichText::patchText(int pos, int removed, int added)
{
    if (!m_textValid)
        return;
    // The copy counts as out of date until the patch has succeeded, so each early return below
    // simply leads to a rebuild on the next read.
    m_textValid = false;
    const int qtLength = doc()->characterCount() - 1;
    // A large change (a whole text formatted or coloured) is read again only when the text is next
    // wanted: copying it out here would be wasted when formats alone changed.
    constexpr int kPatchAtMost = 4096;
    if (pos < 0 || pos > qtLength || removed < 0 || added < 0 || added > kPatchAtMost)
        return;
    // A report may take in the final paragraph end, which is no part of the text.
    added = std::min(added, qtLength - pos);
    const int start = toBox(pos);
    if (start > m_text.size())
        return;
    // The old range: a line end in the cached text is one Qt character.
    qsizetype end = start;
    // Measures the removed range in the old text, which the cache still holds. With "ab\r\ncd"
    // cached and 2 Qt characters removed at 1, the b moves end to 2 and the CR LF to 4, so "acd"
    // is left.
    for (int n = 0; n < removed && end < m_text.size(); ++n)
        end += (m_text[end] == u'\r' && end + 1 < m_text.size() && m_text[end + 1] == u'\n') ? 2 : 1;
    QString now;
    if (added > 0) {
        QTextCursor c(doc());
        c.setPosition(pos);
        c.setPosition(pos + added, QTextCursor::KeepAnchor);
        now = toCrLfText(c.selectedText());
    }
    m_text.replace(start, end - start, now);
    // The patch is trusted only when its length matches the document's; otherwise the next read
    // rebuilds the text.
    m_textValid = m_text.size() == TextLength();
}

void RichText::setText(const QString& text)
{
    dropPending();
    WriteScope scope(*this, true);
    replaceAll(nullptr, text);
}

QString RichText::TextRTF() const
{
    return Rtf::write(richRange(0, doc()->characterCount() - 1));
}

void RichText::setTextRTF(const QString& rtf)
{
    // Text that is not RTF is shown as plain text here, whereas LoadFile refuses it.
    bool isRtf = false;
    const Rtf::Document rich = Rtf::read(rtf, &isRtf);
    dropPending();
    WriteScope scope(*this, true);
    if (isRtf)
        replaceAll(&rich, QString());
    else
        replaceAll(nullptr, rtf);
}

void RichText::setTextRich(const Rtf::Document& rich)
{
    dropPending();
    WriteScope scope(*this, true);
    replaceAll(&rich, QString());
}

// A text set but not yet put into the document. `filled` is called at most once: with a document
// when the text has gone in, or with null when another text took its place first.
struct RichText::Pending {
    Rtf::Document rich;
    std::function<void(const Rtf::Document*)> filled;
    std::function<void(Writer&)> write; // when set, it writes the text instead of `rich`
    bool empty = false;                 // with `write`: whether the text is empty
};

void RichText::setTextRichLater(Rtf::Document rich, std::function<void(const Rtf::Document*)> filled)
{
    dropPending();
    m_pending = std::make_unique<Pending>(Pending{std::move(rich), std::move(filled), {}, false});
    // The cached text belongs to the old content. It is marked before Change goes out, because a
    // handler may ask for the text and so cause the fill at once.
    m_textValid = false;
    emit Change();
}

void RichText::setTextWrittenLater(std::function<void(Writer&)> write, bool empty, std::function<void(bool)> filled)
{
    dropPending();
    // Adapts the callback to the form Pending uses: true when the text was written, false when it
    // was dropped. On filling, `rich` is just an empty document here, and only its not being null
    // counts.
    auto told = [filled = std::move(filled)](const Rtf::Document* rich) {
        if (filled)
            filled(rich != nullptr);
    };
    m_pending = std::make_unique<Pending>(Pending{Rtf::Document(), std::move(told), std::move(write), empty});
    m_textValid = false;
    emit Change();
}

void RichText::fillNow() const
{
    if (!m_pending)
        return;
    // Taken out before the work starts, so the calls to fillNow that come back during the fill
    // find nothing waiting and return.
    const std::unique_ptr<Pending> pending = std::move(m_pending);
    auto* self = const_cast<RichText*>(this);
    {
        // Its Change was raised when it was set.
        const QSignalBlocker quiet(self);
        // The fill may set m_pendingChange when it happens inside an outer WriteScope. Restoring
        // the old value keeps that scope from raising a Change for a text already announced.
        const bool changeWaiting = self->m_pendingChange;
        if (pending->write)
            self->replaceWith(pending->write);
        else
            self->replaceAll(&pending->rich, QString());
        self->m_pendingChange = changeWaiting;
    }
    // Called once the signals are free again, so what the callback does to the text is reported as
    // usual.
    if (pending->filled)
        pending->filled(&pending->rich);
}

void RichText::dropPending()
{
    if (!m_pending)
        return;
    // Taken out first, so a callback that looks at this text no longer finds the dropped one
    // waiting.
    const std::unique_ptr<Pending> dropped = std::move(m_pending);
    if (dropped->filled)
        dropped->filled(nullptr);
}

bool RichText::isEmpty() const
{
    if (!m_pending)
        return m_doc->isEmpty();
    // Answers without filling in the document. What `write` would produce cannot be known before
    // it runs, so its setter had to say whether it is empty. For a rich document, runs with a
    // format index out of range do not count as text, since writeRich leaves them out. The
    // document must have at least one paragraph.
    if (m_pending->write)
        return m_pending->empty;
    const Rtf::Document& rich = m_pending->rich;
    if (rich.paragraphs.size() > 1)
        return false;
    for (const Rtf::Run& r : rich.paragraphs.first().runs)
        if (r.format >= 0 && r.format < rich.formats.size() && !r.text.isEmpty())
            return false;
    return true;
}

QTextCharFormat RichText::charFormat(const Rtf::CharFormat& rich) { return qtFormat(rich); }

Rtf::CharFormat RichText::richFormat(const QTextCharFormat& format) const { return resolved(format, doc()->defaultFont()); }

namespace {

// A format through a merge of `delta`, each format worked out once.
class Merging {
public:
    Merging(TextRuns& runs, const QTextCharFormat& delta) : m_runs(runs), m_delta(delta) {}
    int operator()(int id)
    {
        const auto it = m_done.constFind(id);
        if (it != m_done.constEnd())
            return it.value();
        QTextCharFormat f = m_runs.format(id);
        // Only the properties set in the delta change: bold merged into red italic text leaves it
        // red and italic.
        f.merge(m_delta);
        const int merged = m_runs.intern(f);
        m_done.insert(id, merged);
        return merged;
    }

private:
    TextRuns& m_runs;
    QTextCharFormat m_delta;
    QHash<int, int> m_done;
};

} // namespace

// Merging changes the left margin and keeps the other paragraph properties. The RunEdit matters
// although no text changes: Qt reports a paragraph format change as text removed and added again,
// and followEdit would then give the whole range one format.
void RichText::indentWhole(int indentPixels)
{
    QTextCursor c(doc());
    RunEdit edit(*this, c);
    c.select(QTextCursor::Document);
    QTextBlockFormat indent;
    indent.setLeftMargin(indentPixels);
    beforeDocumentEdit();
    c.mergeBlockFormat(indent);
}

void RichText::formatWhole(int indentPixels, const QTextCharFormat* chars)
{
    WriteScope scope(*this, true);
    QTextDocument* d = doc();
    const bool undo = d->isUndoRedoEnabled();
    // Turning undo off also empties the document's undo stack, so no older step remains that could
    // bring back runs from before this change.
    d->setUndoRedoEnabled(false);
    if (chars) {
        Merging merged(m_runs, *chars);
        m_runs.reformatAll([&](int id) { return merged(id); });
    }
    indentWhole(indentPixels);
    if (chars)
        formatsChanged(0, d->characterCount() - 1);
    d->setUndoRedoEnabled(undo);
    setCursor(QTextCursor(d));
}

// Replaces the whole document in one edit, without an undo trail, caret at the start.
void RichText::replaceAll(const Rtf::Document* rich, const QString& plain)
{
    replaceWith([&](Writer& w) {
        if (rich) {
            writeRich(w, *rich);
        } else {
            // Black is the one property set, so plain text takes its family, size and style from
            // the box's font.
            QTextCharFormat plainFormat;
            plainFormat.setForeground(QBrush(Qt::black));
            const int format = w.format(plainFormat);
            w.firstParagraph(QTextBlockFormat(), format);
            w.text(toParagraphBreaks(plain), format);
        }
    });
}

void RichText::replaceWith(const std::function<void(Writer&)>& write)
{
    m_textValid = false; // rebuilt on the next read, not patched
    QTextDocument* d = doc();
    // The new content is written completely before anything is cleared, so `write` may still read
    // the old text.
    Writer w(m_runs);
    write(w);
    const bool undo = d->isUndoRedoEnabled();
    d->setUndoRedoEnabled(false);
    {
        // Dropping the old text whole costs far less than removing it paragraph by paragraph.
        ++m_selfEdit;
        m_runs.assign({});
        d->clear();
        --m_selfEdit;
        QTextCursor c(d);
        RunEdit edit(*this, c);
        beforeDocumentEdit();
        // Set before the text goes in, because the paragraphs made by insertText inherit the
        // format of the one they split. Only those that differ then need a format of their own,
        // which saves work on long texts of one indent.
        c.setBlockFormat(w.m_blocks.front());
        const QTextBlockFormat inherited = c.blockFormat();
        if (!w.m_text.isEmpty())
            c.insertText(w.m_text);
        if (w.m_blocks.size() > 1) {
            QTextBlock b = d->begin().next();
            for (size_t i = 1; i < w.m_blocks.size() && b.isValid(); ++i, b = b.next()) {
                if (w.m_blocks[i] != inherited) {
                    QTextCursor at(b);
                    at.setBlockFormat(w.m_blocks[i]);
                }
            }
        }
        // Must come before the RunEdit ends: the document reports the edit then, and listeners
        // expect runs that fit the new paragraphs.
        m_runs.assign(std::move(w.m_paragraphs));
    }
    d->setUndoRedoEnabled(undo);
    m_typingFormat = -1;
    setCursor(QTextCursor(d));
}

void RichText::rewrite(const std::function<void(Writer&)>& write)
{
    dropPending();
    WriteScope scope(*this, true);
    replaceWith(write);
}

void RichText::insertPieces(QTextCursor& c, const QString& text, std::vector<TextRuns::Paragraph> pieces)
{
    // The place is noted before the insertion, which moves the cursor. `pieces` has to match
    // `text`, with one entry more than it has line ends and the same lengths, or the runs stop
    // fitting the document. The cursor should have no selection, since insertText would replace it
    // and the runs would not follow.
    const QTextBlock block = c.block();
    const int n = block.blockNumber();
    const int offset = c.position() - block.position();
    if (!text.isEmpty()) {
        beforeDocumentEdit();
        c.insertText(text);
    }
    m_runs.insert(n, offset, std::move(pieces));
}

void RichText::removeSelection(QTextCursor& c)
{
    if (!c.hasSelection())
        return;
    // The selection is gone after the removal, so its place is read first. The lengths are Qt's,
    // with a line end counting as one.
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    const QTextBlock block = m_doc->findBlock(start);
    const int n = block.blockNumber();
    const int offset = start - block.position();
    beforeDocumentEdit();
    c.removeSelectedText();
    m_runs.remove(n, offset, end - start);
}

void RichText::replaceParagraphs(int first, int count, const std::function<void(Writer&)>& write)
{
    QTextDocument* d = doc();
    // An out-of-range request is moved to existing paragraphs, and at least one paragraph is
    // replaced.
    first = std::clamp(first, 0, d->blockCount() - 1);
    count = std::clamp(count, 1, d->blockCount() - first);
    Writer w(m_runs);
    write(w);
    WriteScope scope(*this);
    const QTextBlock firstBlock = d->findBlockByNumber(first);
    const QTextBlock lastBlock = d->findBlockByNumber(first + count - 1);
    QTextCursor c(d);
    RunEdit edit(*this, c);
    c.setPosition(firstBlock.position());
    // Stops before the last paragraph's line end. One empty paragraph is left to take the new
    // content, and the paragraph after it is not drawn in.
    c.setPosition(lastBlock.position() + lastBlock.length() - 1, QTextCursor::KeepAnchor);
    removeSelection(c);
    beforeDocumentEdit();
    c.setBlockFormat(w.m_blocks.front());
    // Without a call to firstParagraph the paragraph keeps the mark it had.
    if (w.m_markSet)
        m_runs.setMark(first, w.m_paragraphs.front().mark);
    const QTextBlockFormat inherited = c.blockFormat();
    const size_t written = w.m_blocks.size();
    insertPieces(c, w.m_text, std::move(w.m_paragraphs));
    QTextBlock b = d->findBlockByNumber(first);
    for (size_t i = 1; i < written && b.isValid(); ++i) {
        b = b.next();
        if (b.isValid() && w.m_blocks[i] != inherited) {
            beforeDocumentEdit();
            QTextCursor at(b);
            at.setBlockFormat(w.m_blocks[i]);
        }
    }
}

bool RichText::reformatWhole(const std::function<void(Writer&)>& write, int indentPixels)
{
    QTextDocument* d = doc();
    // This writer keeps no characters, only runs and paragraph formats, so the checks below
    // compare lengths and not the text itself. The caller must know that the characters are the
    // same. On a mismatch the function returns false with the text and its runs as they were.
    Writer w(m_runs, false);
    write(w);
    if (int(w.m_paragraphs.size()) != d->blockCount())
        return false;
    bool indented = true;
    {
        size_t i = 0;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next(), ++i) {
            if (w.m_paragraphs[i].length() != b.length() - 1)
                return false;
            // Notes whether the paragraphs all have the indent already; if so, the document itself
            // is not edited.
            indented = indented && b.blockFormat().leftMargin() == indentPixels;
        }
    }
    WriteScope scope(*this, true);
    if (!w.m_markSet)
        w.m_paragraphs.front().mark = m_runs.paragraph(0).mark;
    m_runs.assign(std::move(w.m_paragraphs));
    // The formats are restored through the document's own snapshots: no undo trail of their own.
    const bool undo = d->isUndoRedoEnabled();
    d->setUndoRedoEnabled(false);
    if (!indented)
        indentWhole(indentPixels);
    // Comes after the runs and the indent are in place, as this is where displays are told to read
    // them again.
    formatsChanged(0, d->characterCount() - 1);
    d->setUndoRedoEnabled(undo);
    m_typingFormat = -1;
    setCursor(QTextCursor(d));
    return true;
}

void RichText::writeRich(Writer& w, const Rtf::Document& rich)
{
    // Translates the document's format indexes into run format ids once, so that the runs below
    // need only a lookup. An index outside this table drops its run.
    std::vector<int> formats;
    formats.reserve(size_t(rich.formats.size()));
    for (const Rtf::CharFormat& f : rich.formats)
        formats.push_back(w.format(qtFormat(f)));
    // Paragraphs of one indent share one block format: a file's lines nearly all have the same.
    QTextBlockFormat last;
    int lastTwips = -1;
    auto indented = [&](const Rtf::Paragraph& p) {
        if (p.indentTwips != lastTwips) {
            last = QTextBlockFormat();
            last.setLeftMargin(p.indentTwips / kTwipsPerPixel);
            lastTwips = p.indentTwips;
        }
        return last;
    };
    // An empty paragraph still needs a format for its mark: its first run's if usable, otherwise
    // the one last written.
    auto firstFormat = [&](const Rtf::Paragraph& p) {
        const int f = p.runs.isEmpty() ? -1 : p.runs.first().format;
        return f >= 0 && f < int(formats.size()) ? formats[size_t(f)] : w.currentFormat();
    };
    const qsizetype count = rich.paragraphs.size();
    qsizetype characters = 0;
    for (const Rtf::Paragraph& p : rich.paragraphs) {
        for (const Rtf::Run& r : p.runs)
            characters += r.text.size();
    }
    w.reserve(characters, count);
    for (qsizetype i = 0; i < count; ++i) {
        const Rtf::Paragraph& p = rich.paragraphs[i];
        if (i == 0)
            w.firstParagraph(indented(p), firstFormat(p));
        for (const Rtf::Run& r : p.runs) {
            if (r.format >= 0 && r.format < int(formats.size()))
                w.text(r.text, formats[size_t(r.format)]);
        }
        if (i + 1 < count)
            w.paragraph(indented(rich.paragraphs[i + 1]), firstFormat(rich.paragraphs[i + 1]));
    }
}

// Rich text inserted at the cursor: its paragraphs take their indents into the paragraph they split (when
// more than one), the new paragraphs between, and the last keeps the format of the one it split.
void RichText::insertRich(QTextCursor& c, const Rtf::Document& rich)
{
    Writer w(m_runs);
    std::vector<int> formats;
    formats.reserve(size_t(rich.formats.size()));
    for (const Rtf::CharFormat& f : rich.formats)
        formats.push_back(w.format(qtFormat(f)));
    // The format of the paragraph being split. New indents are laid over it, so its other
    // properties carry over, and the last inserted paragraph keeps it whole.
    const QTextBlockFormat tailFormat = c.blockFormat();
    auto indented = [&](const Rtf::Paragraph& p) {
        QTextBlockFormat b = tailFormat;
        b.setLeftMargin(p.indentTwips / kTwipsPerPixel);
        return b;
    };
    const int startFormat = cursorFormat(c.position());
    auto firstFormat = [&](const Rtf::Paragraph& p) {
        const int f = p.runs.isEmpty() ? -1 : p.runs.first().format;
        if (f >= 0 && f < int(formats.size()))
            return formats[size_t(f)];
        return w.m_paragraphs.size() == 1 && w.m_paragraphs.front().runs.empty() ? startFormat : w.currentFormat();
    };
    const qsizetype count = rich.paragraphs.size();
    // Three paragraphs A, B, C put between x and y give "xA", "B" and "Cy": the first two take
    // their own indents and the third keeps that of the split paragraph. A single paragraph
    // changes no indent.
    w.firstParagraph(count > 1 ? indented(rich.paragraphs.first()) : tailFormat, startFormat);
    for (qsizetype i = 0; i < count; ++i) {
        for (const Rtf::Run& r : rich.paragraphs[i].runs) {
            if (r.format >= 0 && r.format < int(formats.size()))
                w.text(r.text, formats[size_t(r.format)]);
        }
        if (i + 1 < count) {
            const Rtf::Paragraph& next = rich.paragraphs[i + 1];
            w.paragraph(i + 2 < count ? indented(next) : tailFormat, firstFormat(next));
        }
    }
    const QTextBlock block = c.block();
    if (w.m_blocks.front() != tailFormat) {
        beforeDocumentEdit();
        c.setBlockFormat(w.m_blocks.front());
    }
    const size_t written = w.m_blocks.size();
    insertPieces(c, w.m_text, std::move(w.m_paragraphs));
    QTextBlock b = block;
    for (size_t i = 1; i < written && b.isValid(); ++i) {
        b = b.next();
        // The edit block is open by now: a second paragraph means there was a line end, and
        // insertPieces has put it in.
        if (b.isValid() && w.m_blocks[i] != w.m_blocks.front()) {
            QTextCursor at(b);
            at.setBlockFormat(w.m_blocks[i]);
        }
    }
}

Rtf::Document RichText::richRange(int qtStart, int qtEnd) const
{
    Rtf::Document out;
    const QFont base = doc()->defaultFont();
    QHash<int, int> formatOf; // run format id -> our format index
    auto formatFor = [&](int id) {
        auto it = formatOf.constFind(id);
        if (it != formatOf.constEnd())
            return it.value();
        const int ours = out.formatIndex(resolved(m_runs.format(id), base));
        formatOf.insert(id, ours);
        return ours;
    };
    QTextBlock block = doc()->findBlock(qtStart);
    const QTextBlock endBlock = doc()->findBlock(qtEnd);
    bool first = true;
    while (block.isValid()) {
        if (!first)
            out.newParagraph(0);
        first = false;
        // The 0.5 rounds to the nearest twip, as a margin such as 2.2 pixels need not multiply
        // back to exactly 33.
        out.paragraphs.last().indentTwips = int(block.blockFormat().leftMargin() * kTwipsPerPixel + 0.5);
        const int n = block.blockNumber();
        if (n < m_runs.paragraphCount()) {
            const QString text = block.text();
            int at = block.position();
            for (const TextRuns::Run& r : m_runs.paragraph(n).runs) {
                // Cuts the run to the range asked for. In a paragraph at 10 with runs of 4 and 6,
                // the range 12 to 16 takes 2 characters from the first run and 2 from the second.
                const int s = std::max(at, qtStart);
                const int e = std::min(at + r.length, qtEnd);
                if (s < e)
                    out.append(text.mid(s - block.position(), e - s), formatFor(r.format));
                at += r.length;
            }
        }
        if (block == endBlock)
            break;
        block = block.next();
    }
    return out;
}

// --- formats at a place ---

int RichText::cursorFormat(int qtPos) const
{
    const QTextBlock block = doc()->findBlock(qtPos);
    if (!block.isValid())
        return 0;
    const int n = block.blockNumber();
    const int offset = qtPos - block.position();
    // A length above 1 means the paragraph has text besides its line end. At its start the first
    // character's format counts, in an empty paragraph the mark, and elsewhere the character
    // before the place.
    if (offset == 0 && block.length() > 1)
        return m_runs.formatAt(n, 0);
    if (offset == 0)
        return n < m_runs.paragraphCount() ? m_runs.paragraph(n).mark : 0;
    return m_runs.formatAt(n, offset - 1);
}

// --- selection ---

QString RichText::SelText() const
{
    return toCrLfText(cursor().selectedText());
}

namespace {

// Plain text with LF paragraph breaks as runs of one format.
std::vector<TextRuns::Paragraph> piecesOf(const QString& text, int format)
{
    // Gives one piece per paragraph, as insertPieces needs them: "ab\n\nc" becomes lengths 2, 0
    // and 1. Only LF separates here, so callers pass text through toParagraphBreaks first.
    std::vector<TextRuns::Paragraph> pieces(1);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n')
            continue;
        TextRuns::append(pieces.back().runs, int(i - start), format);
        if (i < text.size())
            pieces.push_back({format, {}});
        start = i + 1;
    }
    return pieces;
}

} // namespace

void RichText::setSelText(const QString& text)
{
    WriteScope scope(*this);
    QTextCursor c = cursor();
    // Read before the selection goes, since the format of its first character goes with it.
    const int format = selFormat();
    const QString plain = toParagraphBreaks(text);
    {
        RunEdit edit(*this, c);
        removeSelection(c);
        insertPieces(c, plain, piecesOf(plain, format));
    }
    setCursor(c);
}

void RichText::append(const QString& text, const QColor& colour)
{
    WriteScope scope(*this);
    QTextCursor c = cursor();
    c.movePosition(QTextCursor::End);
    // The text goes to the end whatever is selected. It takes the typing format only if that was
    // set for a caret at the end, and otherwise continues the last format; a valid colour replaces
    // just the colour. The caret ends up behind the new text.
    int format = m_typingFormat >= 0 && m_typingPos == c.position() ? m_typingFormat : cursorFormat(c.position());
    if (colour.isValid()) {
        QTextCharFormat f = m_runs.format(format);
        f.setForeground(colour);
        format = m_runs.intern(f);
    }
    const QString plain = toParagraphBreaks(text);
    {
        RunEdit edit(*this, c);
        insertPieces(c, plain, piecesOf(plain, format));
    }
    setCursor(c);
}

void RichText::replaceEach(const QList<int>& starts, int length, const QString& with)
{
    if (length <= 0)
        return;
    QList<Splice> splices;
    splices.reserve(starts.size());
    for (int start : starts)
        splices.append({start, length, with});
    spliceEach(splices);
}

// The splices are in box positions, where a line end counts as 2, and must be in ascending order
// without overlap, because the loop goes backwards through them and relies on the earlier
// positions staying put.
void RichText::spliceEach(const QList<Splice>& splices, const QColor& colour)
{
    if (splices.isEmpty())
        return;
    WriteScope scope(*this);
    // Makes patchText return at once, so the text is rebuilt once on the next read.
    m_textValid = false;
    const bool painting = m_view && m_view->pausePainting();
    QTextCursor c(doc());
    {
        RunEdit edit(*this, c);
        // From the last to the first, so that the positions still to come stay where they were.
        for (auto it = splices.crbegin(); it != splices.crend(); ++it) {
            const int from = toQt(it->start, false);
            // A negative length is treated as an insertion at the start.
            const int to = std::max(from, toQt(it->start + it->length, true));
            // At a line start the typing format is the line's first character's (or the empty line's own).
            int format = cursorFormat(to > from ? from + 1 : from);
            if (colour.isValid()) {
                QTextCharFormat f = m_runs.format(format);
                f.setForeground(colour);
                format = m_runs.intern(f);
            }
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            removeSelection(c);
            const QString plain = toParagraphBreaks(it->text);
            insertPieces(c, plain, piecesOf(plain, format));
        }
    }
    if (m_view)
        m_view->resumePainting(painting);
}

QString RichText::SelRTF() const
{
    const QTextCursor c = cursor();
    return Rtf::write(richRange(c.selectionStart(), c.selectionEnd()));
}

void RichText::setSelRTF(const QString& rtf)
{
    bool isRtf = false;
    const Rtf::Document rich = Rtf::read(rtf, &isRtf);
    if (!isRtf) {
        setSelText(rtf);
        return;
    }
    WriteScope scope(*this);
    QTextCursor c = cursor();
    {
        RunEdit edit(*this, c);
        removeSelection(c);
        insertRich(c, rich);
    }
    setCursor(c);
}

// Offers the selection as plain text and as RTF under two type names, so that programs knowing
// either one can paste it with formats. The caller takes over the new object.
QMimeData* RichText::selectionMime() const
{
    auto* mime = new QMimeData;
    // Straight from the paragraph separators to LF, without the CR LF text in between.
    QString plain = cursor().selectedText();
    plain.replace(QChar::ParagraphSeparator, u'\n');
    mime->setText(plain);
    const QByteArray rtf = SelRTF().toLatin1();
    mime->setData(kRtfMime, rtf);
    mime->setData(kRtfMimeAlt, rtf);
    return mime;
}

bool RichText::canInsertFromMime(const QMimeData* source)
{
    return source->hasText() || source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt);
}

void RichText::insertFromMime(const QMimeData* source)
{
    // RTF is preferred to plain text when the source offers both, or the formats would be lost.
    // Latin-1 turns each byte into one character and so reverses the encoding used by
    // selectionMime.
    for (const QString& type : {kRtfMime, kRtfMimeAlt}) {
        if (source->hasFormat(type)) {
            setSelRTF(QString::fromLatin1(source->data(type)));
            return;
        }
    }
    if (source->hasText())
        setSelText(source->text());
}

// The format of the selection's first character, or the typing format at a caret.
int RichText::selFormat() const
{
    // The character properties read through here describe the start of the selection alone; a
    // selection of mixed formats is not reported as mixed.
    const QTextCursor c = cursor();
    if (!c.hasSelection()) {
        if (m_typingFormat >= 0 && m_typingPos == c.position())
            return m_typingFormat;
        return cursorFormat(c.position());
    }
    // A line end shows the format of the character before it; an empty line its own.
    const int pos = c.selectionStart();
    const QTextBlock block = doc()->findBlock(pos);
    return m_runs.formatAt(block.blockNumber(), pos - block.position());
}

void RichText::mergeSelFormat(const QTextCharFormat& format)
{
    const QTextCursor c = cursor();
    Merging merged(m_runs, format);
    if (!c.hasSelection()) {
        // The caret's typing format, which the next character typed there takes.
        m_typingFormat = merged(selFormat());
        m_typingPos = c.position();
        return;
    }
    WriteScope scope(*this);
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    const QTextBlock block = doc()->findBlock(start);
    const bool undo = undoable();
    std::vector<TextRuns::Paragraph> before;
    if (undo)
        before = m_runs.paragraphs();
    m_runs.reformat(block.blockNumber(), start - block.position(), end - start, [&](int id) { return merged(id); });
    // An undo step is added only when a run really changed, so making bold text bold leaves no
    // step that does nothing.
    if (undo && before != m_runs.paragraphs())
        m_doc->appendUndoItem(new RunsUndo(*this, RunsUndo::Formats, std::move(before), m_runs.paragraphs()));
    formatsChanged(start, end);
}

QColor RichText::SelColor() const
{
    const Rtf::CharFormat f = resolved(m_runs.format(selFormat()), doc()->defaultFont());
    return f.color.isValid() ? f.color : QColor(Qt::black);
}

void RichText::setSelColor(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(QBrush(color));
    mergeSelFormat(f);
}

bool RichText::SelBold() const
{
    return resolved(m_runs.format(selFormat()), doc()->defaultFont()).bold;
}

void RichText::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelFormat(f);
}

bool RichText::SelItalic() const
{
    return resolved(m_runs.format(selFormat()), doc()->defaultFont()).italic;
}

void RichText::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelFormat(f);
}

bool RichText::SelUnderline() const
{
    return resolved(m_runs.format(selFormat()), doc()->defaultFont()).underline;
}

void RichText::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelFormat(f);
}

QString RichText::SelFontName() const
{
    return resolved(m_runs.format(selFormat()), doc()->defaultFont()).font;
}

void RichText::setSelFontName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    mergeSelFormat(f);
}

double RichText::SelFontSize() const
{
    return resolved(m_runs.format(selFormat()), doc()->defaultFont()).pointSize;
}

void RichText::setSelFontSize(double points)
{
    // A size of zero or less is ignored and the text keeps the size it has.
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelFormat(f);
}

int RichText::SelIndent() const
{
    const QTextBlock block = doc()->findBlock(cursor().selectionStart());
    return int(block.blockFormat().leftMargin() + 0.5);
}

void RichText::setSelIndent(int pixels)
{
    const QTextCursor c = cursor();
    QTextBlock block = doc()->findBlock(c.selectionStart());
    // This paragraph is included even when the selection ends at its very start.
    const QTextBlock last = doc()->findBlock(c.selectionEnd());
    // Setting the indent a paragraph already has changes nothing and raises no Change, so a Change
    // handler that sets it cannot call itself without end.
    bool same = true;
    for (; block.isValid(); block = block.next()) {
        if (block.blockFormat().leftMargin() != pixels) {
            same = false;
            break;
        }
        if (block == last)
            break;
    }
    if (same)
        return;
    WriteScope scope(*this);
    QTextCursor edit = c;
    // Keeps the runs through the paragraph change and records it for undo. Being declared after
    // the scope, it ends first, so the report still falls within that scope.
    RunEdit runs(*this, edit);
    QTextBlockFormat f;
    f.setLeftMargin(pixels);
    beforeDocumentEdit();
    edit.mergeBlockFormat(f);
}

// --- search ---

int RichText::Find(const QString& what, int start, int end, int options)
{
    // The search runs on the text with CR LF, so its positions are box positions ready for select,
    // and a line end in `what` must be CR LF to match. An end that is negative or past the text
    // means the end of the text.
    const QString text = Text();
    const int length = int(text.size());
    if (what.isEmpty())
        return -1;
    start = std::max(0, start);
    if (end < 0 || end > length)
        end = length;
    const Qt::CaseSensitivity cs = (options & rtfMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int n = int(what.size());
    for (int from = start; from + n <= end;) {
        const int at = int(text.indexOf(what, from, cs));
        if (at < 0 || at + n > end)
            return -1;
        // The neighbours are looked at in the whole text, even outside the range searched. Looking
        // for "cat" in "concat cat" rejects the match at 3 because of the n before it and goes on
        // to the one at 7.
        const bool whole = !(options & rtfWholeWord)
            || ((at == 0 || !isWordChar(text[at - 1])) && (at + n >= length || !isWordChar(text[at + n])));
        if (whole) {
            if (!(options & rtfNoHighlight))
                select(at, at + n);
            return at;
        }
        from = at + 1;
    }
    return -1;
}

// Extends one end of the selection while the next character is in `chars`, or with `negate` while
// it is not; the other end stays. With the caret at the start of "abc 123", a blank as `chars`,
// forward and negated, "abc" becomes selected.
void RichText::Span(const QString& chars, bool forward, bool negate)
{
    const QString text = Text();
    int start = SelStart();
    int end = start + SelLength();
    auto spans = [&](QChar c) { return chars.contains(c) != negate; };
    if (forward) {
        while (end < text.size() && spans(text[end]))
            ++end;
    } else {
        while (start > 0 && spans(text[start - 1]))
            --start;
    }
    select(start, end);
}

// --- files ---

bool RichText::LoadFile(const QString& path, int type, DiskFile::FileKind kind)
{
    m_fileError.clear();
    if (type == rtfText) {
        QString error;
        const std::optional<QString> text = TextFile::read(path, kind, &error);
        if (!text) {
            m_fileError = error;
            return false;
        }
        setText(*text);
        return true;
    }
    const std::optional<QByteArray> bytes = DiskFile::readBytes(path, kind, &m_fileError);
    if (!bytes)
        return false;
    // Latin-1 keeps each byte of the file as one character, leaving the reading of the RTF to
    // Rtf::read.
    const QString raw = QString::fromLatin1(*bytes);
    bool isRtf = false;
    const Rtf::Document rich = Rtf::read(raw, &isRtf);
    if (!isRtf) {
        m_fileError = QStringLiteral("Invalid file format");
        return false;
    }
    // Reached only after the file was read and accepted, so a failed load keeps the present text,
    // even one still waiting, and raises no Change.
    dropPending();
    WriteScope scope(*this, true);
    replaceAll(&rich, QString());
    return true;
}

bool RichText::SaveFile(const QString& path, int type)
{
    m_fileError.clear();
    // The RTF is pure ASCII; both kinds go through the one writer that keeps the old file on a failure.
    const bool written = type == rtfText ? TextFile::write(path, Text(), &m_fileError)
                                         : DiskFile::writeBytes(path, TextRTF().toLatin1(), &m_fileError);
    if (written)
        m_fileError.clear();
    return written;
}

// --- the scratch box's splice ---

namespace {

// Two paragraphs are the same when their text, their paragraph format and every run's format agree.
bool sameParagraph(const QTextBlock& a, const TextRuns& aRuns, const QTextBlock& b, const TextRuns& bRuns)
{
    if (a.length() != b.length() || a.blockFormat() != b.blockFormat() || a.text() != b.text())
        return false;
    // Format ids belong to the table of their own text, so the formats behind them are compared.
    // Runs that are merely split differently count as unequal, which costs a rewrite of the
    // paragraph and nothing more.
    const auto& x = aRuns.paragraph(a.blockNumber()).runs;
    const auto& y = bRuns.paragraph(b.blockNumber()).runs;
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i].length != y[i].length || aRuns.format(x[i].format) != bRuns.format(y[i].format))
            return false;
    return true;
}

// Writes a paragraph's runs in their formats.
void writeRuns(RichText::Writer& w, const QTextBlock& block, const TextRuns& runs)
{
    const QString text = block.text();
    int at = 0;
    for (const TextRuns::Run& r : runs.paragraph(block.blockNumber()).runs) {
        // Each format is entered into the target's table, since the source's id means nothing
        // there. The run lengths must add up to no more than the paragraph's text.
        w.text(QStringView(text).sliced(at, r.length), w.format(runs.format(r.format)));
        at += r.length;
    }
}

} // namespace

void RichText::copyDocument(const RichText& source)
{
    // Asking for the runs fills in a text still waiting in the source, so that its paragraphs and
    // runs describe the same content.
    const TextRuns& runs = source.runs();
    const QTextDocument* s = source.doc();
    WriteScope scope(*this, true);
    replaceWith([&](Writer& w) {
        for (QTextBlock b = s->begin(); b.isValid(); b = b.next()) {
            const int mark = w.format(runs.format(runs.paragraph(b.blockNumber()).mark));
            if (b == s->begin())
                w.firstParagraph(b.blockFormat(), mark);
            else
                w.paragraph(b.blockFormat(), mark);
            writeRuns(w, b, runs);
        }
    });
}

// Skips the paragraphs that are alike at the start and at the end and writes only those between.
// From A B C D to A X C D, one is alike at the start and two at the end, so just B is replaced.
// Texts that are alike throughout are left untouched and raise no Change.
void RichText::writeChangedParagraphs(const RichText& source)
{
    QTextDocument* d = doc();
    const QTextDocument* s = source.doc();
    const TextRuns& sourceRuns = source.runs();
    const int targetCount = d->blockCount();
    const int sourceCount = s->blockCount();
    const int shorter = std::min(targetCount, sourceCount);
    int same = 0; // paragraphs alike at the start
    QTextBlock t = d->begin();
    QTextBlock u = s->begin();
    while (same < shorter && sameParagraph(t, m_runs, u, sourceRuns)) {
        ++same;
        t = t.next();
        u = u.next();
    }
    int sameEnd = 0; // and at the end, not counting those again
    t = d->lastBlock();
    u = s->lastBlock();
    // The bound keeps a paragraph from being counted from both sides. With target A A and source
    // A, the start takes the one shared paragraph, none is left for the end, and the target's
    // second paragraph is removed.
    while (same + sameEnd < shorter && sameParagraph(t, m_runs, u, sourceRuns)) {
        ++sameEnd;
        t = t.previous();
        u = u.previous();
    }
    const int targetMiddle = targetCount - same - sameEnd;
    const int sourceMiddle = sourceCount - same - sameEnd;
    if (targetMiddle == 0 && sourceMiddle == 0)
        return;

    WriteScope scope(*this);
    const bool undo = d->isUndoRedoEnabled();
    d->setUndoRedoEnabled(false);
    const QTextBlock firstSource = s->findBlockByNumber(same);
    auto markOf = [&](Writer& w, const QTextBlock& b) {
        return w.format(sourceRuns.format(sourceRuns.paragraph(b.blockNumber()).mark));
    };
    // The source's paragraphs of the middle from `from` on, each after a line end.
    auto writeMiddle = [&](Writer& w, QTextBlock from) {
        for (QTextBlock b = from; b.isValid() && b.blockNumber() < same + sourceMiddle; b = b.next()) {
            w.paragraph(b.blockFormat(), markOf(w, b));
            writeRuns(w, b, sourceRuns);
        }
    };
    if (targetMiddle > 0 && sourceMiddle > 0) {
        replaceParagraphs(same, targetMiddle, [&](Writer& w) {
            w.firstParagraph(firstSource.blockFormat(), markOf(w, firstSource));
            writeRuns(w, firstSource, sourceRuns);
            writeMiddle(w, firstSource.next());
        });
    } else if (targetMiddle > 0) {
        QTextCursor c(d);
        RunEdit edit(*this, c);
        if (same > 0) {
            // The differing paragraphs go with the line end before them.
            const QTextBlock before = d->findBlockByNumber(same - 1);
            const QTextBlock last = d->findBlockByNumber(same + targetMiddle - 1);
            c.setPosition(before.position() + before.length() - 1);
            c.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
            removeSelection(c);
        } else {
            // The first paragraphs go: the next one takes their place with the source's first format.
            c.setPosition(0);
            // With nothing alike at the start and nothing new to write, at least one paragraph
            // must be alike at the end, so the paragraph asked for here exists.
            c.setPosition(d->findBlockByNumber(targetMiddle).position(), QTextCursor::KeepAnchor);
            removeSelection(c);
            beforeDocumentEdit();
            c.setBlockFormat(s->begin().blockFormat());
        }
    } else {
        QTextCursor c(d);
        RunEdit edit(*this, c);
        Writer w(m_runs);
        if (same > 0) {
            // New paragraphs after the last alike one.
            const QTextBlock before = d->findBlockByNumber(same - 1);
            // At the end of the preceding paragraph. The writer's own first paragraph stays empty,
            // so its text begins with a line end and the paragraph before gains no characters.
            c.setPosition(before.position() + before.length() - 1);
            writeMiddle(w, firstSource);
        } else {
            // New paragraphs in front of the first one, which keeps its formats.
            const QTextBlockFormat kept = d->begin().blockFormat();
            const int keptMark = m_runs.paragraph(0).mark;
            w.firstParagraph(firstSource.blockFormat(), keptMark);
            writeRuns(w, firstSource, sourceRuns);
            writeMiddle(w, firstSource.next());
            // The old first paragraph's text ends up behind this last line end, so its format and
            // mark are written here, while the block at the front takes the source's format.
            w.paragraph(kept, keptMark);
            beforeDocumentEdit();
            c.setBlockFormat(firstSource.blockFormat());
        }
        const QTextBlock block = c.block();
        const QTextBlockFormat inherited = c.blockFormat();
        const std::vector<QTextBlockFormat> blocks = w.m_blocks;
        insertPieces(c, w.m_text, std::move(w.m_paragraphs));
        QTextBlock b = block;
        for (size_t i = 1; i < blocks.size() && b.isValid(); ++i) {
            b = b.next();
            if (b.isValid() && blocks[i] != inherited) {
                QTextCursor at(b);
                at.setBlockFormat(blocks[i]);
            }
        }
    }
    d->setUndoRedoEnabled(undo);
    setCursor(QTextCursor(d));
}

// --- a copy with its formats ---

std::unique_ptr<QTextDocument> RichText::formattedCopy() const
{
    // The clone has the text and paragraph formats, but the character formats live in the runs, so
    // they are written into it below. This document itself is not changed, and the caller owns the
    // copy.
    std::unique_ptr<QTextDocument> copy(doc()->clone());
    const TextRuns& runs = this->runs();
    QTextCursor c(copy.get());
    c.beginEditBlock();
    int n = 0;
    for (QTextBlock b = copy->begin(); b.isValid() && n < runs.paragraphCount(); b = b.next(), ++n) {
        const TextRuns::Paragraph& p = runs.paragraph(n);
        c.setPosition(b.position());
        // Sets the format of the paragraph itself, which is what an empty one shows.
        c.setBlockCharFormat(runs.format(p.mark));
        int at = b.position();
        for (const TextRuns::Run& r : p.runs) {
            c.setPosition(at);
            c.setPosition(at + r.length, QTextCursor::KeepAnchor);
            c.setCharFormat(runs.format(r.format));
            at += r.length;
        }
    }
    c.endEditBlock();
    return copy;
}

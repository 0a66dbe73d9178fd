#include "platform/RichText.h"

#include "platform/Rtf.h"
#include "platform/TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QMimeData>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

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
    if (r.pointSize <= 0)
        r.pointSize = 10;
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.color = f.foreground().color();
    r.bold = (f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : base.weight()) >= QFont::DemiBold;
    r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
    r.underline = (f.hasProperty(QTextFormat::FontUnderline) || f.hasProperty(QTextFormat::TextUnderlineStyle))
        ? f.fontUnderline()
        : base.underline();
    return r;
}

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
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

} // namespace

class RichText::WriteScope {
public:
    explicit WriteScope(RichText& owner, bool alwaysChange = false) : m_owner(owner), m_always(alwaysChange)
    {
        ++m_owner.m_writeDepth;
    }
    ~WriteScope()
    {
        if (--m_owner.m_writeDepth == 0 && (m_owner.m_pendingChange || m_always)) {
            m_owner.m_pendingChange = false;
            emit m_owner.Change();
        }
    }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

private:
    RichText& m_owner;
    bool m_always;
};

RichText::RichText(QObject* parent) : QObject(parent), m_doc(new QTextDocument(this)), m_cursor(m_doc)
{
    m_doc->setDocumentLayout(new UnshownLayout(m_doc));
    connect(m_doc, &QTextDocument::contentsChange, this, &RichText::patchText);
    connect(m_doc, &QTextDocument::contentsChanged, this, &RichText::contentsChanged);
}

RichText::~RichText()
{
    disconnect(m_doc, nullptr, this, nullptr);
    if (m_view)
        m_view->viewedTextGone();
}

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

// --- positions ---

int RichText::toQt(int pos, bool roundUp) const
{
    QTextDocument* d = doc();
    if (pos <= 0)
        return 0;
    // The last block whose box start (Qt start + one extra character per earlier line end) is <= pos.
    int lo = 0;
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
    return roundUp ? block.position() + length + 1 : block.position() + length;
}

int RichText::toBox(int qtPos) const
{
    return qtPos + doc()->findBlock(qtPos).blockNumber();
}

int RichText::TextLength() const
{
    const QTextDocument* d = doc();
    return d->characterCount() - 1 + d->blockCount() - 1;
}

int RichText::GetLineFromChar(int pos) const
{
    return doc()->findBlock(toQt(std::max(0, pos), false)).blockNumber();
}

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

void RichText::setSelStart(int pos)
{
    select(pos, pos);
}

int RichText::SelLength() const
{
    if (m_pending)
        return 0;
    const QTextCursor c = cursor();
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
    m_textValid = false;
    const int qtLength = doc()->characterCount() - 1;
    // A large change (a whole text formatted or coloured) is read again only when the text is next
    // wanted: copying it out here would be wasted when formats alone changed.
    constexpr int kPatchAtMost = 4096;
    if (pos < 0 || pos > qtLength || removed < 0 || added < 0 || added > kPatchAtMost)
        return;
    added = std::min(added, qtLength - pos);
    const int start = toBox(pos);
    if (start > m_text.size())
        return;
    // The old range: a line end in the cached text is one Qt character.
    qsizetype end = start;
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

struct RichText::Pending {
    Rtf::Document rich;
    std::function<void(const Rtf::Document*)> filled;
    std::function<void(QTextCursor&)> write; // when set, it writes the text instead of `rich`
    bool empty = false;                      // with `write`: whether the text is empty
};

void RichText::setTextRichLater(Rtf::Document rich, std::function<void(const Rtf::Document*)> filled)
{
    dropPending();
    m_pending = std::make_unique<Pending>(Pending{std::move(rich), std::move(filled), {}, false});
    m_textValid = false;
    emit Change();
}

void RichText::setTextWrittenLater(std::function<void(QTextCursor&)> write, bool empty, std::function<void(bool)> filled)
{
    dropPending();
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
    const std::unique_ptr<Pending> pending = std::move(m_pending);
    auto* self = const_cast<RichText*>(this);
    {
        // Its Change was raised when it was set.
        const QSignalBlocker quiet(self);
        const bool changeWaiting = self->m_pendingChange;
        if (pending->write)
            self->replaceWith(pending->write);
        else
            self->replaceAll(&pending->rich, QString());
        self->m_pendingChange = changeWaiting;
    }
    if (pending->filled)
        pending->filled(&pending->rich);
}

void RichText::dropPending()
{
    if (!m_pending)
        return;
    const std::unique_ptr<Pending> dropped = std::move(m_pending);
    if (dropped->filled)
        dropped->filled(nullptr);
}

bool RichText::isEmpty() const
{
    if (!m_pending)
        return m_doc->isEmpty();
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

void RichText::formatWhole(int indentPixels, const QTextCharFormat* chars)
{
    WriteScope scope(*this, true);
    QTextDocument* d = doc();
    const bool undo = d->isUndoRedoEnabled();
    d->setUndoRedoEnabled(false);
    QTextCursor c(d);
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    QTextBlockFormat indent;
    indent.setLeftMargin(indentPixels);
    c.mergeBlockFormat(indent);
    if (chars)
        c.mergeCharFormat(*chars);
    c.endEditBlock();
    d->setUndoRedoEnabled(undo);
    setCursor(QTextCursor(d));
}

// Replaces the whole document in one edit, without an undo trail, caret at the start.
void RichText::replaceAll(const Rtf::Document* rich, const QString& plain)
{
    replaceWith([&](QTextCursor& c) {
        if (rich) {
            insertRich(c, *rich, true);
        } else {
            QTextCharFormat plainFormat;
            plainFormat.setForeground(QBrush(Qt::black));
            c.setBlockCharFormat(plainFormat);
            c.insertText(toParagraphBreaks(plain), plainFormat);
        }
    });
}

void RichText::replaceWith(const std::function<void(QTextCursor&)>& write)
{
    m_textValid = false;  // rebuilt on the next read, not patched
    QTextDocument* d = doc();
    const bool undo = d->isUndoRedoEnabled();
    d->setUndoRedoEnabled(false);
    // Dropping the old text whole costs far less than removing it paragraph by paragraph.
    d->clear();
    QTextCursor c(d);
    c.beginEditBlock();
    c.setBlockFormat(QTextBlockFormat());
    write(c);
    c.endEditBlock();
    d->setUndoRedoEnabled(undo);
    QTextCursor caret(d);
    setCursor(caret);
}

void RichText::rewrite(const std::function<void(QTextCursor&)>& write)
{
    dropPending();
    WriteScope scope(*this, true);
    replaceWith(write);
}

void RichText::insertRich(QTextCursor& c, const Rtf::Document& rich, bool whole)
{
    QList<QTextCharFormat> formats;
    formats.reserve(rich.formats.size());
    for (const Rtf::CharFormat& f : rich.formats)
        formats.append(qtFormat(f));
    // Blocks take their indent from the inserted paragraph; a whole replace sets every block's format
    // as it makes it, an insertion keeps the format of the block it splits for the tail.
    const QTextBlockFormat tailFormat = c.blockFormat();
    auto indented = [&](const Rtf::Paragraph& p) {
        QTextBlockFormat b = whole ? QTextBlockFormat() : c.blockFormat();
        b.setLeftMargin(p.indentTwips / kTwipsPerPixel);
        return b;
    };
    auto firstFormat = [&](const Rtf::Paragraph& p) {
        const int f = p.runs.isEmpty() ? -1 : p.runs.first().format;
        return f >= 0 && f < formats.size() ? formats[f] : c.charFormat();
    };
    const qsizetype count = rich.paragraphs.size();
    for (qsizetype i = 0; i < count; ++i) {
        const Rtf::Paragraph& p = rich.paragraphs[i];
        const bool last = i + 1 == count;
        if ((whole && i == 0) || (!whole && !last))
            c.setBlockFormat(indented(p));
        if (whole && i == 0)
            c.setBlockCharFormat(firstFormat(p));
        for (const Rtf::Run& r : p.runs) {
            if (r.format >= 0 && r.format < formats.size())
                c.insertText(r.text, formats[r.format]);
        }
        if (!last) {
            const Rtf::Paragraph& next = rich.paragraphs[i + 1];
            c.insertBlock(whole ? indented(next) : tailFormat, firstFormat(next));
        }
    }
}

Rtf::Document RichText::richRange(int qtStart, int qtEnd) const
{
    Rtf::Document out;
    const QFont base = doc()->defaultFont();
    QHash<int, int> formatOf;  // Qt format index -> our format index
    auto formatFor = [&](const QTextFragment& f) {
        const int idx = f.charFormatIndex();
        auto it = formatOf.constFind(idx);
        if (it != formatOf.constEnd())
            return it.value();
        const int ours = out.formatIndex(resolved(f.charFormat(), base));
        formatOf.insert(idx, ours);
        return ours;
    };
    QTextBlock block = doc()->findBlock(qtStart);
    const QTextBlock endBlock = doc()->findBlock(qtEnd);
    bool first = true;
    while (block.isValid()) {
        if (!first)
            out.newParagraph(0);
        first = false;
        out.paragraphs.last().indentTwips = int(block.blockFormat().leftMargin() * kTwipsPerPixel + 0.5);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int fs = frag.position();
            const int fe = fs + frag.length();
            const int s = std::max(fs, qtStart);
            const int e = std::min(fe, qtEnd);
            if (s >= e)
                continue;
            const QString text = frag.text();
            out.append(s == fs && e == fe ? text : text.mid(s - fs, e - s), formatFor(frag));
        }
        if (block == endBlock)
            break;
        block = block.next();
    }
    return out;
}

// --- selection ---

QString RichText::SelText() const
{
    return toCrLfText(cursor().selectedText());
}

void RichText::setSelText(const QString& text)
{
    WriteScope scope(*this);
    QTextCursor c = cursor();
    const QTextCharFormat format = selFormat();
    c.insertText(toParagraphBreaks(text), format);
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

void RichText::spliceEach(const QList<Splice>& splices, const QColor& colour)
{
    if (splices.isEmpty())
        return;
    WriteScope scope(*this);
    m_textValid = false;
    const bool painting = m_view && m_view->pausePainting();
    QTextCursor c(doc());
    c.beginEditBlock();
    // From the last to the first, so that the positions still to come stay where they were.
    for (auto it = splices.crbegin(); it != splices.crend(); ++it) {
        const int from = toQt(it->start, false);
        const int to = std::max(from, toQt(it->start + it->length, true));
        // At a line start the cursor reports the line's first character (or the empty line's own format).
        c.setPosition(from);
        if (to > from)
            c.setPosition(from + 1);
        QTextCharFormat format = c.charFormat();
        if (colour.isValid())
            format.setForeground(colour);
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        if (it->text.isEmpty())
            c.removeSelectedText();
        else
            c.insertText(toParagraphBreaks(it->text), format);
    }
    c.endEditBlock();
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
    c.beginEditBlock();
    c.removeSelectedText();
    insertRich(c, rich, false);
    c.endEditBlock();
    setCursor(c);
}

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
QTextCharFormat RichText::selFormat() const
{
    const QTextCursor c = cursor();
    if (!c.hasSelection())
        return m_view ? m_view->currentCharFormat() : c.charFormat();
    // A line end shows the format of the character before it; an empty line its block's.
    const int pos = c.selectionStart();
    const QTextBlock block = doc()->findBlock(pos);
    QTextCharFormat before = block.charFormat();
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (pos >= f.position() && pos < f.position() + f.length())
            return f.charFormat();
        before = f.charFormat();
    }
    return before;
}

void RichText::mergeSelFormat(const QTextCharFormat& format)
{
    WriteScope scope(*this);
    if (m_view) {
        m_view->mergeCurrentCharFormat(format);
        return;
    }
    m_cursor.mergeCharFormat(format);
}

QColor RichText::SelColor() const
{
    const Rtf::CharFormat f = resolved(selFormat(), doc()->defaultFont());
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
    return resolved(selFormat(), doc()->defaultFont()).bold;
}

void RichText::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelFormat(f);
}

bool RichText::SelItalic() const
{
    return resolved(selFormat(), doc()->defaultFont()).italic;
}

void RichText::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelFormat(f);
}

bool RichText::SelUnderline() const
{
    return resolved(selFormat(), doc()->defaultFont()).underline;
}

void RichText::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelFormat(f);
}

QString RichText::SelFontName() const
{
    return resolved(selFormat(), doc()->defaultFont()).font;
}

void RichText::setSelFontName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    mergeSelFormat(f);
}

double RichText::SelFontSize() const
{
    return resolved(selFormat(), doc()->defaultFont()).pointSize;
}

void RichText::setSelFontSize(double points)
{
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
    QTextBlockFormat f;
    f.setLeftMargin(pixels);
    edit.mergeBlockFormat(f);
}

// --- search ---

int RichText::Find(const QString& what, int start, int end, int options)
{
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

bool RichText::LoadFile(const QString& path, int type)
{
    m_fileError.clear();
    if (type == rtfText) {
        QString error;
        const std::optional<QString> text = TextFile::read(path, &error);
        if (!text) {
            m_fileError = error;
            return false;
        }
        setText(*text);
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_fileError = file.errorString();
        return false;
    }
    const QString raw = QString::fromLatin1(file.readAll());
    bool isRtf = false;
    const Rtf::Document rich = Rtf::read(raw, &isRtf);
    if (!isRtf) {
        m_fileError = QStringLiteral("Invalid file format");
        return false;
    }
    dropPending();
    WriteScope scope(*this, true);
    replaceAll(&rich, QString());
    return true;
}

bool RichText::SaveFile(const QString& path, int type)
{
    m_fileError.clear();
    if (type == rtfText) {
        QString error;
        if (!TextFile::write(path, Text(), &error)) {
            m_fileError = error;
            return false;
        }
        return true;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(TextRTF().toLatin1()) < 0 || !file.commit()) {
        m_fileError = file.errorString();
        return false;
    }
    return true;
}

// --- the scratch box's splice ---

namespace {

// Two paragraphs are the same when their text, their paragraph format and every run's format agree.
bool sameParagraph(const QTextBlock& a, const QTextBlock& b)
{
    if (a.length() != b.length() || a.blockFormat() != b.blockFormat() || a.text() != b.text())
        return false;
    QTextBlock::iterator i = a.begin();
    QTextBlock::iterator j = b.begin();
    for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
        const QTextFragment x = i.fragment();
        const QTextFragment y = j.fragment();
        if (x.position() - a.position() != y.position() - b.position() || x.length() != y.length()
            || x.charFormat() != y.charFormat())
            return false;
    }
    return i.atEnd() && j.atEnd();
}

// Appends the paragraph's runs at the cursor, each in its own format.
void insertRuns(QTextCursor& c, const QTextBlock& block)
{
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        c.insertText(f.text(), f.charFormat());
    }
}

} // namespace

void RichText::copyDocument(const RichText& source)
{
    WriteScope scope(*this, true);
    m_textValid = false;
    QTextDocument* d = doc();
    const bool undo = d->isUndoRedoEnabled();
    d->setUndoRedoEnabled(false);
    QTextCursor c(d);
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    // Paragraph by paragraph, run by run: quicker than a document fragment, which copies everything twice.
    for (QTextBlock b = source.doc()->begin(); b.isValid(); b = b.next()) {
        if (b == source.doc()->begin()) {
            c.setBlockFormat(b.blockFormat());
            c.setBlockCharFormat(b.charFormat());
        } else {
            c.insertBlock(b.blockFormat(), b.charFormat());
        }
        insertRuns(c, b);
    }
    c.endEditBlock();
    d->setUndoRedoEnabled(undo);
    setCursor(QTextCursor(d));
}

void RichText::writeChangedParagraphs(const RichText& source)
{
    QTextDocument* d = doc();
    const QTextDocument* s = source.doc();
    const int targetCount = d->blockCount();
    const int sourceCount = s->blockCount();
    const int shorter = std::min(targetCount, sourceCount);
    int same = 0; // paragraphs alike at the start
    QTextBlock t = d->begin();
    QTextBlock u = s->begin();
    while (same < shorter && sameParagraph(t, u)) {
        ++same;
        t = t.next();
        u = u.next();
    }
    int sameEnd = 0; // and at the end, not counting those again
    t = d->lastBlock();
    u = s->lastBlock();
    while (same + sameEnd < shorter && sameParagraph(t, u)) {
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
    QTextCursor c(d);
    c.beginEditBlock();
    const QTextBlock firstSource = s->findBlockByNumber(same);
    if (targetMiddle > 0) {
        // Empty the differing paragraphs into the first of them; the paragraphs after keep their own marks.
        const QTextBlock first = d->findBlockByNumber(same);
        const QTextBlock last = d->findBlockByNumber(same + targetMiddle - 1);
        c.setPosition(first.position());
        c.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        if (sourceMiddle > 0) {
            c.setBlockFormat(firstSource.blockFormat());
            c.setBlockCharFormat(firstSource.charFormat());
            insertRuns(c, firstSource);
            for (QTextBlock b = firstSource.next(); b.isValid() && b.blockNumber() < same + sourceMiddle; b = b.next()) {
                c.insertBlock(b.blockFormat(), b.charFormat());
                insertRuns(c, b);
            }
        } else if (same > 0) {
            // Drop the emptied paragraph with the line end before it.
            c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        } else {
            // The first paragraph goes: the next one takes its place with its own format.
            c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            c.setBlockFormat(s->begin().blockFormat());
        }
    } else if (same > 0) {
        // New paragraphs after the last alike one.
        const QTextBlock before = d->findBlockByNumber(same - 1);
        c.setPosition(before.position() + before.length() - 1);
        for (QTextBlock b = firstSource; b.isValid() && b.blockNumber() < same + sourceMiddle; b = b.next()) {
            c.insertBlock(b.blockFormat(), b.charFormat());
            insertRuns(c, b);
        }
    } else {
        // New paragraphs in front of the first one, which keeps its format.
        const QTextBlockFormat kept = d->begin().blockFormat();
        const QTextCharFormat keptChars = d->begin().charFormat();
        c.setPosition(0);
        c.setBlockFormat(firstSource.blockFormat());
        insertRuns(c, firstSource);
        for (QTextBlock b = firstSource.next(); b.isValid() && b.blockNumber() < sourceMiddle; b = b.next()) {
            c.insertBlock(b.blockFormat(), b.charFormat());
            insertRuns(c, b);
        }
        c.insertBlock(kept, keptChars);
    }
    c.endEditBlock();
    d->setUndoRedoEnabled(undo);
    setCursor(QTextCursor(d));
}

#include "platform/RichTextBox.h"

#include <QDropEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kDefaultTabPixels = 48;  // the rich-edit control's default tab stops: half an inch

} // namespace


// --- the indented plain layout ---

IndentedPlainLayout::IndentedPlainLayout(QTextDocument* document, const RichText& text)
    : QPlainTextDocumentLayout(document), m_text(text)
{
}

// The plain layout's own line placing, with the paragraph's indent added on the left. The width is the
// one the view gave the layout (its frame), the plain layout's rule for no width being "no limit".
bool IndentedPlainLayout::layOutIndented(const QTextBlock& block, bool always)
{
    QTextLayout* tl = block.layout();
    const QTextDocument* doc = document();
    const qreal margin = doc->documentMargin();
    const qreal indent = std::max<qreal>(0, block.blockFormat().leftMargin());
    if (!always) {
        // Lines already at the indent are right; an unindented paragraph the plain layout lays out alone.
        if (tl->lineCount() > 0 ? qAbs(tl->lineAt(0).x() - (margin + indent)) < 0.5 : indent == 0)
            return false;
    }
    const QTextOption option = doc->defaultTextOption();
    tl->setTextOption(option);
    qreal extra = 0;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extra = QFontMetricsF(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    qreal available = frameBoundingRect(nullptr).width();
    if (available <= 0)
        available = qreal(INT_MAX);
    available = std::max<qreal>(1, available - 2 * margin - extra - indent);

    const int linesBefore = doc->lineCount();
    qreal height = 0;
    qreal widest = 0;
    tl->beginLayout();
    for (QTextLine line = tl->createLine(); line.isValid(); line = tl->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(available);
        line.setPosition(QPointF(margin + indent, height));
        height += line.height();
        if (line.leading() < 0)
            height += qCeil(line.leading());
        if (option.wrapMode() == QTextOption::NoWrap)
            widest = std::max(widest, line.naturalTextWidth() + 2 * margin + indent);
    }
    tl->endLayout();
    QTextBlock(block).setLineCount(block.isVisible() ? tl->lineCount() : 0);
    bool sizeChanged = doc->lineCount() != linesBefore;
    if (widest > m_widest) {
        m_widest = widest;
        sizeChanged = true;
    }
    if (sizeChanged)
        emit documentSizeChanged(documentSize());
    return true;
}

void IndentedPlainLayout::refreshFormats(const QTextBlock& block)
{
    m_heldRect = QPlainTextDocumentLayout::blockBoundingRect(block);
    m_held = block;
}

QRectF IndentedPlainLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (block.isValid() && block == m_held && block.layout()->lineCount() == 0) {
        // The report's relayout asks where the paragraph stood before laying it out itself.
        const_cast<IndentedPlainLayout*>(this)->m_held = QTextBlock();
        return m_heldRect;
    }
    if (block.isValid()) {
        auto* self = const_cast<IndentedPlainLayout*>(this);
        if (!m_applying && block.layout()->lineCount() == 0) {
            // A paragraph about to be laid out takes its runs. Setting them marks the paragraph changed;
            // that mark is cleared here at once, so the next edit's report does not take it in.
            self->m_applying = true;
            m_text.applyLayoutFormats(block);
            document()->markContentsDirty(block.position(), block.length());
            self->m_applying = false;
        }
        self->layOutIndented(block, false);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

QSizeF IndentedPlainLayout::documentSize() const
{
    QSizeF size = QPlainTextDocumentLayout::documentSize();
    size.setWidth(std::max(size.width(), m_widest));
    return size;
}

// An edit inside one paragraph is laid out again at once by the plain layout, without the indent: that
// paragraph is placed again here. Larger edits only drop the layouts, which are made again when shown.
void IndentedPlainLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    if (m_applying)
        return;
    // A refreshed paragraph takes its runs only now. Taken while the edit is still being reported, they
    // would widen the report to the whole paragraph, and the plain layout reads a report wider than one
    // paragraph as an edit of many: it drops their layouts and repaints the whole view for one key.
    if (m_held.isValid())
        m_text.applyLayoutFormats(m_held);
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    m_held = QTextBlock();
    const QTextDocument* doc = document();
    const QTextBlock first = doc->findBlock(from);
    if (!first.isValid() || first != doc->findBlock(std::max(0, from + charsRemoved + charsAdded - 1))
        || first.layout()->lineCount() == 0)
        return;
    const int lines = first.layout()->lineCount();
    if (layOutIndented(first, false)) {
        if (first.layout()->lineCount() == lines)
            emit updateBlock(first);
        else
            emit update();
    }
}

// --- the editing widget ---

RichTextEdit::RichTextEdit(RichTextBox* box) : QPlainTextEdit(box), m_box(box)
{
}

void RichTextEdit::keyPressEvent(QKeyEvent* e)
{
    if (!m_box) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    e->ignore();
    emit m_box->KeyDown(e);
    if (e->isAccepted())
        return;
    if (!e->text().isEmpty()) {
        e->ignore();
        emit m_box->KeyPress(e);
        if (e->isAccepted())
            return;
    }
    e->accept();
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        return;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) && !isReadOnly()) {
        // A new paragraph formatted as the one it splits, as the rich-edit control makes it. Qt's own Enter
        // would put a line break inside the paragraph with Shift (a box line is a file line), and on an
        // empty paragraph would only reset its format, dropping the layout indent, and insert nothing.
        QTextCursor c = textCursor();
        c.insertBlock(c.blockFormat(), c.charFormat());
        setTextCursor(c);
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void RichTextEdit::keyReleaseEvent(QKeyEvent* e)
{
    if (m_box)
        emit m_box->KeyUp(e);
    QPlainTextEdit::keyReleaseEvent(e);
}

void RichTextEdit::mousePressEvent(QMouseEvent* e)
{
    if (m_box)
        emit m_box->MouseDown(e);
    QPlainTextEdit::mousePressEvent(e);
}

void RichTextEdit::mouseMoveEvent(QMouseEvent* e)
{
    if (m_box)
        emit m_box->MouseMove(e);
    QPlainTextEdit::mouseMoveEvent(e);
}

void RichTextEdit::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_box)
        emit m_box->MouseUp(e);
    QPlainTextEdit::mouseReleaseEvent(e);
}

void RichTextEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (m_box)
        emit m_box->DblClick();
}

void RichTextEdit::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    if (m_box)
        emit m_box->GotFocus(e->reason());
}

void RichTextEdit::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (m_box)
        emit m_box->LostFocus();
}

void RichTextEdit::dropEvent(QDropEvent* e)
{
    // The box's own text dragged within it: the place it was dropped at, in the text as it stands before.
    const bool ownMove = m_box && (e->source() == viewport() || e->source() == this) && e->dropAction() == Qt::MoveAction;
    if (ownMove) {
        const QTextCursor at = cursorForPosition(e->position().toPoint());
        emit m_box->MoveDrop(at.position() + at.blockNumber());
    }
    QPlainTextEdit::dropEvent(e);
    if (ownMove && m_box)
        emit m_box->MoveDrop(std::nullopt);
    if (e->isAccepted() && m_box)
        emit m_box->Dropped();
}

bool RichTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return RichText::canInsertFromMime(source);
}

// Pasted rich text goes through our own RTF reader, so it keeps its colours and indents.
void RichTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (m_box)
        m_box->richText().insertFromMime(source);
}

QMimeData* RichTextEdit::createMimeDataFromSelection() const
{
    if (!m_box)
        return QPlainTextEdit::createMimeDataFromSelection();
    return m_box->selectionMime();
}

// Brackets a programmatic write: the document's changes inside raise one Change at the end.

RichTextBox::RichTextBox(QWidget* parent) : QWidget(parent), m_edit(new RichTextEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    m_edit->setContextMenuPolicy(Qt::PreventContextMenu);
    m_edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Made after the editing widget, so that it is deleted after it.
    m_own = new RichText(this);
    bind(*m_own);

    auto selectionMoved = [this] {
        const QTextCursor c = m_edit->textCursor();
        if (c.anchor() == m_lastAnchor && c.position() == m_lastPosition)
            return;
        m_lastAnchor = c.anchor();
        m_lastPosition = c.position();
        emit SelChange();
    };
    connect(m_edit, &QPlainTextEdit::cursorPositionChanged, this, selectionMoved);
    connect(m_edit, &QPlainTextEdit::selectionChanged, this, selectionMoved);
}

RichTextBox::~RichTextBox()
{
    m_edit->forgetBox();
    disconnect(m_rich, nullptr, this, nullptr);
    m_rich->setView(nullptr);
    disconnect(m_edit, nullptr, this, nullptr);
}

void RichTextBox::setRichText(RichText& text)
{
    bind(text);
}

// The plain layout is a widget class: the text gets it (with its indents) when a box first shows it.
void RichTextBox::bind(RichText& text)
{
    if (m_rich == &text)
        return;
    if (m_rich) {
        disconnect(m_rich, nullptr, this, nullptr);
        m_rich->setView(nullptr);
    }
    m_rich = &text;
    QTextDocument* d = text.document();
    if (!d->findChild<IndentedPlainLayout*>(QString(), Qt::FindDirectChildrenOnly))
        d->setDocumentLayout(new IndentedPlainLayout(d, text));
    m_edit->setDocument(d);
    m_edit->setTabStopDistance(kDefaultTabPixels);
    d->setDefaultFont(m_edit->font());
    text.setView(this);
    connect(&text, &RichText::Change, this, &RichTextBox::Change);
}

void RichTextBox::viewedTextGone()
{
    // Called from the text's destructor: it must not be touched again.
    disconnect(m_rich, nullptr, this, nullptr);
    m_rich = nullptr;
    if (m_own)
        bind(*m_own);
}

QTextCursor RichTextBox::textCursor() const
{
    return m_edit->textCursor();
}

void RichTextBox::setTextCursor(const QTextCursor& cursor)
{
    m_edit->setTextCursor(cursor);
}

bool RichTextBox::undoable() const
{
    return m_edit->isVisible() && m_edit->document()->isUndoRedoEnabled();
}

bool RichTextBox::pausePainting()
{
    const bool painting = m_edit->updatesEnabled();
    m_edit->setUpdatesEnabled(false);
    return painting;
}

void RichTextBox::resumePainting(bool painting)
{
    m_edit->setUpdatesEnabled(painting);
}

RichTextEdit* RichTextBox::editor() const
{
    return m_edit;
}

void RichTextBox::showEvent(QShowEvent* event)
{
    if (m_rich)
        m_rich->fillNow();
    QWidget::showEvent(event);
}

QTextDocument* RichTextBox::doc() const
{
    return m_rich->document();
}

// --- box ---

QColor RichTextBox::BackColor() const
{
    return m_edit->palette().color(QPalette::Base);
}

void RichTextBox::setBackColor(const QColor& color)
{
    // The viewport too: a style sheet on a window above gives it a palette of its own, which the editor's
    // no longer reaches.
    for (QWidget* w : {static_cast<QWidget*>(m_edit), m_edit->viewport()}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, color);
        w->setPalette(p);
    }
}

QFont RichTextBox::Font() const
{
    return doc()->defaultFont();
}

void RichTextBox::setFont(const QFont& font)
{
    QWidget::setFont(font);
    m_edit->setFont(font);
    doc()->setDefaultFont(font);
}

bool RichTextBox::Locked() const
{
    return m_edit->isReadOnly();
}

void RichTextBox::setLocked(bool locked)
{
    m_edit->setReadOnly(locked);
    // Locked still lets the user move the caret and select, as the rich-edit control does.
    m_edit->setTextInteractionFlags(locked ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                           : Qt::TextEditorInteraction);
}


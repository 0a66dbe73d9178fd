#include "document/Document.h"

#include "platform/Rtf.h"

#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <utility>

Document::Document(DocKind kind, QObject* parent) : QObject(parent), m_kind(kind)
{
    // The document's own history replaces the text's.
    m_text.document()->setUndoRedoEnabled(false);
    m_mirror.attach(&m_text);
    connect(&m_text, &RichText::Change, this, &Document::textChanged);
    // Any edit ends the shown selection's mark: the text it marked may be gone.
    connect(&m_text, &RichText::Change, this, &Document::dropShownSelection);
    connect(&m_text, &RichText::textChanged, this, [this](int position, int, int) {
        if (!m_changeStart) {
            const QTextBlock block = m_text.document()->findBlock(position);
            // A line end counts two characters: one more for each line before the change.
            const int start = position + (block.isValid() ? block.blockNumber() : 0);
            // A Backspace began at the caret it was pressed at, after what it took away (a line end is two).
            const bool backspace = m_backspaceFrom && start < *m_backspaceFrom && start >= *m_backspaceFrom - 2;
            m_changeStart = m_moveDropAt ? *m_moveDropAt : backspace ? *m_backspaceFrom : start;
        }
        m_backspaceFrom.reset();
    });
}

void Document::markShownSelection()
{
    m_shown = {m_text.SelStart(), m_text.SelLength(), true};
}

bool Document::stands(const ShownMark& mark) const
{
    return mark.length > 0 && m_text.SelStart() == mark.start
           && m_text.SelLength() == (mark.selected ? mark.length : 0);
}

std::optional<Document::ShownMark> Document::standingMark() const
{
    return stands(m_shown) ? std::optional<ShownMark>(m_shown) : std::nullopt;
}

void Document::selectionMoved()
{
    // A held mark waits for the selection to come back; only the standing one ends here.
    if (!stands(m_shown))
        m_shown = {};
}

void Document::holdShownSelection() { m_held = stands(m_shown) ? m_shown : ShownMark{}; }

void Document::resumeShownSelection()
{
    if (stands(m_held))
        m_shown = m_held;
    m_held = {};
}

void Document::showHeldSelection()
{
    const ShownMark held = m_held;
    if (held.length <= 0 || m_text.SelStart() != held.start)
        return;
    if (held.selected) {
        m_text.setSelLength(held.length);
        m_selLength = m_text.SelLength();
    }
    m_shown = held;
    m_held = {};
}

Document::Place Document::place() const
{
    return {m_text.SelStart(), m_text.SelLength(), m_insertPos, m_selLength, m_shown, m_held};
}

void Document::restorePlace(const Place& place)
{
    if (m_text.SelStart() != place.selStart || m_text.SelLength() != place.selLength) {
        m_text.setSelStart(place.selStart);
        m_text.setSelLength(place.selLength);
    }
    m_insertPos = place.insertPos;
    m_selLength = place.savedSelLength;
    m_shown = place.shown;
    m_held = place.held;
}

void Document::restoreSnapshotCaret(bool undone)
{
    const int index = m_undo.index();
    // An undo goes back to where the undone change began; a redo, and an undo of a step recorded without that
    // place, to the caret the state was recorded with. Nothing is selected either way, so that a letter typed
    // next replaces nothing.
    const std::optional<int> changeStart = undone ? m_undo.undoCaret(index) : std::nullopt;
    const int caret = changeStart.value_or(m_undo.current().caret());
    m_text.setSelStart(caret);
    m_insertPos = caret;
    m_selLength = 0;
    m_shown = m_held = {};
    // A tool that ran at a shown definition: the definition is marked again, not selected.
    if (changeStart && m_undo.undoShownLength(index) > 0)
        m_shown = {caret, m_undo.undoShownLength(index), false};
}

void Document::setFilePath(const QString& path)
{
    if (path == m_filePath)
        return;
    m_filePath = path;
    emit fileChanged();
}

void Document::setFileName(const QString& name)
{
    if (name == m_fileName)
        return;
    m_fileName = name;
    emit fileChanged();
}

void Document::setFile(const QString& path, const QString& name)
{
    if (path == m_filePath && name == m_fileName)
        return;
    m_filePath = path;
    m_fileName = name;
    emit fileChanged();
}

void Document::setFileState(int state)
{
    if (state == m_fileState)
        return;
    m_fileState = state;
    emit modifiedChanged(state);
}

namespace {

DocumentMirror::Written writtenParagraphs(const Rtf::Document& rich)
{
    DocumentMirror::Written written;
    written.formats.reserve(rich.formats.size());
    for (const Rtf::CharFormat& f : rich.formats)
        written.formats.append(RichText::charFormat(f));
    written.paragraphs.reserve(rich.paragraphs.size());
    const auto formatCount = static_cast<int>(rich.formats.size());
    for (const Rtf::Paragraph& p : rich.paragraphs) {
        DocumentMirror::Written::Paragraph& line = written.paragraphs.emplace_back();
        line.runs.reserve(static_cast<size_t>(p.runs.size()));
        // RichText writes each paragraph's mark in the format of the paragraph's first run.
        if (!p.runs.isEmpty())
            line.markFormat = p.runs.first().format;
        // A run of a format the document does not have is not written (RichText skips it too).
        if (p.runs.size() > 1) {
            qsizetype length = 0;
            for (const Rtf::Run& r : p.runs)
                length += r.text.size();
            line.text.reserve(length);
        }
        for (const Rtf::Run& r : p.runs) {
            if (r.format < 0 || r.format >= formatCount)
                continue;
            line.text += r.text;
            line.runs.push_back({static_cast<int>(r.text.size()), r.format});
        }
    }
    return written;
}

} // namespace

void Document::setTextRich(const Rtf::Document& rich)
{
    m_text.setTextRich(rich);
    m_mirror.adopt(writtenParagraphs(rich));
}

void Document::setTextRichLater(Rtf::Document rich)
{
    m_text.setTextRichLater(std::move(rich), [this](const Rtf::Document* filled) {
        DocumentMirror::Written written;
        if (filled)
            written = writtenParagraphs(*filled);
        laterTextFilled(filled ? &written : nullptr);
    });
}

void Document::setTextWrittenLater(std::function<void(RichText::Writer&)> write, DocumentMirror::Written paragraphs)
{
    const bool empty = paragraphs.paragraphs.size() <= 1
        && (paragraphs.paragraphs.isEmpty() || paragraphs.paragraphs.first().text.isEmpty());
    auto kept = std::make_shared<DocumentMirror::Written>(std::move(paragraphs));
    m_text.setTextWrittenLater(std::move(write), empty,
                               [this, kept](bool filled) { laterTextFilled(filled ? kept.get() : nullptr); });
}

void Document::laterTextFilled(DocumentMirror::Written* written)
{
    if (written)
        m_mirror.adopt(std::move(*written));
    if (std::exchange(m_historyWaits, false) && written) {
        TextSnapshot current = snapshot();
        current.setCaret(0);
        m_undo.reset(current);
    }
}

TextSnapshot Document::snapshot()
{
    return m_mirror.capture(m_text.SelStart());
}

bool Document::recordChange(int undoMax, std::optional<int> changeStart)
{
    setFileState(1);
    if (const std::optional<ToolStart> tool = std::exchange(m_toolStart, std::nullopt))
        return m_undo.record(snapshot(), undoMax, m_takeUndo, tool->caret, tool->shownLength);
    return m_undo.record(snapshot(), undoMax, m_takeUndo, changeStart);
}

void Document::beginToolChange()
{
    storeCurrentSnapshot(false);
    m_toolStart.reset();
    if (m_protected)
        return;
    const std::optional<ShownMark> shown = standingMark();
    m_toolStart = shown ? ToolStart{shown->start, shown->length} : ToolStart{m_text.SelStart(), 0};
}

void Document::restore(const TextSnapshot& snapshot)
{
    m_text.fillNow();
    m_mirror.restore(snapshot);
}

void Document::keyPress(int code)
{
    constexpr int kBackspace = 8;
    if (code == kBackspace && m_text.SelLength() == 0)
        m_backspaceFrom = m_text.SelStart();
    else
        m_backspaceFrom.reset();
    m_takeUndo = m_undo.keyPress(code, m_text.TextLength() == 0, m_takeUndo);
}

void Document::clearHistory()
{
    if (m_text.fillPending()) {
        // One snapshot as now; it takes the text once the text is in.
        m_undo.reset(TextSnapshot());
        m_takeUndo = true;
        m_historyWaits = true;
        return;
    }
    TextSnapshot current = snapshot();
    current.setCaret(0);
    m_undo.reset(current);
    m_takeUndo = true;
}

void Document::resetHistory()
{
    m_historyWaits = false;
    m_undo.reset(TextSnapshot());
    m_takeUndo = true;
}

void Document::storeCurrentSnapshot(bool withCaret)
{
    TextSnapshot shown = snapshot();
    if (!withCaret || m_undo.redoCount() > 0)
        shown.setCaret(m_undo.current().caret());
    m_undo.setAt(m_undo.index(), shown);
}

bool Document::undo()
{
    m_text.fillNow();
    if (!m_undo.undo())
        return false;
    restore(m_undo.current());
    return true;
}

bool Document::redo()
{
    m_text.fillNow();
    if (!m_undo.redo())
        return false;
    restore(m_undo.current());
    return true;
}

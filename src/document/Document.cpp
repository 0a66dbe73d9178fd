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
    m_shown = {m_text.SelStart(), m_text.SelLength()};
}

bool Document::shownSelectionStands() const
{
    return m_shown.length > 0 && m_text.SelStart() == m_shown.start && m_text.SelLength() == m_shown.length;
}

void Document::selectionMoved()
{
    // A held mark waits for the selection to come back; only the standing one ends here.
    if (!shownSelectionStands())
        m_shown = {};
}

void Document::holdShownSelection() { m_held = shownSelectionStands() ? m_shown : Range{}; }

void Document::resumeShownSelection()
{
    if (m_held.length > 0 && m_text.SelStart() == m_held.start && m_text.SelLength() == m_held.length)
        m_shown = m_held;
    m_held = {};
}

void Document::showHeldSelection()
{
    const Range held = m_held;
    if (held.length <= 0 || m_text.SelStart() != held.start)
        return;
    m_text.setSelLength(held.length);
    m_selLength = m_text.SelLength();
    m_shown = held;
    m_held = {};
}

Document::Place Document::place() const
{
    return {m_text.SelStart(), m_text.SelLength(), m_insertPos, m_selLength,
            m_shown.start,     m_shown.length,     m_held.start, m_held.length};
}

void Document::restorePlace(const Place& place)
{
    if (m_text.SelStart() != place.selStart || m_text.SelLength() != place.selLength) {
        m_text.setSelStart(place.selStart);
        m_text.setSelLength(place.selLength);
    }
    m_insertPos = place.insertPos;
    m_selLength = place.savedSelLength;
    m_shown = {place.shownStart, place.shownLength};
    m_held = {place.heldStart, place.heldLength};
}

void Document::restoreSnapshotSelection(bool undone)
{
    const TextSnapshot& state = m_undo.current();
    // An undo goes back to where the undone change began, with no definition shown; a redo, and an undo of
    // a step recorded without that place, to the caret and definition the state was recorded with.
    const std::optional<int> changeStart = undone ? m_undo.undoCaret(m_undo.index()) : std::nullopt;
    const int caret = changeStart.value_or(state.caret());
    m_text.setSelStart(caret);
    m_insertPos = caret;
    m_selLength = 0;
    m_shown = m_held = {};
    if (!changeStart && state.shownLength() > 0) {
        m_text.setSelLength(state.shownLength());
        m_selLength = m_text.SelLength();
        markShownSelection();
    }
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
    return m_undo.record(snapshot(), undoMax, m_takeUndo, changeStart);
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
    if (!withCaret) {
        shown.setCaret(m_undo.current().caret());
        shown.setShownLength(m_undo.current().shownLength());
    } else if (shownSelectionStands())
        shown.setShownLength(m_shown.length);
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

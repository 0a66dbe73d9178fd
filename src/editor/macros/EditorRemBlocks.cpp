// Remark blocks: "Rem " put at the start of the selected lines of the selected document, or taken off.
// Every line changes in one edit inside one insertion, so the whole block is one undo step.
#include "editor/macros/EditorInsertion.h"

#include "document/DocumentSet.h"
#include "editor/macros/InsertionScope.h"
#include "editor/macros/RemBlocks.h"
#include "editor/surface/KeyTables.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

namespace {

constexpr int kPrefixLength = 4;

} // namespace

void EditorInsertion::prefixRemarkLines(const QList<int>& lineStarts, int caret)
{
    const DocKind kind = selected();
    Document& doc = m_documents[kind];
    RichText& text = doc.text();
    if (refused(kind))
        return;
    QList<RichText::Splice> splices;
    splices.reserve(lineStarts.size());
    for (int start : lineStarts)
        splices.append({start, 0, RemBlocks::kPrefix});
    text.spliceEach(splices, m_host.insertWithColour() ? winColour(m_state.colours.RemStatements) : QColor());
    // Before the same character as before.
    doc.setInsertPos(caret + kPrefixLength);
    text.setSelStart(doc.insertPos());
    doc.setSelLength(0);
    if (kind == DocKind::Joystick)
        m_host.showLineNumber(kind);
}

void EditorInsertion::RemBlockCommon()
{
    InsertionScope insertion(*this);
    const DocKind kind = selected();
    const RichText& text = m_documents[kind].text();
    const int caret = text.SelStart();
    m_documents[kind].setInsertPos(caret);
    const QString plain = text.Text();
    prefixRemarkLines(RemBlocks::lineStarts(plain, RemBlocks::coveredLines(plain, caret, 0)), caret);
}

void EditorInsertion::REMblock()
{
    const DocKind kind = selected();
    const RichText& rich = m_documents[kind].text();
    const QString text = rich.Text();
    const int caret = rich.SelStart();
    const int length = rich.SelLength();
    // An empty joystick file still takes a remark; an empty macro file takes nothing.
    if (kind == DocKind::Macro && text.isEmpty())
        return;
    m_documents[kind].setInsertPos(caret);
    const RemBlocks::LineRange range = RemBlocks::coveredLines(text, caret, length);
    if (length == 0 || range.last == range.first) {
        RemBlockCommon();
        return;
    }
    InsertionScope insertion(*this);
    prefixRemarkLines(RemBlocks::lineStarts(text, range), caret);
}

void EditorInsertion::REMunblock()
{
    const DocKind kind = selected();
    Document& doc = m_documents[kind];
    RichText& rich = doc.text();
    const QString text = rich.Text();
    if (text.isEmpty())
        return;
    InsertionScope insertion(*this);
    if (refused(kind))
        return;
    doc.setInsertPos(rich.SelStart());
    const RemBlocks::LineRange range = RemBlocks::coveredLines(text, rich.SelStart(), rich.SelLength());
    QList<RichText::Splice> splices;
    for (const RemBlocks::Removal& r : RemBlocks::prefixRemovals(text, range))
        splices.append({r.start, r.length, QString()});
    rich.spliceEach(splices);
    // Removals only shorten lines after the first line's start, so that start stays where it was.
    const QList<int> starts = RemBlocks::lineStarts(text, {range.first, range.first});
    doc.setInsertPos(starts.isEmpty() ? 0 : starts.front());
    rich.setSelStart(doc.insertPos());
    doc.setSelLength(0);
    m_frame.setPanelText(3, lineNumberText(rich.GetLineFromChar(rich.SelStart())));
}

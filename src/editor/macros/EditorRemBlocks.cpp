// Remark blocks: "Rem " put at the start of the selected lines of the selected document, or taken off.
// Every line changes in one edit inside one insertion, so the whole block is one undo step.
#include "editor/documents/Editor.h"

#include "editor/macros/InsertionScope.h"
#include "editor/macros/RemBlocks.h"
#include "editor/surface/KeyTables.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>

namespace {

constexpr int kPrefixLength = 4;

} // namespace

void Editor::prefixRemarkLines(const QList<int>& lineStarts, int caret)
{
    const DocKind kind = selectedDocument();
    RichTextBox& b = *box(kind);
    Document& doc = document(kind);
    if (insertionRefused(kind))
        return;
    skipOnError([&] {
        const bool coloured = action(QStringLiteral("mnuInsertWithColour"))->isChecked();
        QList<RichTextBox::Splice> splices;
        splices.reserve(lineStarts.size());
        for (int start : lineStarts)
            splices.append({start, 0, RemBlocks::kPrefix});
        b.spliceEach(splices, coloured ? winColour(m_state.colours.RemStatements) : QColor());
    });
    // Before the same character as before.
    skipOnError([&] {
        doc.setInsertPos(caret + kPrefixLength);
        b.setSelStart(doc.insertPos());
    });
    doc.setSelLength(0);
    if (kind == DocKind::Joystick)
        skipOnError([&] { showLineNumber(kind); });
}

void Editor::RemBlockCommon()
{
    InsertionScope insertion(*this);
    const DocKind kind = selectedDocument();
    const RichTextBox& b = *box(kind);
    int caret = 0;
    QList<int> start;
    skipOnError([&] {
        caret = b.SelStart();
        document(kind).setInsertPos(caret);
        const QString text = b.Text();
        start = RemBlocks::lineStarts(text, RemBlocks::coveredLines(text, caret, 0));
    });
    prefixRemarkLines(start, caret);
}

void Editor::REMblock()
{
    const DocKind kind = selectedDocument();
    const RichTextBox& b = *box(kind);
    QString text;
    int caret = 0;
    int length = 0;
    skipOnError([&] {
        text = b.Text();
        caret = b.SelStart();
        length = b.SelLength();
    });
    // An empty joystick file still takes a remark; an empty macro file takes nothing.
    if (kind == DocKind::Macro && text.isEmpty())
        return;
    document(kind).setInsertPos(caret);
    const RemBlocks::LineRange range = RemBlocks::coveredLines(text, caret, length);
    if (length == 0 || range.last == range.first) {
        RemBlockCommon();
        return;
    }
    InsertionScope insertion(*this);
    prefixRemarkLines(RemBlocks::lineStarts(text, range), caret);
}

void Editor::REMunblock()
{
    const DocKind kind = selectedDocument();
    RichTextBox& b = *box(kind);
    Document& doc = document(kind);
    QString text;
    skipOnError([&] { text = b.Text(); });
    if (text.isEmpty())
        return;
    InsertionScope insertion(*this);
    if (insertionRefused(kind))
        return;
    RemBlocks::LineRange range;
    skipOnError([&] {
        doc.setInsertPos(b.SelStart());
        range = RemBlocks::coveredLines(text, b.SelStart(), b.SelLength());
    });
    skipOnError([&] {
        QList<RichTextBox::Splice> splices;
        for (const RemBlocks::Removal& r : RemBlocks::prefixRemovals(text, range))
            splices.append({r.start, r.length, QString()});
        b.spliceEach(splices);
    });
    // Removals only shorten lines after the first line's start, so that start stays where it was.
    skipOnError([&] {
        const QList<int> starts = RemBlocks::lineStarts(text, {range.first, range.first});
        doc.setInsertPos(starts.isEmpty() ? 0 : starts.front());
        b.setSelStart(doc.insertPos());
    });
    doc.setSelLength(0);
    skipOnError([&] { m_mum.setPanelText(3, lineNumberText(b.GetLineFromChar(b.SelStart()))); });
}

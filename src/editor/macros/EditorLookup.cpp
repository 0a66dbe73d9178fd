// Statement lookup: selects one statement's whole definition in the joystick file.
#include "editor/macros/EditorInsertion.h"

#include "document/DocumentSet.h"
#include "editor/macros/StatementLookup.h"

void EditorInsertion::ExtractButtonDefinition(const QString& ButtonString)
{
    Document& doc = m_documents[DocKind::Joystick];
    RichText& rich = doc.text();
    const QString text = rich.Text();
    if (text.isEmpty())
        return;
    if (m_host.selectedDocument() != DocKind::Joystick)
        m_host.selectTab(1);
    const std::optional<StatementLookup::Range> range = StatementLookup::definitionRange(text, ButtonString);
    if (!range) {
        rich.setSelStart(doc.insertPos());
        m_host.focusSelectedDocument();
        return;
    }
    rich.setSelStart(range->start);
    rich.setSelLength(range->length);
    // What a tool inserts after the lookup goes where the definition starts.
    doc.setInsertPos(range->start);
    doc.setSelLength(range->length);
    m_host.focusSelectedDocument();
}

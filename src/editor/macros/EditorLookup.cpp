// Statement lookup: selects one statement's whole definition in the joystick file.
#include "editor/documents/Editor.h"

#include "editor/macros/StatementLookup.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

void Editor::ExtractButtonDefinition(const QString& ButtonString)
{
    const QString tag = QStringLiteral("ExtractButtonDefinition ") + ButtonString;
    const QByteArray tagBytes = tag.toLatin1();
    const char* t = tagBytes.constData();
    RichTextBox& b = *JoystickText;
    Document& doc = document(DocKind::Joystick);
    QString text;
    loadStep(t, [&] { text = b.Text(); });
    if (text.isEmpty())
        return;
    loadStep(t, [&] {
        if (selectedTab() != 1)
            selectTab(1);
    });
    std::optional<StatementLookup::Range> range;
    loadStep(t, [&] { range = StatementLookup::definitionRange(text, ButtonString); });
    if (!range) {
        loadStep(t, [&] { b.setSelStart(doc.insertPos()); });
        loadStep(t, [&] { FocusEditorText(); });
        return;
    }
    loadStep(t, [&] {
        b.setSelStart(range->start);
        b.setSelLength(range->length);
    });
    // What a tool inserts after the lookup goes where the definition starts.
    doc.setInsertPos(range->start);
    doc.setSelLength(range->length);
    loadStep(t, [&] { FocusEditorText(); });
}

// Slash alignment: the continuation lines' slash modifiers moved under those of their BTN statement. The
// layout runs on the text in memory; nothing goes through files.
#include "editor/macros/EditorInsertion.h"

#include "document/DocumentSet.h"
#include "editor/macros/SlashAlign.h"
#include "platform/BusyPointer.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

namespace {

const QString kWorking = QStringLiteral(" Hang on - this could take time ...");
const QString kDone = QStringLiteral(" OK - done!");

} // namespace

void EditorInsertion::AlignSlashes()
{
    const DocKind kind = selected();
    Document& doc = m_documents[kind];
    const QString text = doc.text().Text();
    if (text.isEmpty() || refused(kind))
        return;
    m_frame.setPanelText(1, kWorking);
    {
        const BusyPointer busy;
        const QStringList lines =
            SlashAlign::alignLines(SlashAlign::splitLines(text), m_host.indentSpaceCount(), m_host.indentAsWell());
        // An ordinary change of the document: its change handler marks it and records it as a step of its
        // own, not as more of the typing before it.
        doc.setTakeUndo(1);
        doc.text().setText(SlashAlign::joinLines(lines));
        if (m_state.colours.ApplyColoursOnFileOpen == 1)
            m_host.colourDocument(kind);
    }
    m_frame.setPanelText(1, kDone);
}

QStringList EditorInsertion::AlignForLayouts()
{
    if (m_host.selectedDocument() != DocKind::Joystick)
        m_host.selectTab(1);
    // The caller goes on working with the lines: the panel keeps saying so.
    m_frame.setPanelText(1, kWorking);
    return SlashAlign::alignLines(SlashAlign::splitLines(m_documents[DocKind::Joystick].text().Text()), 0, false);
}

// Slash alignment: the continuation lines' slash modifiers moved under those of their BTN statement. The
// layout runs on the text in memory; nothing goes through files.
#include "editor/documents/Editor.h"

#include "editor/macros/MacroPanel.h"
#include "editor/macros/SlashAlign.h"
#include "platform/BusyPointer.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

namespace {

const QString kWorking = QStringLiteral(" Hang on - this could take time ...");
const QString kDone = QStringLiteral(" OK - done!");

} // namespace

void Editor::AlignSlashes()
{
    constexpr const char* tag = "AlignSlashes";
    const DocKind kind = selectedDocument();
    RichTextBox& b = *box(kind);
    QString text;
    loadStep(tag, [&] { text = b.Text(); });
    if (text.isEmpty() || insertionRefused(kind))
        return;
    loadStep(tag, [&] { m_mum.setPanelText(1, kWorking); });
    {
        const BusyPointer busy;
        const QStringList lines = SlashAlign::alignLines(SlashAlign::splitLines(text), m_macroPanel->IndentSpaceCount,
                                                            m_macroPanel->IndentAsWellFlag == 1);
        // An ordinary change of the document: its change handler marks it and records it as a step of its
        // own, not as more of the typing before it.
        document(kind).setTakeUndo(1);
        loadStep(tag, [&] { b.setText(SlashAlign::joinLines(lines)); });
        if (m_state.colours.ApplyColoursOnFileOpen == 1)
            loadStep(tag, [&] {
                if (kind == DocKind::Joystick)
                    mnuViewColourJoystick_Click();
                else
                    mnuViewColourMacro_Click();
            });
    }
    loadStep(tag, [&] { m_mum.setPanelText(1, kDone); });
}

QStringList Editor::AlignForLayouts()
{
    constexpr const char* tag = "AlignForLayouts";
    QStringList lines;
    loadStep(tag, [&] {
        if (selectedTab() != 1)
            selectTab(1);
    });
    // The caller goes on working with the lines: the panel keeps saying so.
    loadStep(tag, [&] { m_mum.setPanelText(1, kWorking); });
    loadStep(tag, [&] { lines = SlashAlign::alignLines(SlashAlign::splitLines(JoystickText->Text()), 0, false); });
    return lines;
}

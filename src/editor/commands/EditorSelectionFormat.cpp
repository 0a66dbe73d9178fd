// The colour and font dialogs for the selection of the selected tab's box.
#include "editor/documents/Editor.h"

#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

void Editor::GetCustomColour()
{
    constexpr const char* tag = "PREFS xxxxxxxxxxxxxxxx";
    const DocKind kind = selectedDocument();
    if (documentProtected(kind))
        return;
    RichTextBox* target = box(kind);
    std::optional<QColor> chosen;
    loadStep(tag, [&] { chosen = m_prompts.chooseColour(CustomColour); });
    if (!chosen)
        return;
    CustomColour = *chosen;
    loadStep(tag, [&] { target->setSelColor(*chosen); });
    loadStep(tag, [&] {
        target->setFocus();
        target->update();
    });
}

void Editor::DoTheFonts()
{
    const DocKind kind = selectedDocument();
    if (documentProtected(kind))
        return;
    RichTextBox* target = box(kind);
    const ColourScheme& scheme = m_state.colours;
    QFont initial = CustomFont.value_or(QFont(scheme.TextFontName, scheme.TextFontSize,
                                              scheme.TextFontBold != 0 ? QFont::Bold : QFont::Normal));
    initial.setFamilies({scheme.TextFontName});
    std::optional<QFont> chosen;
    skipOnError([&] { chosen = m_prompts.chooseFont(initial); });
    if (!chosen)
        return;
    CustomFont = *chosen;
    // The font dialog offers no colour: GetCustomColour gives that.
    skipOnError([&] { target->setSelFontName(chosen->family()); });
    skipOnError([&] { target->setSelFontSize(chosen->pointSizeF()); });
    skipOnError([&] { target->setSelBold(chosen->bold()); });
    skipOnError([&] { target->setSelUnderline(chosen->underline()); });
    skipOnError([&] { target->setSelItalic(chosen->italic()); });
}

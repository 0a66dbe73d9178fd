// The colour and font dialogs for the selection of the selected document.
#include "editor/macros/EditorInsertion.h"

#include "document/DocumentSet.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

void EditorInsertion::GetCustomColour()
{
    const DocKind kind = selected();
    // Tested before the dialog opens, so a protected document never asks for a choice it could not
    // use.
    if (m_documents[kind].isProtected())
        return;
    const std::optional<QColor> chosen = m_prompts.chooseColour(CustomColour);
    if (!chosen)
        return;
    // Remembered as the colour the next dialog starts from; a cancelled dialog leaves it alone.
    CustomColour = *chosen;
    m_documents[kind].text().setSelColor(*chosen);
    RichTextBox& view = m_host.view(kind);
    view.setFocus();
    view.update();
}

void EditorInsertion::DoTheFonts()
{
    const DocKind kind = selected();
    if (m_documents[kind].isProtected())
        return;
    const StoredTextFont font = m_state.colours.textFont();
    // The first call starts from the stored settings, with a fractional size cut to whole points
    // (9.75 gives 9); later calls start from the last choice.
    QFont initial = CustomFont.value_or(QFont(font.name, int(font.pointSize), font.bold ? QFont::Bold : QFont::Normal));
    // The stored family replaces the remembered one, so only size and style carry over from the
    // last choice.
    initial.setFamilies({font.name});
    const std::optional<QFont> chosen = m_prompts.chooseFont(initial);
    if (!chosen)
        return;
    CustomFont = *chosen;
    // The font dialog offers no colour: GetCustomColour gives that.
    RichText& target = m_documents[kind].text();
    target.setSelFontName(chosen->family());
    target.setSelFontSize(chosen->pointSizeF());
    target.setSelBold(chosen->bold());
    target.setSelUnderline(chosen->underline());
    target.setSelItalic(chosen->italic());
}

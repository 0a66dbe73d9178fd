// The colour and font dialogs for the selection of the selected tab's box.
#include "editor/documents/Editor.h"

#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

void Editor::GetCustomColour()
{
    const DocKind kind = selectedDocument();
    // Tested before the dialog opens, so the user isn't asked for a colour that a protected
    // document couldn't take.
    if (documentProtected(kind))
        return;
    RichTextBox* target = box(kind);
    const std::optional<QColor> chosen = m_prompts.chooseColour(CustomColour);
    if (!chosen)
        return;
    // Kept so that the next dialog starts from this colour. A cancelled dialog has returned above
    // and changes nothing.
    CustomColour = *chosen;
    target->setSelColor(*chosen);
    target->setFocus();
    target->update();
}

void Editor::DoTheFonts()
{
    const DocKind kind = selectedDocument();
    if (documentProtected(kind))
        return;
    RichTextBox* target = box(kind);
    const ColourScheme& scheme = m_state.colours;
    // Size and style start from the last chosen font or, before a first choice, from the colour
    // scheme's text font.
    QFont initial = CustomFont.value_or(QFont(scheme.TextFontName, scheme.TextFontSize,
                                              scheme.TextFontBold != 0 ? QFont::Bold : QFont::Normal));
    initial.setFamilies({scheme.TextFontName});
    const std::optional<QFont> chosen = m_prompts.chooseFont(initial);
    // Cancelling leaves both CustomFont and the selection as they were.
    if (!chosen)
        return;
    CustomFont = *chosen;
    // The font dialog offers no colour: GetCustomColour gives that.
    target->setSelFontName(chosen->family());
    target->setSelFontSize(chosen->pointSizeF());
    target->setSelBold(chosen->bold());
    target->setSelUnderline(chosen->underline());
    target->setSelItalic(chosen->italic());
}

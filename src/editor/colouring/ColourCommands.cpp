#include "editor/colouring/ColourCommands.h"

#include "editor/colouring/ColourPainting.h"
#include "document/DocumentSet.h"
#include "editor/colouring/DocumentColouring.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

#include <QFont>


namespace Colouring {

namespace {

void updateToolTooltips(qint16& changed, const ToolWindowRegistry& windows, ToolWindow which)
{
    if (changed != 1)
        return;
    if (auto* window = windows.find<TooltipsWindow>(which))
        window->UpdateTooltips();
}

void callIfSet(const std::function<void()>& fn)
{
    if (fn)
        fn();
}

} // namespace

void refreshAfterPreferences(AppState& state, const PreferencesRefresh& refresh)
{
    callIfSet(refresh.showExtraButtons);
    callIfSet(refresh.calibrate);
    if (state.changeFlags.FontChanged == 1)
        callIfSet(refresh.damnFontWasChanged);
    if (state.tooltipsChanged.MumTooltipsChanged == 1)
        callIfSet(refresh.mumTooltips);
    if (state.tooltipsChanged.EditorTooltipsChanged == 1)
        callIfSet(refresh.editorTooltips);
    TooltipsChangedFlags& flags = state.tooltipsChanged;
    const ToolWindowRegistry& windows = state.windows;
    updateToolTooltips(flags.ComposerTooltipsChanged, windows, ToolWindow::Composer);
    updateToolTooltips(flags.KestroTooltipsChanged, windows, ToolWindow::Kestro);
    updateToolTooltips(flags.TemplateTooltipsChanged, windows, ToolWindow::TemplateForm);
}

void editColoursAndFonts(AppState& state, const PreferencesRefresh& refresh)
{
    state.dialogs.PreferencesStartTab = 1;
    callIfSet(refresh.showPreferences);
    // The calibrate command stays as it is: only the Edit menu's Preferences command refreshes it.
    refreshAfterPreferences(state, refresh);
}

bool toggleInsertWithColour(AppState& state, bool checked)
{
    const bool on = !checked;
    state.colours.InsertWithColour = on ? 1 : 0;
    // The plain digit, as the settings file has always held it.
    if (!state.ini().writeString(QStringLiteral("Colours"), QStringLiteral("InsertWithColour"),
                                 on ? QStringLiteral("1") : QStringLiteral("0")))
        state.recordError(QStringLiteral("mnuInsertWithColour_Click"),
                          QStringLiteral("Could not write InsertWithColour to ") + state.IniFilePath);
    emit state.changed.colours();
    return on;
}

ColourCommands::ColourCommands(AppState& state, ColouringHost& host, DocumentColouring& colouring)
    : m_state(state), m_host(host), m_docs(host.documents()), m_colouring(colouring)
{
}

void ColourCommands::mnuViewColourJoystick_Click() { m_colouring.ApplyColourHighlighting(); }

void ColourCommands::mnuViewColourMacro_Click() { m_colouring.ApplyMacroColourHighlighting(); }

void ColourCommands::mnuViewApplyColourBothFiles_Click()
{
    const DocKind selected = m_host.selectedDocument();
    mnuViewColourJoystick_Click();
    mnuViewColourMacro_Click();
    selectAgain(selected);
}

void ColourCommands::selectAgain(DocKind selected)
{
    m_host.selectDocument(selected);
    // The tab switch writes its own status text; a refusal must be what the user reads last.
    for (DocKind doc : kBothDocuments)
        refuseIfProtected(m_docs[doc], m_host);
}

void ColourCommands::DamnFontWasChanged(bool insertWithColour)
{
    m_state.changeFlags.FontChanged = 0;
    const DocKind selected = m_host.selectedDocument();
    for (DocKind doc : kBothDocuments) {
        // Every box takes the font, an empty one too: what is typed into it shows in it. A text is
        // coloured again while insertion with colour is on (the runs give it the font with the colours);
        // otherwise it takes the font and keeps its colours. Colouring an empty box would do nothing.
        const bool colourIt = insertWithColour && m_host.documentBox(doc).TextLength() != 0;
        applyTextFont(doc, colourIt ? FontReach::Box : FontReach::BoxAndText);
        if (colourIt)
            m_colouring.colourDocument(doc);
    }
    selectAgain(selected);
}

void ColourCommands::applyTextFont(DocKind doc, FontReach reach)
{
    if (refuseIfProtected(m_docs[doc], m_host))
        return;
    const BaseFormat base = baseFormatOf(m_state.colours);
    RichTextBox& box = m_host.documentBox(doc);
    // A change of font alone is no edit: the guard goes up and the state comes back on every way out.
    struct Guard {
        DocumentSet& docs;
        DocKind doc;
        int state;
        ~Guard()
        {
            docs.IgnoreTextChange = 0;
            docs[doc].setFileState(state);
        }
    } guard{m_docs, doc, m_docs[doc].fileState()};
    m_docs.IgnoreTextChange = 1;
    m_host.setTextFont(doc, textFontOf(m_state.colours));
    if (reach == FontReach::Box || box.TextLength() == 0)
        return;
    box.setSelStart(0);
    box.setSelLength(box.TextLength());
    box.setSelFontName(base.fontName);
    box.setSelFontSize(base.fontSize);
    box.setSelBold(base.bold);
    box.setSelStart(m_docs[doc].insertPos());
    m_host.storeColouredSnapshot(doc);
}

} // namespace Colouring

// The editor's colour commands and the colour picker's view of the editor.
#include "editor/documents/Editor.h"
#include "editor/surface/DocumentViews.h"

#include "editor/colouring/ColourCommands.h"
#include "editor/documents/EditorCommandTable.h"
#include "editor/colouring/ColourSelector.h"
#include "editor/colouring/DocumentColouring.h"
#include "editor/documents/DocumentSaving.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QLabel>

namespace {

// Runs the editor's colouring commands by building short-lived helpers around the editor, and
// opens the colour picker over it. Each colouring command makes a host on the stack, hands it with
// the shared settings to the colouring code and lets both go when it returns, so nothing is
// carried from one command to the next except through m_state and the documents. The picker
// outlasts a command, so its client is a heap object tied to the picker instead. Closing the
// preferences leads back here too, because changed fonts and options need the same refreshes.
constexpr int kPickerGap = 2; // pixels between the swatch and the picker

// The picker serves the editor through this; it lives as long as the picker.
class EditorPickerClient : public QObject, public Colouring::ColourSelectorEditor {
public:
    // The picker is the QObject parent and so deletes this client with itself. The editor is only
    // referenced, so it must outlive the picker.
    EditorPickerClient(Editor& editor, QObject* picker) : QObject(picker), m_editor(editor) {}
    void setSwatchColour(const QColor& colour) override { m_editor.mum().setSwatchColour(colour); }
    bool editorVisible() const override { return m_editor.isVisible(); }
    DocumentSet& documents() override { return m_editor.documents; }
    DocKind selectedDocument() const override { return m_editor.selectedDocument(); }
    // Hands out a reference, so the editor must already have a box for the kind asked for.
    RichTextBox& documentBox(DocKind kind) override { return *m_editor.box(kind); }
    void updateSavedIcon() override { m_editor.views().UpdateSavedIcon(); }
    Colouring::ColouringFeedback& feedback() override { return m_editor; }

private:
    Editor& m_editor;
};

// The editor as the colouring runs see it, for the length of one command.
class EditorColouring final : public Colouring::ColouringHost {
public:
    explicit EditorColouring(Editor& editor) : m_editor(editor) {}
    void setStatusText(const QString& text) override { m_editor.setStatusText(text); }
    QProgressBar* progressBar() override { return m_editor.progressBar(); }
    DocumentSet& documents() override { return m_editor.documents; }
    RichTextBox& documentBox(DocKind kind) override { return *m_editor.box(kind); }
    DocKind selectedDocument() const override { return m_editor.selectedDocument(); }
    // The colouring code names documents by kind while the editor selects by tab number; kindInfo
    // translates between them.
    void selectDocument(DocKind kind) override { m_editor.selectTab(kindInfo(kind).tab); }
    void storeColouredSnapshot(DocKind kind) override { m_editor.document(kind).storeCurrentSnapshot(false); }

private:
    Editor& m_editor;
};

} // namespace

void Editor::ApplyColourHighlighting()
{
    // The host is a named local so that it outlives the colouring object built from it on the next
    // line.
    EditorColouring host(*this);
    Colouring::DocumentColouring(m_state, host).ApplyColourHighlighting();
}

void Editor::ApplyMacroColourHighlighting()
{
    EditorColouring host(*this);
    Colouring::DocumentColouring(m_state, host).ApplyMacroColourHighlighting();
}

void Editor::mnuViewColourJoystick_Click()
{
    // Declaration order matters here: the colouring uses the host and the commands use both, and
    // C++ destroys them in reverse.
    EditorColouring host(*this);
    Colouring::DocumentColouring colouring(m_state, host);
    Colouring::ColourCommands(m_state, host, colouring).mnuViewColourJoystick_Click();
}

void Editor::mnuViewColourMacro_Click()
{
    EditorColouring host(*this);
    Colouring::DocumentColouring colouring(m_state, host);
    Colouring::ColourCommands(m_state, host, colouring).mnuViewColourMacro_Click();
}

void Editor::mnuViewApplyColourBothFiles_Click()
{
    EditorColouring host(*this);
    Colouring::DocumentColouring colouring(m_state, host);
    Colouring::ColourCommands(m_state, host, colouring).mnuViewApplyColourBothFiles_Click();
}

void Editor::DamnFontWasChanged()
{
    EditorColouring host(*this);
    Colouring::DocumentColouring colouring(m_state, host);
    // A missing menu item counts as unticked, so the call below gets false.
    QAction* item = action(QStringLiteral("mnuInsertWithColour"));
    Colouring::ColourCommands(m_state, host, colouring).DamnFontWasChanged(item && item->isChecked());
}

void Editor::mnuRemoveColourJoystick_Click()
{
    EditorColouring host(*this);
    Colouring::DocumentColouring(m_state, host).mnuRemoveColourJoystick_Click();
}

void Editor::mnuRemoveColourMacro_Click()
{
    EditorColouring host(*this);
    Colouring::DocumentColouring(m_state, host).mnuRemoveColourMacro_Click();
}

void Editor::mnuRemoveColourSelectedText_Click()
{
    EditorColouring host(*this);
    Colouring::DocumentColouring(m_state, host).mnuRemoveColourSelectedText_Click();
}

void Editor::mnuInsertWithColour_Click()
{
    Colouring::runStep(m_state, "mnuInsertWithColour_Click", [&] {
        // The tick is only read here, not flipped. A missing item counts as ticked, the opposite
        // of what DamnFontWasChanged assumes.
        QAction* item = action(QStringLiteral("mnuInsertWithColour"));
        // The item follows the colours' announcement.
        Colouring::toggleInsertWithColour(m_state, !item || item->isChecked());
    });
}

// The refreshes every opener of the preferences runs once they have closed.
static Colouring::PreferencesRefresh refreshOf(Editor& editor, std::function<void()> showPreferences,
                                              bool withCalibrate = false)
{
    // The members are filled by position, so this order must match the fields of
    // PreferencesRefresh. The lambdas hold the editor by reference and must not be kept beyond its
    // life. Without withCalibrate the last slot is an empty function; the explicit std::function
    // is needed because a capturing lambda and nullptr share no common type.
    return {std::move(showPreferences),
            [&editor] { editor.mum().ShowExtraButtons(); },
            [&editor] { editor.DamnFontWasChanged(); },
            [&editor] { editor.mum().UpdateTooltips(); },
            [&editor] { editor.UpdateTooltips(); },
            withCalibrate ? std::function<void()>([&editor] { editor.UpdateCalibrateCommand(); }) : nullptr};
}

void Editor::RefreshAfterPreferences(bool WithCalibrate)
{
    // The preferences have already been shown by the caller, so the opener is left empty and just
    // the refreshes are passed.
    Colouring::refreshAfterPreferences(m_state, refreshOf(*this, nullptr, WithCalibrate));
}

// Passes the real opener, unlike RefreshAfterPreferences, and leaves the calibrate command out of
// the refresh.
void Editor::mnuViewEditColours_Click() { Colouring::editColoursAndFonts(m_state, refreshOf(*this, m_tools.preferences)); }

QWidget* Editor::loadColourSelector()
{
    // Asked before the load below, since afterwards the picker would count as loaded and a new one
    // would never get its client. A picker that is already loaded keeps the client it has, so
    // clients do not pile up.
    const bool loaded = m_state.windows.loaded(ToolWindow::ColourSelector) != nullptr;
    auto* picker = Colouring::ColourSelector::load(m_state, nullptr, &m_mum);
    if (!loaded)
        picker->setEditor(new EditorPickerClient(*this, picker));
    // Set on every call, so a picker that was loaded earlier is pointed at the editor as well.
    picker->setTarget(Colouring::kTargetEditor);
    // Under the swatch, kept on the screen.
    if (const QLabel* swatch = m_mum.Picture1())
        picker->move(Colouring::pickerPlaceUnder(*swatch, kPickerGap, picker->size()));
    // The picker is placed but not shown here; that is left to the caller.
    return picker;
}

// ---- The area's commands ----

namespace {

namespace C = EditorCommands;

// Each entry pairs a menu name with a method taking no arguments. The third slot is for methods
// that take an index, which none of these do. The colour editing entry also carries a test that
// the preferences can be opened, and the last one is flagged as needing a selection.
constexpr EditorCommand kColourCommands[] = {
    {C::mnuViewColourJoystick, &Editor::mnuViewColourJoystick_Click},
    {C::mnuViewColourMacro, &Editor::mnuViewColourMacro_Click},
    {C::mnuViewApplyColourBothFiles, &Editor::mnuViewApplyColourBothFiles_Click},
    {C::mnuViewEditColours, &Editor::mnuViewEditColours_Click, nullptr, CommandFlag::None,
     [](const ToolWindows& t) { return bool(t.preferences); }},
    {C::mnuInsertWithColour, &Editor::mnuInsertWithColour_Click},
    {C::mnuRemoveColourJoystick, &Editor::mnuRemoveColourJoystick_Click},
    {C::mnuRemoveColourMacro, &Editor::mnuRemoveColourMacro_Click},
    {C::mnuRemoveColourSelectedText, &Editor::mnuRemoveColourSelectedText_Click, nullptr, CommandFlag::NeedsSelection},
};

} // namespace

// The span points into the static table, so it stays valid for the whole run and copies nothing.
std::span<const EditorCommand> colourCommands() { return kColourCommands; }

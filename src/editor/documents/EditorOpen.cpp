// The editor's open commands: the single loads, the pair open, the openers by path and the commands of
// the recent-file submenus. The flows live in DocumentOpener; this file lets it reach the window.
#include "editor/documents/Editor.h"

#include "editor/documents/DocumentOpening.h"
#include "editor/documents/EditorDocumentTabs.h"
#include "editor/macros/MacroPanel.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QTabBar>

// Links the opening flows to the editor. Each handler gives runOpening a short lambda that names
// one flow; runOpening builds a host and a DocumentOpener for that single command, and the opener
// calls back through the host for status texts, colouring, the macro panel and the preferences.
// Both objects are gone when the command ends, so whatever has to last, such as the dialog's file
// name or an open-by-path request, is kept in the Editor's members.
class Editor::OpeningHostImpl : public EditorDocumentTabs<OpeningHost> {
public:
    using EditorDocumentTabs::EditorDocumentTabs;

    void repaint() override { e.update(); }
    // Panel 1 takes the status text and panel 8 the source of the macro list; newDocument writes
    // to the same two.
    void setStatus(const QString& text) override { e.m_mum.setPanelText(1, text); }
    void setMacroListSource(const QString& name) override { e.m_mum.setPanelText(8, name); }
    // The save command runs under its own error step, so an exception in it is recorded there and
    // this call returns normally.
    void save() override { e.mnuFileSave_Click(); }
    void reformat() override { e.mnuViewReformat_Click(); }
    // The twin helper picks a member function by document, and the outer brackets call it on the
    // editor. Both routines must have the signature of Routine.
    void applyColours(DocKind k) override { (e.*twin(k, &Editor::ApplyColourHighlighting, &Editor::ApplyMacroColourHighlighting))(); }
    bool macroPanelShown() const override { return e.action(QStringLiteral("mnuViewMacros"))->isChecked(); }
    void showMacroPanel() override { e.mnuViewMacros_Click(); }
    void clearMacroList() override { e.m_macroPanel->ClearAllForNewMacroFile(); }
    void analyseMacroFile() override { e.m_macroPanel->analyseSavedMacroFile(); }
    void clearMacroTicks() override { e.m_macroPanel->ClearMacroTicks(); }
    void identifyMacrosUsed() override { e.m_macroPanel->IdentifyMacrosUsed(); }
    void showPreferences() override
    {
        // The hook may be unset, and calling an empty std::function throws.
        if (e.m_tools.preferences)
            e.m_tools.preferences();
    }
    void fontWasChanged() override { e.DamnFontWasChanged(); }
    QString dialogFileName() const override { return e.DialogFileName; }
    void setDialogFileName(const QString& path) override { e.DialogFileName = path; }
    bool singleFileOnly() const override { return e.action(QStringLiteral("mnuJoyPopUpSingleFile"))->isChecked(); }
    // The braces fill the state in the order of its members, so a change to the order in
    // OpenByPathState must be matched here.
    OpenByPathState openByPath() const override { return {e.OpenByPath, e.OpenPath, e.OpenTitle}; }
    void setOpenByPath(const OpenByPathState& b) override
    {
        e.OpenByPath = b.OpenByPath;
        e.OpenPath = b.OpenPath;
        e.OpenTitle = b.OpenTitle;
    }

private:
    // The routine of a twin pair that serves the document.
    using Routine = void (Editor::*)();
    static Routine twin(DocKind k, Routine joystick, Routine macro) { return k == DocKind::Joystick ? joystick : macro; }
};

// Nothing leaves an open command: a failure is recorded under the command's name and the documents'
// change handlers are left working.
void Editor::runOpening(const char* tag, const std::function<void(DocumentOpener&)>& command)
{
    // Declared before the opener, so the host is still alive when the opener is destroyed.
    OpeningHostImpl host(*this);
    DocumentOpener opener(m_state, m_prompts, documents, host);
    // A flow that fails halfway may leave the flag at 1, and the change handlers would then miss
    // the user's typing. After a success the flag stays as the flow left it.
    if (!m_state.runStep(QLatin1String(tag), [&] { command(opener); }))
        documents.IgnoreTextChange = 0;
}

void Editor::mnuFileJoystickLoad_Click()
{
    runOpening("mnuFileJoystickLoad_Click", [](DocumentOpener& o) { o.loadSingle(DocKind::Joystick); });
}

void Editor::MnuFileMacroLoad_Click()
{
    runOpening("MnuFileMacroLoad_Click", [](DocumentOpener& o) { o.loadSingle(DocKind::Macro); });
}

void Editor::mnuFileOpen_Click()
{
    runOpening("mnuFileOpen_Click", [](DocumentOpener& o) { o.openPair(); });
}

void Editor::OpenPreviouslySavedFiles()
{
    runOpening("OpenPreviouslySavedFiles", [](DocumentOpener& o) { o.OpenPreviouslySavedFiles(); });
}

void Editor::OpenFavouriteFile()
{
    runOpening("OpenFavouriteFile", [](DocumentOpener& o) { o.OpenFavouriteFile(); });
}

void Editor::TestCommandLine()
{
    runOpening("TestCommandLine", [](DocumentOpener& o) { o.TestCommandLine(); });
}

void Editor::mnuJFArray_Click(int index)
{
    // The item number is passed on as it is: item 1 is the first recent file, since item 0 is the
    // separator.
    runOpening("mnuJFArray_Click", [index](DocumentOpener& o) { o.openRecentFile(DocKind::Joystick, index); });
}

void Editor::mnuMFArray_Click(int index)
{
    runOpening("mnuMFArray_Click", [index](DocumentOpener& o) { o.openRecentFile(DocKind::Macro, index); });
}

// The switch only: the openers by path read its tick each time they run.
void Editor::mnuJoyPopUpSingleFile_Click()
{
    QAction* item = action(QStringLiteral("mnuJoyPopUpSingleFile"));
    // The item has to be checkable; otherwise isChecked stays false and singleFileOnly would never
    // report the tick.
    item->setChecked(!item->isChecked());
}

void Editor::mnuPreviousClearAllJ_Click() { ClearRecentFiles(m_state, DocKind::Joystick); }

void Editor::mnuPreviousClearAllM_Click() { ClearRecentFiles(m_state, DocKind::Macro); }

// The editor's save, new, close and print commands and the edit-command state. The flows live in
// DocumentSaver and the printing helpers; this file connects them to the window.
#include "editor/documents/Editor.h"

#include "editor/colouring/DocumentColouring.h"

#include "editor/documents/DocumentPrinting.h"
#include "editor/documents/DocumentSaving.h"
#include "editor/documents/EditorDocumentTabs.h"
#include "editor/macros/MacroPanel.h"
#include "platform/PrintRtf.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "settings/RememberedLists.h"
#include "shell/Mum.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPrinter>
#include <QTabBar>
#include <QTimer>

#include <exception>

// The editor as the saving flows see it.
class Editor::SavingHostImpl : public EditorDocumentTabs<SavingHost> {
public:
    using EditorDocumentTabs::EditorDocumentTabs;

    void setStatus(const QString& text) override { m_e.mum().setPanelText(1, text); }
    // The two recent-file lists are separate, so the kind of document decides which one gets the
    // path.
    void addRecentFile(DocKind k, const QString& path) override
    {
        AppState& s = m_e.state();
        if (k == DocKind::Joystick)
            UpdateRecentJFMenuList(s, path);
        else
            UpdateRecentMFMenuList(s, path);
    }
    QString dialogFileName() const override { return m_e.DialogFileName; }
    void setDialogFileName(const QString& path) override { m_e.DialogFileName = path; }
    bool savingOnExit() const override { return m_e.SavingOnExit != 0; }
    bool macroSaveOption(int item) const override { return m_e.macroPanel().saveOption(item); }
    void updateMacroList() override { m_e.macroPanel().mnuEditUpdateMacros_Click(); }
    void identifyMacros() override { m_e.macroPanel().mnuViewIdentify_Click(); }

private:
    // A second name for the base class's reference. The base is built first, so e is already bound
    // when this copies it.
    Editor& m_e = e;
};

namespace {

// Runs one handler so that nothing it throws leaves it; what it threw is recorded under its name.
void guarded(AppState& state, const char* tag, const std::function<void()>& body)
{
    // The result of runStep is dropped here. A caller that must know whether the body got through
    // needs a variable of its own, as newDocument has with goOn.
    state.runStep(QLatin1String(tag), body);
}

} // namespace

// ---- Saving ----

void Editor::runSaving(const char* tag, const std::function<void(DocumentSaver&)>& command)
{
    // Host and saver are built inside the guarded step, so a failure while building them is
    // recorded as well. Both live for one command only.
    guarded(m_state, tag, [&] {
        SavingHostImpl host(*this);
        DocumentSaver saver(m_state, m_prompts, documents, host);
        command(saver);
    });
}

void Editor::mnuFileSave_Click()
{
    runSaving("mnuFileSave_Click", [this](DocumentSaver& s) { s.save(selectedDocument()); });
}

void Editor::mnuFileSaveAs_Click()
{
    runSaving("mnuFileSaveAs_Click", [this](DocumentSaver& s) { s.saveAs(selectedDocument()); });
}

void Editor::mnuFileSaveBoth_Click() { runSaving("mnuFileSaveBoth_Click", [](DocumentSaver& s) { s.saveBoth(); }); }

void Editor::SaveJoystickText() { runSaving("SaveJoystickText", [](DocumentSaver& s) { s.writeDocument(DocKind::Joystick); }); }

void Editor::SaveMacroText() { runSaving("SaveMacroText", [](DocumentSaver& s) { s.writeDocument(DocKind::Macro); }); }

// The minute count belongs to the editor because each tick gets a new DocumentSaver, which could
// not carry it over to the next.
void Editor::Timer1_Timer() { runSaving("Timer1_Timer", [this](DocumentSaver& s) { s.tick(AutoSaveMinutes); }); }

void Editor::AutoSaveFile() { runSaving("AutoSaveFile", [](DocumentSaver& s) { s.autoSave(); }); }

void Editor::EmergencySaveFiles() { runSaving("EmergencySaveFiles", [](DocumentSaver& s) { s.emergencySave(); }); }

// ---- New and close ----

void Editor::newDocument(DocKind kind)
{
    // Starts as false, so if the question itself fails the answer counts as no and the present
    // text stays.
    bool goOn = false;
    runSaving(kind == DocKind::Joystick ? "mnuFileNewJoystick_Click" : "mnuFileNewMacro_Click",
              [&](DocumentSaver& s) { goOn = s.confirmReplace(kind); });
    if (!goOn)
        return;

    const bool joystick = kind == DocKind::Joystick;
    const char* tag = joystick ? "mnuFileNewJoystick_Click" : "mnuFileNewMacro_Click";
    // Each step on its own: a failing one is recorded and the next runs.
    auto step = [&](const std::function<void()>& body) { guarded(m_state, tag, body); };
    const int tab = kindInfo(kind).tab;
    Document& doc = document(kind);
    RichTextBox* b = box(kind);
    const ColourScheme& colours = m_state.colours;
    const QString& ext = m_state.hardware.*kindInfo(kind).extension;

    // Raised before the box is emptied, so the change handlers don't take that for an edit by the
    // user. It is lowered near the end by a plain assignment: an early return or an exception
    // outside a step would leave it up, so new work in between belongs in a step.
    documents.IgnoreTextChange = 1;
    doc.setFileState(-1);
    step([&] {
        b->setText(QString());
        b->setSelColor(Qt::black);
        // The background is chosen by document, while the font settings are the same for both.
        b->setBackColor(winColour(joystick ? colours.BackgroundColour : colours.MacroBackgroundColour));
        QFont font(colours.TextFontName);
        font.setPointSize(colours.TextFontSize);
        font.setBold(colours.TextFontBold != 0);
        b->setFont(font);
        b->setSelIndent(20);
    });
    if (joystick)
        step([&] { UpdateSavedIcon(); });
    step([&] {
        // The name is stored before the tab is labelled, because the tab text is read back from
        // the document.
        doc.setFileName(untitledName(ext));
        doc.setFilePath(untitledPath(m_state.fileLocations.ProgramFilesPath, ext));
        TabStrip1->setTabText(tab - 1, doc.fileName());
    });
    if (!joystick) {
        step([&] {
            // The panel and its tooltip may still describe the macro file just replaced, so both
            // are reset.
            m_mum.setPanelText(8, QStringLiteral("No macro file analysed"));
            m_mum.setPanelToolTip(8, QString());
        });
        step([&] { UpdateSavedIcon(); });
    }
    step([&] {
        // Later steps read the insertion point again, for the line number or the macro caret, so
        // it has to be 0 before they run.
        doc.setInsertPos(0);
        b->setSelStart(0);
        b->setSelColor(Qt::black);
    });
    if (!joystick) {
        step([&] { UpdateSavedIcon(); });
        // The tab shows the plain picture again; the lock and the protect tick stay as they are, so a
        // protected macro file is followed by a new one that is still protected.
        MacroTabImage = 9;
    }
    step([&] {
        // The history belongs to the text just replaced; if kept, an undo could bring that text
        // into the new document.
        if (joystick)
            DeleteUndosOnSaveJ();
        else
            DeleteUndosOnSaveM();
        // Lets the first change to the new document take a snapshot.
        doc.setTakeUndo(1);
        for (const auto& [item, caption] : {std::pair{"mnuEditUndo", "&Undo"}, std::pair{"mnuEditRedo", "&Redo"}}) {
            action(QLatin1String(item))->setText(QLatin1String(caption));
            action(QLatin1String(item))->setEnabled(false);
        }
        for (int button : {11, 12})
            m_mum.toolbarButton(button)->setEnabled(false);
    });
    if (joystick) {
        step([&] { m_mum.setPanelText(3, QStringLiteral("Line no: %1").arg(b->GetLineFromChar(doc.insertPos()) + 1)); });
        // After the tab switch, whose "Editing" text would hide it.
        step([&] { selectTab(1); });
        step([&] { m_mum.setPanelText(1, QStringLiteral("New joystick file created")); });
        step([&] { m_mum.setSwatchColour(b->SelColor()); });
        step([&] { m_macroPanel->ClearMacroTicks(); });
    } else {
        step([&] {
            if (selectedTab() != 2)
                selectTab(2);
        });
        // Shows the macro panel if its tick is off, before the step below empties its list.
        step([&] {
            if (!action(QStringLiteral("mnuViewMacros"))->isChecked())
                mnuViewMacros_Click();
        });
        step([&] { m_macroPanel->ClearAllForNewMacroFile(); });
        // The work on the panel comes in between, so the caret is set once more and the macro tab
        // selected again at the end.
        step([&] {
            b->setSelStart(doc.insertPos());
            selectTab(2);
        });
    }
    // Lowered only after the text, caret and tab changes, so none of them reaches the handlers as
    // an edit.
    documents.IgnoreTextChange = 0;
    if (!joystick)
        step([&] { m_mum.setSwatchColour(b->SelColor()); });
    // The minutes start again from 0 for the new document. Starting a QTimer that already runs
    // restarts its interval; when the option is not 1 the timer is left as it is.
    AutoSaveMinutes = 0;
    if (m_state.options.AutoSaveEnabled == 1)
        Timer1->start();
    // Written last, for the same reason as the joystick text above: the tab switches would replace
    // it.
    if (!joystick)
        step([&] { m_mum.setPanelText(1, QStringLiteral("New macro file created")); });
}

void Editor::mnuFileNewJoystick_Click() { newDocument(DocKind::Joystick); }

void Editor::mnuFileNewMacro_Click() { newDocument(DocKind::Macro); }

void Editor::mnuFileNewBoth_Click()
{
    // Each call asks its own question, so the user can keep one document and replace the other.
    // The macro file comes second, so its tab is the selected one when both are replaced.
    mnuFileNewJoystick_Click();
    mnuFileNewMacro_Click();
    m_mum.setPanelText(1, QStringLiteral("Done .... now what?"));
}

void Editor::mnuFile_Click()
{
    guarded(m_state, "mnuFile_Click", [&] {
        // The caption copies the selected tab's text at this moment, so it has to be set again
        // after a tab switch or a new file name.
        action(QStringLiteral("mnuFileClose"))->setText(QStringLiteral("C&lose ") + TabStrip1->tabText(selectedTab() - 1));
    });
}

void Editor::mnuFileClose_Click()
{
    // Closing puts a new, empty document in place of the old one, so the editor still has both.
    // Tab 1 is the joystick file and any other tab counts as the macro file.
    if (selectedTab() == 1)
        mnuFileNewJoystick_Click();
    else
        mnuFileNewMacro_Click();
}

void Editor::mnuFileCloseBoth_Click() { mnuFileNewBoth_Click(); }

void Editor::mnuFileExit_Click() { m_mum.close(); }

// ---- Printing ----

void Editor::mnuFilePrinterSetup_Click()
{
    guarded(m_state, "mnuFilePrinterSetup_Click", [&] {
        // The printer is dereferenced only when the system reports at least one.
        if (printerCount() > 0)
            m_prompts.printerSetup(*printer());
    });
}

// Has no guard of its own: the two print commands wrap it, and a new caller has to do the same.
void Editor::printDocument(DocKind kind)
{
    RichTextBox* b = box(kind);
    // An empty document ends here, before the user is told of a missing printer or asked about the
    // orientation.
    if (b->TextLength() == 0)
        return;
    if (printerCount() < 1) {
        m_prompts.message(QStringLiteral("I couldn't detect a printer connected to your system. Please check your printer settings."),
                          Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("No printer to print to"));
        return;
    }
    QPrinter& p = *printer();
    // The question comes only for landscape; any answer but Yes prints in landscape. The change is
    // made to the object printer() returns, not to a copy.
    if (p.pageLayout().orientation() == QPageLayout::Landscape
        && m_prompts.message(QStringLiteral("Your printer is setup to print in Landscape. Would you like me to set it up to print your "
                                            "file in Portrait first before I print this file?"),
                             Prompts::YesNo, Prompts::Question, QStringLiteral("Change orientation to Portrait?"))
            == Prompts::Yes)
        p.setPageOrientation(QPageLayout::Portrait);
    const QString caption = TabStrip1->tabText(kindInfo(kind).tab - 1);
    m_mum.setPanelText(1, QStringLiteral("Printing ") + caption);
    // Made after the orientation is settled, so that the job starts with the page layout the user
    // chose.
    PrintJob job(p);
    const char* tag = kind == DocKind::Joystick ? "mnuFilePrintJoystick_Click" : "mnuFilePrintMacro_Click";
    // On false the status is replaced, or "Printing" would stay on show for a job that has ended.
    if (!printWithHeader(*b, job, caption, QDate::currentDate(), m_state.lastError, QLatin1String(tag))) {
        m_mum.setPanelText(1, caption + QStringLiteral(" not printed"));
        return;
    }
    m_mum.setPanelText(1, QStringLiteral("Finished printing ") + caption);
}

void Editor::mnuFilePrintJoystick_Click()
{
    guarded(m_state, "mnuFilePrintJoystick_Click", [&] { printDocument(DocKind::Joystick); });
}

void Editor::mnuFilePrintMacro_Click()
{
    guarded(m_state, "mnuFilePrintMacro_Click", [&] { printDocument(DocKind::Macro); });
}

// ---- Edit-command state ----

void Editor::UpdateCCPButtons()
{
    guarded(m_state, "UpdateCCPButtons", [&] {
        // Only whether there is any: a whole-document selection is not copied out for it.
        const bool selected = box(selectedDocument())->SelLength() > 0;
        // A clipboard that holds only a picture gives an empty text and so counts as empty.
        const bool clipboard = !QGuiApplication::clipboard()->text().isEmpty();
        const CommandRegistry& registry = m_mum.commands();
        // The commands that follow the selection or the clipboard, as their flags say; a protected
        // document offers nothing that would change its text.
        for (const QString& name : registry.names()) {
            const unsigned flags = registry.flags(name);
            // Commands with neither flag are passed over and keep the enabled state they have.
            if (!(flags & (CommandFlag::NeedsSelection | CommandFlag::NeedsClipboard)))
                continue;
            // A command that carries both flags follows the selection: with text selected and an
            // empty clipboard its source is still Selection.
            const EditSource source = flags & CommandFlag::NeedsSelection ? EditSource::Selection : EditSource::Clipboard;
            // Both conditions must hold. With a full clipboard and a protected target, a clipboard
            // command flagged ChangesText is off, while a selection command without that flag
            // stays on as long as something is selected.
            const bool on = editCommandEnabled(source, selected, clipboard)
                            && !(commandTargetProtected() && (flags & CommandFlag::ChangesText));
            // A command may have several toolbar buttons or none, and its menu item may be
            // missing, so the buttons are looped over and the item is tested for null.
            for (QAction* button : m_mum.toolbarButtonsRunning([&](const QString& command) { return command == name; }))
                button->setEnabled(on);
            if (QAction* item = action(name))
                item->setEnabled(on);
        }
    });
}

// The editor's files part and what it reaches of the window: the tabs, the status line, the macro panel,
// the colouring and layout refresh, and the view's side of a new document.
#include "editor/window/Editor.h"
#include "editor/surface/DocumentViews.h"

#include "commands/ViewMenu.h"
#include "editor/colouring/ColourPainting.h"
#include "editor/colouring/DocumentColouring.h"
#include "editor/documents/DocumentFiles.h"
#include "editor/window/EditorDocumentTabs.h"
#include "editor/documents/Refreshes.h"
#include "editor/surface/DocumentArea.h"
#include "editor/macros/MacroPanel.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "settings/RememberedLists.h"
#include "shell/Mum.h"

#include <QAction>
#include <QTabBar>

// DocumentFiles reaches the window through this host, which makeFiles builds and passes in. Nearly
// every override only forwards to a part of the editor; showNewDocument is the one that does real
// work, because a new document touches the box, the tabs, the panels and the menus together.
class Editor::FilesHostImpl final : public EditorDocumentTabs<FilesHost> {
public:
    using EditorDocumentTabs::EditorDocumentTabs;

    void repaint() override { e.update(); }
    void setStatus(const QString& text) override { e.m_mum.setPanelText(1, text); }
    // Panel 8 tells where the macro list came from. showNewDocument writes "No macro file
    // analysed" there directly, and Form_Unload empties it.
    void setMacroListSource(const QString& name) override { e.m_mum.setPanelText(8, name); }
    void save() override { e.m_files->save(); }
    void reformat() override { mnuViewReformat_Click(*e.m_commandContext); }
    // The DocumentColouring is a temporary built for this one call over the editor's state and
    // colouring host, so nothing inside it is carried over to the next colouring.
    void applyColours(DocKind k) override { Colouring::DocumentColouring(e.m_state, *e.m_colouringHost).colourDocument(k); }
    void reformatAndColour(DocKind k, const QString& text, bool later) override
    {
        reformatWhenFilled(*e.m_commandContext);
        Colouring::DocumentColouring(e.m_state, *e.m_colouringHost).colourLoadedText(k, text, later);
    }
    // The menu item's check mark serves as the record of whether the panel is on show;
    // showNewDocument tests the same mark.
    bool macroPanelShown() const override { return e.action(QStringLiteral("mnuViewMacros"))->isChecked(); }
    void showMacroPanel() override { mnuViewMacros_Click(*e.m_commandContext); }
    void clearMacroList() override { e.m_macroPanel->ClearAllForNewMacroFile(); }
    void analyseMacroFile() override { e.m_macroPanel->analyseSavedMacroFile(); }
    void clearMacroTicks() override { e.m_macroPanel->ClearMacroTicks(); }
    void identifyMacrosUsed() override { e.m_macroPanel->IdentifyMacrosUsed(); }
    void showPreferences() override
    {
        // The callback may be unset, and then the request does nothing.
        if (e.m_tools.preferences)
            e.m_tools.preferences();
    }
    // Runs the font refresh unconditionally, whereas Form_Activate runs it only while FontChanged
    // is 1.
    void fontWasChanged() override { e.refreshes().DamnFontWasChanged(); }
    // The check mark is the setting while the editor runs: GetOpenSingleOnly ticks it from the
    // settings file at load, and SaveOpenSingleOnly writes it back at unload.
    bool singleFileOnly() const override { return e.action(QStringLiteral("mnuJoyPopUpSingleFile"))->isChecked(); }

    void addRecentFile(DocKind k, const QString& path) override
    {
        if (k == DocKind::Joystick)
            UpdateRecentJFMenuList(e.m_state, path);
        else
            UpdateRecentMFMenuList(e.m_state, path);
    }
    bool macroSaveOption(int item) const override { return e.m_macroPanel->saveOption(item); }
    void updateMacroList() override { e.m_macroPanel->updateMacrosForSave(); }
    void identifyMacros() override { e.m_macroPanel->identifyForSave(); }

    RichTextBox& documentBox(DocKind k) override { return *e.box(k); }
    // kindInfo counts tabs from 1 and the Qt tab bar from 0, so the macro tab, 2, is read at index
    // 1.
    QString caption(DocKind k) const override { return e.TabStrip1->tabText(kindInfo(k).tab - 1); }
    void showNewDocument(DocKind kind) override;
};

// Resets the box, names, caret, undo items and panels for an empty document of this kind, then
// brings its tab to the front. The two kinds share most steps but differ in their order and in the
// macro panel's part.
void Editor::FilesHostImpl::showNewDocument(DocKind kind)
{
    const bool joystick = kind == DocKind::Joystick;
    const int tab = kindInfo(kind).tab;
    Document& doc = e.document(kind);
    RichTextBox* b = e.box(kind);
    Mum& mum = e.m_mum;
    const ColourScheme& colours = e.m_state.colours;
    // The extension entry is a pointer to member, so the kind itself picks the hardware field and
    // no branch is needed.
    const QString& ext = e.m_state.hardware.*kindInfo(kind).extension;

    b->setText(QString());
    b->setSelColor(Qt::black);
    b->setBackColor(winColour(joystick ? colours.BackgroundColour : colours.MacroBackgroundColour));
    e.m_colouringHost->setTextFont(kind, Colouring::textFontOf(colours));
    b->setSelIndent(20);
    if (joystick)
        e.m_views->UpdateSavedIcon();
    // The document is named before the tab, because the caption is read back from doc.fileName().
    doc.setFileName(untitledName(ext));
    doc.setFilePath(untitledPath(e.m_state.fileLocations.ProgramFilesPath, ext));
    e.TabStrip1->setTabText(tab - 1, doc.fileName());
    if (!joystick) {
        mum.setPanelText(8, QStringLiteral("No macro file analysed"));
        mum.setPanelToolTip(8, QString());
        e.m_views->UpdateSavedIcon();
    }
    // The stored position has to be reset as well as the caret: TabStrip1_Click puts the caret
    // back from insertPos, so an old value would return at the tab switch below.
    doc.setInsertPos(0);
    b->setSelStart(0);
    b->setSelColor(Qt::black);
    if (!joystick) {
        e.m_views->UpdateSavedIcon();
        // The tab shows the plain picture again; the lock and the protect tick stay as they are, so a
        // protected macro file is followed by a new one that is still protected.
        e.m_area->MacroTabImage = DocumentArea::MacroPicture;
    }
    if (joystick)
        e.m_views->DeleteUndosOnSaveJ();
    else
        e.m_views->DeleteUndosOnSaveM();
    doc.setTakeUndo(1);
    // A new document has nothing to undo or redo, so both items are disabled and their captions
    // return to the plain words.
    for (const auto& [item, itemCaption] : {std::pair{"mnuEditUndo", "&Undo"}, std::pair{"mnuEditRedo", "&Redo"}}) {
        e.action(QLatin1String(item))->setText(QLatin1String(itemCaption));
        e.action(QLatin1String(item))->setEnabled(false);
    }
    for (int button : {11, 12})
        mum.toolbarButton(button)->setEnabled(false);
    if (joystick) {
        // The line index counts from 0, hence the added 1: position 0 in the empty box reads "Line
        // no: 1".
        mum.setPanelText(3, QStringLiteral("Line no: %1").arg(b->GetLineFromChar(doc.insertPos()) + 1));
        // After the tab switch, whose "Editing" text would hide it.
        e.selectTab(1);
        mum.setPanelText(1, QStringLiteral("New joystick file created"));
        mum.setSwatchColour(b->SelColor());
        e.m_macroPanel->ClearMacroTicks();
    } else {
        if (e.selectedTab() != 2)
            e.selectTab(2);
        // The click handler runs only while the item is unticked, so a panel already on show is
        // left as it is.
        if (!e.action(QStringLiteral("mnuViewMacros"))->isChecked())
            mnuViewMacros_Click(*e.m_commandContext);
        e.m_macroPanel->ClearAllForNewMacroFile();
        b->setSelStart(doc.insertPos());
        e.selectTab(2);
    }
    // Lowered only after the box edits above, which therefore run under whatever value the caller
    // gave the flag.
    e.documents.IgnoreTextChange = 0;
    // Written after the tab switches, since TabStrip1_Click may put its own text in panel 1.
    if (!joystick) {
        mum.setSwatchColour(b->SelColor());
        mum.setPanelText(1, QStringLiteral("New macro file created"));
    }
}

void Editor::makeFiles()
{
    // The host comes first because DocumentFiles takes a reference to it, and it must live as long
    // as that reference is used. make_shared records how to destroy the host here, where the class
    // is complete.
    m_filesHost = std::make_shared<FilesHostImpl>(*this);
    m_files = std::make_unique<DocumentFiles>(m_state, m_prompts, documents, *m_filesHost, this);
}

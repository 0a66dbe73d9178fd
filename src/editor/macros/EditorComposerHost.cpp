// The editor as the Composer reaches it: its documents by tab, the insertion protocol, its menu commands
// and the preferences.
#include "composer/ComposerEditor.h"
#include "document/InsertionPlan.h"
#include "editor/documents/Editor.h"
#include "editor/documents/Refreshes.h"
#include "editor/macros/EditorInsertion.h"
#include "editor/macros/MacroPanel.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QComboBox>
#include <QTabBar>

// Adapter through which the Composer drives the editor without seeing its members. Calls with a
// tab number act on that tab's document, selected or not; the insertion calls take no tab and act
// on whichever document is selected when they run, so selectTab has to come first when the target
// matters.
class Editor::ComposerHostImpl : public ComposerEditor {
public:
    explicit ComposerHostImpl(Editor& editor) : e(editor) {}

    // Tab 1 is the joystick file; any other number, not just 2, ends up at the macro file.
    static DocKind kind(int tab) { return tab == 1 ? DocKind::Joystick : DocKind::Macro; }

    int selectedTab() const override { return e.selectedTab(); }
    void selectTab(int tab) override { e.selectTab(tab); }

    QString text(int tab) const override { return e.box(kind(tab))->Text(); }
    // The box's live selection, unlike insertPos below, which is the position saved in the
    // document and can differ from it.
    int selStart(int tab) const override { return e.box(kind(tab))->SelStart(); }
    void setSelStart(int tab, int position) override { e.box(kind(tab))->setSelStart(position); }
    int selLength(int tab) const override { return e.box(kind(tab))->SelLength(); }

    int insertPos(int tab) const override { return e.document(kind(tab)).insertPos(); }
    void setInsertPos(int tab, int position) override { e.document(kind(tab)).setInsertPos(position); }
    // Changes only the length saved in the document; the selection shown in the box stays as it
    // is.
    void setSavedSelLength(int tab, int length) override { e.document(kind(tab)).setSelLength(length); }

    // Tab numbers here start at 1 and the tab strip's indexes at 0, so tab 2 reads index 1.
    QString tabCaption(int tab) const override { return e.TabStrip1->tabText(tab - 1); }
    QString macroFileName() const override { return e.documents[DocKind::Macro].fileName(); }

    // Pairs with EndColInsert: the change handlers stay idle in between, and the closing call
    // records everything inserted as one step.
    void BeginColInsert() override { e.insertion().BeginColInsert(); }
    void EndColInsert() override { e.insertion().EndColInsert(); }
    void CheckAtLineBeginning() override { e.insertion().CheckAtLineBeginning(); }
    void AddSpaceToColouredText(QString& text) override { e.insertion().AddSpaceToColouredText(text); }
    void InsertColouredString(const QString& text, qint32 colour) override { e.insertion().InsertColouredString(text, colour); }
    void InsertColouredStringNoSpace(const QString& text, qint32 colour) override
    {
        e.insertion().InsertColouredStringNoSpace(text, colour);
    }
    void InsertBlackText(const QString& text) override { e.insertion().InsertBlackText(text); }
    void InsertCarriageReturn() override { e.insertion().InsertCarriageReturn(); }
    void insertBlanks(int count) override { e.insertion().insertBlanks(count); }

    void FocusEditorText() override
    {
        // Focus in a window that is not active would only show once it is: the editor's comes to the front.
        if (QWidget* w = e.window(); w && !w->isActiveWindow())
            w->activateWindow();
        e.FocusEditorText();
    }

    void runMenuCommand(const QString& mnuName) override { e.runMenuCommand(mnuName); }
    bool menuEnabled(const QString& mnuName) const override { return e.menuEnabled(mnuName); }
    bool commandAvailable(const QString& mnuName) const override { return e.commandAvailable(mnuName); }

    // To be asked before showPreferences, which calls the same hook without testing it.
    bool preferencesAvailable() const override { return bool(e.m_tools.preferences); }
    void showPreferences() override
    {
        // On the tab the preferences last showed; the calibrate command is the editor's own command's.
        e.skipOnError([&] { e.m_tools.preferences(); });
        e.skipOnError([&] { e.refreshes().RefreshAfterPreferences(false); });
    }

    // A reference to the panel's own list, not a copy, so what the caller holds changes when the
    // list is analysed again.
    const MacroList& macroList() const override { return e.m_macroPanel->macros; }
    void ShowMacroKeys() override { e.m_macroPanel->ShowMacroKeys(); }
    void FindMacroInJF() override { e.m_macroPanel->FindMacroInJF(); }
    // Qt's visibility: false while the box or a parent is hidden, yet true for a box merely
    // covered by another window.
    bool documentVisible(int tab) const override { return e.box(kind(tab))->isVisible(); }
    void writeBlack(int tab, int at, int length, const QString& text) override
    {
        writeBlackAt(e.documents, *e.box(kind(tab)), at, length, text);
    }
    // Focuses the box of the given tab without selecting that tab, whereas FocusEditorText leaves
    // the choice of document to the editor.
    void focusDocument(int tab) override
    {
        if (QWidget* w = e.window(); w && !w->isActiveWindow())
            w->activateWindow();
        RichTextBox* b = e.box(kind(tab));
        b->setFocus();
        b->update();
    }

    // First step of the splice: the calls below then edit the copy, and TextFromTempRichTextBox
    // writes the changed paragraphs back. That last call empties and hides the scratch box even
    // when a protected document refused the text, so the edits are gone afterwards.
    void TextToTempRichTextBox() override { e.insertion().TextToTempRichTextBox(); }
    void setScratchSelection(int start, int length) override
    {
        e.TempRichTextBox->setSelStart(start);
        e.TempRichTextBox->setSelLength(length);
    }
    void setScratchSelRTF(const QString& rtf) override { e.TempRichTextBox->setSelRTF(rtf); }
    void TempTextRefreshFont() override { e.insertion().TempTextRefreshFont(); }
    void TextFromTempRichTextBox() override { e.insertion().TextFromTempRichTextBox(); }
    // Replaces everything in the scratch box, which is the text MacroTransferText then takes.
    void setScratchText(const QString& text) override { e.TempRichTextBox->setText(text); }
    void MacroTransferText() override { e.insertion().MacroTransferText(); }

private:
    // Not owned: the editor must outlive this object.
    Editor& e;
};

ComposerEditor& Editor::composerEditor()
{
    // Built on the first call and kept, so later calls hand out the same object.
    if (!m_composerHost)
        m_composerHost = std::make_shared<ComposerHostImpl>(*this);
    return *m_composerHost;
}

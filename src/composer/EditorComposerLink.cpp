#include "composer/EditorComposerLink.h"

#include "editor/documents/Editor.h"
#include "editor/documents/Refreshes.h"
#include "editor/macros/EditorInsertion.h"
#include "editor/macros/MacroPanel.h"
#include "platform/RichTextBox.h"

namespace {

DocKind kind(int tab) { return tab == 1 ? DocKind::Joystick : DocKind::Macro; }

// Focus in a window that is not active would only show once it is: the editor's comes to the front.
void activateEditorWindow(Editor& e)
{
    if (QWidget* w = e.window(); w && !w->isActiveWindow())
        w->activateWindow();
}

} // namespace

int EditorComposerLink::selectedTab() const { return e.selectedTab(); }
void EditorComposerLink::selectTab(int tab) { e.selectTab(tab); }

void EditorComposerLink::BeginColInsert() { e.insertion().BeginColInsert(); }
void EditorComposerLink::EndColInsert() { e.insertion().EndColInsert(); }
void EditorComposerLink::CheckAtLineBeginning() { e.insertion().CheckAtLineBeginning(); }
void EditorComposerLink::AddSpaceToColouredText(QString& text) { e.insertion().AddSpaceToColouredText(text); }
void EditorComposerLink::InsertColouredString(const QString& text, qint32 colour)
{
    e.insertion().InsertColouredString(text, colour);
}
void EditorComposerLink::InsertColouredStringNoSpace(const QString& text, qint32 colour)
{
    e.insertion().InsertColouredStringNoSpace(text, colour);
}
void EditorComposerLink::InsertBlackText(const QString& text) { e.insertion().InsertBlackText(text); }
void EditorComposerLink::InsertCarriageReturn() { e.insertion().InsertCarriageReturn(); }
void EditorComposerLink::insertBlanks(int count) { e.insertion().insertBlanks(count); }

void EditorComposerLink::FocusEditorText()
{
    activateEditorWindow(e);
    e.FocusEditorText();
}

void EditorComposerLink::runMenuCommand(const QString& mnuName) { e.runMenuCommand(mnuName); }
bool EditorComposerLink::menuEnabled(const QString& mnuName) const { return e.menuEnabled(mnuName); }
bool EditorComposerLink::commandAvailable(const QString& mnuName) const { return e.commandAvailable(mnuName); }

bool EditorComposerLink::preferencesAvailable() const { return bool(e.toolWindows().preferences); }
void EditorComposerLink::showPreferences()
{
    // On the tab the preferences last showed; the calibrate command is the editor's own command's.
    e.toolWindows().preferences();
    e.refreshes().RefreshAfterPreferences(false);
}

const MacroList& EditorComposerLink::macroList() const { return e.macroPanel().macros; }
void EditorComposerLink::ShowMacroKeys() { e.macroPanel().ShowMacroKeys(); }
void EditorComposerLink::FindMacroInJF() { e.macroPanel().FindMacroInJF(); }
bool EditorComposerLink::documentVisible(int tab) const { return e.box(kind(tab))->isVisible(); }
void EditorComposerLink::writeBlack(int tab, int at, int length, const QString& text)
{
    writeBlackAt(e.documents, *e.box(kind(tab)), at, length, text);
}
void EditorComposerLink::focusDocument(int tab)
{
    activateEditorWindow(e);
    RichTextBox* b = e.box(kind(tab));
    b->setFocus();
    b->update();
}

void EditorComposerLink::TextToTempRichTextBox() { e.insertion().TextToTempRichTextBox(); }
void EditorComposerLink::setScratchSelection(int start, int length)
{
    e.insertion().scratch().setSelStart(start);
    e.insertion().scratch().setSelLength(length);
}
void EditorComposerLink::setScratchSelRTF(const QString& rtf) { e.insertion().scratch().setSelRTF(rtf); }
void EditorComposerLink::TempTextRefreshFont() { e.insertion().TempTextRefreshFont(); }
void EditorComposerLink::TextFromTempRichTextBox() { e.insertion().TextFromTempRichTextBox(); }
void EditorComposerLink::setScratchText(const QString& text) { e.insertion().scratch().setText(text); }
void EditorComposerLink::MacroTransferText() { e.insertion().MacroTransferText(); }

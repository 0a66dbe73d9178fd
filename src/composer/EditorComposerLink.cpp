/*
 * Carries the Composer's requests to the editor window `e`: each method forwards to the editor
 * itself or to its tool windows, refreshes, macro panel, document boxes or insertion object. No
 * state is kept here, so every answer is read from the editor at the moment of the call. The
 * scratch methods all work on the one scratch box of `e.insertion()`, so what one call leaves
 * there is what the next one finds.
 */
#include "composer/EditorComposerLink.h"

#include "editor/documents/Refreshes.h"
#include "editor/macros/EditorInsertion.h"
#include "editor/macros/MacroPanel.h"
#include "editor/window/Editor.h"
#include "platform/RichTextBox.h"
#include "platform/desktop/DesktopKeyboard.h"

namespace {

// Only tab 1 is the joystick document; every other number, 0 and 2 alike, falls to the macro
// document, with no range check.
DocKind kind(int tab) { return tab == 1 ? DocKind::Joystick : DocKind::Macro; }

} // namespace

int EditorComposerLink::selectedTab() const { return e.selectedTab(); }
void EditorComposerLink::selectTab(int tab) { e.selectTab(tab); }

void EditorComposerLink::FocusEditorText() { e.FocusEditorText(); }

void EditorComposerLink::runMenuCommand(const QString& mnuName) { e.runMenuCommand(mnuName); }
bool EditorComposerLink::menuEnabled(const QString& mnuName) const { return e.menuEnabled(mnuName); }
bool EditorComposerLink::commandAvailable(const QString& mnuName) const { return e.commandAvailable(mnuName); }

// Tells whether an opener is set; showPreferences() calls it without asking, so ask here first.
bool EditorComposerLink::preferencesAvailable() const { return bool(e.toolWindows().preferences); }
void EditorComposerLink::showPreferences()
{
    // On the tab the preferences last showed; the calibrate command is the editor's own command's.
    e.toolWindows().preferences();
    // Runs only after the opener has returned.
    e.refreshes().RefreshAfterPreferences(false);
}

const MacroList& EditorComposerLink::macroList() const { return e.macroPanel().macros; }
void EditorComposerLink::ShowMacroKeys() { e.macroPanel().ShowMacroKeys(); }
void EditorComposerLink::FindMacroInJF() { e.macroPanel().FindMacroInJF(); }
bool EditorComposerLink::documentVisible(int tab) const { return e.box(kind(tab))->isVisible(); }
void EditorComposerLink::focusDocument(int tab)
{
    RichTextBox* b = e.box(kind(tab));
    giveKeyboard(b);
    b->update();
}

void EditorComposerLink::TextToTempRichTextBox() { e.insertion().TextToTempRichTextBox(); }
// Selects by a start and a length, not an end: 5 and 3 cover positions 5 to 7.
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

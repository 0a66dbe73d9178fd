// Placeholders for routines that other areas of the editor build. Each is replaced (deleted here and
// defined in that area's own file) when the area lands; until then each does the least its callers
// rely on.
#include "editor/documents/Editor.h"

#include "editor/documents/DocumentSaving.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

#include <QAction>
#include <QTabBar>

// ---- Saving documents ----

// Save: an untitled document goes through Save as. Placeholder: shows the Save as dialog for an
// untitled document and writes nothing, so the document stays modified.
void Editor::mnuFileSave_Click()
{
    const DocKind kind = documentOfTab(selectedTab());
    if (isUntitled(document(kind).FileName)) {
        Prompts::FileDialog d;
        d.fileName = document(kind).FileName;
        d.filter = saveAsFilter(kind, m_state.hardware);
        d.overwritePrompt = true;
        m_prompts.saveFile(d);
    }
}

// The autosave timer's minute. Placeholder: counts nothing.
void Editor::Timer1_Timer() {}

// ---- Tabs, layout and view ----

void Editor::TabStrip1_Click()
{
    const DocKind kind = documentOfTab(selectedTab());
    const bool tiled = action(QStringLiteral("mnuViewTileVertically"))->isChecked();
    box(kind)->show();
    box(kind)->raise();
    if (!tiled)
        box(kind == DocKind::Joystick ? DocKind::Macro : DocKind::Joystick)->hide();
    box(kind)->setSelStart(document(kind).InsertPos);
    box(kind)->setFocus();
}

void Editor::PositionControls()
{
    const bool panel = action(QStringLiteral("mnuViewMacros"))->isChecked();
    const int left = panel ? m_state.options.MacroFrameWidth : 0;
    TabStrip1->setGeometry(left, 0, width() - left, TabStrip1->sizeHint().height());
    for (RichTextBox* b : {JoystickText, MacroText})
        b->setGeometry(left + 3, 23, width() - left - 6, height() - 22);
}

void Editor::ShowBothFiles()
{
    JoystickText->show();
    MacroText->show();
    PositionControls();
    const int left = JoystickText->x() - 3;
    const int stripWidth = JoystickText->width() + 6;
    JoystickText->setGeometry(left + 3, 23, stripWidth / 2 - 4, height() - 22);
    MacroText->setGeometry(left + stripWidth / 2 + 2, 23, stripWidth / 2 - 4, height() - 22);
}

void Editor::mnuViewMacros_Click()
{
    QAction* item = action(QStringLiteral("mnuViewMacros"));
    FrameMacros->setVisible(!FrameMacros->isVisible());
    item->setChecked(!item->isChecked());
    if (action(QStringLiteral("mnuViewTileVertically"))->isChecked())
        ShowBothFiles();
    else
        PositionControls();
}

// The stick-dependent items and buttons. Placeholder: leaves the design's.
void Editor::F22MenusUpdate() {}
// The editor's own tooltips. Placeholder: leaves them as they are.
void Editor::UpdateTooltips() {}
// The tooltips of the frame's open and save buttons. Placeholder: leaves them as they are.
void Editor::UpdateToolBarOpenSaveTooltips() {}
// The layout refresh of the selected document. Placeholder: leaves the layout as it is.
void Editor::mnuViewReformat_Click() {}

// ---- Undo and the saved-state icon ----

// Both histories back to the empty start. Placeholder: there are no histories yet.
void Editor::ResetUndoHistories() {}
// One document's history back to its present text alone. Placeholder: there are no histories yet.
void Editor::DeleteUndosOnSaveJ() {}
void Editor::DeleteUndosOnSaveM() {}
// The picture and tooltip of status panel 2. Placeholder: leaves them as they are.
void Editor::UpdateSavedIcon() {}

// ---- Colouring ----

// Re-colours both documents in the new text font. Placeholder: only clears the flag.
void Editor::DamnFontWasChanged() { m_state.changeFlags.FontChanged = 0; }
// Colour a whole document and write its coloured copy. Placeholder: the text stays as it is.
void Editor::ApplyColourHighlighting() {}
void Editor::ApplyMacroColourHighlighting() {}

// ---- Macro list ----

// Ticks the macros the joystick file uses. Placeholder: ticks nothing.
void Editor::IdentifyMacrosUsed() {}
// The macro list rebuilt from the macro file on the disk. Placeholders: the list stays empty.
void Editor::ClearAllForNewMacroFile() {}
void Editor::GetEachLineFromMacroFile() {}
void Editor::ExtractMacrosAndTitles() {}
// Unticks every macro of the lists. Placeholder: nothing is ticked yet.
void Editor::ClearMacroTicks() {}

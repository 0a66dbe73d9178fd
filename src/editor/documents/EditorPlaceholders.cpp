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

// ---- Undo and the saved-state icon ----

// Both histories back to the empty start. Placeholder: there are no histories yet.
void Editor::ResetUndoHistories() {}
// One document's history back to its present text alone. Placeholder: there are no histories yet.
void Editor::DeleteUndosOnSaveJ() {}
void Editor::DeleteUndosOnSaveM() {}
// The picture and tooltip of status panel 2. Placeholder: leaves them as they are.
void Editor::UpdateSavedIcon() {}

// ---- Macro list ----

// Ticks the macros the joystick file uses. Placeholder: ticks nothing.
void Editor::IdentifyMacrosUsed() {}
// The macro list rebuilt from the macro file on the disk. Placeholders: the list stays empty.
void Editor::ClearAllForNewMacroFile() {}
void Editor::GetEachLineFromMacroFile() {}
void Editor::ExtractMacrosAndTitles() {}
// Unticks every macro of the lists. Placeholder: nothing is ticked yet.
void Editor::ClearMacroTicks() {}
// The macro list rebuilt from the saved macro file, and the macros used ticked. Placeholders: nothing.
void Editor::mnuEditUpdateMacros_Click() {}
void Editor::mnuViewIdentify_Click() {}

// ---- Undo menus (called by the document boxes) ----

// Captions and enabled state of Undo and Redo for the selected document. Placeholder: leaves them.
void Editor::UpdateUndoRedoMenus() {}

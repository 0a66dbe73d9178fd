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


// ---- Macro list ----

// Ticks the macros the joystick file uses. Placeholder: ticks nothing.
void Editor::IdentifyMacrosUsed() {}
// Unticks every macro of the lists. Placeholder: nothing is ticked yet.
void Editor::ClearMacroTicks() {}
// The macros used ticked. Placeholder: nothing.
void Editor::mnuViewIdentify_Click() {}

#pragma once

// Where a macro name from the Composer's macro list goes in the joystick file. The Composer inserts a
// name exactly as the editor's own list does, so both read the one rule of the editor's macro list.
#include "editor/macros/MacroUse.h"

#include <QString>
#include <QStringView>

namespace Composer {

// Replace `removeLength` characters at `at` of the joystick text by `text`, then the caret and the saved
// insertion point go to `newInsertPos`.
using MacroNameInsertion = MacroUse::DoubleClickInsertion;

// A selection (selLength above 0) becomes the name and a blank. Otherwise the name goes in at the saved
// point: "name " at 0 or after a blank, " name " after anything else (a line end included). The saved
// point moves to where the insertion started plus the name's length plus 1, so after the two-blank form it
// stands between the name and its trailing blank.
MacroNameInsertion insertMacroName(QStringView text, int selStart, int selLength, int savedPos, const QString& name);

} // namespace Composer

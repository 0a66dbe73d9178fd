/*
 * Passes the request to the editor list's rule, which expects the saved position before the
 * selection.
 */
#include "composer/MacroNameInsert.h"

namespace Composer {

MacroNameInsertion insertMacroName(QStringView text, int selStart, int selLength, int savedPos, const QString& name)
{
    return MacroUse::doubleClickInsertion(text, savedPos, selStart, selLength, name);
}

} // namespace Composer

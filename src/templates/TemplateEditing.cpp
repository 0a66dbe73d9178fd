/*
 * Holds the template editor's choices about keys, menu states and the status text as plain
 * functions of their arguments.
 */
#include "templates/TemplateEditing.h"

#include <QByteArray>

namespace TemplateEditing {

const char* ctrlKeyItem(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is masked out first, then Ctrl must be all that is left: Ctrl+Shift+S gives
    // null.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return nullptr;
    for (const CtrlKey& k : kCtrlKeys)
        if (k.key == key)
            return k.item;
    return nullptr;
}

ContextStates contextItemStates(bool hasSelection, bool clipboardHasText, bool textEmpty)
{
    ContextStates s;
    s.cut = s.copy = hasSelection;
    s.paste = clipboardHasText;
    s.colour = s.black = s.print = !textEmpty;
    return s;
}

QString editingStatus(const QString& nameBox) { return QStringLiteral("Editing ") + nameBox; }

} // namespace TemplateEditing

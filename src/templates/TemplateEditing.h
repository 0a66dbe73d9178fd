#pragma once

#include <QString>
#include <Qt>

// What the template editor decides about editing, without a window: the keys its text box runs
// commands for, the context menu's states and the status message.
namespace TemplateEditing {

// The keys that, with Ctrl alone, run a menu command of the window while its item is enabled; the box
// does nothing more with them. Ctrl+O runs "&Load default", as the File menu's shortcut does.
struct CtrlKey {
    Qt::Key key;
    const char* item;
};
inline constexpr CtrlKey kCtrlKeys[] = {
    {Qt::Key_X, "mnuCut"},      {Qt::Key_C, "mnuCopy"},      {Qt::Key_V, "mnuPaste"},
    {Qt::Key_A, "mnuSelectAll"}, {Qt::Key_N, "mnuFileNew"},  {Qt::Key_S, "mnuFileSave"},
    {Qt::Key_P, "mnuFilePrint"}, {Qt::Key_H, "mnuViewrefreshLayout"}, {Qt::Key_O, "mnuFileLoadDefault"},
};
// The menu item a key runs: Ctrl alone held (no Shift, no Alt, no Meta; the keypad's flag aside) and a
// key of the table. Null for any other key.
const char* ctrlKeyItem(int key, Qt::KeyboardModifiers modifiers);

// The context menu's items as a right press sets them.
struct ContextStates {
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool selectAll = true;
    bool colour = false; // "Apply c&olour highlighting"
    bool black = false;  // "Convert to &black text"
    bool print = false;
    bool setAsDefault = true;
    bool save = true;
};
ContextStates contextItemStates(bool hasSelection, bool clipboardHasText, bool textEmpty);

// The status message while the user edits: "Editing " and the file-name box's text.
QString editingStatus(const QString& nameBox);

} // namespace TemplateEditing

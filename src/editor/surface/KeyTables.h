#pragma once

#include "document/DocKind.h"

#include <QString>
#include <Qt>
#include <functional>
#include <span>

// The keys and the context menu of the two document boxes as data, and the small engine that turns a
// key or a context item into the name of the menu item whose command runs. Every path (menu bar,
// toolbar, context menu, box shortcut) ends in that one menu command, so a key press runs it once.

// A Ctrl shortcut of the boxes: the key, pressed with Ctrl alone, runs the menu item's command while
// that item is enabled. `changesText`: the command rewrites the document's text, so it stays idle
// while its document is protected.
struct BoxShortcut {
    int key; // Qt::Key
    const char* menuItem;
    bool inJoystickBox;
    bool inMacroBox;
    bool changesText = false;
};

inline constexpr BoxShortcut kBoxShortcuts[] = {
    {Qt::Key_Z, "mnuEditUndo", true, true, true},
    {Qt::Key_X, "mnuEditCut", true, true, true},
    {Qt::Key_C, "mnuEditCopy", true, true},
    {Qt::Key_V, "mnuEditPaste", true, true, true},
    {Qt::Key_A, "mnuEditSelectAll", true, true},
    {Qt::Key_F, "mnuEditFind", true, true},
    {Qt::Key_G, "mnuEditGoto", true, false},
    {Qt::Key_R, "mnuEditReplace", true, true, true},
    {Qt::Key_N, "mnuFileNewJoystick", true, true},
    {Qt::Key_O, "mnuFileJoystickLoad", true, true},
    {Qt::Key_S, "mnuFileSave", true, true},
    {Qt::Key_P, "mnuFilePrintJoystick", true, true},
    {Qt::Key_Y, "mnuEditRedo", true, true, true},
    {Qt::Key_U, "mnuEditUpdateMacros", false, true},
    {Qt::Key_H, "mnuViewReformat", true, true},
    {Qt::Key_B, "mnuViewApplyColourBothFiles", false, true},
    {Qt::Key_K, "mnuSendToKeyTest", true, true},
    {Qt::Key_L, "mnuViewHighlightLine", true, true},
    {Qt::Key_T, "mnuViewApplyColourBothFiles", true, true},
    {Qt::Key_F8, "mnuFileSaveBoth", true, true},
};

// The function keys the tool windows pass on to the editor: each runs its menu item's command at once,
// whatever that item's state, and the key goes on to the window's control.
struct ForwardedKey {
    int key; // Qt::Key
    const char* menuItem;
};

inline constexpr ForwardedKey kForwardedFunctionKeys[] = {
    {Qt::Key_F2, "mnuShowInsertWindow"}, {Qt::Key_F3, "mnuComposerPlugin"},  {Qt::Key_F4, "mnuInsertRAW"},
    {Qt::Key_F5, "mnuInsertHeading"},    {Qt::Key_F6, "mnuInsertRemStatement"}, {Qt::Key_F7, "mnuViewIdentify"},
    {Qt::Key_F8, "mnuFileOpen"},         {Qt::Key_F9, "mnuPreferencesEdit"}, {Qt::Key_F11, "mnuAppsJoyAnalyser"},
    {Qt::Key_F12, "mnuSendToJoystick"},
};

// The keys that act once for each press, in the editor and in the tool windows that pass its keys on: the
// download key (see PressOnlyKeys).
inline constexpr int kPressOnlyKeys[] = {Qt::Key_F12};

// What a tool window that passes the editor's shortcuts on (the Composer, Kestro) does with a key.
struct ForwardedKeyDecision {
    const char* menuItem = nullptr; // the editor's menu item whose command runs; none for most keys
    bool needsEnabled = false;      // it runs only while that item is enabled (EditorAccess::menuEnabled)
    bool consumed = false;          // the key goes no further: no control of the window sees it
};

// The rule both tool windows share. A key with Ctrl alone is always consumed and runs its row of
// kBoxShortcuts (whichever box the row belongs to) while the row's item is enabled; any other key of
// kForwardedFunctionKeys (no modifier, or Shift or Alt held, with or without Ctrl) runs its item at once
// and goes on to the window's control.
ForwardedKeyDecision forwardedKeyDecision(int key, Qt::KeyboardModifiers modifiers);

// What key-down does with a key before the box's own editing.
struct KeyDecision {
    const char* command = nullptr; // the menu item to run
    bool switchDocument = false;   // Ctrl+Tab: select the other document's tab
    bool swallowed() const { return command || switchDocument; }
};

// Whether the modifiers are Ctrl alone (Shift, Alt or Meta with it make no shortcut).
bool ctrlAlone(Qt::KeyboardModifiers modifiers);

// The shortcut row of a key in a box; nullptr when the box has none.
const BoxShortcut* boxShortcut(DocKind box, int key);

// Key-down's shortcut step. `enabled` tells whether a menu item is enabled now; `targetProtected` that
// the document the commands act on is protected, which passes the text-changing shortcuts on.
KeyDecision decideKeyDown(DocKind box, int key, Qt::KeyboardModifiers modifiers,
                          const std::function<bool(const char* menuItem)>& enabled, bool targetProtected);

// Whether a box takes the key itself before the menus' shortcuts see it: every Ctrl key of either
// box's rows and Ctrl+Tab, so that the box's key-down alone decides what such a key runs.
bool boxClaimsKey(int key, Qt::KeyboardModifiers modifiers);

// ---- The context menu mnuRHMouse ----

// How a right press sets an item.
enum class ItemRule {
    Keep,           // left as it is
    Selection,      // enabled when the box has selected text
    Clipboard,      // enabled when the clipboard holds text
    MirrorMenu,     // caption and enabled state of the menu item `mirror`
    Enabled,
    Disabled,
    ProtectCheck,   // checked as the protect item is checked, enabled
    ProtectOff,     // unchecked, disabled
    MacroHasText,   // enabled when the macro file holds text
};

struct ContextItem {
    const char* item;
    const char* joystickTabCommand; // the menu item run while tab 1 is selected (nullptr: its own handler)
    const char* macroTabCommand;    // ... while tab 2 is
    ItemRule inJoystickBox;
    ItemRule inMacroBox;
    bool changesText = false;
};

inline constexpr ContextItem kContextItems[] = {
    {"mnuRHMCut", "mnuEditCut", "mnuEditCut", ItemRule::Selection, ItemRule::Selection, true},
    {"mnuRHMCopy", "mnuEditCopy", "mnuEditCopy", ItemRule::Selection, ItemRule::Selection},
    {"mnuRHMPaste", "mnuEditPaste", "mnuEditPaste", ItemRule::Clipboard, ItemRule::Clipboard, true},
    {"mnuRHMDelete", "mnuEditDelete", "mnuEditDelete", ItemRule::Selection, ItemRule::Selection, true},
    {"mnuRHMSelectAll", "mnuEditSelectAll", "mnuEditSelectAll", ItemRule::Keep, ItemRule::Keep},
    {"mnuRHMUndo", "mnuEditUndo", "mnuEditUndo", ItemRule::MirrorMenu, ItemRule::MirrorMenu, true},
    {"mnuRHMRedo", "mnuEditRedo", "mnuEditRedo", ItemRule::MirrorMenu, ItemRule::MirrorMenu, true},
    {"mnuRHMfind", "mnuEditFind", "mnuEditFind", ItemRule::Keep, ItemRule::Keep},
    {"mnuRHMGoto", "mnuEditGoto", "mnuEditGoto", ItemRule::Enabled, ItemRule::Disabled},
    {"mnuRHMfindIP", "mnuViewHighlightLine", "mnuViewHighlightLine", ItemRule::Keep, ItemRule::Keep},
    {"mnuRHMIdentify", "mnuViewIdentify", "mnuViewIdentify", ItemRule::Enabled, ItemRule::Disabled},
    {"mnuPopUpRefresh", nullptr, nullptr, ItemRule::Keep, ItemRule::Keep},
    {"mnuRHMColour", "mnuViewColourJoystick", "mnuViewColourMacro", ItemRule::Keep, ItemRule::Keep},
    {"mnuRHMColoursRemove", "mnuRemoveColourJoystick", "mnuRemoveColourMacro", ItemRule::Keep, ItemRule::Keep},
    {"mnuRHMColoursSelection", "mnuRemoveColourSelectedText", "mnuRemoveColourSelectedText", ItemRule::Selection,
     ItemRule::Selection},
    {"mnuRHMProtect", nullptr, nullptr, ItemRule::ProtectOff, ItemRule::ProtectCheck},
    {"mnuRHMUpdateMacros", "mnuEditUpdateMacros", "mnuEditUpdateMacros", ItemRule::Disabled, ItemRule::MacroHasText},
    {"mnuRHMSave", "mnuFileSave", "mnuFileSave", ItemRule::Keep, ItemRule::Keep},
    {"mnuRHMDownload", "mnuSendToJoystick", "mnuSendToJoystick", ItemRule::Enabled, ItemRule::Disabled},
    {"mnuRHMPrint", "mnuFilePrintJoystick", "mnuFilePrintMacro", ItemRule::Keep, ItemRule::Keep},
};

// The context item of that name; nullptr for other names.
const ContextItem* contextItem(const QString& name);
// The menu item whose command a context item runs with that tab (1 or 2) selected; empty for other names
// and for items with a handler of their own.
QString contextCommand(const QString& name, int selectedTab);
// The tag a failure of the command a context item runs is recorded under: the item's handler, "" for the
// items whose failures go unrecorded (Undo, Find insertion line, Identify, Download).
QString contextFailureTag(const QString& name);

// What a right press knows when it sets the items.
struct ContextFacts {
    bool hasSelection = false;
    bool clipboardHasText = false;
    bool macroHasText = false;
    bool protectChecked = false;
    bool targetProtected = false; // the document the commands act on is protected
    std::function<bool(const char* menuItem)> menuEnabled;
};

// An item's state after a right press; `keep` leaves enabled (and the check) as they are.
struct ItemState {
    bool keep = false;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};
ItemState contextItemState(const ContextItem& item, DocKind box, const ContextFacts& facts);

// The text of status panel 1 when the status-text rule applies: "Editing " and the tab's caption, or
// `current` unchanged when it already shows that, holds "=", or (with `keepCompile`) starts "Compile".
QString editingStatusText(const QString& current, const QString& tabCaption, bool keepCompile);
// "Line no: " and the line counted from 1.
QString lineNumberText(int zeroBasedLine);

// What an edit command's state follows: the selected text or the clipboard's plain text.
enum class EditSource { Selection, Clipboard };
// Whether a control of that source is enabled: there is selected text, or text on the clipboard.
inline bool editCommandEnabled(EditSource source, bool hasSelectedText, bool clipboardHasText)
{
    return source == EditSource::Selection ? hasSelectedText : clipboardHasText;
}

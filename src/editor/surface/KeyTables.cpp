/*
 * Decides what a key press or a context menu item means for the document boxes, and returns the
 * answer as plain values without touching a widget. Keys are looked up in the constant tables of
 * the header, and the caller runs the menu item that comes back. Context items go through two
 * separate questions: their state when the menu opens, and their command when one is chosen.
 * Nothing is remembered between calls, so the callers supply facts such as protection and enabled
 * items each time.
 */
#include "editor/surface/KeyTables.h"

#include "editor/surface/ViewLogic.h"

#include <QLatin1String>

namespace {

// Other modifier bits, such as the keypad's, are masked out, so Ctrl with a keypad key still
// counts as Ctrl alone.
constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool inBox(const BoxShortcut& row, DocKind box) { return box == DocKind::Joystick ? row.inJoystickBox : row.inMacroBox; }

} // namespace

bool ctrlAlone(Qt::KeyboardModifiers modifiers) { return (modifiers & kChordModifiers) == Qt::ControlModifier; }

const BoxShortcut* boxShortcut(DocKind box, int key)
{
    for (const BoxShortcut& row : kBoxShortcuts)
        if (row.key == key && inBox(row, box))
            return &row;
    return nullptr;
}

KeyDecision decideKeyDown(DocKind box, int key, Qt::KeyboardModifiers modifiers,
                          const std::function<bool(const char*)>& enabled, bool targetProtected)
{
    KeyDecision d;
    if (!ctrlAlone(modifiers))
        return d;
    if (key == Qt::Key_Tab) {
        d.switchDocument = true;
        return d;
    }
    const BoxShortcut* row = boxShortcut(box, key);
    // A row that is disabled, or that changes text in a protected document, leaves the decision
    // empty, so swallowed() is false and the key passes on.
    if (row && enabled(row->menuItem) && !(row->changesText && targetProtected))
        d.command = row->menuItem;
    return d;
}

bool boxClaimsKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!ctrlAlone(modifiers))
        return false;
    // Both boxes' rows count: Ctrl+G is claimed in the macro box too, although only the joystick
    // box has a row for it.
    return key == Qt::Key_Tab || boxShortcut(DocKind::Joystick, key) || boxShortcut(DocKind::Macro, key);
}

ForwardedKeyDecision forwardedKeyDecision(int key, Qt::KeyboardModifiers modifiers)
{
    ForwardedKeyDecision d;
    if (ctrlAlone(modifiers)) {
        // Set before the search, so a Ctrl key without a row is consumed as well and runs nothing.
        d.consumed = true;
        for (const BoxShortcut& row : kBoxShortcuts)
            if (row.key == key) {
                // The first row with the key wins. Ctrl+F8 therefore gives mnuFileSaveBoth, while
                // F8 alone reaches the second table and gives mnuFileOpen.
                d.menuItem = row.menuItem;
                d.needsEnabled = true;
                break;
            }
        return d;
    }
    for (const ForwardedKey& f : kForwardedFunctionKeys)
        if (f.key == key)
            d.menuItem = f.menuItem;
    return d;
}

const ContextItem* contextItem(const QString& name)
{
    for (const ContextItem& c : kContextItems)
        if (name == QLatin1String(c.item))
            return &c;
    return nullptr;
}

QString contextCommand(const QString& name, int selectedTab)
{
    const ContextItem* c = contextItem(name);
    const char* command = !c ? nullptr : selectedTab == 1 ? c->joystickTabCommand : c->macroTabCommand;
    return command ? QString::fromLatin1(command) : QString();
}

QString contextFailureTag(const QString& name)
{
    static constexpr const char* kUnrecorded[] = {"mnuRHMUndo", "mnuRHMfindIP", "mnuRHMIdentify", "mnuRHMDownload"};
    for (const char* item : kUnrecorded)
        if (name == QLatin1String(item))
            return QString();
    // The Find item's handler is spelt with a capital F.
    if (name == QLatin1String("mnuRHMfind"))
        return QStringLiteral("mnuRHMFind_Click");
    return name + QStringLiteral("_Click");
}

ItemState contextItemState(const ContextItem& item, DocKind box, const ContextFacts& facts)
{
    ItemState s;
    switch (box == DocKind::Joystick ? item.inJoystickBox : item.inMacroBox) {
    case ItemRule::Keep: s.keep = true; break;
    case ItemRule::Selection: s.enabled = facts.hasSelection; break;
    case ItemRule::Clipboard: s.enabled = facts.clipboardHasText; break;
    case ItemRule::MirrorMenu:
        // An empty std::function would throw when called, so without one the item is simply
        // disabled.
        s.enabled = facts.menuEnabled && facts.menuEnabled(item.joystickTabCommand);
        break;
    case ItemRule::Enabled: s.enabled = true; break;
    case ItemRule::Disabled: s.enabled = false; break;
    case ItemRule::ProtectCheck:
        s.checkable = true;
        s.checked = facts.protectChecked;
        s.enabled = true;
        break;
    case ItemRule::ProtectOff:
        s.checkable = true;
        s.checked = false;
        s.enabled = false;
        break;
    case ItemRule::MacroHasText: s.enabled = facts.macroHasText; break;
    }
    // A protected document takes no edit from the menu either.
    if (item.changesText && facts.targetProtected) {
        // `keep` has to be cleared too, because setContextMenuStates skips kept items and would
        // never apply the disabling.
        s.keep = false;
        s.enabled = false;
    }
    return s;
}

QString editingStatusText(const QString& current, const QString& tabCaption, bool keepCompile)
{
    const QString editing = ViewLogic::editingText(tabCaption);
    // "Compile done" is returned unchanged with `keepCompile`; without it, the text goes on to the
    // tests below and is replaced.
    if (keepCompile && current.startsWith(QLatin1String("Compile")))
        return current;
    if (current == editing || current.contains(u'='))
        return current;
    return editing;
}

QString lineNumberText(int zeroBasedLine) { return QStringLiteral("Line no: ") + QString::number(zeroBasedLine + 1); }

/*
 * Checks the decision functions behind the editor's keyboard shortcuts, context menu and status
 * texts, by handing each one plain values and comparing what it returns. Key presses go through
 * decideKeyDown for a document box and through forwardedKeyDecision for a tool window. Context
 * items are looked up by name and then judged against a ContextFacts. Whether a menu item is
 * enabled comes in as a callback, so the tests can switch items on and off without a menu. The
 * tests share only the constant helpers below and can run in any order.
 */
#include "document/DocKind.h"
#include "editor/surface/KeyTables.h"

#include <QKeySequence>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Tests that aren't about disabled items pass this, so a missing command can only come from the
// key, the modifiers or the protection flag.
const auto allEnabled = [](const char*) { return true; };

// Reduces a decision to its command name. A null command becomes a null QString, which Qt treats
// as equal to an empty string, so the tables can write "" for a key that runs nothing. The
// switchDocument flag is dropped here, so Ctrl+Tab looks like a key without a command and has to
// be tested on the decision itself.
QString commandOf(DocKind box, int key, Qt::KeyboardModifiers mods = Qt::ControlModifier, bool isProtected = false,
                  const std::function<bool(const char*)>& enabled = allEnabled)
{
    // The two functions order their last arguments differently: decideKeyDown takes the callback
    // before the protection flag, this helper takes it after.
    const KeyDecision d = decideKeyDown(box, key, mods, enabled, isProtected);
    return d.command ? QString::fromLatin1(d.command) : QString();
}

} // namespace

// The same Ctrl key is put to both boxes, since a row can belong to one box or to both. Ctrl+G
// runs only in the joystick box and Ctrl+U only in the macro box, while in the macro box Ctrl+B
// and Ctrl+T both reach the same command.
TEST(KeyTables, EachBoxRunsItsRowsAndPassesTheOthersOn)
{
    struct Case {
        int key;
        const char* joystick;
        const char* macro;
    } const cases[] = {
        {Qt::Key_Z, "mnuEditUndo", "mnuEditUndo"},
        {Qt::Key_G, "mnuEditGoto", ""},
        {Qt::Key_U, "", "mnuEditUpdateMacros"},
        {Qt::Key_B, "", "mnuViewApplyColourBothFiles"},
        {Qt::Key_T, "mnuViewApplyColourBothFiles", "mnuViewApplyColourBothFiles"},
        {Qt::Key_N, "mnuFileNewJoystick", "mnuFileNewJoystick"},
        {Qt::Key_O, "mnuFileJoystickLoad", "mnuFileJoystickLoad"},
        {Qt::Key_P, "mnuFilePrintJoystick", "mnuFilePrintJoystick"},
        {Qt::Key_F8, "mnuFileSaveBoth", "mnuFileSaveBoth"},
        {Qt::Key_Q, "", ""},
        {Qt::Key_F2, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commandOf(DocKind::Joystick, c.key), QLatin1String(c.joystick)) << c.key;
        EXPECT_EQ(commandOf(DocKind::Macro, c.key), QLatin1String(c.macro)) << c.key;
    }
}

// Ctrl has to be the only real modifier. An extra Shift or Alt, or no Ctrl, must leave the key to
// whoever handles it next.
TEST(KeyTables, OnlyCtrlAloneMakesAShortcut)
{
    // Each entry is spelled as Qt::KeyboardModifiers because a braced list in a range for needs
    // one common type, and a bare enumerator such as Qt::NoModifier has another.
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
                                       Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier),
                                       Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        EXPECT_FALSE(decideKeyDown(DocKind::Joystick, Qt::Key_Z, mods, allEnabled, false).swallowed());
        // swallowed() is asked here because Ctrl+Tab carries no command even when it works, so a
        // wrong switch wouldn't show in the command.
        EXPECT_FALSE(decideKeyDown(DocKind::Macro, Qt::Key_Tab, mods, allEnabled, false).swallowed());
    }
    // The keypad flag is no chord.
    EXPECT_EQ(commandOf(DocKind::Joystick, Qt::Key_S, Qt::ControlModifier | Qt::KeypadModifier), "mnuFileSave");
}

TEST(KeyTables, ADisabledItemPassesItsKeyOnAndEveryEnabledRowRunsOnce)
{
    for (DocKind box : kBothDocuments) {
        for (const BoxShortcut& row : kBoxShortcuts) {
            // Rows that belong only to the other box are skipped: Ctrl+U, for example, has nothing
            // to run in the joystick box.
            if (!boxShortcut(box, row.key))
                continue;
            // Starts again at 0 for each row, so the check below sees the calls of a single
            // decision.
            int asked = 0;
            const auto onlyThisOff = [&](const char* item) {
                ++asked;
                // QLatin1String compares the characters. Comparing the bare pointers would depend
                // on where each literal is stored.
                return QLatin1String(item) != QLatin1String(row.menuItem);
            };
            EXPECT_FALSE(decideKeyDown(box, row.key, Qt::ControlModifier, onlyThisOff, false).swallowed());
            // The callback must be asked once, about the row's own item. With a second item asked
            // for, that one would be reported as enabled and the key could be swallowed after all.
            EXPECT_EQ(asked, 1);
            const KeyDecision d = decideKeyDown(box, row.key, Qt::ControlModifier, allEnabled, false);
            ASSERT_TRUE(d.command);
            // A key either runs a command or switches documents, so Tab can't be given a row in
            // the shortcut table.
            EXPECT_FALSE(d.switchDocument);
            // One key never stands for two rows of a box.
            int rows = 0;
            for (const BoxShortcut& other : kBoxShortcuts)
                rows += other.key == row.key && (box == DocKind::Joystick ? other.inJoystickBox : other.inMacroBox);
            // The row counts itself, so 1 means that no other row of this box has the key.
            EXPECT_EQ(rows, 1);
        }
    }
}

// Everything that could stop a command is set at once: no item is enabled and the document is
// protected. The switch must still come through, and without a command, as no menu item stands
// behind it.
TEST(KeyTables, CtrlTabSwitchesDocumentsWhateverIsEnabled)
{
    const auto noneEnabled = [](const char*) { return false; };
    for (DocKind box : kBothDocuments) {
        const KeyDecision d = decideKeyDown(box, Qt::Key_Tab, Qt::ControlModifier, noneEnabled, true);
        EXPECT_TRUE(d.switchDocument);
        EXPECT_EQ(d.command, nullptr);
    }
}

// Protection blocks by what a command does to the text. Undo, cut, paste and the other keys of the
// first list give nothing, while copying, finding, saving and Ctrl+U still give a command.
TEST(KeyTables, AProtectedDocumentPassesOnlyTheTextChangingKeysOn)
{
    for (int key : {Qt::Key_Z, Qt::Key_X, Qt::Key_V, Qt::Key_Y, Qt::Key_R})
        EXPECT_EQ(commandOf(DocKind::Macro, key, Qt::ControlModifier, true), QString()) << key;
    for (int key : {Qt::Key_C, Qt::Key_A, Qt::Key_F, Qt::Key_S, Qt::Key_U})
        EXPECT_FALSE(commandOf(DocKind::Macro, key, Qt::ControlModifier, true).isEmpty()) << key;
}

// boxClaimsKey takes no box, so it answers for both tables together: G comes from the joystick
// rows and U from the macro rows. Ctrl+Tab is claimed too, although it runs no command. F8 is
// claimed only with Ctrl, so plain F8 stays free for the menus.
TEST(KeyTables, TheBoxesClaimTheKeysOfEitherTableBeforeTheMenus)
{
    EXPECT_TRUE(boxClaimsKey(Qt::Key_G, Qt::ControlModifier));
    EXPECT_TRUE(boxClaimsKey(Qt::Key_U, Qt::ControlModifier));
    EXPECT_TRUE(boxClaimsKey(Qt::Key_Tab, Qt::ControlModifier));
    EXPECT_TRUE(boxClaimsKey(Qt::Key_F8, Qt::ControlModifier));
    EXPECT_FALSE(boxClaimsKey(Qt::Key_F8, Qt::NoModifier));
    EXPECT_FALSE(boxClaimsKey(Qt::Key_F12, Qt::NoModifier));
    EXPECT_FALSE(boxClaimsKey(Qt::Key_Q, Qt::ControlModifier));
    EXPECT_FALSE(boxClaimsKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
}

// Tab 1 is the joystick document and tab 2 the macro document. Items such as colour and print
// choose their command by tab. A name that isn't a context item, such as the main menu's
// mnuEditCut, gives an empty result.
TEST(KeyTables, ContextItemsRunTheCommandOfTheSelectedTab)
{
    EXPECT_EQ(contextCommand("mnuRHMCut", 2), "mnuEditCut");
    EXPECT_EQ(contextCommand("mnuRHMColour", 1), "mnuViewColourJoystick");
    EXPECT_EQ(contextCommand("mnuRHMColour", 2), "mnuViewColourMacro");
    EXPECT_EQ(contextCommand("mnuRHMColoursRemove", 2), "mnuRemoveColourMacro");
    EXPECT_EQ(contextCommand("mnuRHMPrint", 1), "mnuFilePrintJoystick");
    EXPECT_EQ(contextCommand("mnuRHMPrint", 2), "mnuFilePrintMacro");
    EXPECT_EQ(contextCommand("mnuRHMfindIP", 1), "mnuViewHighlightLine");
    EXPECT_EQ(contextCommand("mnuEditCut", 1), QString());
}

TEST(KeyTables, ContextItemStatesFollowTheBoxAndTheFacts)
{
    ContextFacts facts;
    facts.hasSelection = true;
    facts.clipboardHasText = false;
    facts.macroHasText = false;
    facts.protectChecked = true;
    // Only undo is reported as enabled, so Undo and Redo come out different. Goto is still
    // expected to be enabled in the joystick box, so its state doesn't come from this callback.
    facts.menuEnabled = [](const char* item) { return QLatin1String(item) == QLatin1String("mnuEditUndo"); };
    struct Case {
        const char* item;
        DocKind box;
        // keep marks an item whose state the caller should leave as it is, as for Save. Protect
        // stays checkable in the joystick box but is disabled and unchecked there, even though
        // protectChecked is set.
        bool keep, enabled, checkable, checked;
    } const cases[] = {
        {"mnuRHMCut", DocKind::Joystick, false, true, false, false},
        {"mnuRHMPaste", DocKind::Macro, false, false, false, false},
        {"mnuRHMUndo", DocKind::Macro, false, true, false, false},
        {"mnuRHMRedo", DocKind::Joystick, false, false, false, false},
        {"mnuRHMGoto", DocKind::Joystick, false, true, false, false},
        {"mnuRHMGoto", DocKind::Macro, false, false, false, false},
        {"mnuRHMIdentify", DocKind::Macro, false, false, false, false},
        {"mnuRHMDownload", DocKind::Macro, false, false, false, false},
        {"mnuRHMProtect", DocKind::Joystick, false, false, true, false},
        {"mnuRHMProtect", DocKind::Macro, false, true, true, true},
        {"mnuRHMUpdateMacros", DocKind::Joystick, false, false, false, false},
        {"mnuRHMUpdateMacros", DocKind::Macro, false, false, false, false},
        {"mnuRHMSave", DocKind::Macro, true, true, false, false},
    };
    for (const Case& c : cases) {
        const ItemState s = contextItemState(*contextItem(c.item), c.box, facts);
        EXPECT_EQ(s.keep, c.keep) << c.item;
        EXPECT_EQ(s.enabled, c.enabled) << c.item;
        EXPECT_EQ(s.checkable, c.checkable) << c.item;
        EXPECT_EQ(s.checked, c.checked) << c.item;
    }
    // Only this fact changes, which shows that the empty macro text was what disabled the item in
    // the table.
    facts.macroHasText = true;
    EXPECT_TRUE(contextItemState(*contextItem("mnuRHMUpdateMacros"), DocKind::Macro, facts).enabled);
}

TEST(KeyTables, AProtectedDocumentDisablesTheTextChangingContextItems)
{
    ContextFacts facts;
    facts.hasSelection = true;
    facts.clipboardHasText = true;
    facts.targetProtected = true;
    facts.menuEnabled = [](const char*) { return true; };
    QSet<QString> disabled;
    // Walks the whole item table, so an item added later that is disabled here makes the test fail
    // until the expected set names it.
    for (const ContextItem& c : kContextItems) {
        const ItemState s = contextItemState(c, DocKind::Macro, facts);
        if (!s.keep && !s.enabled)
            disabled << QLatin1String(c.item);
    }
    // Goto, Identify and Download are already disabled for the macro box in the test above, where
    // no protection is set. They belong to this set because of the box.
    const QSet<QString> expected{"mnuRHMCut",      "mnuRHMPaste", "mnuRHMDelete",  "mnuRHMUndo",
                                 "mnuRHMRedo",     "mnuRHMGoto",  "mnuRHMIdentify", "mnuRHMDownload",
                                 "mnuRHMUpdateMacros"};
    EXPECT_EQ(disabled, expected);
}

// A compile result survives only while keepCompile is set, and only with its capital C. A
// definition such as "BTN1 = macro" survives without the flag.
TEST(KeyTables, StatusTextRule)
{
    struct Case {
        const char* current;
        bool keepCompile;
        const char* expected;
    } const cases[] = {
        {"Welcome!", true, "Editing a.b50"},
        {"Compiled OK", true, "Compiled OK"},
        {"Compiled OK", false, "Editing a.b50"},
        {"BTN1 = macro", false, "BTN1 = macro"},
        {"Editing a.b50", false, "Editing a.b50"},
        {"compile", true, "Editing a.b50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editingStatusText(c.current, "a.b50", c.keepCompile), QLatin1String(c.expected)) << c.current;
    // The argument counts lines from 0 and the text from 1, so 41 is shown as 42.
    EXPECT_EQ(lineNumberText(0), "Line no: 1");
    EXPECT_EQ(lineNumberText(41), "Line no: 42");
}

// Ctrl alone is decided first and always uses up the key, even when no row matches, unlike in a
// document box, where Ctrl+Q is passed on. With other modifiers or none, a function key names its
// item but isn't consumed.
TEST(KeyTables, ToolWindowsForwardCtrlRowsWhileEnabledAndFunctionKeysAtOnce)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* item; // "" when nothing runs
        // forwardedKeyDecision gets no callback for enabled items, so this flag leaves that check
        // to the caller.
        bool needsEnabled;
        bool consumed;
    } const cases[] = {
        {Qt::Key_Z, ctrl, "mnuEditUndo", true, true},
        // Both boxes' rows count in a tool window: B is the macro box's only.
        {Qt::Key_B, ctrl, "mnuViewApplyColourBothFiles", true, true},
        {Qt::Key_T, ctrl, "mnuViewApplyColourBothFiles", true, true},
        {Qt::Key_U, ctrl, "mnuEditUpdateMacros", true, true},
        {Qt::Key_F8, ctrl, "mnuFileSaveBoth", true, true},
        {Qt::Key_F8, none, "mnuFileOpen", false, false},
        {Qt::Key_F5, Qt::ShiftModifier, "mnuInsertHeading", false, false},
        {Qt::Key_F5, Qt::AltModifier, "mnuInsertHeading", false, false},
        {Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier, "mnuInsertHeading", false, false},
        // Meta is no part of a Ctrl-alone key.
        {Qt::Key_F5, Qt::ControlModifier | Qt::MetaModifier, "mnuInsertHeading", false, false},
        {Qt::Key_Z, Qt::ControlModifier | Qt::MetaModifier, "", false, false},
        {Qt::Key_F4, none, "mnuInsertRAW", false, false},
        {Qt::Key_F11, none, "mnuAppsJoyAnalyser", false, false},
        {Qt::Key_F12, Qt::ShiftModifier, "mnuSendToJoystick", false, false},
        // Ctrl alone with a key of no row: nothing runs and the key is gone all the same.
        {Qt::Key_F5, ctrl, "", false, true},
        {Qt::Key_Q, ctrl, "", false, true},
        {Qt::Key_Tab, ctrl, "", false, true},
        {Qt::Key_S, ctrl | Qt::KeypadModifier, "mnuFileSave", true, true},
        // F1, F10 and plain keys are left alone.
        {Qt::Key_F1, none, "", false, false},
        {Qt::Key_F10, none, "", false, false},
        {Qt::Key_Z, none, "", false, false},
        {Qt::Key_Z, Qt::ShiftModifier, "", false, false},
    };
    for (const Case& c : cases) {
        const ForwardedKeyDecision d = forwardedKeyDecision(c.key, c.mods);
        const QString item = d.menuItem ? QString::fromLatin1(d.menuItem) : QString();
        // Turns the key and its modifiers into readable text such as "Ctrl+F5" for the failure
        // message.
        const std::string where = QKeySequence(c.key | int(c.mods)).toString().toStdString();
        EXPECT_EQ(item, QLatin1String(c.item)) << where;
        EXPECT_EQ(d.needsEnabled, c.needsEnabled) << where;
        EXPECT_EQ(d.consumed, c.consumed) << where;
    }
}

/*
 * Checks what the two text boxes do with keys, mouse presses and focus. Events are sent to the
 * real boxes in a loaded frame, and the results are read from menu items, status panels, the saved
 * selection and recorded prompts. Pop-up menus and help requests are noted down instead of shown,
 * so no test waits for a user. Where only the route from key to menu item matters, Triggers puts
 * counters in place of the commands.
 */
#include "editor/surface/DocumentViews.h"
#include "editor/macros/MacroPanel.h"
#include "editor/surface/KeyTables.h"
#include "support/RecordingHelpViewer.h"
#include "support/StandInCommands.h"
#include "support/EditorInFrame.h"
#include "editor/surface/DocumentArea.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// The frame and a loaded editor; every menu shown as a pop-up is recorded instead of opened.
struct Window : EditorInFrame {
    RecordingHelpViewer help;
    StandInCommands standIns; // the edit, download and insertion commands not built in yet
    QStringList popUps;
    // Taken while the menu is up, because items hidden for the pop-up are visible again once it
    // closes.
    QStringList insertItemsShown;
    int keyTesterShown = 0;

    Window()
    {
        standIns.registerIn(mum.commands());
        ToolWindows tools;
        tools.keyTester = [this] { ++keyTesterShown; };
        editor.setToolWindows(tools);
        state.services.helpViewer = &help;
        load();
        // Focus checks such as hasFocus() need an active window, so the frame is made active here.
        QApplication::setActiveWindow(&mum);
        editor.views().popUpMenu = [this](QMenu* m) {
            popUps << m->objectName();
            if (m->objectName() == QLatin1String("mnuInsert"))
                for (QAction* a : m->actions())
                    if (a->isVisible() && !a->objectName().isEmpty())
                        insertItemsShown << a->objectName();
        };
    }
    QPlainTextEdit* edit(DocKind k) const { return editor.box(k)->editor(); }
    // selectTab counts from 1, joystick file first. The focus is set separately, so that a test
    // does not depend on the tab switch moving it.
    void focus(DocKind k)
    {
        editor.selectTab(k == DocKind::Joystick ? 1 : 2);
        edit(k)->setFocus();
    }
    // The document's text with a selection in it.
    void fill(DocKind k, const QString& text, int start, int length)
    {
        box(k).setText(text);
        box(k).setSelStart(start);
        box(k).setSelLength(length);
    }
    // The key goes straight to the box's editor, whichever widget has the focus. Ctrl is the
    // default modifier, so a plain key must pass Qt::NoModifier.
    void key(DocKind k, int key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        QTest::keyClick(edit(k), Qt::Key(key), mods);
    }
    // Mouse events are sent to the viewport, the child widget that receives them in a
    // QPlainTextEdit.
    void press(DocKind k, Qt::MouseButton button)
    {
        QTest::mousePress(edit(k)->viewport(), button, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(edit(k)->viewport(), button, Qt::NoModifier, QPoint(5, 5));
    }
};

// Counts the triggering of menu items in place of their commands, which other tests cover.
struct Triggers {
    QHash<QString, int> counts;
    explicit Triggers(Editor& editor)
    {
        for (const BoxShortcut& row : kBoxShortcuts) {
            const QString name = QLatin1String(row.menuItem);
            QAction* a = editor.action(name);
            // Cuts every receiver of the signal, including a counter from an earlier row with the
            // same item, so one trigger never counts twice.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, a, [this, name] { ++counts[name]; });
            // A disabled action does not emit triggered, which would look the same as a key that
            // is not handled.
            a->setEnabled(true);
        }
    }
    int total() const
    {
        int n = 0;
        for (int c : counts)
            n += c;
        return n;
    }
};

} // namespace

// Goes through the whole shortcut table in both boxes. boxShortcut decides what is expected: one
// trigger of the row's own item where the box takes the key, and none at all where it does not.
// The total catches a second command run by the same key.
TEST(EditorKeys, EachEnabledShortcutRunsItsCommandOnceAndOnlyInItsBox)
{
    Window w;
    Triggers t(w.editor);
    for (DocKind k : kBothDocuments) {
        w.focus(k);
        for (const BoxShortcut& row : kBoxShortcuts) {
            t.counts.clear();
            // Key-up sets the clipboard commands by the selection; each key finds its item enabled.
            w.editor.action(QLatin1String(row.menuItem))->setEnabled(true);
            w.key(k, row.key);
            const bool inBox = boxShortcut(k, row.key) != nullptr;
            EXPECT_EQ(t.total(), inBox ? 1 : 0) << row.menuItem << " in box " << int(k);
            if (inBox) {
                EXPECT_EQ(t.counts.value(QLatin1String(row.menuItem)), 1) << row.menuItem;
            }
        }
    }
    // The macro box passes Ctrl+G on; Ctrl+U and Ctrl+B run Update macros and Both files there.
    w.focus(DocKind::Macro);
    t.counts.clear();
    w.key(DocKind::Macro, Qt::Key_G);
    w.key(DocKind::Macro, Qt::Key_U);
    w.key(DocKind::Macro, Qt::Key_B);
    EXPECT_EQ(t.counts, (QHash<QString, int>{{"mnuEditUpdateMacros", 1}, {"mnuViewApplyColourBothFiles", 1}}));
}

// The key must not reach an undo of the text widget itself, which would change the text behind the
// editor's back. The saved caret is 6: two characters, a line end of two, and two more.
TEST(EditorKeys, CtrlZWithUndoDisabledChangesNothingAndShowsTheLine)
{
    Window w;
    // No older state is kept, so Undo stays disabled however much is typed.
    w.state.options.UndoMax = 0;
    w.focus(DocKind::Joystick);
    QTest::keyClicks(w.edit(DocKind::Joystick), "ab");
    QTest::keyClick(w.edit(DocKind::Joystick), Qt::Key_Return);
    QTest::keyClicks(w.edit(DocKind::Joystick), "cd");
    ASSERT_FALSE(w.editor.action("mnuEditUndo")->isEnabled());
    // A marker, so that the line number below is known to be written by the key.
    w.mum.setPanelText(3, "x");
    w.key(DocKind::Joystick, Qt::Key_Z);
    EXPECT_EQ(w.box(DocKind::Joystick).Text(), "ab\r\ncd");
    EXPECT_EQ(w.mum.panelText(3), "Line no: 2");
    EXPECT_EQ(w.editor.document(DocKind::Joystick).insertPos(), 6);
}

// Runs without Triggers, so the key reaches the actual save command. A shortcut handled by both
// the box and the menu would ask twice.
TEST(EditorKeys, ARealCommandRunsOnceFromTheBox)
{
    Window w;
    w.focus(DocKind::Joystick);
    // Save of an untitled file asks for a name once, not once per path the key could take.
    w.prompts.expectSaveFile(std::nullopt);
    w.key(DocKind::Joystick, Qt::Key_S);
    w.prompts.finish();
    EXPECT_EQ(w.prompts.shown().size(), 1u);
}

// Qt's MDI area uses Ctrl+Tab itself to change child windows, so the box has to take the key
// first.
TEST(EditorKeys, CtrlTabSwitchesDocumentsAndNeverTheChildWindow)
{
    Window w;
    // A second child window gives the MDI area something to switch to. Showing it can make it the
    // active one, so the editor's window is activated again before the key is sent.
    auto* other = w.mum.mdiArea()->addSubWindow(new QWidget);
    other->show();
    w.mum.mdiArea()->setActiveSubWindow(w.editor.subWindow());
    w.focus(DocKind::Joystick);
    w.key(DocKind::Joystick, Qt::Key_Tab);
    EXPECT_EQ(w.editor.selectedTab(), 2);
    EXPECT_EQ(w.mum.mdiArea()->activeSubWindow(), w.editor.subWindow());
    w.edit(DocKind::Macro)->setFocus();
    w.key(DocKind::Macro, Qt::Key_Tab);
    EXPECT_EQ(w.editor.selectedTab(), 1);
    EXPECT_EQ(w.mum.mdiArea()->activeSubWindow(), w.editor.subWindow());
}

// The two items are hidden only while the menu is up: the recorded list lacks them, yet both are
// visible afterwards. mnuShowInsertWindow in the list proves that the recording itself worked.
TEST(EditorKeys, EscShowsTheInsertMenuWithoutTheQuickTipAndPutsItBack)
{
    Window w;
    w.focus(DocKind::Macro);
    w.key(DocKind::Macro, Qt::Key_Escape, Qt::NoModifier);
    ASSERT_EQ(w.popUps, QStringList{"mnuInsert"});
    EXPECT_TRUE(w.insertItemsShown.contains("mnuShowInsertWindow"));
    EXPECT_FALSE(w.insertItemsShown.contains("mnuInsertDivider8"));
    EXPECT_FALSE(w.insertItemsShown.contains("mnuInsertQuickTip"));
    EXPECT_TRUE(w.editor.action("mnuInsertDivider8")->isVisible());
    EXPECT_TRUE(w.editor.action("mnuInsertQuickTip")->isVisible());
    // The macro box greys the line panel instead of writing it.
    EXPECT_FALSE(w.mum.panel(3)->isEnabled());
}

// Shift+F1 with BTN selected asks for that keyword, and F1 alone with nothing selected asks for
// the contents. The order of the requests is compared too.
TEST(EditorKeys, F1AsksTheHelpForTheSelectedWord)
{
    Window w;
    w.focus(DocKind::Joystick);
    w.fill(DocKind::Joystick, "BTN S1", 0, 3);
    w.key(DocKind::Joystick, Qt::Key_F1, Qt::ShiftModifier);
    w.box(DocKind::Joystick).setSelLength(0);
    w.key(DocKind::Joystick, Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(w.help.requests, (QStringList{"keyword BTN", "contents"}));
}

// Releasing a key saves the selection and sets the clipboard items by it. The colour swatch
// follows the caret only when nothing is selected.
TEST(EditorKeys, KeyUpSavesTheSelectionAndShowsTheCaretColourOnlyWithoutOne)
{
    Window w;
    w.focus(DocKind::Joystick);
    w.fill(DocKind::Joystick, "red", 0, 3);
    w.box(DocKind::Joystick).setSelColor(Qt::red);
    w.mum.setSwatchColour(Qt::green);
    // Emptied so that Paste has nothing to offer and must be disabled.
    QApplication::clipboard()->clear();
    // Shift alone changes neither text nor selection, so what follows comes from its release. The
    // swatch stays green because three characters are selected.
    w.key(DocKind::Joystick, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(w.editor.document(DocKind::Joystick).selLength(), 3);
    EXPECT_EQ(w.mum.swatchColour(), QColor(Qt::green));
    EXPECT_TRUE(w.editor.action("mnuEditCut")->isEnabled());
    EXPECT_FALSE(w.editor.action("mnuEditPaste")->isEnabled());
    // End drops the selection and leaves the caret behind the red text, so now the swatch turns
    // red and Cut goes off.
    w.key(DocKind::Joystick, Qt::Key_End, Qt::NoModifier);
    EXPECT_EQ(w.editor.document(DocKind::Joystick).selLength(), 0);
    EXPECT_EQ(w.mum.swatchColour(), QColor(Qt::red));
    EXPECT_FALSE(w.editor.action("mnuEditCut")->isEnabled());
}

// A press in the box replaces the status text with the name of the file being edited. The right
// button also opens the context menu, whose items are set for the box that was pressed.
TEST(EditorMouse, ARightPressInTheMacroBoxSetsTheContextMenuALeftPressShowsNone)
{
    Window w;
    w.focus(DocKind::Macro);
    QAction* undo = w.editor.action("mnuEditUndo");
    // A text the test makes up, so the same words in the context menu must have been copied from
    // the Edit menu's item.
    undo->setText("&Undo 3");
    undo->setEnabled(true);
    w.editor.action("mnuEditRedo")->setText("&Redo");
    w.mum.setPanelText(1, "Compiled OK");
    w.press(DocKind::Macro, Qt::LeftButton);
    EXPECT_TRUE(w.popUps.isEmpty());
    // tabText counts from 0, so 1 is the macro file's tab, the one selectTab calls 2.
    EXPECT_EQ(w.mum.panelText(1), "Editing " + w.editor.TabStrip1->tabText(1));

    w.press(DocKind::Macro, Qt::RightButton);
    ASSERT_EQ(w.popUps, QStringList{"mnuRHMouse"});
    // Cut is off because nothing is selected in the empty macro file. Goto, Identify and Download
    // go back on for the joystick file below, where Protect is off in its turn.
    for (const char* off : {"mnuRHMGoto", "mnuRHMIdentify", "mnuRHMDownload", "mnuRHMUpdateMacros", "mnuRHMCut"})
        EXPECT_FALSE(w.editor.action(off)->isEnabled()) << off;
    EXPECT_EQ(w.editor.action("mnuRHMUndo")->text(), "&Undo 3");
    EXPECT_TRUE(w.editor.action("mnuRHMUndo")->isEnabled());
    EXPECT_EQ(w.editor.action("mnuRHMRedo")->text(), w.editor.action("mnuEditRedo")->text());
    EXPECT_FALSE(w.editor.action("mnuRHMRedo")->isEnabled());
    EXPECT_TRUE(w.editor.action("mnuRHMProtect")->isEnabled());

    w.focus(DocKind::Joystick);
    w.press(DocKind::Joystick, Qt::RightButton);
    for (const char* on : {"mnuRHMGoto", "mnuRHMIdentify", "mnuRHMDownload"})
        EXPECT_TRUE(w.editor.action(on)->isEnabled()) << on;
    EXPECT_FALSE(w.editor.action("mnuRHMProtect")->isEnabled());
}

// The context menu's save item must lead to the same command as the File menu's and run it once,
// hence one prompt.
TEST(EditorMouse, AContextItemRunsItsMenuCommandOnce)
{
    Window w;
    w.focus(DocKind::Joystick);
    w.prompts.expectSaveFile(std::nullopt);
    w.editor.action("mnuRHMSave")->trigger();
    w.prompts.finish();
    EXPECT_EQ(w.prompts.shown().size(), 1u);
}

// A mere move over the other box gives it the focus and brings its tab forward when the option is
// 1; with 0 both stay as they were. Each value gets a fresh window, so the first pass leaves
// nothing behind.
TEST(EditorMouse, AggressiveFocusFollowsTheMouse)
{
    for (int option : {0, 1}) {
        Window w;
        w.state.options.AllowAggressiveFocus = option;
        w.editor.action("mnuViewTileVertically")->setChecked(true);
        // Both boxes must be on show, since otherwise there is no second box to move over.
        w.editor.documentArea().ShowBothFiles();
        w.focus(DocKind::Joystick);
        ASSERT_TRUE(w.edit(DocKind::Joystick)->hasFocus());
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w.edit(DocKind::Macro)->viewport()->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.edit(DocKind::Macro)->viewport(), &move);
        EXPECT_EQ(w.edit(DocKind::Macro)->hasFocus(), option == 1);
        EXPECT_EQ(w.editor.selectedTab(), option == 1 ? 2 : 1);
    }
}

// On getting the focus the box selects again what the document has saved.
TEST(EditorMouse, FocusGivesBackTheSavedSelection)
{
    Window w;
    w.focus(DocKind::Joystick);
    w.box(DocKind::Joystick).setText("BTN S1 FIRE");
    w.editor.macroPanel().Combo1->setFocus();
    // A tool selects a name in the joystick file while it has no focus.
    w.box(DocKind::Joystick).setSelStart(4);
    // The length goes to the document and not to the box, so "S1", two characters from 4, appears
    // only if the focus applies the saved length.
    w.editor.document(DocKind::Joystick).setSelLength(2);
    w.edit(DocKind::Joystick)->setFocus();
    EXPECT_EQ(w.box(DocKind::Joystick).SelText(), "S1");
    EXPECT_EQ(w.mum.panelText(3), "Line no: 1");
}

// A protected macro file takes no cut, paste, delete, undo or redo from the keys or the context menu.
TEST(EditorKeys, AProtectedMacroFileTakesNoEditFromKeysOrContextMenu)
{
    Window w;
    // Triggers enables the items, so a count of 0 does not come merely from items that were
    // disabled at the start.
    Triggers t(w.editor);
    w.focus(DocKind::Macro);
    // The selected text and the filled clipboard give cut and paste something to work on, so that
    // the unchanged text means something.
    w.fill(DocKind::Macro, "FIRE=a", 0, 4);
    // The check mark and the lock of the box are set by hand here, without running the menu
    // command.
    w.editor.action("mnuPreferencesProtectMacroFile")->setChecked(true);
    w.box(DocKind::Macro).setLocked(true);
    QApplication::clipboard()->setText("x");
    for (int key : {Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_Y, Qt::Key_R})
        w.key(DocKind::Macro, key);
    EXPECT_EQ(t.total(), 0);
    EXPECT_EQ(w.box(DocKind::Macro).Text(), "FIRE=a");
    w.key(DocKind::Macro, Qt::Key_C);
    EXPECT_EQ(t.counts.value("mnuEditCopy"), 1);

    w.press(DocKind::Macro, Qt::RightButton);
    for (const char* off : {"mnuRHMCut", "mnuRHMPaste", "mnuRHMDelete", "mnuRHMUndo", "mnuRHMRedo"})
        EXPECT_FALSE(w.editor.action(off)->isEnabled()) << off;
    EXPECT_TRUE(w.editor.action("mnuRHMCopy")->isEnabled());
    EXPECT_TRUE(w.editor.action("mnuRHMProtect")->isChecked());
    // Run anyway (a stale menu), the item still does nothing to the text.
    w.editor.runMenuCommand("mnuRHMCut");
    EXPECT_EQ(w.box(DocKind::Macro).Text(), "FIRE=a");
}

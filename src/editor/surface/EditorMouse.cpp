// The mouse and the focus in the two document boxes, and their context menu mnuRHMouse.
#include "editor/documents/Editor.h"

#include "editor/surface/KeyTables.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTabBar>

// Panel 1 is rewritten only when editingStatusText returns a different text, so repeated mouse
// moves cost a comparison. With `keepCompile` a text starting with "Compile" survives; without it,
// that text gives way to the editing text unless it holds "=". Tabs count from 1 in selectedTab()
// and from 0 in TabStrip1, hence the - 1.
void Editor::applyStatusRule(bool keepCompile)
{
    const QString current = m_mum.panelText(1);
    const QString next = editingStatusText(current, TabStrip1->tabText(selectedTab() - 1), keepCompile);
    if (next != current)
        m_mum.setPanelText(1, next);
}

// Both branches store the caret as the document's insert position before they touch the tabs.
// TabStrip1_Click sets the caret from insertPos(), so a tab switch made first could put the caret
// back where it was before the click.
void Editor::Text_Click(DocKind kind)
{
    const QByteArray tag = boxTag(kind, "Click");
    const char* t = tag.constData();
    RichTextBox* b = box(kind);
    if (kind == DocKind::Joystick) {
        loadStep(t, [&] { UpdateCCPButtons(); });
        loadStep(t, [&] { document(kind).setInsertPos(b->SelStart()); });
        loadStep(t, [&] { showLineNumber(kind); });
        loadStep(t, [&] {
            setTabPicture(1, 1);
            setTabPicture(2, 0);
        });
        loadStep(t, [&] {
            if (selectedTab() != 1)
                selectTab(1);
        });
    } else {
        loadStep(t, [&] { document(kind).setInsertPos(b->SelStart()); });
        loadStep(t, [&] { showLineNumber(kind); });
        loadStep(t, [&] { UpdateCCPButtons(); });
        loadStep(t, [&] {
            setTabPicture(1, 0);
            setTabPicture(2, MacroTabImage);
        });
        // Tabs change only when the joystick tab is in front; a click in the macro box while its
        // own tab is selected leaves the selection alone.
        loadStep(t, [&] {
            if (selectedTab() == 1)
                selectTab(2);
        });
    }
}

void Editor::Text_DblClick(DocKind) { skipOnError([this] { UpdateCCPButtons(); }); }

void Editor::Text_GotFocus(DocKind kind)
{
    const QByteArray tag = boxTag(kind, "GotFocus");
    const char* t = tag.constData();
    RichTextBox* b = box(kind);
    loadStep(t, [&] { UpdateUndoRedoMenus(); });
    loadStep(t, [&] { UpdateCCPButtons(); });
    loadStep(t, [&] { showCaretColour(kind); });
    if (kind == DocKind::Joystick)
        loadStep(t, [&] { showLineNumber(kind); });
    // The selection a tool or the user left comes back, from the box's caret.
    loadStep(t, [&] { b->setSelLength(document(kind).selLength()); });
    // A focus the program moved (the tab switch, a closing tool) leaves panel 1 as that code wrote it.
    if (!focusFromProgram)
        loadStep(t, [&] { applyStatusRule(kind == DocKind::Joystick); });
}

void Editor::Text_LostFocus(DocKind kind)
{
    const QByteArray tag = boxTag(kind, "LostFocus");
    // Text_GotFocus reads this length back to rebuild the selection, so it must be stored as the
    // box loses the focus.
    loadStep(tag.constData(), [&] { document(kind).setSelLength(box(kind)->SelLength()); });
}

void Editor::Text_MouseDown(DocKind kind, Qt::MouseButton button)
{
    const QByteArray tag = boxTag(kind, "MouseDown");
    const char* t = tag.constData();
    // A press passes false for both boxes, so it replaces a "Compile" status that focus and
    // hovering keep in the joystick box.
    loadStep(t, [&] { applyStatusRule(false); });
    loadStep(t, [&] { UpdateCCPButtons(); });
    if (button != Qt::RightButton)
        return;
    // The item states must be set before the menu opens, since they depend on the selection,
    // clipboard and protection at this moment.
    loadStep(t, [&] { setContextMenuStates(kind); });
    loadStep(t, [&] { popUpMenu(menu(QStringLiteral("mnuRHMouse"))); });
}

void Editor::setContextMenuStates(DocKind kind)
{
    ContextFacts facts;
    facts.hasSelection = !box(kind)->SelText().isEmpty();
    facts.clipboardHasText = !QApplication::clipboard()->text().isEmpty();
    facts.macroHasText = !MacroText->Text().isEmpty();
    const QAction* protect = action(QStringLiteral("mnuPreferencesProtectMacroFile"));
    facts.protectChecked = protect && protect->isChecked();
    facts.targetProtected = commandTargetProtected();
    facts.menuEnabled = [this](const char* item) { return menuEnabled(QLatin1String(item)); };
    for (const ContextItem& c : kContextItems) {
        QAction* a = action(QLatin1String(c.item));
        if (!a)
            continue;
        const ItemState s = contextItemState(c, kind, facts);
        // Kept items are skipped before any setter runs, so both their enabled state and their
        // check stay as they were.
        if (s.keep)
            continue;
        a->setEnabled(s.enabled);
        if (s.checkable) {
            a->setCheckable(true);
            a->setChecked(s.checked);
        }
        // Undo and Redo are the MirrorMenu rows, and they carry that rule in both columns, so
        // testing the joystick column serves either box.
        if (c.inJoystickBox == ItemRule::MirrorMenu)
            a->setText(action(QLatin1String(c.joystickTabCommand))->text());
    }
}

bool Editor::runContextItem(const QString& name)
{
    // The selected tab picks the command: mnuRHMPrint gives mnuFilePrintJoystick on tab 1 and
    // mnuFilePrintMacro on tab 2. An empty result, as for mnuRHMProtect, returns false to tell the
    // caller that nothing was run here.
    const QString command = contextCommand(name, selectedTab());
    if (command.isEmpty())
        return false;
    // The command's own path refuses an edit of a protected document; a failure is the item's.
    runCommand(command, contextFailureTag(name));
    return true;
}

void Editor::Text_MouseMove(DocKind kind)
{
    skipOnError([&] { applyStatusRule(kind == DocKind::Joystick); });
    if (m_state.options.AllowAggressiveFocus == 0)
        return;
    const int tab = kind == DocKind::Joystick ? 1 : 2;
    // The focus is set again after selectTab, so the box under the pointer ends up with it
    // whatever the tab change did to the focus.
    skipOnError([&] {
        box(kind)->setFocus();
        if (selectedTab() == tab)
            return;
        selectTab(tab);
        box(kind)->setFocus();
    });
}

void Editor::Text_MouseUp(DocKind kind, Qt::MouseButton button)
{
    const QByteArray tag = boxTag(kind, "MouseUp");
    const char* t = tag.constData();
    // A drag ends here, so the new selection length is stored. The insert position is left to
    // Text_Click, which means a right release does not move it.
    loadStep(t, [&] { document(kind).setSelLength(box(kind)->SelLength()); });
    loadStep(t, [&] { UpdateCCPButtons(); });
    loadStep(t, [&] { showCaretColour(kind); });
    if (kind == DocKind::Joystick)
        loadStep(t, [&] { showLineNumber(kind); });
    // A left release ends a click.
    if (button == Qt::LeftButton)
        Text_Click(kind);
}

// The document tabs and the macro file's protection.
#include "commands/DocumentTabs.h"

#include "commands/CommandContext.h"
#include "commands/InsertMenu.h"
#include "commands/MenuRegistrar.h"
#include "document/DocumentSet.h"
#include "editor/documents/Refreshes.h"
#include "editor/macros/QuickButtons.h"
#include "editor/surface/DocumentArea.h"
#include "editor/surface/DocumentViews.h"
#include "editor/surface/ViewLogic.h"
#include "platform/RichTextBox.h"
#include "shell/Mum.h"

#include <QAction>
#include <QLabel>

namespace C = EditorCommands;

void TabStrip1_Click(CommandContext& c)
{
    // A line blinking in the document left gets its place back first; it blinks no further.
    c.views.endBlink();
    const DocKind kind = c.views.selectedDocument();
    const DocKind other = kind == DocKind::Joystick ? DocKind::Macro : DocKind::Joystick;
    const bool sideBySide = c.host.menuItem(C::mnuViewTileVertically)->isChecked();
    RichTextBox& box = c.views.view(kind).box();

    c.refreshes.offerDownload();
    const auto editingStatus = [&] {
        if (const auto text = ViewLogic::editingStatus(c.frame.panelText(1), c.host.tabCaption(c.host.selectedTab())))
            c.frame.setPanelText(1, *text);
    };
    if (kind == DocKind::Joystick) {
        c.frame.panel(3)->setEnabled(true);
        editingStatus();
    } else {
        if (c.views.documentProtected(DocKind::Macro))
            c.frame.setPanelText(1, ViewLogic::protectedStatus(c.host.tabCaption(2)));
        else
            editingStatus();
        c.frame.panel(3)->setEnabled(false);
    }
    const int tab = kind == DocKind::Joystick ? 1 : 2;
    c.area.setTabPicture(tab, kind == DocKind::Joystick ? DocumentArea::JoystickPicture : c.area.MacroTabImage);
    c.area.setTabPicture(3 - tab, 0);
    c.views.UpdateSavedIcon();
    if (!sideBySide) {
        box.show();
        c.views.view(other).box().hide();
    }
    box.raise();
    Document& doc = c.documents[kind];
    // The caret goes back to the saved point and the focus puts the saved selection back. A definition the
    // macro list showed is selected and marked again at once, whoever selected the tab and whenever the
    // focus comes (a box that has the keyboard already gets none).
    doc.holdShownSelection();
    box.setSelStart(doc.insertPos());
    doc.showHeldSelection();
    box.setFocus();
    updateProtectedCommands(c);
}

void updateProtectedCommands(CommandContext& c)
{
    const bool targetProtected = c.views.commandTargetProtected();
    const CommandRegistry& registry = c.frame.commands();
    // Every command that rewrites text is off on a protected document. Those that follow nothing else come
    // back on when the other tab is shown or the lock is lifted; those that also follow the selection or the
    // clipboard are set by their own rule, and the history's and the tools' items below.
    const auto followsTheLockAlone = [&](const QString& command) {
        const unsigned flags = registry.flags(command);
        return (flags & CommandFlag::ChangesText) && !(flags & (CommandFlag::NeedsSelection | CommandFlag::NeedsClipboard));
    };
    for (const QString& name : registry.names())
        if (targetProtected ? registry.hasFlag(name, CommandFlag::ChangesText) : followsTheLockAlone(name))
            if (const auto id = commandId(CommandWindow::Editor, name))
                if (QAction* item = c.host.menuItem(*id))
                    item->setEnabled(!targetProtected && registry.available(name));
    for (QAction* button : c.frame.toolbarButtonsRunning([&](const QString& command) {
             return targetProtected ? registry.hasFlag(command, CommandFlag::ChangesText) : followsTheLockAlone(command);
         }))
        button->setEnabled(!targetProtected);
    c.quickButtons.update(targetProtected);
    updateInsertItems(c, targetProtected);
    c.views.UpdateUndoRedoMenus();
}

void mnuPreferencesProtectMacroFile_Click(CommandContext& c)
{
    QAction* item = c.host.menuItem(C::mnuPreferencesProtectMacroFile);
    const bool protect = !item->isChecked();
    c.views.view(DocKind::Macro).box().setLocked(protect);
    item->setChecked(protect);
    if (QAction* popUp = c.host.menuItem(C::mnuRHMProtect))
        popUp->setChecked(protect);
    c.area.MacroTabImage = protect ? DocumentArea::ProtectedPicture : DocumentArea::MacroPicture;
    if (c.host.selectedTab() != 2)
        return;
    c.area.setTabPicture(1, 0);
    c.area.setTabPicture(2, c.area.MacroTabImage);
    // The edit commands follow the lock both ways.
    c.views.UpdateCCPButtons();
    updateProtectedCommands(c);
}

void registerTabCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    MenuRegistrar menu(registry, c, owner);
    menu.add(C::mnuPreferencesProtectMacroFile, mnuPreferencesProtectMacroFile_Click);
    menu.add(C::mnuRHMProtect, mnuPreferencesProtectMacroFile_Click);
}

/*
 * Gives each File menu item a small handler and binds these handlers to their command ids in
 * registerFileCommands. A handler keeps no state of its own: it works through the CommandContext
 * passed to it, mostly by handing the job to c.files with the kind of document meant. Closing has
 * no path of its own, since it starts a new document in the place of the old one. Some handlers
 * call others, so a change to one of the New handlers also reaches New both, Close and Close both.
 */
#include "commands/FileMenu.h"

#include "commands/CommandContext.h"
#include "commands/MenuRegistrar.h"
#include "editor/documents/DocumentFiles.h"
#include "shell/Mum.h"

#include <QAction>

namespace C = EditorCommands;

void mnuFile_Click(CommandContext& c)
{
    // The caption is built anew from the selected tab each time, so it names the document that
    // Close would act on now. The & makes the l the access key. If the host has no such item,
    // nothing happens.
    if (QAction* close = c.host.menuItem(C::mnuFileClose))
        close->setText(QStringLiteral("C&lose ") + c.host.tabCaption(c.host.selectedTab()));
}

void mnuFileNewJoystick_Click(CommandContext& c) { c.files.newDocument(DocKind::Joystick); }

void mnuFileNewMacro_Click(CommandContext& c) { c.files.newDocument(DocKind::Macro); }

void mnuFileNewBoth_Click(CommandContext& c)
{
    mnuFileNewJoystick_Click(c);
    mnuFileNewMacro_Click(c);
    // Set last, so it replaces whatever the two calls above may have left in that panel.
    c.frame.setPanelText(1, QStringLiteral("Done .... now what?"));
}

void mnuFileJoystickLoad_Click(CommandContext& c) { c.files.loadSingle(DocKind::Joystick); }

void MnuFileMacroLoad_Click(CommandContext& c) { c.files.loadSingle(DocKind::Macro); }

void mnuFileOpen_Click(CommandContext& c) { c.files.openPair(); }

void mnuFileSave_Click(CommandContext& c) { c.files.save(); }

void mnuFileSaveAs_Click(CommandContext& c) { c.files.saveAs(); }

void mnuFileSaveBoth_Click(CommandContext& c) { c.files.saveBoth(); }

void mnuFileClose_Click(CommandContext& c)
{
    // Tab 1 is the joystick document, and any other value is taken as the macro document.
    if (c.host.selectedTab() == 1)
        mnuFileNewJoystick_Click(c);
    else
        mnuFileNewMacro_Click(c);
}

void mnuFileCloseBoth_Click(CommandContext& c) { mnuFileNewBoth_Click(c); }

void mnuFilePrintJoystick_Click(CommandContext& c) { c.files.print(DocKind::Joystick); }

void mnuFilePrintMacro_Click(CommandContext& c) { c.files.print(DocKind::Macro); }

void mnuFilePrinterSetup_Click(CommandContext& c) { c.files.printerSetup(); }

// The index goes on as it came, still 1-based.
void mnuJFArray_Click(CommandContext& c, int Index) { c.files.openRecentFile(DocKind::Joystick, Index); }

void mnuMFArray_Click(CommandContext& c, int Index) { c.files.openRecentFile(DocKind::Macro, Index); }

void mnuPreviousClearAllJ_Click(CommandContext& c) { ClearRecentFiles(c.state, DocKind::Joystick); }

void mnuPreviousClearAllM_Click(CommandContext& c) { ClearRecentFiles(c.state, DocKind::Macro); }

void mnuJoyPopUpSingleFile_Click(CommandContext& c)
{
    // The tick on the item is the only place this handler keeps the choice.
    if (QAction* item = c.host.menuItem(C::mnuJoyPopUpSingleFile))
        item->setChecked(!item->isChecked());
}

// Goes through the window's close event, as its own close button does, so the window can still
// refuse.
void mnuFileExit_Click(CommandContext& c) { c.frame.close(); }

void registerFileCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    // The registered condition below keeps a reference to c, so the context must outlive the
    // registry's use of it.
    MenuRegistrar menu(registry, c, owner);
    menu.add(C::mnuFile, mnuFile_Click);
    menu.add(C::mnuFileNewJoystick, mnuFileNewJoystick_Click);
    menu.add(C::mnuFileNewMacro, mnuFileNewMacro_Click);
    menu.add(C::mnuFileNewBoth, mnuFileNewBoth_Click);
    menu.add(C::mnuFileJoystickLoad, mnuFileJoystickLoad_Click);
    menu.add(C::MnuFileMacroLoad, MnuFileMacroLoad_Click);
    menu.add(C::mnuFileOpen, mnuFileOpen_Click);
    menu.add(C::mnuFileSave, mnuFileSave_Click);
    menu.add(C::mnuFileSaveAs, mnuFileSaveAs_Click);
    menu.add(C::mnuFileSaveBoth, mnuFileSaveBoth_Click);
    menu.add(C::mnuFileClose, mnuFileClose_Click);
    menu.add(C::mnuFileCloseBoth, mnuFileCloseBoth_Click);
    menu.add(C::mnuFilePrintJoystick, mnuFilePrintJoystick_Click);
    menu.add(C::mnuFilePrintMacro, mnuFilePrintMacro_Click);
    // Disabled where nothing can print at all; otherwise it always shows the print dialog.
    menu.add(C::mnuFilePrinterSetup, mnuFilePrinterSetup_Click, {[&c] { return c.files.canPrint(); }});
    menu.add(C::mnuJFArray, mnuJFArray_Click);
    menu.add(C::mnuMFArray, mnuMFArray_Click);
    menu.add(C::mnuPreviousClearAllJ, mnuPreviousClearAllJ_Click);
    menu.add(C::mnuPreviousClearAllM, mnuPreviousClearAllM_Click);
    menu.add(C::mnuJoyPopUpSingleFile, mnuJoyPopUpSingleFile_Click);
    menu.add(C::mnuFileExit, mnuFileExit_Click);
}

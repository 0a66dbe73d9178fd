#pragma once

struct CommandContext;

// The File menu: new, open (the single loads, the pair, the recent files), save, close, print and exit.
// Each acts through the editor's files (CommandContext::files); Close and Save act on the selected tab's
// document.
void mnuFile_Click(CommandContext& c);
void mnuFileNewJoystick_Click(CommandContext& c);
void mnuFileNewMacro_Click(CommandContext& c);
void mnuFileNewBoth_Click(CommandContext& c);
void mnuFileJoystickLoad_Click(CommandContext& c);
void MnuFileMacroLoad_Click(CommandContext& c);
void mnuFileOpen_Click(CommandContext& c);
void mnuFileSave_Click(CommandContext& c);
void mnuFileSaveAs_Click(CommandContext& c);
void mnuFileSaveBoth_Click(CommandContext& c);
void mnuFileClose_Click(CommandContext& c);
void mnuFileCloseBoth_Click(CommandContext& c);
void mnuFilePrintJoystick_Click(CommandContext& c);
void mnuFilePrintMacro_Click(CommandContext& c);
void mnuFilePrinterSetup_Click(CommandContext& c);
// Recent file Index (1-based) of the joystick or macro submenu, opened by path.
void mnuJFArray_Click(CommandContext& c, int Index);
void mnuMFArray_Click(CommandContext& c, int Index);
// "Clear all" of a recent-file submenu: the list emptied in memory and in the settings file, no question.
void mnuPreviousClearAllJ_Click(CommandContext& c);
void mnuPreviousClearAllM_Click(CommandContext& c);
// "Open sin&gle file only": the tick only; the openers by path read it each time they run.
void mnuJoyPopUpSingleFile_Click(CommandContext& c);
void mnuFileExit_Click(CommandContext& c);

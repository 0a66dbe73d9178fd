#pragma once

struct CommandContext;

// The Apps menu: Thrustmaster's outside programs and F-22 utilities, the calibration tool, CTFJ, the
// Launcher and the user's own apps are started and left to run; the image viewer, the template editor,
// the key tester and the analysers are shown. The Insert menu's Template, the Edit custom apps item and
// the Edit menu's Preferences live here too.
void mnuAppsImageViewer_Click(CommandContext& c);
void mnuAppsTemplate_Click(CommandContext& c);
void mnuAppsJoyAnalyser_Click(CommandContext& c);
void mnuAppsCandCC_Click(CommandContext& c);
void mnuAppsTMScope_Click(CommandContext& c);
void mnuAppsProPanel_Click(CommandContext& c);
void mnuAppsCTFJ_Click(CommandContext& c);
void mnuCustomApp_Click(CommandContext& c, int Index);
void mnuAppsEdit_Click(CommandContext& c);
void mnuComposerPlugin_Click(CommandContext& c);
// The Control Centre's F-22 utilities, the download delay of Tm.cfg, the key tester, the Launcher and
// the Edit menu's Preferences.
void mnuF22Setup_Click(CommandContext& c);
void mnuF22Clear_Click(CommandContext& c);
void mnuF22Reset_Click(CommandContext& c);
void mnuF22Delay_Click(CommandContext& c);
void mnuEditTmCFG_Click(CommandContext& c);
void mnuSendToKeyTest_Click(CommandContext& c);
void mnuLauncher_Click(CommandContext& c);
void mnuPreferencesEdit_Click(CommandContext& c);

// The preferences on `tab`, then the refresh after them without the calibrate step (the list editors
// of the Games, Favourites and Apps menus).
void editListInPreferences(CommandContext& c, int tab);

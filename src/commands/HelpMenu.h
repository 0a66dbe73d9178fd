#pragma once

struct CommandContext;

// The Help menu (help topics, tip of the day, About, quick-help topics, the web links), the Wizards
// menu and the Macros menu's Speedy. They only open windows, pages or messages; none changes a document.
void mnuHelpContents_Click(CommandContext& c);
void mnuHelpTips_Click(CommandContext& c);
void mnuHelpAbout_Click(CommandContext& c);
// Quick-help topic 10 + Index (the controller language), 20 + Index (How do I ...).
void mnuTMhelp_Click(CommandContext& c, int Index);
void mnuHowDoIArray_Click(CommandContext& c, int Index);
// Opens web-link item Index's address from Website.txt, read at every click.
void mnuWebTarvik2_Click(CommandContext& c, int Index);
void mnuWizBeginnersAdvice_Click(CommandContext& c);
void mnuWizOswinTip1_Click(CommandContext& c);
// The wizards and Speedy: shown modeless through their hooks, loaded on first use, restored when minimised.
void mnuhelpWizCreateMacroFile_Click(CommandContext& c);
void mnuhelpWizCreateJoyFile_Click(CommandContext& c);
void mnuWixUnderstandSlash_Click(CommandContext& c, int Index);
void mnuWizSpeedy_Click(CommandContext& c);

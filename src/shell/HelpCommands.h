#pragma once

class CommandRegistry;
class Mum;
class Prompts;
struct AppState;

// The help commands of the editor's Help menu and the toolbar's Help button: help topics, tip of the
// day, About, and the quick-help topics of the controller language and of "How do I ...".
void registerHelpCommands(CommandRegistry& registry, AppState& state, Prompts& prompts, Mum& mum);

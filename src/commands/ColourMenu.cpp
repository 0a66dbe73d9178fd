// The colour commands, over the colouring runs on the editor's documents.
#include "commands/ColourMenu.h"

#include "commands/CommandContext.h"
#include "commands/MenuRegistrar.h"
#include "editor/documents/ToolWindows.h"
#include "editor/colouring/ColourCommands.h"
#include "editor/colouring/DocumentColouring.h"

#include <QAction>

namespace {

void runColourCommand(CommandContext& c, void (Colouring::ColourCommands::*command)())
{
    // A named local, because ColourCommands is built on it and it has to stay alive until the
    // command returns.
    Colouring::DocumentColouring colouring(c.state, c.colouring);
    (Colouring::ColourCommands(c.state, c.colouring, colouring).*command)();
}

// The removal commands are DocumentColouring's own, so no ColourCommands is needed around it.
void runColouring(CommandContext& c, void (Colouring::DocumentColouring::*command)())
{
    (Colouring::DocumentColouring(c.state, c.colouring).*command)();
}

} // namespace

void mnuViewColourJoystick_Click(CommandContext& c)
{
    runColourCommand(c, &Colouring::ColourCommands::mnuViewColourJoystick_Click);
}

void mnuViewColourMacro_Click(CommandContext& c) { runColourCommand(c, &Colouring::ColourCommands::mnuViewColourMacro_Click); }

void mnuViewApplyColourBothFiles_Click(CommandContext& c)
{
    runColourCommand(c, &Colouring::ColourCommands::mnuViewApplyColourBothFiles_Click);
}

void mnuRemoveColourJoystick_Click(CommandContext& c)
{
    runColouring(c, &Colouring::DocumentColouring::mnuRemoveColourJoystick_Click);
}

void mnuRemoveColourMacro_Click(CommandContext& c) { runColouring(c, &Colouring::DocumentColouring::mnuRemoveColourMacro_Click); }

void mnuRemoveColourSelectedText_Click(CommandContext& c)
{
    runColouring(c, &Colouring::DocumentColouring::mnuRemoveColourSelectedText_Click);
}

void mnuViewEditColours_Click(CommandContext& c)
{
    // false leaves the calibrate command out of the refresh, as in editListInPreferences.
    Colouring::PreferencesRefresh refresh = c.host.preferencesRefresh(false);
    // Has to be set before the call below, which gets the way to open the preferences through this
    // struct.
    refresh.showPreferences = c.tools.preferences;
    Colouring::editColoursAndFonts(c.state, refresh);
}

void mnuInsertWithColour_Click(CommandContext& c)
{
    // menuItem gives nullptr when there is no such item; the argument below is then true, as if
    // the item were checked.
    const QAction* item = c.host.menuItem(EditorCommands::mnuInsertWithColour);
    // The item follows the colours' announcement.
    Colouring::toggleInsertWithColour(c.state, !item || item->isChecked());
}

void registerColourCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    namespace C = EditorCommands;
    MenuRegistrar menu(registry, c, owner);
    menu.add(C::mnuViewColourJoystick, mnuViewColourJoystick_Click);
    menu.add(C::mnuViewColourMacro, mnuViewColourMacro_Click);
    menu.add(C::mnuViewApplyColourBothFiles, mnuViewApplyColourBothFiles_Click);
    // The one command here with a condition, since it has nothing to open without the preferences.
    // The lambda holds c by reference and reads the tool when called, so c must outlive the
    // registration.
    menu.add(C::mnuViewEditColours, mnuViewEditColours_Click, {[&c] { return bool(c.tools.preferences); }});
    menu.add(C::mnuInsertWithColour, mnuInsertWithColour_Click);
    menu.add(C::mnuRemoveColourJoystick, mnuRemoveColourJoystick_Click);
    menu.add(C::mnuRemoveColourMacro, mnuRemoveColourMacro_Click);
    // Enabled with nothing selected too: then the caret's typing colour becomes black. The context menu's
    // item has a rule of its own and wants a selection.
    menu.add(C::mnuRemoveColourSelectedText, mnuRemoveColourSelectedText_Click);
}

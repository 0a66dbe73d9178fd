// The Window menu: the frame arranges its document windows.
#include "commands/WindowMenu.h"

#include "commands/CommandContext.h"
#include "commands/MenuRegistrar.h"
#include "shell/Mum.h"

void mnuWindowCascade_Click(CommandContext& c, int Index)
{
    if (Index >= 0 && Index <= 3)
        c.frame.Arrange(static_cast<Mum::Arrangement>(Index));
}

void registerWindowCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    MenuRegistrar menu(registry, c, owner);
    // A window that cannot be arranged is left as it is.
    menu.add(EditorCommands::mnuWindowCascade, mnuWindowCascade_Click, {{}, CommandFlag::None, QString(), OnFailure::Skip});
}

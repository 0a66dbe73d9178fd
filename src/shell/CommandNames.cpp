/*
 * Gives a window's command list and finds names in it by a case-sensitive scan; the template
 * editor's list is empty, so its lookups find nothing.
 */
#include "shell/CommandNames.h"

std::span<const CommandId> commandList(CommandWindow window)
{
    switch (window) {
    case CommandWindow::Editor:
        return EditorCommands::kAll;
    case CommandWindow::TemplateEditor:
        break;
    }
    return {};
}

std::optional<CommandId> commandId(CommandWindow window, QStringView name)
{
    for (const CommandId& id : commandList(window))
        if (name == QLatin1String(id.name))
            return id;
    return std::nullopt;
}

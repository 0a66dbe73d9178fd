#pragma once

#include "shell/CommandRegistry.h"

#include <span>

class Editor;
class CommandRegistry;
struct ToolWindows;

// One row of an area's command table: the menu item's name, its handler (a plain one, or a control
// array's taking the item's index) and what it needs and does (CommandFlag).
struct EditorCommand {
    CommandId id;
    void (Editor::*plain)() = nullptr;
    void (Editor::*indexed)(int) = nullptr;
    unsigned flags = CommandFlag::None;
    // Ready only while this holds (the tool window it opens is built in); nullptr: always.
    bool (*ready)(const ToolWindows&) = nullptr;
    // What a failure of the handler is recorded under (nullptr: the name + "_Click"), or nothing at all
    // for a handler that passes over its failures.
    const char* tag = nullptr;
    OnFailure onFailure = OnFailure::Record;
};

// Each area's table, in its own file; the editor registers them all when it is created.
std::span<const EditorCommand> viewCommands();     // tabs, layout, window arrangement (EditorView.cpp)

// Registers the rows' handlers on `editor`, run through the registry.
void registerEditorCommands(CommandRegistry& registry, Editor& editor, std::span<const EditorCommand> table);

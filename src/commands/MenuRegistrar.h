#pragma once

#include "shell/CommandRegistry.h"

#include <functional>

struct CommandContext;

// How a menu's command is registered.
struct MenuCommandOptions {
    std::function<bool()> ready; // empty: always ready
    unsigned flags = CommandFlag::None;
    QString tag;                 // empty: the item's name + "_Click"
    OnFailure onFailure = OnFailure::Record; // Skip: the handler ignores its failures
};

// Registers one menu's handlers, free functions over the command context, for the editor's window.
class MenuRegistrar {
public:
    using Plain = void (*)(CommandContext&);
    using Indexed = void (*)(CommandContext&, int);
    using Options = MenuCommandOptions;

    MenuRegistrar(CommandRegistry& registry, CommandContext& context, const QObject* owner)
        : m_registry(registry), m_context(context), m_owner(owner)
    {
    }
    void add(const CommandId& id, Plain handler, Options options = {});
    void add(const CommandId& id, Indexed handler, Options options = {});

private:
    CommandRegistry& m_registry;
    CommandContext& m_context;
    const QObject* m_owner;
};

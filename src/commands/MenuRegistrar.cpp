/*
 * Wraps each handler in a lambda that supplies the command context and passes it to the registry.
 */
#include "commands/MenuRegistrar.h"

void MenuRegistrar::add(const CommandId& id, Plain handler, Options options)
{
    CommandContext& c = m_context;
    // The context is captured by reference, so it must outlive the registered command.
    m_registry.add(id, [&c, handler] { handler(c); }, options.flags, std::move(options.ready), m_owner, options.tag,
                   options.onFailure);
}

void MenuRegistrar::add(const CommandId& id, Indexed handler, Options options)
{
    CommandContext& c = m_context;
    m_registry.addIndexed(id, [&c, handler](int i) { handler(c, i); }, options.flags, std::move(options.ready), m_owner,
                          options.tag, options.onFailure);
}

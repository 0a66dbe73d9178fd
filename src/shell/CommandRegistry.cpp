#include "shell/CommandRegistry.h"

#include <QRegularExpression>

std::pair<QString, int> splitArrayName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = re.match(name);
    if (!m.hasMatch())
        return {name, -1};
    return {m.captured(1), m.captured(2).toInt()};
}

void CommandRegistry::insert(Command command)
{
    if (m_index.contains(command.name)) {
        m_duplicates << command.name;
        return;
    }
    m_index.insert(command.name, m_commands.size());
    m_commands.push_back(std::move(command));
    emit changed();
}

void CommandRegistry::add(const QString& name, std::function<void()> run, unsigned flags, std::function<bool()> ready,
                          const QObject* owner)
{
    insert({name, [run = std::move(run)](int) { run(); }, flags, std::move(ready), false, owner});
}

void CommandRegistry::addIndexed(const QString& name, std::function<void(int)> run, unsigned flags,
                                 std::function<bool()> ready, const QObject* owner)
{
    insert({name, std::move(run), flags, std::move(ready), true, owner});
}

void CommandRegistry::removeCommandsOf(const QObject* owner)
{
    std::erase_if(m_commands, [owner](const Command& c) { return c.owner == owner; });
    m_index.clear();
    for (size_t i = 0; i < m_commands.size(); ++i)
        m_index.insert(m_commands[i].name, i);
    emit changed();
}

const CommandRegistry::Command* CommandRegistry::find(const QString& itemName) const
{
    const auto [name, index] = splitArrayName(itemName);
    const auto it = m_index.constFind(name);
    if (it == m_index.constEnd())
        return nullptr;
    const Command& c = m_commands[*it];
    // An array's handler runs only its items, a plain handler only its own name.
    return c.indexed == (index >= 0) ? &c : nullptr;
}

bool CommandRegistry::available(const QString& itemName) const
{
    const Command* c = find(itemName);
    return c && (!c->ready || c->ready());
}

unsigned CommandRegistry::flags(const QString& itemName) const
{
    const Command* c = find(itemName);
    return c ? c->flags : CommandFlag::None;
}

bool CommandRegistry::run(const QString& itemName) const
{
    if (!available(itemName))
        return false;
    find(itemName)->run(splitArrayName(itemName).second);
    return true;
}

QStringList CommandRegistry::names() const
{
    QStringList out;
    for (const Command& c : m_commands)
        out << c.name;
    return out;
}

/*
 * Keeps the registered commands and runs them by menu item name. Registrations pass through
 * insert, which appends to m_commands and notes the position in m_index; the two must agree, so a
 * removal rebuilds the index. A lookup splits the item name, finds the command by window and name,
 * and runAs hands the index to its handler and catches what it throws. Changes are announced by a
 * signal, at once or when the last batch ends.
 */
#include "shell/CommandRegistry.h"

#include "platform/LastError.h"

#include <QRegularExpression>
#include <exception>

std::pair<QString, int> splitArrayName(const QString& name)
{
    // Only digits in closing brackets count as an index: "mnuJFArray(3)" gives "mnuJFArray" and 3,
    // while "mnuJFArray()" stays whole with -1.
    static const QRegularExpression re(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = re.match(name);
    if (!m.hasMatch())
        return {name, -1};
    return {m.captured(1), m.captured(2).toInt()};
}

QString CommandRegistry::itemName(const CommandId& id, int index)
{
    const QString name = commandName(id);
    return index >= 0 ? name + u'(' + QString::number(index) + u')' : name;
}

QString CommandRegistry::key(CommandWindow window, const QString& name)
{
    // The window's number keeps equal names of two windows apart: the editor's mnuFileSave has the
    // key "0:mnuFileSave".
    return QString::number(static_cast<int>(window)) + u':' + name;
}

void CommandRegistry::insert(Command command)
{
    const QString name = commandName(command.id);
    // Only a name of the window's list, with the kind of handler the list gives it, is registered.
    const std::optional<CommandId> listed = commandId(command.id.window, name);
    // A refused command only leaves its name for duplicates(); nothing is stored or announced.
    if (!listed || listed->indexed != command.id.indexed) {
        m_duplicates << name;
        return;
    }
    const QString k = key(command.id.window, name);
    // The first registration of a name stands, and later ones are dropped.
    if (m_index.contains(k)) {
        m_duplicates << name;
        return;
    }
    // The size before the push is the position the new command will get, so this line must come
    // first.
    m_index.insert(k, m_commands.size());
    m_commands.push_back(std::move(command));
    announce();
}

void CommandRegistry::announce()
{
    if (m_batches > 0)
        m_changedInBatch = true;
    else
        emit changed();
}

QString CommandRegistry::tagFor(const CommandId& id, const QString& tag, OnFailure onFailure)
{
    // An empty tag is what tells runAs to record nothing, so a command that does want recording
    // must never get one: mnuFileSave without a tag gets "mnuFileSave_Click".
    if (onFailure == OnFailure::Skip)
        return QString();
    return tag.isEmpty() ? defaultTag(commandName(id)) : tag;
}

void CommandRegistry::add(const CommandId& id, std::function<void()> run, unsigned flags, std::function<bool()> ready,
                          const QObject* owner, const QString& tag, OnFailure onFailure)
{
    // The plain handler is wrapped to take an index, which it ignores, so that both kinds are
    // stored and called alike.
    insert({{id.window, id.name, false}, [run = std::move(run)](int) { run(); }, flags, std::move(ready), owner,
            tagFor(id, tag, onFailure)});
}

void CommandRegistry::addIndexed(const CommandId& id, std::function<void(int)> run, unsigned flags,
                                 std::function<bool()> ready, const QObject* owner, const QString& tag,
                                 OnFailure onFailure)
{
    insert({{id.window, id.name, true}, std::move(run), flags, std::move(ready), owner, tagFor(id, tag, onFailure)});
}

void CommandRegistry::removeCommandsOf(const QObject* owner)
{
    // Commands registered without an owner hold null, so a null argument would remove all of
    // those.
    std::erase_if(m_commands, [owner](const Command& c) { return c.owner == owner; });
    // Erasing shifts the later commands down, which leaves the positions in m_index out of date.
    reindex();
    announce();
}

void CommandRegistry::reindex()
{
    m_index.clear();
    for (size_t i = 0; i < m_commands.size(); ++i)
        m_index.insert(key(m_commands[i].id.window, commandName(m_commands[i].id)), i);
}

const CommandRegistry::Command* CommandRegistry::find(CommandWindow window, const QString& itemName) const
{
    // The pointer returned leads into m_commands, so it holds only until a command is added or
    // removed.
    const auto [name, index] = splitArrayName(itemName);
    const auto it = m_index.constFind(key(window, name));
    if (it == m_index.constEnd())
        return nullptr;
    const Command& c = m_commands[*it];
    // An array's handler runs only its items, a plain handler only its own name.
    return c.id.indexed == (index >= 0) ? &c : nullptr;
}

bool CommandRegistry::available(CommandWindow window, const QString& itemName) const
{
    const Command* c = find(window, itemName);
    return c && (!c->ready || c->ready());
}

unsigned CommandRegistry::flags(const QString& itemName) const
{
    const Command* c = find(itemName);
    return c ? c->flags : CommandFlag::None;
}

bool CommandRegistry::run(CommandWindow window, const QString& itemName) const
{
    const Command* c = find(window, itemName);
    // For an unknown name the empty tag does not matter, as runAs returns false before using it.
    return runAs(window, itemName, c ? c->tag : QString());
}

bool CommandRegistry::runAs(const QString& itemName, const QString& failureTag) const
{
    return runAs(CommandWindow::Editor, itemName, failureTag);
}

bool CommandRegistry::runAs(CommandWindow window, const QString& itemName, const QString& failureTag) const
{
    if (!available(window, itemName))
        return false;
    QString description;
    try {
        // available() has just found the command, so find() is not null here.
        find(window, itemName)->run(splitArrayName(itemName).second);
        return true;
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        description = QStringLiteral("unknown error");
    }
    // True means that the handler was started, not that it succeeded: a failure also returns true,
    // recorded or not.
    if (failureTag.isEmpty())
        return true;
    if (m_errors)
        recordError(*m_errors, failureTag, 0, description);
    else
        logError(failureTag, 0, description);
    return true;
}

QStringList CommandRegistry::names(CommandWindow window) const
{
    QStringList out;
    for (const Command& c : m_commands)
        if (c.id.window == window)
            out << commandName(c.id);
    return out;
}

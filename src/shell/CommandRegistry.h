#pragma once

#include "platform/StepResult.h"
#include "shell/CommandNames.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

struct LastError;

// What a command needs and does, for the states of its menu items, buttons and keys.
namespace CommandFlag {
enum : unsigned {
    None = 0,
    ChangesText = 1,    // rewrites its document: refused, and disabled, while that document is protected
    NeedsSelection = 2, // enabled only while the document has selected text
    NeedsClipboard = 4, // enabled only while the clipboard holds text
};
}

// Splits "mnuJFArray(3)" into its array name and index; index -1 for a plain name.
std::pair<QString, int> splitArrayName(const QString& name);

// Every command a menu item, toolbar button, context item or shortcut can run, by its window and the
// name of its menu item (CommandNames.h lists each window's names). Each area of the program registers
// its own commands in its own file; the frame and the editor ask this one registry whether a command
// exists. Until a command is registered, and while a registered command is not ready (the tool window
// it opens is not built in), whatever runs it is disabled.
//
// Menu tables, toolbar tables and actions name commands by strings: the lookups by name serve them,
// each for one window; a name outside the window's list is never found. The lookups without a window
// are the editor frame's (its menus, its toolbar, its context menus).
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    struct Command {
        CommandId id;
        std::function<void(int)> run;    // the index of a control array's item; -1 for a plain item
        unsigned flags = CommandFlag::None;
        std::function<bool()> ready;     // empty: always ready
        const QObject* owner = nullptr; // whose handler it is
        QString tag;                    // what a failure of its handler is recorded under; empty: nothing
    };

    // The record a command's failure goes to; none: failures are only written to the log.
    void setErrorRecord(LastError* record) { m_errors = record; }
    // What a failure of `name`'s handler is recorded under unless its registration says otherwise.
    static QString defaultTag(const QString& name) { return name + QStringLiteral("_Click"); }

    // A plain command. `owner` names the object the handler works on, for removeCommandsOf; `tag` is
    // what its failures are recorded under (empty: defaultTag), unless the handler ignores its
    // failures (OnFailure::Skip: nothing is recorded).
    void add(const CommandId& id, std::function<void()> run, unsigned flags = CommandFlag::None,
             std::function<bool()> ready = {}, const QObject* owner = nullptr, const QString& tag = QString(),
             OnFailure onFailure = OnFailure::Record);
    // The handler of a control array ("mnuTMhelp" runs "mnuTMhelp(3)" with 3).
    void addIndexed(const CommandId& id, std::function<void(int)> run, unsigned flags = CommandFlag::None,
                    std::function<bool()> ready = {}, const QObject* owner = nullptr, const QString& tag = QString(),
                    OnFailure onFailure = OnFailure::Record);
    // Takes away the commands of an owner that goes away.
    void removeCommandsOf(const QObject* owner);

    // The command that runs a menu item name ("mnuFileSave", "mnuJFArray(3)"); nullptr when none.
    const Command* find(CommandWindow window, const QString& itemName) const;
    const Command* find(const QString& itemName) const { return find(CommandWindow::Editor, itemName); }
    // Registered and ready: its items may be enabled.
    bool available(CommandWindow window, const QString& itemName) const;
    bool available(const QString& itemName) const { return available(CommandWindow::Editor, itemName); }
    bool available(const CommandId& id, int index = -1) const { return available(id.window, itemName(id, index)); }
    // The command's flags; None for unknown names.
    unsigned flags(const QString& itemName) const;
    bool hasFlag(const QString& itemName, unsigned flag) const { return (flags(itemName) & flag) != 0; }

    // Runs the command of that item. False when there is none or it is not ready (nothing runs).
    // This is the one place that catches: a handler that throws (memory ran out, a test's fake) is
    // recorded under the command's tag and the event that ran it returns normally.
    bool run(CommandWindow window, const QString& itemName) const;
    bool run(const QString& itemName) const { return run(CommandWindow::Editor, itemName); }
    bool run(const CommandId& id, int index = -1) const { return run(id.window, itemName(id, index)); }
    // The same, a failure recorded under `failureTag` instead (nothing recorded when it is empty): a
    // context item runs its menu item's command under a tag of its own.
    bool runAs(const QString& itemName, const QString& failureTag) const;

    // Every name registered for a window, and the names registered more than once or not in their
    // window's list (programming faults).
    QStringList names(CommandWindow window = CommandWindow::Editor) const;
    QStringList duplicates() const { return m_duplicates; }

    // Tells the frame and the editor to set their items again (a tool window's hook was set).
    void readinessChanged() { announce(); }

    // Many registrations as one change: while a batch is open the registry announces nothing, and it
    // announces once when the last open batch ends if anything changed meanwhile.
    class Batch {
    public:
        explicit Batch(CommandRegistry& registry) : m_registry(registry) { ++m_registry.m_batches; }
        ~Batch()
        {
            if (--m_registry.m_batches == 0 && std::exchange(m_registry.m_changedInBatch, false))
                emit m_registry.changed();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CommandRegistry& m_registry;
    };

    // "mnuTMhelp(3)" for an array's item, the plain name otherwise.
    static QString itemName(const CommandId& id, int index = -1);

signals:
    void changed();

private:
    bool runAs(CommandWindow window, const QString& itemName, const QString& failureTag) const;
    static QString key(CommandWindow window, const QString& name);
    static QString tagFor(const CommandId& id, const QString& tag, OnFailure onFailure);
    void insert(Command command);
    void reindex();
    void announce();
    std::vector<Command> m_commands;
    QHash<QString, size_t> m_index;
    QStringList m_duplicates;
    LastError* m_errors = nullptr;
    int m_batches = 0;             // batches open
    bool m_changedInBatch = false; // a change waits for the batches' end
};

#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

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

// Every command a menu item, toolbar button, context item or shortcut can run, by the name of its menu
// item. Each area of the program registers its own commands from a table in its own file; the frame
// and the editor ask this one registry whether a command exists. Until a command is registered, and
// while a registered command is not ready (the tool window it opens is not built in), whatever runs it
// is disabled.
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    struct Command {
        QString name;                    // a control array's name without its index
        std::function<void(int)> run;    // the index of a control array's item; -1 for a plain item
        unsigned flags = CommandFlag::None;
        std::function<bool()> ready;     // empty: always ready
        bool indexed = false;
        const QObject* owner = nullptr; // whose handler it is
    };

    // A plain command. `owner` names the object the handler works on, for removeCommandsOf.
    void add(const QString& name, std::function<void()> run, unsigned flags = CommandFlag::None,
             std::function<bool()> ready = {}, const QObject* owner = nullptr);
    // The handler of a control array ("mnuTMhelp" runs "mnuTMhelp(3)" with 3).
    void addIndexed(const QString& name, std::function<void(int)> run, unsigned flags = CommandFlag::None,
                    std::function<bool()> ready = {}, const QObject* owner = nullptr);
    // Takes away the commands of an owner that goes away.
    void removeCommandsOf(const QObject* owner);

    // The command that runs a menu item name ("mnuFileSave", "mnuJFArray(3)"); nullptr when none.
    const Command* find(const QString& itemName) const;
    // Registered and ready: its items may be enabled.
    bool available(const QString& itemName) const;
    // The command's flags; None for unknown names.
    unsigned flags(const QString& itemName) const;
    bool hasFlag(const QString& itemName, unsigned flag) const { return (flags(itemName) & flag) != 0; }

    // Runs the command of that item. False when there is none or it is not ready (nothing runs).
    bool run(const QString& itemName) const;

    // Every registered name, and the names registered more than once (a programming fault).
    QStringList names() const;
    QStringList duplicates() const { return m_duplicates; }

    // Tells the frame and the editor to set their items again (a tool window's hook was set).
    void readinessChanged() { emit changed(); }

signals:
    void changed();

private:
    void insert(Command command);
    std::vector<Command> m_commands;
    QHash<QString, size_t> m_index;
    QStringList m_duplicates;
};

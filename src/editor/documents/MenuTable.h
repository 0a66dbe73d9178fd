#pragma once

#include "shell/CommandRegistry.h" // splitArrayName

#include <QHash>
#include <QString>
#include <functional>
#include <span>
#include <utility>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QObject;

// One entry of a menu bar as data: a top-level menu (no parent), a submenu (an entry that other
// entries name as their parent), an item or a separator (no caption). Members of a control array
// carry their index in the name: "mnuSlashModifier(5)".
struct MenuItem {
    const char* parent;  // the menu it belongs to; nullptr: the menu bar
    const char* name;    // nullptr for a separator that nothing refers to
    const char* caption; // with '&' before the access letter; nullptr: a separator
    const char* key = nullptr; // shortcut in QKeySequence's portable form
    int help = 0;              // help context number; 0: none
    bool checkable = false;
    bool ticked = false;
    bool enabled = true;
    bool visible = true;

    constexpr MenuItem tick(bool on = true) const
    {
        MenuItem m = *this;
        m.checkable = true;
        m.ticked = on;
        return m;
    }
    constexpr MenuItem hidden() const
    {
        MenuItem m = *this;
        m.visible = false;
        return m;
    }
};

// The editor's menu bar, the two context menus included, in order.
std::span<const MenuItem> editorMenuTable();

// The actions of a built menu bar by name. A menu's own action is its QMenu's menuAction().
class MenuActions {
public:
    // Builds nothing yet: `builder` (which calls build) runs at the first lookup of an item or menu, or at
    // ensureBuilt(). Until then applyReadiness has nothing to set, since the build sets every item.
    void buildWhenNeeded(std::function<void()> builder) { m_builder = std::move(builder); }
    // Runs a build that is still waiting; nothing when the menus are built.
    void ensureBuilt() const
    {
        if (!m_builder)
            return;
        const std::function<void()> builder = std::exchange(m_builder, nullptr);
        builder();
    }
    bool built() const { return !m_builder; }

    // Builds the table into the menu bar; actions and menus are owned by the bar. Every named item,
    // array items added later included, reports its triggering to `triggered`. An item (not a menu)
    // whose name `ready` refuses stays disabled whatever it is set to, until applyReadiness lets it go.
    void build(QMenuBar* bar, std::span<const MenuItem> table, std::function<void(QAction*)> triggered = {},
               std::function<bool(const QString& name)> ready = {});
    // Asks `ready` again for every item.
    void applyReadiness();

    QAction* action(const QString& name) const
    {
        ensureBuilt();
        return m_actions.value(name);
    }
    QAction* action(const QString& arrayName, int index) const { return action(arrayName + u'(' + QString::number(index) + u')'); }
    QMenu* menu(const QString& name) const
    {
        ensureBuilt();
        return m_menus.value(name);
    }
    bool contains(const QString& name) const
    {
        ensureBuilt();
        return m_actions.contains(name);
    }

    // Adds (or finds) item `index` of a control array at the end of the array's run in its menu:
    // after the highest existing index, before whatever follows the array.
    QAction* arrayItem(const QString& arrayName, int index);
    // Takes away every item of the array above `keep`.
    void trimArray(const QString& arrayName, int keep);

    // The name of an action of this bar ("mnuJFArray(3)"); empty for others.
    static QString nameOf(const QAction* action);
    static int helpOf(const QAction* action);

private:
    void tag(QAction* a, const QString& name, int help);
    void gate(QAction* a, const QString& name);

    mutable std::function<void()> m_builder; // a build that waits for the first lookup
    std::function<void(QAction*)> m_triggered;
    std::function<bool(const QString&)> m_ready;
    QActionGroup* m_readyItems = nullptr;   // enabled as each item is set
    QActionGroup* m_missingItems = nullptr; // disabled, whatever each item is set to
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
};


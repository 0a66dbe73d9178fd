#pragma once

#include <QList>
#include <QString>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;

// The menus of a document window that brings its own (the image viewer, the template editor), built
// from the window's table. The bar itself is never shown: the frame shows its menus
// (Mum::setDocumentMenus) while the window is active.
class DocumentMenuBar {
public:
    DocumentMenuBar();
    ~DocumentMenuBar();

    // Adds one row of a menu table: a top-level menu (no `menu`), an item of a menu added before, or a
    // separator (no caption). Returns the item, null for a menu or a separator.
    QAction* addRow(const char* menu, const char* name, const char* caption, const char* key);
    // Adds a table's rows in order (each with the fields menu, name, caption and key) and hands each item
    // made, with its row, to `added`.
    template <class Rows, class Added>
    void build(const Rows& rows, Added&& added)
    {
        for (const auto& row : rows)
            if (QAction* item = addRow(row.menu, row.name, row.caption, row.key))
                added(row, item);
    }

    // The top-level menus, as the frame shows them.
    QList<QAction*> menus() const;
    // A menu item or a menu by its name ("mnuFileSave", "mnuFile"); a menu's own action for a menu.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;

private:
    std::unique_ptr<QMenuBar> m_bar;
};

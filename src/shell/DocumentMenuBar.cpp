/*
 * Builds a QMenuBar from table rows and finds its menus and items again by object name, which is
 * also how a row names its owner, so a menu's row must come before the rows that go into it.
 */
#include "shell/DocumentMenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

DocumentMenuBar::DocumentMenuBar() : m_bar(std::make_unique<QMenuBar>()) {}

DocumentMenuBar::~DocumentMenuBar() = default;

QAction* DocumentMenuBar::addRow(const char* menu, const char* name, const char* caption, const char* key)
{
    if (!menu) {
        QMenu* m = m_bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QLatin1String(name));
        // The action carries the name too, so whoever gets only the actions from menus() can tell
        // them apart.
        m->menuAction()->setObjectName(QLatin1String(name));
        return nullptr;
    }
    QMenu* owner = this->menu(QLatin1String(menu));
    if (!caption) {
        owner->addSeparator();
        return nullptr;
    }
    QAction* a = owner->addAction(QString::fromUtf8(caption));
    a->setObjectName(QLatin1String(name));
    if (key)
        a->setShortcut(QKeySequence(QLatin1String(key), QKeySequence::PortableText));
    return a;
}

QList<QAction*> DocumentMenuBar::menus() const { return m_bar->actions(); }

QAction* DocumentMenuBar::action(const QString& name) const
{
    // Menus are tried first, so a menu wins over an item of the same name.
    if (QMenu* m = menu(name))
        return m->menuAction();
    return m_bar->findChild<QAction*>(name);
}

QMenu* DocumentMenuBar::menu(const QString& name) const { return m_bar->findChild<QMenu*>(name); }

/*
 * Keeps the list menus in step with the settings they mirror. A change announcement names one
 * list, listChanged() picks the matching method, and that method reads the record in AppState
 * afresh and rewrites the items. The numbered lists go through rebuildArray(), which reuses, adds
 * or deletes items, while the custom applications have fixed slots that are relabelled and shown
 * or hidden. The state and the menus are held by reference and must outlive this object.
 */
#include "editor/documents/ListMenus.h"

#include "editor/documents/MenuTable.h"
#include "settings/AppState.h"

#include <QAction>

ListMenus::ListMenus(AppState& state, MenuActions& menus, QObject* parent) : QObject(parent), m_state(state), m_menus(menus)
{
}

void ListMenus::follow(bool on)
{
    // Dropping the old connection first keeps a repeated follow(true) from rebuilding a menu twice
    // per change.
    disconnect(&m_state.changed, &SettingsChanges::list, this, nullptr);
    if (on)
        connect(&m_state.changed, &SettingsChanges::list, this, &ListMenus::listChanged);
}

void ListMenus::listChanged(RememberedList list)
{
    switch (list) {
    case RememberedList::Games:
        AddmnuGamesArray();
        break;
    case RememberedList::RecentJoystickFiles:
        AddMnuJFArray();
        break;
    case RememberedList::RecentMacroFiles:
        AddMnuMFArray();
        break;
    case RememberedList::Favourites:
        AddmnuFavouritesArray();
        break;
    case RememberedList::CustomApps:
        UpdateMnuCustomApps();
        break;
    }
}

void ListMenus::rebuildArray(const QString& arrayName, const QStringList& captions, bool showItem0)
{
    // Surplus items go first; the loop then reuses what is left and creates the rest in rising
    // order. From four entries to two, items 3 and 4 are deleted and 1 and 2 get new captions.
    m_menus.trimArray(arrayName, captions.size());
    for (int i = 1; i <= captions.size(); ++i) {
        QAction* item = m_menus.arrayItem(arrayName, i);
        item->setText(captions[i - 1]);
        item->setVisible(true);
    }
    m_menus.action(arrayName, 0)->setVisible(showItem0 && !captions.isEmpty());
}

void ListMenus::AddmnuGamesArray()
{
    const GameList& g = m_state.gameList;
    m_menus.action(QStringLiteral("mnuGamesDownloadFirst"))->setChecked(g.GameDownloadOption != 0);
    rebuildArray(QStringLiteral("mnuGameArray"), g.GameNames.mid(0, g.GameArrayNum), true);
}

void ListMenus::AddmnuFavouritesArray()
{
    const FavouriteList& f = m_state.favourites;
    rebuildArray(QStringLiteral("mnuFavArray"), f.FavNames.mid(0, f.FavArrayNum), true);
}

void ListMenus::AddMnuJFArray()
{
    const RecentFiles& r = m_state.recentFiles;
    rebuildArray(QStringLiteral("mnuJFArray"), r.RecentJFPaths.mid(0, r.JFArrayNum), false);
    // An empty list greys its submenu and its clear command.
    m_menus.action(QStringLiteral("mnuFilePrevious"))->setEnabled(r.JFArrayNum > 0);
    m_menus.action(QStringLiteral("mnuPreviousClearAllJ"))->setEnabled(r.JFArrayNum > 0);
}

void ListMenus::AddMnuMFArray()
{
    const RecentFiles& r = m_state.recentFiles;
    rebuildArray(QStringLiteral("mnuMFArray"), r.RecentMFPaths.mid(0, r.MFArrayNum), false);
    m_menus.action(QStringLiteral("mnuFilePrevMacro"))->setEnabled(r.MFArrayNum > 0);
    m_menus.action(QStringLiteral("mnuPreviousClearAllM"))->setEnabled(r.MFArrayNum > 0);
}

void ListMenus::UpdateMnuCustomApps()
{
    // The "::" is needed: inside the class the plain name finds the member, which takes no
    // argument.
    const CustomAppMenuState m = ::UpdateMnuCustomApps(m_state.customApps);
    for (int i = 0; i < CustomApps::kSlots; ++i) {
        QAction* item = m_menus.action(QStringLiteral("mnuCustomApp"), i);
        item->setText(m.captions[i]);
        item->setVisible(m.visible[i]);
    }
    m_menus.action(QStringLiteral("mnuAppDivider2"))->setVisible(m.dividerVisible);
}

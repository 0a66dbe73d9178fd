#pragma once

#include "settings/RememberedLists.h"

#include <QObject>
#include <QString>
#include <QStringList>

class MenuActions;
struct AppState;

// The menus that mirror the remembered lists: the games, the recent joystick and macro files, the
// favourites and the custom applications. While it follows the settings, each list's menu is rebuilt
// from its record when the list announces a change.
class ListMenus : public QObject {
    Q_OBJECT

public:
    ListMenus(AppState& state, MenuActions& menus, QObject* parent = nullptr);

    // Starts or stops following the lists' announcements (the editor's load and unload).
    void follow(bool on);

    // Rebuilds a list's menu items from its record.
    void listChanged(RememberedList list);

    void AddmnuGamesArray();
    void AddmnuFavouritesArray();
    void AddMnuJFArray();
    void AddMnuMFArray();
    void UpdateMnuCustomApps();

private:
    // Item i of an array stands for entry i; item 0 is the separator under the array's fixed items.
    void rebuildArray(const QString& arrayName, const QStringList& captions, bool showItem0);

    AppState& m_state;
    MenuActions& m_menus;
};

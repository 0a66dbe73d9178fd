// The menus that mirror the remembered lists: item i of an array stands for entry i; item 0 is the
// separator under the array's fixed items.
#include "editor/documents/Editor.h"

#include "settings/AppState.h"

#include <QAction>
#include <QMenu>

// Keeps the menus in step with the lists in m_state. listChanged picks the routine for the list
// that changed; the games, favourites and recent-file routines pass their captions to
// rebuildArray, which drops surplus items and then sets and shows the rest. The custom
// applications have a fixed number of slots, so their items are only relabelled, shown or hidden.
void Editor::listChanged(RememberedList list)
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

void Editor::rebuildArray(const QString& arrayName, const QStringList& captions, bool showItem0)
{
    // Surplus items go first: when five entries shrink to three, items 4 and 5 must not stay
    // behind with old captions.
    m_menus.trimArray(arrayName, captions.size());
    for (int i = 1; i <= captions.size(); ++i) {
        QAction* item = m_menus.arrayItem(arrayName, i);
        // Items count from 1 and captions from 0, so item 1 shows captions[0].
        item->setText(captions[i - 1]);
        item->setVisible(true);
    }
    // The separator shows only when it is wanted and has entries below it. Item 0 must exist, as
    // the result is used without a test.
    action(arrayName, 0)->setVisible(showItem0 && !captions.isEmpty());
}

void Editor::AddmnuGamesArray()
{
    const GameList& g = m_state.gameList;
    action(QStringLiteral("mnuGamesDownloadFirst"))->setChecked(g.GameDownloadOption != 0);
    // The stored count decides how many names are shown; should it exceed the list, mid stops at
    // the last name.
    rebuildArray(QStringLiteral("mnuGameArray"), g.GameNames.mid(0, g.GameArrayNum), true);
}

void Editor::AddmnuFavouritesArray()
{
    const FavouriteList& f = m_state.favourites;
    rebuildArray(QStringLiteral("mnuFavArray"), f.FavNames.mid(0, f.FavArrayNum), true);
}

void Editor::AddMnuJFArray()
{
    const RecentFiles& r = m_state.recentFiles;
    rebuildArray(QStringLiteral("mnuJFArray"), r.RecentJFPaths.mid(0, r.JFArrayNum), false);
    // With a count of 0 both items are greyed, as there is nothing to open or clear.
    action(QStringLiteral("mnuFilePrevious"))->setEnabled(r.JFArrayNum > 0);
    action(QStringLiteral("mnuPreviousClearAllJ"))->setEnabled(r.JFArrayNum > 0);
}

void Editor::AddMnuMFArray()
{
    const RecentFiles& r = m_state.recentFiles;
    rebuildArray(QStringLiteral("mnuMFArray"), r.RecentMFPaths.mid(0, r.MFArrayNum), false);
    action(QStringLiteral("mnuFilePrevMacro"))->setEnabled(r.MFArrayNum > 0);
    action(QStringLiteral("mnuPreviousClearAllM"))->setEnabled(r.MFArrayNum > 0);
}

void Editor::UpdateMnuCustomApps()
{
    // The leading :: is needed: without it the name would find this member function instead of the
    // free one that works out the menu state.
    const CustomAppMenuState m = ::UpdateMnuCustomApps(m_state.customApps);
    for (int i = 0; i < CustomApps::kSlots; ++i) {
        QAction* item = action(QStringLiteral("mnuCustomApp"), i);
        item->setText(m.captions[i]);
        item->setVisible(m.visible[i]);
    }
    action(QStringLiteral("mnuAppDivider2"))->setVisible(m.dividerVisible);
}

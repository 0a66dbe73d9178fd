// The Games and Favourites tabs on a real display: keys as the X server sends them reach the name boxes,
// the editor's menus follow while the dialog is open, and a name left in its box reaches the file.
#include "preferences/FavouritesTab.h"
#include "preferences/GamesTab.h"
#include "preferences/ListTabsSettings.h"
#include "preferences/PreferencesProgram.h"
#include "platform/TextBox.h"

#include <QListWidget>

namespace {

struct RealLists : PreferencesProgram {
    explicit RealLists(const QByteArray& settings) : PreferencesProgram(settings) { UserInput::parkPointer(); }
    QString menuItem(const char* arrayName, int i) const { return editor.action(QLatin1String(arrayName), i)->text(); }
    QByteArray file() const { return settingsFile(); }
};

} // namespace

TEST(ListTabsRealWindow, ARenamedGameShowsOnTheMenuAtOnceAndTheCloseBoxWritesIt)
{
    RealLists p(ListTabsSettings::games({"Alpha", "Beta"}));
    p.load();
    ASSERT_TRUE(UserInput::activate(&p.mum));
    QString menuWhileOpen, lineWhileOpen;
    ASSERT_TRUE(p.open("mnuGamesEdit", [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == d.games->Text12; }));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(UserInput::type(QStringLiteral("Gamma Ray")));
        ASSERT_TRUE(UserInput::waitFor([&] { return d.games->Text12->text() == "Gamma Ray"; }));
        menuWhileOpen = p.menuItem("mnuGameArray", 1);
        lineWhileOpen = d.games->List3->item(0)->text();
        d.close(); // the close box, the focus still in the box
    }));
    EXPECT_EQ(menuWhileOpen, "Gamma Ray");
    EXPECT_EQ(lineWhileOpen, "Gamma Ray");
    EXPECT_TRUE(p.file().contains("GameName1=Gamma Ray\r\n")) << p.file().toStdString();
}

TEST(ListTabsRealWindow, AFavouriteNameEmptiedAndLeftByTabBecomesNameQuestion)
{
    RealLists p(ListTabsSettings::favourites({"Mine", "Yours"}));
    p.load();
    ASSERT_TRUE(UserInput::activate(&p.mum));
    QString shown;
    ASSERT_TRUE(p.open("mnuFavsEdit", [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == d.favourites->Text7; }));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+a BackSpace Tab")));
        ASSERT_TRUE(UserInput::waitFor([&] { return d.favourites->Text7->text() == "Name?"; }));
        shown = d.favourites->List2->item(0)->text();
    }));
    EXPECT_EQ(shown, "Name?");
    EXPECT_EQ(p.menuItem("mnuFavArray", 1), "Name?");
    EXPECT_TRUE(p.file().contains("FavName1=Name?\r\n")) << p.file().toStdString();
}

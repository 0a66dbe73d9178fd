/*
 * Drives the editor's favourites through its menu actions: proposing a name, refusing unsaved
 * files, adding, replacing, dropping the oldest and opening. A favourite ties a name to a joystick
 * file and a macro file. Tests seed favourites by calling the menu update directly, or go through
 * the add command and its name dialog, then compare the menu captions, the arrays in the shared
 * state and the settings file on disk. Expected messages and dialog answers must be set up before
 * the command that needs them is triggered, since the command runs to its end before returning.
 */
#include "commands/FavouritesMenu.h"
#include "DialogDriver.h"
#include "DownloadFixture.h"
#include "commands/EnterFavouritename.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The download fixture's editor with favourites: pairs of files on disk under names with blanks and
// non-ASCII letters.
struct FavouritesFixture : DownloadFixture {
    // A favourite as the name dialog hands it over, its two files written.
    void addFavourite(const QString& name, const QString& stem)
    {
        // Goes straight to the menu update without the dialog. Each new name lands on top, so
        // favourites added as Jets, Props are listed as Props, Jets.
        UpdateFavouritesMenu(state, {name, dir.write("Favs/" + stem + ".b50", ("Rem " + stem).toLatin1()),
                                     dir.write("Favs/" + stem + ".m50", (stem + "=a").toLatin1())});
    }
    QStringList menuNames() const { return menuCaptions("mnuFavArray"); }
    // Answers the name dialog when it opens: the proposal it shows is noted; an empty `name` cancels.
    QString proposal;
    void answerNameDialog(const QString& name)
    {
        // Queued rather than run at once: the timer fires inside the modal dialog's own event
        // loop, so this must be called before addCurrent(). The name is captured by value because
        // the lambda outlives this call.
        QTimer::singleShot(0, [this, name] {
            auto* d = qobject_cast<EnterFavouritename*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            // Read before anything is typed or clicked, so a test can check the proposal after
            // either answer.
            proposal = d->Text1->text();
            if (name.isEmpty()) {
                d->Command2->click();
                return;
            }
            ASSERT_TRUE(DialogDriver::activate(d));
            DialogDriver::type(name); // replaces the proposal, which is selected
            DialogDriver::key(Qt::Key_Return);
        });
    }
    void addCurrent() { editor.action("mnuFavouritesAddCurrent")->trigger(); }
};

} // namespace

TEST(EditorFavourites, SuggestedNames)
{
    // The proposal is the file name without folder and extension, first letter upper case and the
    // rest lower, umlauts included. A path without a slash (plain.f22) or a name without an
    // extension (/x/ab) yields an empty proposal.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/games/myfile.f22", "Myfile"},
        {"/g/MyFILE.b50", "Myfile"},
        {"plain.f22", ""},
        {"/home/u/Öl FLUG.adv", "Öl flug"},
        {"/x/ab", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(suggestFavouriteName(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
}

TEST(EditorFavourites, AddRefusesWhatIsNotSaved)
{
    // No name dialog answer is queued in this test, as each refusal has to come before the dialog
    // would open.
    FavouritesFixture f;
    // Two new documents.
    f.prompts.expectMessage("Both files have no text!");
    f.addCurrent();
    EXPECT_EQ(f.prompts.last().title, "Nothing to add!");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);

    // A saved joystick file beside the untitled macro file.
    f.joystick("Favs/fly ö.b50", "BTN S1");
    f.prompts.expectMessage("Please save the macro file first before adding to Favourites");
    f.addCurrent();
    EXPECT_EQ(f.prompts.last().title, "Your macro file isn't saved");

    // A macro file on disk beside a joystick file that never reached it.
    f.document(DocKind::Macro, "Favs/fly ö.m50", "A=a");
    f.joystick("Favs/never written.b50", "BTN S2", 1);
    f.prompts.expectMessage("Please save the joystick file first before adding to Favourites");
    f.addCurrent();
    EXPECT_EQ(f.prompts.last().title, "Your joystick file isn't saved");
    EXPECT_EQ(f.state.favourites.FavArrayNum, 0);
    EXPECT_TRUE(f.menuNames().isEmpty());
}

TEST(EditorFavourites, AddProposesTheNameCancelAddsNothingAndOkPutsItFirst)
{
    FavouritesFixture f;
    f.addFavourite("Jets", "jets");
    f.addFavourite("Props", "props");
    const QString jf = f.joystick("Favs/Öl FLUG.b50", "BTN S1");
    const QString mf = f.document(DocKind::Macro, "Favs/Öl FLUG.m50", "A=a");
    // Taken after the two seeded favourites, so that the comparison below covers the cancelled add
    // alone.
    const QByteArray before = f.dir.read("Tarvik2.ini");

    f.answerNameDialog(QString());
    f.addCurrent();
    EXPECT_EQ(f.proposal, "Öl flug");
    EXPECT_EQ(f.dir.read("Tarvik2.ini"), before);
    EXPECT_EQ(f.menuNames(), QStringList({"Props", "Jets"}));

    // An ampersand marks a shortcut letter in Qt menu captions; the name must still come back from
    // the menu and the settings file as typed.
    f.answerNameDialog("Öl & Co");
    f.addCurrent();
    EXPECT_EQ(f.menuNames(), QStringList({"Öl & Co", "Props", "Jets"}));
    EXPECT_EQ(f.state.favourites.FavJFPaths.value(0), jf);
    EXPECT_EQ(f.state.favourites.FavMFPaths.value(0), mf);
    const QString ini = QString::fromUtf8(f.dir.read("Tarvik2.ini"));
    EXPECT_TRUE(ini.contains("FavName1=Öl & Co\r\n")) << ini.toStdString();
    // The count is written with a blank after the equals sign, the name without one.
    EXPECT_TRUE(ini.contains("FavArrayNum= 3\r\n")) << ini.toStdString();

    // An existing name takes the current files and moves to the top; the list does not grow.
    const QString other = f.joystick("Favs/other one.b50", "BTN S3");
    // Jets stood third of three; it moves to first and the other two keep their order.
    f.answerNameDialog("Jets");
    f.addCurrent();
    EXPECT_EQ(f.menuNames(), QStringList({"Jets", "Öl & Co", "Props"}));
    EXPECT_EQ(f.state.favourites.FavJFPaths.value(0), other);
    EXPECT_EQ(f.state.favourites.FavArrayNum, 3);
}

TEST(EditorFavourites, AThirtyFirstFavouriteDropsTheOldest)
{
    FavouritesFixture f;
    // Fav 30 ends on top and Fav 1 at the bottom, so the list is full and Fav 1 is the next to go.
    for (int i = 1; i <= 30; ++i)
        f.addFavourite(QStringLiteral("Fav %1").arg(i), QStringLiteral("f%1").arg(i));
    ASSERT_EQ(f.menuNames().size(), 30);
    f.joystick("Favs/neu ö.b50", "BTN S1");
    f.document(DocKind::Macro, "Favs/neu ö.m50", "A=a");
    f.answerNameDialog("Newest");
    f.addCurrent();
    const QStringList names = f.menuNames();
    EXPECT_EQ(names.size(), 30);
    EXPECT_EQ(names.first(), "Newest");
    // Newest plus Fav 30 down to Fav 2 makes 30 again.
    EXPECT_EQ(names.last(), "Fav 2");
    EXPECT_FALSE(names.contains("Fav 1"));
    EXPECT_EQ(f.state.favourites.FavArrayNum, 30);
}

TEST(EditorFavourites, OpeningFromTheMenuLoadsThePairAndMovesItFirst)
{
    FavouritesFixture f;
    f.addFavourite("Jets ö", "jets ö");
    f.addFavourite("Props", "props");
    ASSERT_EQ(f.menuNames(), QStringList({"Props", "Jets ö"}));

    // Menu entries count from 1, whereas the path arrays in the state count from 0. Opening the
    // entry already on top leaves the order alone.
    f.editor.action("mnuFavArray", 1)->trigger();
    EXPECT_EQ(f.menuNames(), QStringList({"Props", "Jets ö"}));
    EXPECT_EQ(f.editor.documents[DocKind::Joystick].filePath(), f.dir.file("Favs/props.b50"));
    EXPECT_EQ(f.editor.documents[DocKind::Macro].filePath(), f.dir.file("Favs/props.m50"));

    // Entry 2 is Jets ö only because the previous opening did not reorder the menu.
    f.editor.action("mnuFavArray", 2)->trigger();
    EXPECT_EQ(f.menuNames(), QStringList({"Jets ö", "Props"}));
    EXPECT_EQ(f.editor.documents[DocKind::Joystick].filePath(), f.dir.file("Favs/jets ö.b50"));
    EXPECT_EQ(f.editor.JoystickText->Text(), "Rem jets ö");
    EXPECT_EQ(f.editor.documents[DocKind::Macro].filePath(), f.dir.file("Favs/jets ö.m50"));
    EXPECT_TRUE(QString::fromUtf8(f.dir.read("Tarvik2.ini")).contains("FavName1=Jets ö\r\n"));

    // Cancelling the name dialog right after an opening adds nothing.
    const QByteArray before = f.dir.read("Tarvik2.ini");
    f.answerNameDialog(QString());
    f.addCurrent();
    // This matches both the opened favourite's name and what the naming rule makes of jets ö.b50.
    EXPECT_EQ(f.proposal, "Jets ö");
    EXPECT_EQ(f.dir.read("Tarvik2.ini"), before);
}

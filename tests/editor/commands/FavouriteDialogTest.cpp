/*
 * Checks the dialog that asks for a favourite's name: what it shows, and which name comes back
 * after OK, Enter, Cancel or a close. The fixture opens a dialog before each test body, and open()
 * swaps it for a new one when a test needs another proposal. Answering only hides the dialog; the
 * fixture still owns it, so chosenName() can be read afterwards. The last test goes through the
 * static run() instead, which blocks until a queued callback has answered it.
 */
#include "commands/EnterFavouritename.h"
#include "platform/TextBox.h"
#include "DialogDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kJoystickFile = QStringLiteral("/home/u/Tarvik Files/F22 adf (v2).b50");
// Holds markup characters on purpose: a label that took this for rich text would swallow the b
// tags and show a different path.
const QString kMacroFile = QStringLiteral("/home/u/Tarvik Files/<b>macros</b> & more.m50");

// The favourite dialog with the pair the opener hands over, shown and active.
struct FavouriteDialogTest : ::testing::Test, DialogDriver {
    std::unique_ptr<EnterFavouritename> dialog;

    FavouriteDialogTest() { open(QStringLiteral("F22 adf")); }
    void open(const QString& proposal)
    {
        // The new dialog is built first; the assignment then destroys the previous one, so
        // pointers into an earlier dialog are dead after open().
        dialog = std::make_unique<EnterFavouritename>(proposal, kJoystickFile, kMacroFile);
        activate(dialog.get());
    }
};

} // namespace

TEST_F(FavouriteDialogTest, ShowsBothPathsAndTheProposalSelectedWithTheFocus)
{
    EXPECT_EQ(dialog->windowTitle(), "Enter a name to add to favourites");
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "a fixed border";
    EXPECT_EQ(dialog->Label1->text(), "Enter a name");
    EXPECT_EQ(dialog->Label2[0]->text(), "Joystick file:");
    EXPECT_EQ(dialog->Label2[1]->text(),
              "This name will appear in the favourites menu, and from there you can click it to open up the two files "
              "below. You can also setup your Preferences so that these 2 files are loaded up everytime Tarvy starts.");
    EXPECT_EQ(dialog->Label4->text(), "Macro file:");
    EXPECT_EQ(dialog->Command1->text(), "OK");
    EXPECT_TRUE(dialog->Command1->isDefault());
    EXPECT_EQ(dialog->Command2->text(), "Cancel");

    EXPECT_EQ(dialog->Label3->text(), kJoystickFile);
    EXPECT_EQ(dialog->Label5->text(), kMacroFile);
    EXPECT_EQ(dialog->Label5->textFormat(), Qt::PlainText) << "a file name is not markup";
    // The labels size themselves to the paths: nothing is cut.
    for (QLabel* path : {dialog->Label3, dialog->Label5})
        EXPECT_GE(path->width(), path->sizeHint().width());

    EXPECT_EQ(focus(), dialog->Text1);
    EXPECT_EQ(dialog->Text1->selectedText(), "F22 adf");
}

TEST_F(FavouriteDialogTest, EnterAtOnceReturnsTheProposal)
{
    key(Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->chosenName(), "F22 adf");
}

TEST_F(FavouriteDialogTest, TypedNamesComeBackExactlyAndAnEmptyBoxGivesNone)
{
    // Spaces count as a name: three blanks come back as three blanks, and outer blanks are not
    // trimmed. An empty result comes only from an empty box.
    const struct {
        const char* proposal;
        const char* typed; // nullptr: nothing typed
        const char* name;
    } cases[] = {
        {"", nullptr, ""},
        {"F22 adf", "My Pair", "My Pair"},
        {"F22 adf", "   ", "   "},
        {"", "  lower and UPPER  ", "  lower and UPPER  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(nothing typed)");
        open(QString::fromUtf8(c.proposal));
        EXPECT_EQ(dialog->Text1->text(), c.proposal);
        if (c.typed)
            type(QString::fromUtf8(c.typed));
        dialog->Command1->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->chosenName(), c.name);
    }
}

TEST_F(FavouriteDialogTest, CancelAndTheCloseBoxReturnNoName)
{
    const std::function<void(EnterFavouritename&)> closers[] = {
        [](EnterFavouritename& d) { d.Command2->click(); },
        [](EnterFavouritename& d) { d.close(); },
    };
    for (const auto& closeIt : closers) {
        open(QStringLiteral("F22 adf"));
        // Text is typed first, so an empty result shows that it was discarded along with the
        // proposal.
        type("Typed");
        closeIt(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->chosenName(), "");
    }
}

TEST_F(FavouriteDialogTest, EachOpeningShowsTheNewInputs)
{
    dialog.reset();
    QStringList seen;
    const auto answer = [&](const QString& typed) {
        // Queued before run() is called, because run() does not return until the dialog is
        // answered; the timer fires inside the dialog's own event loop. The typed text is captured
        // by value, since answer() has returned by then.
        QTimer::singleShot(0, [&seen, typed] {
            auto* d = qobject_cast<EnterFavouritename*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            ASSERT_TRUE(DialogDriver::activate(d));
            seen << d->Text1->text() << d->Label3->text();
            // An empty answer types nothing, so Return accepts the proposal: the second run()
            // gives "second".
            if (!typed.isEmpty())
                DialogDriver::type(typed);
            DialogDriver::key(Qt::Key_Return);
        });
    };
    answer(QStringLiteral("One"));
    EXPECT_EQ(EnterFavouritename::run(QStringLiteral("first"), kJoystickFile, kMacroFile), "One");
    answer(QString());
    EXPECT_EQ(EnterFavouritename::run(QStringLiteral("second"), QStringLiteral("/b.b50"), kMacroFile), "second");
    EXPECT_EQ(seen, QStringList({"first", kJoystickFile, "second", "/b.b50"}));
}

// Two dialogs as the keyboard meets them under every window manager: the game dialog's first click into a
// box selects the example text there, so the path typed replaces it; the preferences have the keyboard and
// their Alt keys again once the file dialog that Esc opens is gone, and the letter edits no path.
#include "CommandWindowsProgram.h"

#include "commands/EnterGameName.h"
#include "platform/TextBox.h"
#include "support/KeyboardReport.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

TEST(DialogKeysEveryWmRealWindow, TheGameDialogsFirstClickIntoABoxSelectsItsText)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    CommandWindowsProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    const struct {
        const char* what;
        TextBox* EnterGameName::*box;
    } rows[] = {
        {"the program box", &EnterGameName::Text2},
        {"the working-directory box", &EnterGameName::Text3},
        {"the joystick-file box", &EnterGameName::Text4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QString example, typed;
        bool looked = false;
        whenModalShown(&p.mum, looked, [&](QDialog& dialog) {
            auto* d = qobject_cast<EnterGameName*>(&dialog);
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(UserInput::waitFor([&] { return XWindows::viewable(d->winId()); }));
            // Where the person sees the box: once the program knows where the window manager put the dialog (a
            // click aimed by a place not yet read lands on the box above).
            ASSERT_TRUE(UserInput::waitFor([&] {
                const auto placed = XWindows::placement(d->winId());
                return placed && placed->window.topLeft() == d->geometry().topLeft();
            }));
            TextBox* box = d->*row.box;
            example = box->text();
            // The first click into the dialog, as soon as it is on the screen.
            ASSERT_TRUE(UserInput::click(box));
            ASSERT_TRUE(UserInput::waitFor([&] { return d->isActiveWindow(); })) << "the dialog never became active";
            ASSERT_TRUE(UserInput::waitFor([&] { return box->hasFocus(); }))
                << "the keyboard is in " << (d->focusWidget() ? d->focusWidget()->objectName().toStdString() : "nothing");
            ASSERT_TRUE(UserInput::type(QStringLiteral("/g")));
            ASSERT_TRUE(UserInput::waitFor([&] { return box->text().endsWith(QLatin1String("/g")); }))
                << box->text().toStdString();
            typed = box->text();
            d->Command4->click();
        });
        // The pointer comes from outside the dialog, as a person's does (twm gives no keyboard to a window
        // that comes up under a pointer standing still).
        UserInput::parkPointer();
        p.editor.action(QStringLiteral("mnuGamesAdd"))->trigger();
        ASSERT_TRUE(looked) << "the game dialog did not come";
        EXPECT_TRUE(example.startsWith(QLatin1String("eg"))) << example.toStdString();
        EXPECT_EQ(typed, QStringLiteral("/g")) << "the example was not replaced";
    }
}

// The text of the box that has the keyboard: a path box, or the download program's list.
static QString boxText(const QWidget* box)
{
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    return QString();
}

// Esc in the preferences, then Esc in the file dialog it opens, then `keys`: the tab they chose, and the
// text of the box that had the keyboard before and after.
static void escThenAltKey(Preferences& d, const QString& keys, int& tab, QString& before, QString& after)
{
    ASSERT_TRUE(UserInput::activate(&d));
    QWidget* box = d.focusWidget();
    ASSERT_TRUE(qobject_cast<QComboBox*>(box) || qobject_cast<QLineEdit*>(box)) << "no box of the preferences has the keyboard";
    before = boxText(box);
    // The file dialog runs its own loop inside the key's handling: it is answered from there.
    bool looked = false;
    whenModalShown(&d, looked, [](QDialog& files) {
        ASSERT_NE(qobject_cast<QFileDialog*>(&files), nullptr) << "Esc opened no file dialog";
        ASSERT_TRUE(UserInput::waitFor([&] { return files.isActiveWindow(); }));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Escape")));
        ASSERT_TRUE(UserInput::waitFor([&] { return !files.isVisible(); }));
    }, &d);
    ASSERT_TRUE(UserInput::keys(QStringLiteral("Escape")));
    ASSERT_TRUE(UserInput::waitFor([&] { return looked && QApplication::activeModalWidget() == &d; }));
    EXPECT_TRUE(UserInput::waitFor([&] { return d.isActiveWindow(); }))
        << "the preferences did not get the keyboard back: " << KeyboardReport::whoHasIt();
    QCoreApplication::processEvents();
    ASSERT_TRUE(UserInput::keys(keys));
    static_cast<void>(UserInput::waitFor([&] { return d.SSTab1->currentIndex() != 0; }, 5000));
    tab = d.SSTab1->currentIndex();
    after = boxText(box);
}

TEST(DialogKeysEveryWmRealWindow, ThePreferencesHaveTheirAltKeysBackAfterTheFileDialogOfEsc)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    CommandWindowsProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    const struct {
        const char* keys;
        int tab;
    } rows[] = {{"alt+g", 4}, {"alt+m", 6}, {"alt+a", 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        bool looked = false;
        QString before, after;
        int tab = -1;
        whenModalShown(&p.mum, looked, [&](QDialog& dialog) {
            auto* d = qobject_cast<Preferences*>(&dialog);
            ASSERT_NE(d, nullptr);
            escThenAltKey(*d, QLatin1String(row.keys), tab, before, after);
            // Closed by OK whatever failed: Esc in the preferences would open the file dialog again.
            d->Command3->click();
        });
        p.editor.action(QStringLiteral("mnuPreferencesEdit"))->trigger();
        ASSERT_TRUE(looked) << "the preferences did not come";
        EXPECT_EQ(tab, row.tab);
        EXPECT_EQ(after, before);
    }
}

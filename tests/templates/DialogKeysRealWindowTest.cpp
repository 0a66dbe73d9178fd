// Two dialogs as the keyboard meets them under every window manager: the game dialog's first click into a
// box selects the example text there, so the path typed replaces it; the preferences have the keyboard and
// their Alt keys again once the file dialog that Esc opens is gone, and the letter edits no path.
#include "CommandWindowsProgram.h"

#include "commands/EnterGameName.h"
#include "platform/TextBox.h"
#include "support/KeyboardReport.h"
#include "support/TypingProgram.h"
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

namespace {

// A one-line dialog opened by its menu's keys while the pointer rests in the editor's text: what is typed into
// its first box (nothing: left as it is), Tab, what is typed into the second, and Return; then what the program
// kept of it.
struct ExampleRow {
    const char* what;
    const char* menuKeys;
    const char* first;
    const char* second;
    std::function<void(CommandWindowsProgram&)> check;
};

QString settingsText(const CommandWindowsProgram& p) { return QString::fromUtf8(p.dir.read(QStringLiteral("Tarvik2.ini"))); }

const ExampleRow kExampleRows[] = {
    {"the game dialog's name and program", "alt+g a", "Sim", "/bin/prog",
     [](CommandWindowsProgram& p) {
         const QString ini = settingsText(p);
         EXPECT_TRUE(ini.contains(QStringLiteral("\r\nGameName1=Sim\r\n"))) << ini.toStdString();
         EXPECT_TRUE(ini.contains(QStringLiteral("\r\nGamePath1=/bin/prog\r\n"))) << ini.toStdString();
     }},
    {"the title dialog's program", "alt+i l", nullptr, "Falcon",
     [](CommandWindowsProgram& p) {
         const QStringList lines = p.joystickText().Text().split(QStringLiteral("\r\n"));
         ASSERT_GT(lines.size(), 2);
         // The name on the joystick file's tab, " for " and the program, centred.
         EXPECT_EQ(lines[2].toStdString(), "Rem               untitled.b50 for Falcon");
     }},
};

// The pointer brought onto the dialog from outside it, as a person reaches for it (under twm the keyboard comes
// with it); first away from the dialog, in the editor's text, should the dialog have come up under it.
void reachFor(CommandWindowsProgram& p, QDialog& d)
{
    ASSERT_TRUE(UserInput::waitFor([&] { return XWindows::viewable(d.winId()); }));
    ASSERT_TRUE(UserInput::waitFor([&] {
        const auto placed = XWindows::placement(d.winId());
        return placed && placed->window.topLeft() == d.geometry().topLeft();
    }));
    QWidget* text = p.joystickText().editor()->viewport();
    const QRect frame = d.frameGeometry().adjusted(-8, -8, 8, 8);
    if (frame.contains(QCursor::pos())) {
        const QPoint right(frame.right() + 20, frame.center().y());
        const QPoint outside = text->rect().contains(text->mapFromGlobal(right)) ? right : QPoint(frame.left() - 20, frame.center().y());
        ASSERT_TRUE(UserInput::movePointer(text, text->mapFromGlobal(outside)));
    }
    ASSERT_FALSE(frame.contains(QCursor::pos()));
    const std::optional<QPoint> bare = CommandWindowsProgram::bareSpot(&d);
    ASSERT_TRUE(bare);
    ASSERT_TRUE(UserInput::movePointer(&d, *bare));
    ASSERT_TRUE(UserInput::waitFor([&] { return d.isActiveWindow(); }))
        << KeyboardReport::whoHasIt();
}

} // namespace

// A click into the editor's text near its top, the pointer left there; a dialog opened by its menu's keys; the
// pointer onto the dialog; a name typed, Tab, a second text typed, Return: each box had its whole text selected
// as it got the focus, so what the program keeps is the typed text alone, under every window manager (under twm
// the program counts the dialog inactive while the keyboard follows the pointer into it, so Tab brings no focus
// event).
TEST(DialogKeysEveryWmRealWindow, TheExampleTextOfABoxGoesWhenTypedOver)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    for (const ExampleRow& row : kExampleRows) {
        SCOPED_TRACE(row.what);
        CommandWindowsProgram p;
        ASSERT_TRUE(UserInput::activate(&p.mum));
        RichTextEdit* text = p.joystickText().editor();
        ASSERT_TRUE(UserInput::click(text->viewport(), QPoint(40, 8)));
        ASSERT_TRUE(UserInput::waitFor([&] { return text->hasFocus(); }));
        bool looked = false;
        QString typedInto;
        whenModalShown(&p.mum, looked, [&](QDialog& d) {
            reachFor(p, d);
            if (testing::Test::HasFatalFailure())
                return;
            // A person reads the dialog before typing: the window manager has long done with the pointer's entry.
            QTest::qWait(1000);
            if (row.first)
                ASSERT_TRUE(UserInput::type(QLatin1String(row.first)));
            ASSERT_TRUE(UserInput::keys(QStringLiteral("Tab")));
            ASSERT_TRUE(UserInput::type(QLatin1String(row.second)));
            auto* box = qobject_cast<QLineEdit*>(d.focusWidget());
            ASSERT_TRUE(box);
            ASSERT_TRUE(UserInput::waitFor([&] { return box->text().endsWith(QLatin1String(row.second)); }));
            typedInto = box->text();
            ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
            ASSERT_TRUE(UserInput::waitFor([&] { return !d.isVisible(); }));
        });
        ASSERT_TRUE(UserInput::keys(QLatin1String(row.menuKeys)));
        ASSERT_TRUE(UserInput::waitFor([&] { return looked && !QApplication::activeModalWidget(); })) << "no dialog came";
        EXPECT_EQ(typedInto.toStdString(), row.second);
        row.check(p);
    }
}

// The game dialog's program box given the keyboard by Tab, "exe" selected in it by the keys, another program
// clicked and the dialog clicked again: the person comes back to the selection they made, and "bat" typed
// replaces that alone.
TEST(DialogKeysEveryWmRealWindow, ComingBackToTheDialogKeepsTheSelectionMadeInItsBox)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    CommandWindowsProgram p;
    TypingProgram other;
    ASSERT_TRUE(other.isUp());
    ASSERT_TRUE(UserInput::activate(&p.mum));
    bool looked = false;
    QString typedInto;
    whenModalShown(&p.mum, looked, [&](QDialog& dialog) {
        auto* d = qobject_cast<EnterGameName*>(&dialog);
        ASSERT_NE(d, nullptr);
        reachFor(p, *d);
        if (testing::Test::HasFatalFailure())
            return;
        QTest::qWait(1000);
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Tab End shift+Left shift+Left shift+Left")));
        ASSERT_TRUE(UserInput::waitFor([&] { return d->Text2->selectedText() == QStringLiteral("exe"); }))
            << d->Text2->selectedText().toStdString();
        ASSERT_TRUE(other.clickWhileBusy());
        ASSERT_TRUE(UserInput::waitFor([] { return QApplication::activeWindow() == nullptr; }));
        ASSERT_TRUE(CommandWindowsProgram::clickInto(d));
        ASSERT_TRUE(UserInput::waitFor([&] { return d->isActiveWindow(); })) << KeyboardReport::whoHasIt();
        ASSERT_TRUE(UserInput::type(QStringLiteral("bat")));
        ASSERT_TRUE(UserInput::waitFor([&] { return d->Text2->text().endsWith(QLatin1String("bat")); }));
        typedInto = d->Text2->text();
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
        ASSERT_TRUE(UserInput::waitFor([&] { return !d->isVisible(); }));
    });
    ASSERT_TRUE(UserInput::keys(QStringLiteral("alt+g a")));
    ASSERT_TRUE(UserInput::waitFor([&] { return looked && !QApplication::activeModalWidget(); })) << "no dialog came";
    EXPECT_EQ(typedInto.toStdString(), "eg. d:\\f22\\program\\_f22.bat");
    const QString ini = settingsText(p);
    EXPECT_TRUE(ini.contains(QStringLiteral("\r\nGamePath1=eg. d:\\f22\\program\\_f22.bat\r\n"))) << ini.toStdString();
}

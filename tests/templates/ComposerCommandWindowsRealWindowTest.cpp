// A window that a key given in the Composer opens or brings forward (Ctrl+F the find window, Ctrl+K the key
// tester, F9 the preferences) keeps the keyboard: the letters typed next land in its box, none in the joystick
// file. A click from the Composer into another window of the program (Kestro, the find window) still gives the
// editor's document the keyboard ("Return focus to Editor"). Under every window manager the runner knows.
#include "CommandWindowsProgram.h"

#include "support/KeyLanding.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// Waits until `window` is the active window with the keyboard (under twm, where the keyboard follows the
// pointer, a person moves the pointer onto it first) and the program has handled what followed; then a
// typed letter lands in `box` (or a widget inside it).
void expectTheLetterIn(QWidget* window, QWidget* box)
{
    ASSERT_TRUE(window && box);
    if (underTwm())
        ASSERT_TRUE(UserInput::movePointer(box));
    EXPECT_TRUE(UserInput::waitFor([window] {
        return window->isActiveWindow() && QGuiApplication::focusWindow() == window->windowHandle();
    })) << window->windowTitle().toStdString() << " never became the active window";
    // What the activation set going (a hand-back queued behind it) has run.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    KeyLanding letter(Qt::Key_Q);
    ASSERT_TRUE(UserInput::type(QStringLiteral("q")));
    ASSERT_TRUE(UserInput::waitFor([&] { return letter.landed(); }, 5000)) << "the letter reached no window of ours";
    QWidget* got = letter.widget();
    EXPECT_TRUE(got && (got == box || box->isAncestorOf(got)))
        << "it went to " << (got ? (got->window()->windowTitle() + " " + got->objectName()).toStdString() : "nothing");
}

struct KeyRow {
    const char* what;
    bool findOpen;                 // the find window open beforehand
    const char* keys;              // given in the Composer
    bool modal;                    // the window opened is a modal dialog
    std::function<QWidget*(CommandWindowsProgram&)> window;
    std::function<QWidget*(CommandWindowsProgram&)> box;
};

QWidget* findWindow(CommandWindowsProgram& p) { return p.find(); }
QWidget* findBox(CommandWindowsProgram& p) { return p.find() ? p.find()->ComboTextFind : nullptr; }
QWidget* keyTester(CommandWindowsProgram& p) { return p.keyTester(); }
QWidget* keyTesterBox(CommandWindowsProgram& p) { return p.keyTester() ? p.keyTester()->RTFKeysText : nullptr; }

const KeyRow kKeyRows[] = {
    {"Ctrl+F opens the find window", false, "ctrl+f", false, findWindow, findBox},
    {"Ctrl+K opens the key tester", false, "ctrl+k", false, keyTester, keyTesterBox},
    {"F9 opens the preferences", false, "F9", true, nullptr, nullptr},
    {"Ctrl+F brings the open find window forward", true, "ctrl+f", false, findWindow, findBox},
    {"Ctrl+K with the find window open", true, "ctrl+k", false, keyTester, keyTesterBox},
    {"F9 with the find window open", true, "F9", true, nullptr, nullptr},
};

} // namespace

TEST(ComposerCommandWindowsEveryWmRealWindow, AWindowAKeyInTheComposerOpensKeepsTheTyping)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    CommandWindowsProgram p;
    ASSERT_TRUE(p.openComposerAndKestro());
    ASSERT_TRUE(p.composer()->Check2FocusThang->isChecked()) << "\"Return focus to Editor\" is on by default";
    for (const KeyRow& row : kKeyRows) {
        SCOPED_TRACE(row.what);
        p.resetJoystickFile();
        if (KeyTestForm* tester = p.keyTester())
            tester->close();
        ASSERT_TRUE(UserInput::waitFor([&] { return !p.keyTester(); }));
        if (row.findOpen)
            ASSERT_TRUE(p.openFind());
        else if (p.find())
            p.find()->hide();
        ASSERT_TRUE(p.clickIntoComposer());

        if (row.modal) {
            bool looked = false;
            whenModalShown(&p.mum, looked, [&](QDialog& modal) {
                auto* prefs = qobject_cast<Preferences*>(&modal);
                ASSERT_NE(prefs, nullptr);
                QWidget* box = modal.focusWidget();
                ASSERT_NE(box, nullptr) << "nothing in the preferences has the focus";
                expectTheLetterIn(&modal, box);
                prefs->Command3->click();
            });
            ASSERT_TRUE(UserInput::keys(QLatin1String(row.keys)));
            EXPECT_TRUE(UserInput::waitFor([&] { return looked && !QApplication::activeModalWidget(); }))
                << "the preferences did not come, or did not go";
        } else {
            ASSERT_TRUE(UserInput::keys(QLatin1String(row.keys)));
            ASSERT_TRUE(UserInput::waitFor([&] { return row.window(p) && row.window(p)->isVisible(); }));
            expectTheLetterIn(row.window(p), row.box(p));
        }
        EXPECT_EQ(p.joystickText().Text(), QString::fromLatin1(kJoystickBytes));
        EXPECT_EQ(p.editor.document(DocKind::Joystick).fileState(), 0);
        EXPECT_EQ(p.joystickOnDisk(), kJoystickBytes);
    }
}

// "Return focus to Editor": a click from the Composer into Kestro or the find window (also one that a key in
// the Composer opened before the Composer was come back to) gives the document the keyboard.
TEST(ComposerCommandWindowsEveryWmRealWindow, AClickFromTheComposerIntoAnotherWindowGivesTheDocumentTheKeyboard)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    // twm gives the keyboard to the window the pointer enters, stamped later than the program's own request,
    // which the X server then drops: the hand-back does not reach the document there.
    if (underTwm())
        GTEST_SKIP() << "under twm the keyboard stays in the window the pointer entered";
    CommandWindowsProgram p;
    ASSERT_TRUE(p.openComposerAndKestro());
    ASSERT_TRUE(p.openFind());
    const struct {
        const char* what;
        std::function<QWidget*()> into;
        bool findByCtrlF = false; // the find window put away, then opened by Ctrl+F in the Composer first
    } rows[] = {
        {"into Kestro", [&] { return static_cast<QWidget*>(p.kestro()); }},
        {"into the find window", [&] { return static_cast<QWidget*>(p.find()); }},
        {"into the find window Ctrl+F opened before", [&] { return static_cast<QWidget*>(p.find()); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        p.resetJoystickFile();
        if (row.findByCtrlF) {
            p.find()->hide();
            ASSERT_TRUE(p.clickIntoComposer());
            ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+f")));
            ASSERT_TRUE(UserInput::waitFor([&] { return p.find()->isVisible() && XWindows::viewable(p.find()->winId()); }));
            ASSERT_TRUE(p.openFind()); // where the test stands it
        }
        ASSERT_TRUE(p.clickIntoComposer());
        ASSERT_TRUE(CommandWindowsProgram::clickInto(row.into()));
        QWidget* document = p.joystickText().editor();
        EXPECT_TRUE(UserInput::waitFor([&] { return p.mum.isActiveWindow() && document->hasFocus(); }))
            << "the document did not get the keyboard back";
        QCoreApplication::processEvents();
        KeyLanding letter(Qt::Key_Q);
        ASSERT_TRUE(UserInput::type(QStringLiteral("q")));
        ASSERT_TRUE(UserInput::waitFor([&] { return letter.landed(); }, 5000)) << "the letter reached no window of ours";
        EXPECT_EQ(letter.widget(), document);
        EXPECT_TRUE(UserInput::waitFor([&] {
            const QString now = p.joystickText().Text();
            return now.size() == kJoystickBytes.size() + 1 && now.contains(QLatin1Char('q'));
        })) << p.joystickText().Text().toStdString();
    }
}

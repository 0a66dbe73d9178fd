// A window that a key given in the Composer opens or brings forward (Ctrl+F the find window, Ctrl+K the key
// tester, F9 the preferences) keeps the keyboard: the letters typed next land in its box, none in the joystick
// file. A click from the Composer into another window of the program (Kestro, the find window) still gives the
// editor's document the keyboard ("Return focus to Editor"). Under every window manager the runner knows.
#include "CommandWindowsProgram.h"

#include "composer/ComposerHardware.h"
#include "support/KeyLanding.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>

namespace {

// Waits until `window` is the active window with the keyboard (under twm, where the keyboard follows the
// pointer, a person moves the pointer onto it first) and the program has handled what followed; then a
// typed character (a letter unless said) lands in `box` (or a widget inside it).
void expectTheLetterIn(QWidget* window, QWidget* box, QChar typed = QLatin1Char('q'))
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
    KeyLanding letter(Qt::Key(typed.toUpper().unicode()));
    ASSERT_TRUE(UserInput::type(QString(typed)));
    ASSERT_TRUE(UserInput::waitFor([&] { return letter.landed(); }, 5000)) << "the key reached no window of ours";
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
    bool noJoystick = false;       // the window opens with its "No joystick detected" box, answered by Return
};

QWidget* findWindow(CommandWindowsProgram& p) { return p.find(); }
QWidget* findBox(CommandWindowsProgram& p) { return p.find() ? p.find()->ComboTextFind : nullptr; }
QWidget* keyTester(CommandWindowsProgram& p) { return p.keyTester(); }
QWidget* keyTesterBox(CommandWindowsProgram& p) { return p.keyTester() ? p.keyTester()->RTFKeysText : nullptr; }
QWidget* frame(CommandWindowsProgram& p) { return &p.mum; }
QWidget* analyser(CommandWindowsProgram& p) { return p.analyser(); }

const KeyRow kKeyRows[] = {
    {"Ctrl+F opens the find window", false, "ctrl+f", false, findWindow, findBox},
    {"Ctrl+K opens the key tester", false, "ctrl+k", false, keyTester, keyTesterBox},
    {"F9 opens the preferences", false, "F9", true, nullptr, nullptr},
    {"Ctrl+F brings the open find window forward", true, "ctrl+f", false, findWindow, findBox},
    {"Ctrl+K with the find window open", true, "ctrl+k", false, keyTester, keyTesterBox},
    {"F9 with the find window open", true, "F9", true, nullptr, nullptr},
    {"Ctrl+K opens the key tester, its box answered first", false, "ctrl+k", false, keyTester, keyTesterBox, true},
    {"F11 opens the joystick analyser in the frame", false, "F11", false, frame, analyser},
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
            bool answered = false;
            const auto joystick = p.state.services.openJoystick;
            if (row.noJoystick) {
                p.state.services.openJoystick = nullptr;
                whenModalShown(&p.mum, answered, [](QDialog& box) {
                    if (underTwm())
                        ASSERT_TRUE(UserInput::movePointer(&box));
                    ASSERT_TRUE(UserInput::waitFor([&] { return box.isActiveWindow(); }));
                    ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
                    ASSERT_TRUE(UserInput::waitFor([&] { return !box.isVisible(); }));
                });
            }
            ASSERT_TRUE(UserInput::keys(QLatin1String(row.keys)));
            ASSERT_TRUE(UserInput::waitFor([&] { return row.box(p) && row.box(p)->isVisible() && !QApplication::activeModalWidget(); }));
            p.state.services.openJoystick = joystick;
            EXPECT_EQ(answered, row.noJoystick);
            expectTheLetterIn(row.window(p), row.box(p));
        }
        EXPECT_EQ(p.joystickText().Text(), QString::fromLatin1(kJoystickBytes));
        EXPECT_EQ(p.editor.document(DocKind::Joystick).fileState(), 0);
        EXPECT_EQ(p.joystickOnDisk(), kJoystickBytes);
    }
}

// A set-up label whose statement the joystick file lacks opens its tab with the keyboard in the tab's first
// box, its text selected whole: the number typed next is the steps there, none of it goes into the file. So
// again and again, the pictures' tab clicked and the label pressed once more: the number typed replaces the
// one before.
TEST(ComposerCommandWindowsEveryWmRealWindow, ASetUpLabelLeavesTheKeyboardInItsTabsFirstBox)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    CommandWindowsProgram p;
    ASSERT_TRUE(p.openComposerAndKestro());
    ComposerWindow* c = p.composer();
    ASSERT_EQ(c->CheckAlwaysInsert->isChecked(), false);
    const struct {
        int label;
        const char* box;
    } rows[] = {
        {0, "Text1(0)"}, // RNG: the range's number of steps
        {1, "Text1(1)"}, // ANT
        {3, "Text1(2)"}, // JSX
        {6, "Text1(2)"}, // JSY
        {5, "Text2(3)"}, // THR
        {9, "Text2(3)"}, // THR, the second label
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("label " + std::to_string(row.label));
        p.resetJoystickFile();
        ASSERT_TRUE(p.clickIntoComposer());
        c->selectTab(0);
        QLabel* label = c->hardware->ROTARY[row.label];
        ASSERT_NE(label, nullptr);
        // The picture the label stands on, in front.
        QTabWidget* pictures = c->hardware->SSTabHardware;
        for (int i = 0; i < pictures->count(); ++i)
            if (pictures->widget(i)->isAncestorOf(label))
                pictures->setCurrentIndex(i);
        ASSERT_TRUE(UserInput::waitFor([&] { return label->isVisible(); })) << "the label is not on the screen";
        auto* box = c->findChild<QLineEdit*>(QLatin1String(row.box));
        ASSERT_NE(box, nullptr);
        box->setText(QStringLiteral("12"));
        for (int press = 1; press <= 3; ++press) {
            SCOPED_TRACE("press " + std::to_string(press));
            if (press > 1) {
                QTabBar* tabs = c->SSTab1->tabBar();
                ASSERT_TRUE(UserInput::click(tabs, tabs->tabRect(0).center()));
                ASSERT_TRUE(UserInput::waitFor([&] { return label->isVisible(); })) << "the pictures' tab did not open";
            }
            ASSERT_TRUE(UserInput::click(label));
            ASSERT_TRUE(UserInput::waitFor([&] {
                return box->isVisible() && box->hasFocus() && box->selectedText() == box->text();
            })) << "the box holds '" << box->text().toStdString() << "', of it selected '"
                << box->selectedText().toStdString() << "'";
            expectTheLetterIn(c, box, QLatin1Char('4'));
            EXPECT_TRUE(UserInput::waitFor([&] { return box->text() == QLatin1String("4"); })) << box->text().toStdString();
        }
        EXPECT_EQ(p.joystickText().Text(), QString::fromLatin1(kJoystickBytes));
        EXPECT_EQ(p.editor.document(DocKind::Joystick).fileState(), 0);
    }
}

// "Return focus to Editor": a click from the Composer into Kestro or the find window (also one that a key in
// the Composer opened before the Composer was come back to) gives the document the keyboard. Under twm, which
// moves the keyboard with the pointer, the window the pointer enters takes it first, and the Composer hands it
// to the document, also while Qt has read the Composer's deactivation but not yet the activation that follows
// it; Qt then activates a window clicked that has not the keyboard: a click given once the pointer rests in the
// window leaves the keyboard there, while a click in the same motion as the move reaches the window before the
// hand-back and the document keeps it.
TEST(ComposerCommandWindowsEveryWmRealWindow, AClickFromTheComposerIntoAnotherWindowGivesTheDocumentTheKeyboard)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    CommandWindowsProgram p;
    ASSERT_TRUE(p.openComposerAndKestro());
    ASSERT_TRUE(p.openFind());
    const struct {
        const char* what;
        std::function<QWidget*()> into;
        bool findByCtrlF = false; // the find window put away, then opened by Ctrl+F in the Composer first
        int times = 1;            // the same click again and again: the same result each time
        bool oneMotion = false;   // the pointer moved and clicked at once, not resting before the click
    } rows[] = {
        {"into Kestro", [&] { return static_cast<QWidget*>(p.kestro()); }},
        {"into the find window", [&] { return static_cast<QWidget*>(p.find()); }},
        {"into the find window Ctrl+F opened before", [&] { return static_cast<QWidget*>(p.find()); }, true},
        {"into the find window's text box", [&] { return static_cast<QWidget*>(p.find()->ComboTextFind); }, false, 10},
        {"into the find window's text box, the move and the click one motion",
         [&] { return static_cast<QWidget*>(p.find()->ComboTextFind); }, false, 3, true},
    };
    for (const auto& row : rows) {
        for (int time = 1; time <= row.times; ++time) {
            SCOPED_TRACE(std::string(row.what) + ", time " + std::to_string(time));
            p.resetJoystickFile();
            if (row.findByCtrlF) {
                p.find()->hide();
                ASSERT_TRUE(p.clickIntoComposer());
                ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+f")));
                ASSERT_TRUE(UserInput::waitFor([&] { return p.find()->isVisible() && XWindows::viewable(p.find()->winId()); }));
                ASSERT_TRUE(p.openFind()); // where the test stands it
            }
            ASSERT_TRUE(p.clickIntoComposer());
            QWidget* into = row.into();
            QWidget* document = p.joystickText().editor();
            if (row.oneMotion) {
                const std::optional<QPoint> at = UserInput::detail::xScreenPosition(into, into->rect().center());
                ASSERT_TRUE(at);
                ASSERT_TRUE(UserInput::detail::runXdotool({QStringLiteral("mousemove"), QString::number(at->x()),
                                                           QString::number(at->y()), QStringLiteral("click"),
                                                           QStringLiteral("1")}));
            } else {
                const std::optional<QPoint> spot = into->isWindow() ? CommandWindowsProgram::bareSpot(into)
                                                                    : std::optional<QPoint>(into->rect().center());
                ASSERT_TRUE(spot);
                ASSERT_TRUE(p.restThenClick(into, *spot));
            }
            const bool toDocument = row.oneMotion || !underTwm();
            if (toDocument)
                EXPECT_TRUE(UserInput::waitFor([&] { return p.mum.isActiveWindow() && document->hasFocus(); }))
                    << "the document did not get the keyboard back";
            else
                EXPECT_TRUE(UserInput::waitFor([&] { return into->window()->isActiveWindow(); }))
                    << "the window clicked has not the keyboard";
            QCoreApplication::processEvents();
            KeyLanding letter(Qt::Key_Q);
            ASSERT_TRUE(UserInput::type(QStringLiteral("q")));
            ASSERT_TRUE(UserInput::waitFor([&] { return letter.landed(); }, 5000)) << "the letter reached no window of ours";
            if (toDocument) {
                EXPECT_EQ(letter.widget(), document);
                EXPECT_TRUE(UserInput::waitFor([&] {
                    const QString now = p.joystickText().Text();
                    return now.size() == kJoystickBytes.size() + 1 && now.contains(QLatin1Char('q'));
                })) << p.joystickText().Text().toStdString();
            } else {
                EXPECT_TRUE(letter.widget() && (letter.widget() == into || into->isAncestorOf(letter.widget())))
                    << "it went to " << (letter.widget() ? letter.widget()->metaObject()->className() : "nothing");
                EXPECT_EQ(p.joystickText().Text(), QString::fromLatin1(kJoystickBytes));
            }
        }
    }
}

// F12 in the editor with the Composer open: the frame goes down while the downloader runs and comes back
// with the keyboard in the joystick file, not in the Composer the window manager gave it to meanwhile.
TEST(ComposerCommandWindowsEveryWmRealWindow, AfterADownloadByF12FromTheEditorTheDocumentHasTheKeyboard)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    CommandWindowsProgram p;
    const QString ran = p.dir.file(QStringLiteral("ran"));
    const QString downloader = p.dir.write(QStringLiteral("b50load"), "#!/bin/sh\nsleep 0.5\necho >> '" + ran.toUtf8() + "'\n");
    QFile::setPermissions(downloader, QFile::permissions(downloader) | QFile::ExeOwner);
    p.state.fileLocations.B50LoadPath = downloader;
    ASSERT_TRUE(p.openComposerAndKestro());
    QWidget* document = p.joystickText().editor();
    for (int time = 1; time <= 3; ++time) {
        SCOPED_TRACE("download " + std::to_string(time));
        p.resetJoystickFile();
        // A click a window manager lets pass without focusing the window is given again, as a person would; near
        // the document's top left, where neither tool window stands (Kestro's title bar can reach its middle).
        bool inDocument = false;
        for (int tries = 0; tries < 3 && !inDocument; ++tries)
            inDocument = UserInput::click(document, QPoint(40, 40))
                         && UserInput::waitFor([&] { return p.mum.isActiveWindow() && document->hasFocus(); }, 5000);
        ASSERT_TRUE(inDocument) << "the document never took the keyboard from a click";
        ASSERT_TRUE(UserInput::keys(QStringLiteral("F12")));
        ASSERT_TRUE(UserInput::waitFor([&] { return QFile(ran).size() == time; }, 30000)) << "the downloader did not run";
        ASSERT_TRUE(UserInput::waitFor([&] { return p.mum.isEnabled() && !p.mum.isMinimized(); }, 30000));
        expectTheLetterIn(&p.mum, document);
        EXPECT_EQ(p.joystickOnDisk(), kJoystickBytes);
    }
}

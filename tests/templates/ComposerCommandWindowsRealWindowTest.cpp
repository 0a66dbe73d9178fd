// A window that a key given in the Composer opens or brings forward (Ctrl+F the find window, Ctrl+K the key
// tester, F9 the preferences) keeps the keyboard: the letters typed next land in its box, none in the joystick
// file. A click from the Composer into another window of the program (Kestro, the find window) still gives the
// editor's document the keyboard ("Return focus to Editor"). Under every window manager the runner knows.
#include "RealPromptsProgram.h"

#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/commands/FindAndReplace.h"
#include "editor/macros/EditorInsertion.h"
#include "keysyntax/EditorKestroLink.h"
#include "keysyntax/KestroWindow.h"
#include "keysyntax/KeyTestForm.h"
#include "platform/RichTextBox.h"
#include "preferences/EditorPreferencesHost.h"
#include "preferences/Preferences.h"

#include "support/FakeJoystick.h"
#include "support/KeyLanding.h"
#include "support/ModalDriver.h"
#include "support/UserInput.h"
#include "support/XWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kJoystickBytes("BTN S1 /P a\r\nBTN S2 /P b\r\n");

bool underTwm() { return qEnvironmentVariable("TARVIK_TEST_WM", QStringLiteral("twm")) == QLatin1String("twm"); }

// The program as main builds it, with the real windows and dialogs; the joystick file viper.b50 saved on disk
// and open in the editor, its tab selected.
struct CommandWindowsProgram : RealPromptsProgram {
    EditorPreferencesHost preferencesHost{editor, mum};
    EditorComposerLink composerLink{editor};
    EditorKestroLink kestroLink{editor};
    FakeJoystick joystick; // the key tester shows its state
    QString joystickPath;

    CommandWindowsProgram()
    {
        state.services.openJoystick = joystick.opener();
        ToolWindows tools;
        tools.preferences = [this] { ShowPreferences(state, prompts, preferencesHost); };
        tools.composer = [this](int tab) {
            ComposerWindow::showComposer(state, editor.insertion().service(), composerLink, prompts, tab);
        };
        tools.kestro = [this] { RAWform::showKestro(state, kestroLink); };
        tools.keyTester = [this] { KeyTestForm::showKeyTester(state, prompts); };
        editor.setToolWindows(tools);
        start(QSize(1200, 940));
        joystickPath = dir.write(QStringLiteral("viper.b50"), kJoystickBytes);
        Document& d = editor.document(DocKind::Joystick);
        d.setFilePath(joystickPath);
        d.setFileName(QStringLiteral("viper.b50"));
        resetJoystickFile();
    }
    ~CommandWindowsProgram()
    {
        for (ToolWindow kind : {ToolWindow::Kestro, ToolWindow::Composer, ToolWindow::FindAndReplace, ToolWindow::KeyTestForm})
            delete state.windows.loaded(kind);
    }

    // The joystick file as saved, its tab selected.
    void resetJoystickFile()
    {
        editor.selectTab(1);
        editor.documents.IgnoreTextChange = 1;
        joystickText().setText(QString::fromLatin1(kJoystickBytes));
        editor.documents.IgnoreTextChange = 0;
        editor.document(DocKind::Joystick).setFileState(0);
    }
    RichTextBox& joystickText() const { return *editor.box(DocKind::Joystick); }
    QByteArray joystickOnDisk() const
    {
        QFile f(joystickPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    ComposerWindow* composer() const { return state.windows.find<ComposerWindow>(ToolWindow::Composer); }
    FindAndReplace* find() const { return state.windows.find<FindAndReplace>(ToolWindow::FindAndReplace); }
    RAWform* kestro() const { return state.windows.find<RAWform>(ToolWindow::Kestro); }
    KeyTestForm* keyTester() const { return state.windows.find<KeyTestForm>(ToolWindow::KeyTestForm); }

    // The editor's menu item run, then its window stood where the X server shows it, apart from the others.
    [[nodiscard]] bool openAt(const char* item, const std::function<QWidget*()>& window, QPoint at)
    {
        editor.action(QLatin1String(item))->trigger();
        QWidget* w = window();
        if (!w || !UserInput::waitFor([w] { return w->isVisible() && XWindows::viewable(w->winId()); }))
            return false;
        w->move(at);
        return UserInput::waitFor([w, at] {
            const auto placed = XWindows::placement(w->winId());
            return placed && (placed->window.topLeft() - at).manhattanLength() <= 100;
        });
    }
    [[nodiscard]] bool openComposerAndKestro()
    {
        return openAt("mnuShowInsertWindow", [this] { return composer(); }, {720, 30})
               && openAt("mnuInsertRAW", [this] { return kestro(); }, {0, 580});
    }
    [[nodiscard]] bool openFind() { return openAt("mnuEditFind", [this] { return find(); }, {180, 260}); }

    // A click as a person gives it to come to a window: on a part of it that does nothing when clicked (its
    // own background, a plain container or a label).
    [[nodiscard]] static bool clickInto(QWidget* w)
    {
        for (int y = 6; y < w->height() - 6; y += 6)
            for (int x = 6; x < w->width() - 6; x += 6) {
                const QWidget* under = w->childAt(x, y);
                const QByteArray kind = under ? QByteArray(under->metaObject()->className()) : QByteArray();
                if (!under || kind == "QWidget" || kind == "QLabel" && !under->property("composerHoverFocus").isValid())
                    return UserInput::click(w, QPoint(x, y));
            }
        ADD_FAILURE() << "nothing bare to click in " << w->windowTitle().toStdString();
        return false;
    }
    // xfwm4 now and then lets a click pass without focusing the window: a person clicks again.
    [[nodiscard]] bool clickIntoComposer()
    {
        ComposerWindow* c = composer();
        for (int tries = 0; c && tries < 3; ++tries)
            if (clickInto(c) && UserInput::waitFor([c] { return c->isActiveWindow(); }, 5000))
                return true;
        return false;
    }
};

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

// Kestro gets the keyboard back whenever a person returns to it, also after an Insert gave it to the editor:
// F4 then puts Kestro away. Routes of the pointer: from Kestro over the bare desktop (the screen's
// bottom-right corner) and back onto Kestro's statement box, or from Kestro onto another program's window
// (a click there) and back onto a key of Kestro's keyboard, clicked.
#include "keysyntax/EditorKestroLink.h"
#include "keysyntax/KestroWindow.h"
#include "support/EditorInFrame.h"
#include "support/KeepOnTop.h"
#include "support/OtherProgram.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct KestroProgram : EditorInFrame {
    EditorKestroLink link{editor};
    KestroProgram()
    {
        UserInput::parkPointer();
        load();
        mum.move(0, 0);
        open(DocKind::Joystick, QStringLiteral("BTN S1 "), 7);
    }
    ~KestroProgram() { delete state.windows.loaded(ToolWindow::Kestro); }
};

enum class Away { Desktop, OtherProgram };

struct Row {
    const char* what;
    bool insert;
    Away away;
    // Back onto Kestro by a click on one of its keys; otherwise the pointer only comes back over it.
    bool clickAKey;
};

const Row kRows[] = {
    {"over the desktop and back", false, Away::Desktop, false},
    {"Insert, then over the desktop and back", true, Away::Desktop, false},
    {"over the desktop and back onto a key, clicked", false, Away::Desktop, true},
    {"another program, then a click on a key", false, Away::OtherProgram, true},
    {"Insert, then another program, then a click on a key", true, Away::OtherProgram, true},
};

bool clickOpenBoxOnly() { return qEnvironmentVariable("TARVIK_TEST_WM") == QLatin1String("openbox"); }


} // namespace

TEST(KestroFocusRealWindow, BackOnKestroF4PutsItAwayWithAndWithoutAnInsert)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the pointer's way over the desktop and another program need an X server";
    for (const Row& row : kRows) {
        // A window manager that focuses on a click alone gives Kestro nothing for the pointer passing.
        if (!row.clickAKey && clickOpenBoxOnly())
            continue;
        SCOPED_TRACE(row.what);
        KestroProgram p;
        RAWform* k = RAWform::showKestro(p.state, p.link);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(k));
        QPushButton* letter = k->Command1[20]; // the key A
        ASSERT_TRUE(UserInput::click(letter)) << "Kestro's key";
        ASSERT_TRUE(UserInput::waitFor([&] { return k->isActiveWindow() && !k->SyntaxText->text().isEmpty(); }));
        const QString shown = k->SyntaxText->text();

        if (row.insert) {
            ASSERT_TRUE(UserInput::click(k->CommandPasteJ[0]));
            ASSERT_TRUE(UserInput::waitFor([&] { return p.box(DocKind::Joystick).Text().contains(shown); }));
            // The editor takes the keyboard after an Insert.
            EXPECT_TRUE(UserInput::waitFor([&] {
                return p.mum.isActiveWindow() && QApplication::focusWidget() == p.box(DocKind::Joystick).editor();
            }));
        }
        OtherProgram other;
        if (row.away == Away::Desktop) {
            UserInput::parkPointer();
            // Under twm the keyboard follows the pointer onto the desktop, away from the program.
            if (!clickOpenBoxOnly())
                ASSERT_TRUE(UserInput::waitFor([] { return QApplication::activeWindow() == nullptr; }));
        } else {
            ASSERT_TRUE(other.isUp()) << "xmessage did not come up";
            ASSERT_TRUE(other.clickIt()) << "the other program did not take the keyboard";
        }
        if (row.clickAKey) {
            ASSERT_TRUE(UserInput::click(letter));
        } else {
            ASSERT_TRUE(UserInput::movePointer(k->TotalCombinedText));
        }
        EXPECT_TRUE(UserInput::waitFor([&] { return k->isActiveWindow(); })) << "Kestro is not the active window";

        // F4 in the editor would show Kestro again; only Kestro's own puts it away.
        ASSERT_TRUE(UserInput::keys(QStringLiteral("F4")));
        EXPECT_TRUE(UserInput::waitFor([&] { return k->isMinimized(); })) << "F4 did not put Kestro away";
    }
}

// Options > Keep on top, cleared and ticked again with the pointer, changes Kestro's top-most state in place:
// the same window, still the active one with the keyboard once the menu is gone, the next key its own.
TEST(KestroOnTopRealWindow, KeepOnTopClearedAndTickedLeavesKestroActive)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the window a closed menu hands the keyboard back to is the window system's choice: it needs an X server";
    KestroProgram p;
    RAWform* k = RAWform::showKestro(p.state, p.link);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(k));
    ASSERT_TRUE(UserInput::movePointer(k->TotalCombinedText));
    ASSERT_TRUE(UserInput::activate(k));
    QAction* item = k->mnuOption1[4];
    ASSERT_TRUE(item->isChecked());
    ASSERT_TRUE(UserInput::waitFor([&] { return KeepOnTop::topMost(k); })) << "Kestro opened not top-most";
    const auto click = [&] {
        QMenuBar* bar = k->menuBar;
        return UserInput::click(bar, bar->actionGeometry(k->mnuOptions->menuAction()).center())
            && UserInput::waitFor([&] { return k->mnuOptions->isVisible(); })
            && UserInput::click(k->mnuOptions, k->mnuOptions->actionGeometry(item).center())
            && UserInput::waitFor([&] { return !k->mnuOptions->isVisible(); });
    };
    const auto checked = [&] { return item->isChecked(); };
    for (const auto& [letter, key] : {std::pair{"q", Qt::Key_Q}, std::pair{"w", Qt::Key_W}}) {
        SCOPED_TRACE(checked() ? "clearing" : "ticking");
        KeepOnTop::clickKeepsTheWindow(k, click, checked, QLatin1String(letter), key);
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(k->options.KestroOnTop, checked() ? 1 : 0);
    }
}

// The find window keeps the keyboard a person gives it with a click: each check box and option button of the
// Find and Replace tabs clicked, then a letter typed, straight from the editor and after coming back from
// another program. The route of the pointer: from the editor's document onto the find window (and, the
// second time, first onto the other program's window, then back onto the find window), then onto the
// control, where it clicks.
#include "editor/commands/FindAndReplace.h"
#include "support/EditorInFrame.h"
#include "support/KeepOnTop.h"
#include "support/KeyLanding.h"
#include "support/OtherProgram.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Row {
    const char* what;
    int tab;
    std::function<QAbstractButton*(FindAndReplace&)> control;
    // What the click did, seen on the window.
    std::function<bool(FindAndReplace&)> clicked;
};

const Row kRows[] = {
    {"Match case (Find)", 0, [](FindAndReplace& d) { return d.MatchCaseF; },
     [](FindAndReplace& d) { return d.MatchCaseF->isChecked() && d.MatchCaseR->isChecked(); }},
    {"Find whole words only (Find)", 0, [](FindAndReplace& d) { return d.WholeWordF; },
     [](FindAndReplace& d) { return d.WholeWordF->isChecked() && d.WholeWordR->isChecked(); }},
    {"Macro file (Find)", 0, [](FindAndReplace& d) { return d.OptionMacroF; },
     [](FindAndReplace& d) { return d.OptionMacroF->isChecked(); }},
    {"Joystick file (Find)", 0, [](FindAndReplace& d) { return d.OptionJoystickF; },
     [](FindAndReplace& d) { return d.OptionJoystickF->isChecked(); }},
    {"Match case (Replace)", 1, [](FindAndReplace& d) { return d.MatchCaseR; },
     [](FindAndReplace& d) { return d.MatchCaseR->isChecked() && d.MatchCaseF->isChecked(); }},
    {"Find whole words only (Replace)", 1, [](FindAndReplace& d) { return d.WholeWordR; },
     [](FindAndReplace& d) { return d.WholeWordR->isChecked() && d.WholeWordF->isChecked(); }},
    {"Macro file (Replace)", 1, [](FindAndReplace& d) { return d.OptionMacroR; },
     [](FindAndReplace& d) { return d.OptionMacroR->isChecked(); }},
    {"Joystick file (Replace)", 1, [](FindAndReplace& d) { return d.OptionJoystickR; },
     [](FindAndReplace& d) { return d.OptionJoystickR->isChecked(); }},
    // Keep on top changes the window in place: all three boxes cleared, the keys still going to it.
    {"Keep on top (Find)", 0, [](FindAndReplace& d) { return d.Check6; },
     [](FindAndReplace& d) {
         return !d.Check6->isChecked() && !d.Check7->isChecked() && !d.Check8->isChecked() && d.isVisible()
                && !d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
     }},
    {"Keep on top (Replace)", 1, [](FindAndReplace& d) { return d.Check7; },
     [](FindAndReplace& d) {
         return !d.Check6->isChecked() && !d.Check7->isChecked() && !d.Check8->isChecked() && d.isVisible()
                && !d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
     }},
};

// The loaded editor in its frame at the screen's top left, the joystick file holding a line.
struct FindProgram : EditorInFrame {
    FindProgram()
    {
        UserInput::parkPointer();
        load();
        mum.move(0, 0);
        open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
    }
    ~FindProgram() { delete state.windows.loaded(ToolWindow::FindAndReplace); }

    // Ctrl+F typed in the document: the find window comes up active (or, asked for so, only shown).
    enum Up { Active, Shown };
    FindAndReplace* openFind(Up up = Active)
    {
        RichTextBox& doc = box(DocKind::Joystick);
        if (!UserInput::activate(&mum))
            return nullptr;
        doc.editor()->setFocus();
        if (!UserInput::waitFor([&] { return QApplication::focusWidget() == doc.editor(); })
            || !UserInput::keys(QStringLiteral("ctrl+f")))
            return nullptr;
        FindAndReplace* d = nullptr;
        const bool came = UserInput::waitFor([&] {
            d = state.windows.find<FindAndReplace>(ToolWindow::FindAndReplace);
            return d && (up == Active ? d->isActiveWindow() : d->isVisible());
        });
        return came ? d : nullptr;
    }
};

void clickThenType(FindProgram& f, const Row& row, bool fromAnotherProgram)
{
    FindAndReplace* d = f.openFind();
    ASSERT_NE(d, nullptr) << "the find window did not come up active";
    d->selectTab(row.tab);
    OtherProgram other;
    if (fromAnotherProgram) {
        ASSERT_TRUE(other.isUp()) << "xmessage did not come up";
        ASSERT_TRUE(other.clickIt()) << "the other program did not take the keyboard";
    }
    const QString before = f.box(DocKind::Joystick).Text();
    // Under twm the keyboard follows the pointer: onto the editor, then onto the find window.
    ASSERT_TRUE(UserInput::movePointer(f.box(DocKind::Joystick).editor(), QPoint(20, 20)));
    if (qEnvironmentVariable("TARVIK_TEST_WM") == QLatin1String("twm"))
        ASSERT_TRUE(UserInput::waitFor([&] { return f.mum.isActiveWindow(); }));
    ASSERT_TRUE(UserInput::movePointer(d));
    QAbstractButton* control = row.control(*d);
    // On the box or the button itself (a click on the blank beyond its caption is no click on it), which
    // stands right of the caption in a right-to-left control.
    const int x = control->layoutDirection() == Qt::RightToLeft ? control->width() - 8 : 8;
    ASSERT_TRUE(UserInput::click(control, QPoint(x, control->height() / 2)));
    ASSERT_TRUE(UserInput::waitFor([&] { return row.clicked(*d); })) << "the click did not reach the control";
    ASSERT_TRUE(UserInput::waitFor([&] { return d->isVisible() && d->windowHandle() && d->windowHandle()->isExposed(); }));
    EXPECT_TRUE(UserInput::waitFor([&] { return d->isActiveWindow(); })) << "the find window is not active";

    KeyLanding z(Qt::Key_Z);
    ASSERT_TRUE(UserInput::type(QStringLiteral("Z")));
    ASSERT_TRUE(UserInput::waitFor([&] { return z.landed(); })) << "the letter reached no window of the program";
    EXPECT_TRUE(z.widget() && z.widget()->window() == d)
        << "the letter went to " << (z.widget() ? z.widget()->metaObject()->className() : "a widget now gone");
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), before);
    EXPECT_TRUE(UserInput::waitFor([d] { return d->isActiveWindow(); }));
}

} // namespace

TEST(FindWindowFocusRealWindow, AClickedControlKeepsTheKeyboardInTheFindWindow)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the pointer's route from window to window needs an X server and its window manager";
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        FindProgram f;
        clickThenType(f, row, false);
    }
}

TEST(FindWindowFocusRealWindow, BackFromAnotherProgramByTheClickTheKeyboardStaysInTheFindWindow)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "another program's window needs an X server";
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        FindProgram f;
        clickThenType(f, row, true);
    }
}

// The find window's own keys act once the pointer has gone onto it from the document: under twm too, which
// gives a window that belongs to another no title bar and leaves the keyboard to follow the pointer, offering
// the window the keyboard. Alt+G shows the Go to tab and types nothing into the find box.
TEST(FindWindowFocusRealWindow, UnderThePointerTheFindWindowsOwnKeysAct)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the pointer's route from window to window needs an X server and its window manager";
    FindProgram f;
    FindAndReplace* d = f.openFind();
    ASSERT_NE(d, nullptr) << "the find window did not come up active";
    d->selectTab(0);
    const QString findText = d->ComboTextFind->currentText();
    ASSERT_TRUE(UserInput::movePointer(f.box(DocKind::Joystick).editor(), QPoint(20, 20)));
    if (qEnvironmentVariable("TARVIK_TEST_WM") == QLatin1String("twm"))
        ASSERT_TRUE(UserInput::waitFor([&] { return f.mum.isActiveWindow(); }));
    ASSERT_TRUE(UserInput::movePointer(d));
    ASSERT_TRUE(UserInput::waitFor([&] { return d->isActiveWindow(); })) << "the find window did not take the keyboard";
    ASSERT_TRUE(UserInput::keys(QStringLiteral("alt+g")));
    EXPECT_TRUE(UserInput::waitFor([&] { return d->SSTab1->currentIndex() == 2; })) << "the Go to tab did not come";
    EXPECT_EQ(d->ComboTextFind->currentText(), findText);
}

// Keep on top, cleared and ticked again, changes the find window's top-most state in place: the same window,
// still the active one with the keyboard, the next letter in it, and a click into the find box types there.
// Put away and shown again, it is top-most as its boxes say.
TEST(FindOnTopRealWindow, KeepOnTopClearedAndTickedLeavesTheFindWindowActive)
{
    FindProgram f;
    FindAndReplace* d = f.openFind();
    ASSERT_NE(d, nullptr) << "the find window did not come up active";
    d->selectTab(0);
    ASSERT_TRUE(UserInput::waitFor([&] { return KeepOnTop::topMost(d); })) << "the find window opened not top-most";
    // Onto the window, then onto the box itself (left of its caption in a left-to-right window).
    ASSERT_TRUE(UserInput::movePointer(d));
    QCheckBox* box = d->Check6;
    const QPoint onBox(box->layoutDirection() == Qt::RightToLeft ? box->width() - 8 : 8, box->height() / 2);
    const auto click = [&] { return UserInput::click(box, onBox); };
    const auto checked = [&] { return box->isChecked() && d->Check7->isChecked() && d->Check8->isChecked(); };
    for (const auto& [letter, key] : {std::pair{"q", Qt::Key_Q}, std::pair{"w", Qt::Key_W}}) {
        SCOPED_TRACE(checked() ? "clearing" : "ticking");
        KeepOnTop::clickKeepsTheWindow(d, click, checked, QLatin1String(letter), key);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    ASSERT_TRUE(UserInput::click(d->ComboTextFind));
    ASSERT_TRUE(UserInput::type(QStringLiteral("y")));
    EXPECT_TRUE(UserInput::waitFor([&] { return d->ComboTextFind->currentText().endsWith(QLatin1Char('y')); }))
        << "the find box holds " << d->ComboTextFind->currentText().toStdString();

    // Put away by Cancel and brought back by Ctrl+F, ticked and then cleared. (Under twm the window comes
    // back under the pointer without the keyboard, as it did before Keep on top was changed in place: only
    // its state is asked for here.)
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(checked() ? "shown again ticked" : "shown again cleared");
        ASSERT_TRUE(UserInput::click(d->Command2));
        ASSERT_TRUE(UserInput::waitFor([&] { return !d->isVisible(); }));
        ASSERT_EQ(f.openFind(FindProgram::Shown), d);
        EXPECT_TRUE(UserInput::waitFor([&] { return KeepOnTop::topMost(d) == checked(); }));
        ASSERT_TRUE(UserInput::click(box, onBox));
        ASSERT_TRUE(UserInput::waitFor([&] { return checked() == (round == 1); }));
    }
}

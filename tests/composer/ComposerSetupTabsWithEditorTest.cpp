// The setup tabs in the real Composer on the real editor: what their statements leave in the joystick
// file, text and colours, and a set-up label that finds what is there.
#include "composer/ComposerEditor.h"
#include "composer/ComposerHardware.h"
#include "composer/ComposerProgram.h"
#include "composer/ComposerSetupTabs.h"
#include "composer/ComposerWindow.h"
#include "editor/window/Editor.h"
#include "editor/macros/InsertionFixture.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "support/StandInCommands.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The editor's plain text colour, in which the tests expect the arguments and the text that was
// there before.
const QColor kBlack(Qt::black);

// The composer is opened from the running program, so its window, editor and settings are the real
// ones and share p.state. Each test sets the colour options and opens its document before it asks
// for the composer.
struct Program : ComposerProgram {
    ComposerWindow* composer() { return openComposer(); }
    static void clickTab(QTabWidget* strip, int index)
    {
        QTabBar* bar = strip->tabBar();
        // A real click on the tab's centre, not a change of index, so that the keyboard focus
        // moves as it does for a user.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }
};

} // namespace

TEST(ComposerSetupTabsWithEditor, StatementsGoOnLinesOfTheirOwnWithTheKeywordInItsColour)
{
    Program p;
    p.state.colours.InsertWithColour = 1;
    p.open(DocKind::Joystick, QStringLiteral("USE TQS"), 7);
    ComposerWindow* c = p.composer();
    ASSERT_NE(c, nullptr);
    // Counted after the file is open, so the differences below are undo steps of the insertions
    // alone.
    const int before = p.steps(DocKind::Joystick);

    // Range type 1, typed in and entered from its last field.
    Program::clickTab(c->SSTab1, 1);
    // No field is named here: the 4 goes to whatever holds the focus after the tab click, and it
    // must come out as the second number of RNG 1 4 a b.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    QTest::keyClicks(c->findChild<QLineEdit*>(QStringLiteral("RichTextBox1(0)")), QStringLiteral("a"));
    QLineEdit* down = c->findChild<QLineEdit*>(QStringLiteral("RichTextBox1(1)"));
    QTest::keyClicks(down, QStringLiteral("b"));
    QTest::sendKeyEvent(QTest::Click, down, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("USE TQS\r\nRNG 1 4 a b\r\n"));
    // The line end before the statement, its coloured pieces and the line end after it are a
    // single undo step.
    EXPECT_EQ(p.steps(DocKind::Joystick), before + 1);

    // "No Throttle" on the throttle tab, and the Rate box at its design value.
    Program::clickTab(c->SSTab1, 3);
    QTest::mouseClick(c->setupTabs->Command15[0], Qt::LeftButton);
    Program::clickTab(c->SSTab1, 5);
    QTest::mouseClick(c->setupTabs->Command2[0], Qt::LeftButton);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("USE TQS\r\nRNG 1 4 a b\r\nUSE NOTHR\r\nRATE 20\r\n"));
    EXPECT_EQ(p.steps(DocKind::Joystick), before + 3);
    // The runs leave line ends out. A keyword's colour covers the blank after it, and the
    // arguments go back to black.
    EXPECT_EQ(colouredRuns(p.box(DocKind::Joystick)),
              (std::vector<ColouredRun>{{QStringLiteral("USE TQS"), kBlack},
                                        {QStringLiteral("RNG "), kMisc},
                                        {QStringLiteral("1 4 a b"), kBlack},
                                        {QStringLiteral("USE "), kMisc},
                                        {QStringLiteral("NOTHR"), kBlack},
                                        {QStringLiteral("RATE "), kMisc},
                                        {QStringLiteral("20"), kBlack}}));
    EXPECT_EQ(p.editor.documents[DocKind::Joystick].fileState(), 1);
}

TEST(ComposerSetupTabsWithEditor, SwapTgEndsItsLineAlwaysAndIsThenOnlyFound)
{
    Program p;
    p.state.colours.InsertWithColour = 1;
    // With this option off, the line end after SWAPTG shows that the label adds it regardless of
    // the setting.
    p.state.options.CompTabsAddCr = 0;
    p.open(DocKind::Joystick, QStringLiteral("USE TQS"), 7);
    ComposerWindow* c = p.composer();
    ASSERT_NE(c, nullptr);
    QWidget* swapTg = c->hardware->ROTARY[4];
    // The click below goes to a point of the window, so a hidden label would let it land on
    // whatever lies there.
    ASSERT_TRUE(swapTg->isVisible() && swapTg->isEnabled());
    const auto click = [&] {
        QTest::mouseClick(c->windowHandle(), Qt::LeftButton, Qt::NoModifier, swapTg->mapTo(c, swapTg->rect().center()));
        QApplication::processEvents();
    };
    click();
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("USE TQS\r\nSWAPTG \r\n"));
    EXPECT_EQ(colouredRuns(p.box(DocKind::Joystick)),
              (std::vector<ColouredRun>{{QStringLiteral("USE TQS"), kBlack},
                                        {QStringLiteral("SWAPTG "), kMisc}}));
    const int steps = p.steps(DocKind::Joystick);
    // Both the box's caret and the document's own insert position go to the start, so the place
    // checked below can only come from the second click.
    p.box(DocKind::Joystick).setSelStart(0);
    p.editor.documents[DocKind::Joystick].setInsertPos(0);
    click();
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("USE TQS\r\nSWAPTG \r\n"));
    EXPECT_EQ(p.steps(DocKind::Joystick), steps);
    // USE TQS and its line end take 9 characters and SWAPTG with its blank 7, so 16 is just behind
    // the found word, before its line end.
    EXPECT_EQ(p.box(DocKind::Joystick).SelStart(), 16);
    EXPECT_EQ(c->SSTab1->currentIndex(), 0);
}

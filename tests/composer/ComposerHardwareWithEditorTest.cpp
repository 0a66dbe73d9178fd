// The hardware tab in the real Composer on the real editor, clicked with the mouse as a user clicks.
#include "composer/ComposerEditor.h"
#include "composer/ComposerHardware.h"
#include "composer/ComposerProgram.h"
#include "composer/ComposerWindow.h"
#include "editor/window/Editor.h"
#include "editor/macros/InsertionFixture.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"
#include "support/StandInCommands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Mouse clicks on the Composer's labels go through the real window and handlers into the real
// editor, and the tests read the result from the joystick document: its text, caret, step count
// and state. A test opens or names the document first and then the Composer, which takes its
// captions and tabs from it. The popup hook reads the chosen item when a popup opens, so it may be
// set after the Composer is open. The last test clicks nothing and compares tabs and captions for
// several file names.
struct Program : ComposerProgram {
    QString choose; // the popup item a test picks

    // Returns null when no Composer opened, so callers check before using it. The hook is set here
    // because popups would otherwise wait for a user. It triggers the first shown item with the
    // chosen text, or none, and it points back to this object, which must stay alive while the
    // Composer is used.
    ComposerWindow* composer()
    {
        ComposerWindow* c = openComposer();
        if (c)
            c->hardware->popUpMenu = [this](QMenu* m) {
                for (QAction* a : m->actions())
                    if (a->isVisible() && !a->isSeparator() && a->text() == choose)
                        return a->trigger();
            };
        return c;
    }
    // A left click in the middle of a label, sent to the Composer's window as the display sends it, so
    // that the window finds the widget under the mouse.
    static void click(ComposerWindow* c, QWidget* label)
    {
        // A failed assertion here leaves only this helper. The test goes on without the click
        // having been made.
        ASSERT_TRUE(label->isVisible()) << label->objectName().toStdString();
        const QPoint at = label->mapTo(c, label->rect().center());
        // Makes sure that no other widget covers the middle of the label, since that one would
        // receive the click instead.
        ASSERT_EQ(c->childAt(at), label) << label->objectName().toStdString();
        QTest::mouseClick(c->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        // Lets events that the click has queued run before the test looks at the document.
        QApplication::processEvents();
    }
};

} // namespace

// The caret starts inside "USE", yet the statement must not split that line: it goes on a new line
// below it.
TEST(ComposerHardwareWithEditor, AButtonClickedInsertsItsStatementOnANewLineThenOnlyFindsIt)
{
    Program p;
    p.state.colours.InsertWithColour = 1;
    p.open(DocKind::Joystick, QStringLiteral("USE TQS\r\nRATE 20"), 3);
    ComposerWindow* c = p.composer();
    ASSERT_NE(c, nullptr);
    // The label has to be on the tab in front, as the click helper requires it to be visible.
    ASSERT_EQ(c->hardware->SSTabHardware->currentIndex(), 0);
    const int before = p.steps(DocKind::Joystick);

    Program::click(c, c->hardware->BTN[0]);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("USE TQS\r\nBTN S1 \r\nRATE 20"));
    // 9 characters for the first line with its break and 7 for "BTN S1 " put the caret at 16,
    // right behind the new statement.
    EXPECT_EQ(p.box(DocKind::Joystick).SelStart(), 16);
    // The line break, the statement and its colour together count as a single step.
    EXPECT_EQ(p.steps(DocKind::Joystick), before + 1);
    EXPECT_EQ(p.editor.documents[DocKind::Joystick].fileState(), 1);

    // The second click finds it: no insertion, the caret after "BTN S1 ".
    p.box(DocKind::Joystick).setSelStart(0);
    // Both the caret and the remembered insert position go back to the start, so the 16 expected
    // below can come only from the search.
    p.editor.documents[DocKind::Joystick].setInsertPos(0);
    Program::click(c, c->hardware->BTN[0]);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("USE TQS\r\nBTN S1 \r\nRATE 20"));
    EXPECT_EQ(p.steps(DocKind::Joystick), before + 1);
    EXPECT_EQ(p.box(DocKind::Joystick).SelStart(), 16);
    EXPECT_EQ(p.editor.documents[DocKind::Joystick].insertPos(), 16);
}

// The item to pick stays the same for both PORT clicks. The first finds no such port and inserts
// it, leaving the mode on for S2; the second finds it, so it only moves the caret and ends the
// mode.
TEST(ComposerHardwareWithEditor, PortThenPortB1ThenS2MakeOneLineAndTheSameAgainOnlyMovesTheCaret)
{
    Program p;
    p.state.colours.InsertWithColour = 1;
    p.open(DocKind::Joystick, QStringLiteral("USE TQS\r\nRATE 20"), 3);
    ComposerWindow* c = p.composer();
    ASSERT_NE(c, nullptr);
    ComposerHardware* hw = c->hardware;
    p.choose = QStringLiteral("PortB1 IS");

    Program::click(c, hw->ROTARY[Composer::kPortRotary]);
    EXPECT_TRUE(hw->portMode());
    Program::click(c, hw->BTN[1]);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("USE TQS\r\nPortB1 IS S2 \r\nRATE 20"));
    EXPECT_FALSE(hw->portMode());

    const QString text = p.box(DocKind::Joystick).Text();
    Program::click(c, hw->ROTARY[Composer::kPortRotary]);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), text);
    // The port's line starts at 9, "PortB1" takes 6 characters and " IS " takes 4, so the caret
    // stands at 19, in front of "S2".
    EXPECT_EQ(p.box(DocKind::Joystick).SelStart(), 9 + 6 + 4);
    EXPECT_FALSE(hw->portMode());
}

TEST(ComposerHardwareWithEditor, ColourOffPutsTheStatementInBlackWithABlankOnlyWhereNeeded)
{
    Program p;
    p.state.colours.InsertWithColour = 0;
    p.open(DocKind::Joystick, QStringLiteral("PortB2 IS"), 9);
    ComposerWindow* c = p.composer();
    ASSERT_NE(c, nullptr);
    // Switched on directly, without the PORT popup, because the port statement is already in the
    // text and the caret stands behind it.
    c->hardware->setPortMode(true);
    Program::click(c, c->hardware->BTN[2]);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("PortB2 IS S3 "));
    // The 9 characters of "PortB2 IS", one added blank and "S3 " make 13. The caret now follows a
    // blank, so no second one may be put in front of "S4 ".
    p.box(DocKind::Joystick).setSelStart(13);
    // Clicking S3 ended the mode, so it has to be switched on again for S4 to go in bare.
    c->hardware->setPortMode(true);
    Program::click(c, c->hardware->BTN[3]);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("PortB2 IS S3 S4 "));
    p.box(DocKind::Joystick).setSelStart(0);
    p.box(DocKind::Joystick).setSelLength(6);
    EXPECT_EQ(p.box(DocKind::Joystick).SelColor(), QColor(Qt::black));
}

// By the open files: the tab keeps the file name's case, and an extension in capitals names the same
// stick as in small letters.
TEST(ComposerHardwareWithEditor, AFileNamedInCapitalsShowsTheStickOfItsExtension)
{
    struct Case {
        const char* file;
        const char* shownTabs; // the four hardware tabs, '1' shown
        int captioned;         // the stick tab given its caption
        const char* caption;
        const char* slash10;
        bool quiet;            // "/Q" shown
        const char* wcsButton1; // BTN(23) on the WCS picture
    };
    // In "1001" the first and the fourth tab are shown, in "0101" the second and the fourth. An
    // extension that names no stick, as in NOTES.TXT, gives the same result as .F22.
    const Case cases[] = {
        {"FLIGHT.B50", "1001", 0, "F-16 FLCS", "/A", false, "T1"},
        {"flight.b50", "1001", 0, "F-16 FLCS", "/A", false, "T1"},
        {"GAME.ADV", "0101", 1, "PFCS", "/A", false, "1"},
        {"Game.Adv", "0101", 1, "PFCS", "/A", false, "1"},
        {"JET.F22", "1001", 0, "F-22 Pro", "/F", true, "T1"},
        {"NOTES.TXT", "1001", 0, "F-22 Pro", "/F", true, "T1"},
    };
    for (const Case& k : cases) {
        // A new program for each file, so that no tab, caption or open window is carried over from
        // the case before.
        Program p;
        // Set before the Composer opens, so that its first pass already goes by the files.
        p.state.options.ComposerImages = 2;
        p.nameDocument(DocKind::Joystick, QLatin1String(k.file), QStringLiteral("USE WCS\r\n"));
        p.editor.selectTab(1);
        ASSERT_EQ(p.editor.TabStrip1->tabText(0), QLatin1String(k.file));
        ComposerWindow* c = p.composer();
        ASSERT_NE(c, nullptr) << k.file;
        ComposerHardware* hw = c->hardware;
        QString shown;
        for (int i = 0; i < 4; ++i)
            shown += hw->SSTabHardware->isTabVisible(i) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(shown, QLatin1String(k.shownTabs)) << k.file;
        EXPECT_EQ(hw->SSTabHardware->tabText(k.captioned), QLatin1String(k.caption)) << k.file;
        EXPECT_EQ(c->SlashButton[10]->text(), QLatin1String(k.slash10)) << k.file;
        // Asked relative to the Composer, so the answer depends on the button and the parents
        // between them, not on whether the window itself is on screen.
        EXPECT_EQ(c->SlashButton[11]->isVisibleTo(c), k.quiet) << k.file;
        EXPECT_EQ(hw->BTN[23]->text(), QLatin1String(k.wcsButton1)) << k.file;
    }
}

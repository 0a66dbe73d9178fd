// The Composer on the real editor, as main wires them: F2 opens it, its buttons and keys reach the
// editor's documents and commands.
#include "composer/EditorComposerLink.h"
#include "composer/ComposerWindow.h"
#include "editor/documents/Editor.h"
#include "editor/macros/InsertionFixture.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"
#include "support/ScriptedPrompts.h"
#include "support/StandInCommands.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The insertion tests' frame and editor, with the commands not built in yet standing in.
struct Program : InsertionFixture {
    StandInCommands standIns;
    // Built on the editor of the base fixture, which C++ constructs before this member and
    // destroys after it.
    EditorComposerLink composerLink{editor};

    Program()
    {
        standIns.registerIn(mum.commands());
        mum.setEditor(&editor);
    }
    // The destructor body runs before the members and the base go, so the window is deleted while
    // the link, state and editor it was given still exist. In a test that never opened the
    // Composer, loaded gives null and the delete does nothing.
    ~Program() { delete state.windows.loaded(ToolWindow::Composer); }
    // As main sets the hook.
    void buildComposerIn()
    {
        // Takes the present hooks, replaces only the Composer's and sets them back, so a
        // preferences hook set earlier by a test stays in place.
        ToolWindows tools = editor.toolWindows();
        // The hook keeps this Program's address, so it may run only while the Program lives.
        tools.composer = [this](int tab) { ComposerWindow::showComposer(state, editor.documents, composerLink, prompts, tab); };
        editor.setToolWindows(tools);
    }
    ComposerWindow* composer() const { return state.windows.find<ComposerWindow>(ToolWindow::Composer); }
};

} // namespace

TEST(ComposerWithEditor, F2IsDisabledUntilTheComposerIsBuiltInThenOpensItOnItsFirstTab)
{
    Program p;
    QAction* f2 = p.editor.action(QStringLiteral("mnuShowInsertWindow"));
    // With no Composer hook set the action is disabled; setting the hook is what enables it below.
    EXPECT_FALSE(f2->isEnabled());
    p.buildComposerIn();
    ASSERT_TRUE(f2->isEnabled());
    EXPECT_EQ(f2->shortcut(), QKeySequence(Qt::Key_F2));
    f2->trigger();
    ComposerWindow* c = p.composer();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->SSTab1->currentIndex(), 0);
    // Leaves the first tab, so that the second F2 has to bring the same window back to it.
    c->selectTab(4);
    f2->trigger();
    EXPECT_EQ(p.composer(), c);
    EXPECT_EQ(c->SSTab1->currentIndex(), 0);
    // F3, Template: the same window on its templates tab.
    p.editor.action(QStringLiteral("mnuComposerPlugin"))->trigger();
    EXPECT_EQ(p.composer(), c);
    EXPECT_EQ(c->SSTab1->currentIndex(), 6);
}

TEST(ComposerWithEditor, SpacesGoIntoTheMacroFileInFrontOfTheSelectionInBlackAsOneStep)
{
    Program p;
    p.buildComposerIn();
    // Caret at 4 with 3 characters selected: DEF is the selection the blanks must go in front of,
    // not replace.
    p.open(DocKind::Macro, QStringLiteral("ABC DEF"), 4, 3);
    p.editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
    ComposerWindow* c = p.composer();
    ASSERT_NE(c, nullptr);
    c->Text1[8]->setText(QStringLiteral("3"));
    // Taken just before the click, so the comparison below counts this insertion's undo steps
    // alone.
    const int before = p.editor.document(DocKind::Macro).undoHistory().undoCount();
    QTest::mouseClick(c->Command7[1], Qt::LeftButton);
    EXPECT_EQ(p.box(DocKind::Macro).Text(), QStringLiteral("ABC    DEF"));
    // The insertion began at 4 and put in 3 blanks, so the insert position ends at 4 + 3 = 7, just
    // before DEF.
    EXPECT_EQ(p.editor.documents[DocKind::Macro].insertPos(), 7);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QString());
    EXPECT_EQ(p.editor.documents[DocKind::Macro].fileState(), 1);
    EXPECT_EQ(p.editor.document(DocKind::Macro).undoHistory().undoCount(), before + 1);
    // Selects the three inserted blanks, positions 4 to 6, to read their colour alone.
    p.box(DocKind::Macro).setSelStart(4);
    p.box(DocKind::Macro).setSelLength(3);
    EXPECT_EQ(p.box(DocKind::Macro).SelColor(), QColor(Qt::black));
}

TEST(ComposerWithEditor, FindButtonSelectsTheJoystickFileAndLeavesTheCaretAfterTheHead)
{
    Program p;
    p.buildComposerIn();
    p.open(DocKind::Joystick, QStringLiteral("Rem top\r\nBTN S1 /P X\r\n"), 3);
    p.open(DocKind::Macro, QStringLiteral("M1=a"), 0);
    p.editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
    ComposerWindow* c = p.composer();
    ASSERT_NE(c, nullptr);
    // The head is given in lower case and still matches; 0 means found. The first line takes 7
    // characters and its line end 2, so the head starts at 9, and its 7 characters, the trailing
    // blank included, put the caret at 16.
    EXPECT_EQ(c->FindButton(QStringLiteral("btn s1 ")), 0);
    EXPECT_EQ(p.editor.selectedTab(), 1);
    EXPECT_EQ(p.box(DocKind::Joystick).SelStart(), 16);
    EXPECT_EQ(p.box(DocKind::Joystick).SelLength(), 0);
    EXPECT_EQ(p.editor.documents[DocKind::Joystick].insertPos(), 16);

    // A head that is not in the file gives 1 and leaves both the insert position and the caret
    // where the last find put them.
    EXPECT_EQ(c->FindButton(QStringLiteral("BTN T1 ")), 1);
    EXPECT_EQ(p.editor.documents[DocKind::Joystick].insertPos(), 16);
    EXPECT_EQ(p.box(DocKind::Joystick).SelStart(), 16);
}

TEST(ComposerWithEditor, CtrlCInAComposerBoxCopiesTheEditorsSelection)
{
    Program p;
    p.buildComposerIn();
    p.open(DocKind::Joystick, QStringLiteral("BTN S1 /P X"), 0, 6);
    p.editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
    ComposerWindow* c = p.composer();
    ASSERT_NE(c, nullptr);
    QApplication::setActiveWindow(c);
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    QLineEdit* box = c->Text1[8];
    box->setFocus();
    box->setText(QStringLiteral("12"));
    box->selectAll();
    // Ctrl keys are passed on only to enabled items, so Copy is enabled by hand here.
    p.editor.action(QStringLiteral("mnuEditCopy"))->setEnabled(true);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
    // The editor's own Copy, whichever is built in: the stand-in counts, the real one copies.
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(p.standIns.runs.value(QStringLiteral("mnuEditCopy")) == 1 || copied == QStringLiteral("BTN S1"))
        << copied.toStdString();
    // 12 on the clipboard would mean the line edit had handled Ctrl+C itself and copied its own
    // selection.
    EXPECT_NE(copied, QStringLiteral("12"));
}

TEST(ComposerWithEditor, PrefsOpensThePreferencesOnTheirLastTabAndRefreshesAfterThem)
{
    Program p;
    QList<int> shownOnTab;
    ToolWindows tools = p.editor.toolWindows();
    tools.preferences = [&] {
        // Noted while the hook runs, so it shows the start tab as it stood when the preferences
        // opened.
        shownOnTab << p.state.dialogs.PreferencesStartTab;
        p.state.changeFlags.FontChanged = 1; // the refresh after them clears it
    };
    p.editor.setToolWindows(tools);
    p.buildComposerIn();
    p.state.dialogs.PreferencesStartTab = 3;
    p.editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
    ComposerWindow* c = p.composer();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->Command5[1]->isEnabled());
    QTest::mouseClick(c->Command5[1], Qt::LeftButton);
    EXPECT_EQ(shownOnTab, QList<int>{3});
    // The hook set this to 1 during the click, so 0 here shows that the refresh ran after the hook
    // returned.
    EXPECT_EQ(p.state.changeFlags.FontChanged, 0);
}

/*
 * Tests the find window with its Find, Replace and Go to line tabs, together with the editor it
 * searches. FindFixture holds a loaded editor in its frame; a test opens a document, gets the
 * window from the editor, drives its controls, then reads the selection, text and undo steps back
 * from the document's text box. Messages are announced to the fixture's prompts before the action
 * that raises them. The first group works inside the process with synthetic events, the second
 * sends keys through the window system, and the last test starts the program as a separate
 * process. Closing the window destroys it, so tests that unload it watch it through a QPointer.
 */
#include "editor/surface/DocumentViews.h"
#include "editor/commands/FindAndReplace.h"
#include "support/RecordingHelpViewer.h"
#include "support/TempFolder.h"
#include "support/EditorInFrame.h"
#include "support/UserInput.h"
#include "DialogDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A loaded editor in the frame and its find window, opened as the Edit menu does.
struct FindFixture : EditorInFrame {
    FindFixture() { load(); }
    // The window on a tab with the joystick file chosen, as Find and Replace open it.
    FindAndReplace* dialog(int tab)
    {
        // Gives the window already loaded, if there is one, so calling this again keeps the search
        // state; after an unload it makes a fresh one.
        FindAndReplace* d = editor.findAndReplace();
        EXPECT_TRUE(DialogDriver::activate(d)) << "the find window did not become active";
        // Tabs 0, 1 and 2 are Find, Replace and Go to line. Tab 2 takes the second branch below
        // and clicks the Replace tab's joystick option.
        d->selectTab(tab);
        (tab == 0 ? d->OptionJoystickF : d->OptionJoystickR)->click();
        return d;
    }
    void typeInto(QComboBox* combo, const QString& text)
    {
        combo->setFocus();
        // Selecting everything first makes the keys replace the old text instead of adding to it.
        // The text arrives as key events, as from a user, so the box sees an edit.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
    }
};

} // namespace

TEST(FindAndReplace, FindFirstFindNextThenNoFurtherInstances)
{
    FindFixture f;
    f.open(DocKind::Joystick, QStringLiteral("ab ab"));
    FindAndReplace* d = f.dialog(0);
    f.typeInto(d->ComboTextFind, QStringLiteral("ab"));

    // "ab ab" has matches at 0 and 3. The first click selects 0 to 1 and turns the caption to
    // "Find next", the second selects 3 to 4, and the third finds nothing more and turns the
    // caption back.
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    RichTextBox& b = f.box(DocKind::Joystick);
    EXPECT_EQ(b.SelStart(), 0);
    EXPECT_EQ(b.SelLength(), 2);
    EXPECT_EQ(f.mum.panelText(3), QStringLiteral("Line no: 1"));
    EXPECT_EQ(d->Command1->text(), QStringLiteral("Find next"));

    QTest::mouseClick(d->Command1, Qt::LeftButton);
    EXPECT_EQ(b.SelStart(), 3);
    EXPECT_EQ(b.SelLength(), 2);

    f.prompts.expectMessage(QStringLiteral("No further instances of \"ab\" found in untitled.b50"));
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    f.prompts.finish();
    EXPECT_EQ(f.prompts.last().title, QStringLiteral("You found 'em all!"));
    EXPECT_EQ(f.prompts.last().icon, int(Prompts::Exclamation));
    EXPECT_EQ(d->Command1->text(), QStringLiteral("Find first"));
    EXPECT_EQ(d->ComboTextFind->count(), 1); // searched three times, one history entry
}

TEST(FindAndReplace, MatchCaseAndWholeWordsAgreeOnBothTabs)
{
    FindFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN"));
    FindAndReplace* d = f.dialog(0);
    // Each tab has its own pair of check boxes, but they stand for one setting: ticking a box on
    // one tab must tick its twin on the other.
    QTest::mouseClick(d->MatchCaseF, Qt::LeftButton);
    EXPECT_TRUE(d->MatchCaseR->isChecked());
    f.typeInto(d->ComboTextFind, QStringLiteral("btn"));
    f.prompts.expectMessage(QStringLiteral("\"btn\" not found in untitled.b50"));
    d->Command1_Click();
    f.prompts.finish();
    EXPECT_EQ(f.prompts.last().title, QStringLiteral("Text not found"));

    // Unticked on the Replace tab, the Find tab's search finds it.
    d->selectTab(1);
    QTest::mouseClick(d->MatchCaseR, Qt::LeftButton);
    EXPECT_FALSE(d->MatchCaseF->isChecked());
    QTest::mouseClick(d->WholeWordR, Qt::LeftButton);
    EXPECT_TRUE(d->WholeWordF->isChecked());
    // Case no longer matters here, but whole words does: "BT" is only the first part of the word
    // "BTN", so it must not be found.
    d->writeFindBox(d->ComboTextReplaceFind, QStringLiteral("BT"));
    f.prompts.expectMessage(QStringLiteral("\"BT\" not found in untitled.b50"));
    d->Command3_Click();
    f.prompts.finish();
    d->selectTab(0);
    // With whole words still on and case off, "btn" matches the whole of "BTN", from 0 with length
    // 3. This shows that the Find tab's search uses the settings made on the Replace tab.
    d->writeFindBox(d->ComboTextFind, QStringLiteral("btn"));
    d->Command1_Click();
    EXPECT_EQ(f.box(DocKind::Joystick).SelStart(), 0);
    EXPECT_EQ(f.box(DocKind::Joystick).SelLength(), 3);
}

TEST(FindAndReplace, ReplaceAllIsOneStepAndKeepsTheColours)
{
    struct Case {
        const char* name;
        const char* what;
        const char* with;
        const char* result;
        int count;
        int history;
    };
    // The second case would never end, or would count too many, if the search looked again inside
    // text it had just put in: three replacements of "a" by "aa" give six letters. The last column
    // is the length of the replacement history, where an empty replacement is not entered.
    const Case cases[] = {
        {"same length", "a", "b", "x bbb y", 3, 1},
        {"replacement holds the search text", "a", "aa", "x aaaaaa y", 3, 1},
        {"not there", "q", "z", "x aaa y", 0, 1},
        {"empty replacement deletes", "a", "", "x  y", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FindFixture f;
        f.open(DocKind::Joystick, QStringLiteral("x aaa y"));
        RichTextBox& b = f.box(DocKind::Joystick);
        // The flag is up only while the test paints, and the undo history is reset afterwards, so
        // the painting is not part of what is measured below.
        f.editor.documents.IgnoreTextChange = 1;
        const QColor red(Qt::red), green(Qt::green), blue(Qt::blue);
        auto paint = [&](int start, int length, const QColor& colour) {
            b.setSelStart(start);
            b.setSelLength(length);
            b.setSelColor(colour);
        };
        // In "x aaa y" this colours the x at 0, the three letters at 2 to 4, and the y at 6,
        // leaving the spaces alone. Three colours show whether the text around a replacement keeps
        // its own.
        paint(0, 1, red);
        paint(2, 3, green);
        paint(6, 1, blue);
        f.editor.documents.IgnoreTextChange = 0;
        f.editor.views().resetUndo(DocKind::Joystick);
        const int stepsBefore = f.steps(DocKind::Joystick);

        FindAndReplace* d = f.dialog(1);
        d->writeFindBox(d->ComboTextReplaceFind, QString::fromLatin1(c.what));
        d->ComboTextReplaceWith->setEditText(QString::fromLatin1(c.with));
        f.prompts.expectMessage(QString::number(c.count) + QStringLiteral(" replacements were made in untitled.b50"));
        d->Command6_Click(); // what the button runs once a find has enabled it
        f.prompts.finish();
        EXPECT_EQ(f.prompts.last().title, QStringLiteral("Replaced 'em all for you. Now buy me a drink"));
        EXPECT_EQ(f.prompts.last().icon, int(Prompts::Information));
        EXPECT_EQ(b.Text(), QString::fromLatin1(c.result));
        // Holds for the case with no match too: with 0 replacements the document still gets file
        // state 1 and one more undo step.
        EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 1);
        // Three replacements must be undone together, so they add one step and not three.
        EXPECT_EQ(f.steps(DocKind::Joystick), stepsBefore + 1);
        EXPECT_EQ(d->ComboTextReplaceWith->count(), c.history);
        EXPECT_EQ(d->Command3->text(), QStringLiteral("Find first"));
        EXPECT_FALSE(d->Command5->isEnabled());
        const QString text = b.Text();
        auto colourAt = [&](int pos) {
            b.setSelStart(pos);
            b.setSelLength(1);
            return b.SelColor();
        };
        EXPECT_EQ(colourAt(0), red);
        // The y is looked up from the end because its position moves with the replacement: index 6
        // for "b", 9 for "aa" and 3 when the letters are deleted.
        EXPECT_EQ(colourAt(int(text.size()) - 1), blue);
        // After a deletion position 2 holds the second space and not replaced text, so the green
        // check is left out; with no match there is no replacement to check.
        if (c.count > 0 && c.with[0]) {
            EXPECT_EQ(colourAt(2), green);
        }
    }
}

TEST(FindAndReplace, ReplaceThenFindNextGoesOnAfterTheReplacement)
{
    FindFixture f;
    // The matches touch each other, so a search that resumed one place too far or too early would
    // show. After the first "a" becomes "b", the next match must be at 1, directly behind it.
    f.open(DocKind::Joystick, QStringLiteral("aaaa"));
    FindAndReplace* d = f.dialog(1);
    f.typeInto(d->ComboTextReplaceFind, QStringLiteral("a"));
    d->ComboTextReplaceWith->setEditText(QStringLiteral("b"));
    QTest::mouseClick(d->Command3, Qt::LeftButton);
    ASSERT_TRUE(d->Command5->isEnabled());
    QTest::mouseClick(d->Command5, Qt::LeftButton);
    RichTextBox& b = f.box(DocKind::Joystick);
    EXPECT_EQ(b.Text(), QStringLiteral("baaa"));
    // Replace needs a found match to act on. Once that match is used up the button goes off, and
    // it comes back with the next successful find.
    EXPECT_FALSE(d->Command5->isEnabled());
    EXPECT_EQ(d->Command3->text(), QStringLiteral("Find next"));
    QTest::mouseClick(d->Command3, Qt::LeftButton);
    EXPECT_EQ(b.SelStart(), 1);
    EXPECT_TRUE(d->Command5->isEnabled());
}

TEST(FindAndReplace, ReplaceOnAMovedSelectionFindsInsteadOfWriting)
{
    FindFixture f;
    f.open(DocKind::Joystick, QStringLiteral("ab cd ab"));
    FindAndReplace* d = f.dialog(1);
    d->writeFindBox(d->ComboTextReplaceFind, QStringLiteral("ab"));
    d->ComboTextReplaceWith->setEditText(QStringLiteral("X"));
    // Selects the first "ab", at 0, and so arms Replace. The selection is then moved behind the
    // window's back.
    d->Command3_Click();
    RichTextBox& b = f.box(DocKind::Joystick);
    b.setSelStart(3);
    b.setSelLength(2); // the user selected "cd"
    // The selection is no longer the match that was found, so this press writes nothing and
    // searches instead. Only the second press, with the "ab" at 6 selected, replaces it.
    d->Command5_Click();
    EXPECT_EQ(b.Text(), QStringLiteral("ab cd ab"));
    EXPECT_EQ(b.SelStart(), 6); // the next match, ready to be replaced
    EXPECT_TRUE(d->Command5->isEnabled());
    d->Command5_Click();
    EXPECT_EQ(b.Text(), QStringLiteral("ab cd X"));
}

TEST(FindAndReplace, CancelKeepsTheStateAndEscapeUnloads)
{
    FindFixture f;
    f.open(DocKind::Joystick, QStringLiteral("ab ab"));
    FindAndReplace* d = f.dialog(0);
    f.typeInto(d->ComboTextFind, QStringLiteral("ab"));
    QTest::mouseClick(d->MatchCaseF, Qt::LeftButton);
    d->Command1_Click();
    // Cancel only hides the window: the editor hands back the same object, with its history, ticks
    // and search position intact. Escape, further down, discards all of that.
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(f.editor.findAndReplace(), d);
    EXPECT_EQ(d->ComboTextFind->count(), 1);
    EXPECT_TRUE(d->MatchCaseR->isChecked());
    EXPECT_EQ(d->Command1->text(), QStringLiteral("Find next"));

    ASSERT_TRUE(DialogDriver::activate(d));
    // Picks the macro file so that a target of 1 in the next window comes from a fresh start and
    // is not left over from this one.
    d->OptionMacroF->click();
    d->ComboTextFind->setFocus();
    // The key goes to the widget that really has the focus, inside the combo box, so this also
    // shows that the box does not keep Escape for itself.
    QTest::keyClick(DialogDriver::focus(), Qt::Key_Escape);
    EXPECT_EQ(f.state.windows.loaded(ToolWindow::FindAndReplace), nullptr);
    const QPointer<FindAndReplace> closed = d;
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, 5000)) << "the window was not destroyed";

    FindAndReplace* again = f.editor.findAndReplace();
    EXPECT_EQ(again->ComboTextFind->count(), 0);
    EXPECT_EQ(again->Command1->text(), QStringLiteral("Find first"));
    EXPECT_EQ(again->Command3->text(), QStringLiteral("Find first"));
    EXPECT_EQ(again->TargetDocument, 1);
    // A fresh window starts on the Replace tab, although this one was last used on the Find tab.
    EXPECT_EQ(again->SSTab1->currentIndex(), 1);
    EXPECT_FALSE(again->Command5->isEnabled());
    EXPECT_FALSE(again->MatchCaseF->isChecked());
    again->close();
}

TEST(FindAndReplace, OneKeepOnTopBoxSetsAllThree)
{
    FindFixture f;
    FindAndReplace* d = f.dialog(1);
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    // A check box answers clicks on its indicator and label but not on the blank rest of its
    // rectangle, so the spot is given: eight pixels in from the right edge, at mid height.
    QTest::mouseClick(d->Check7, Qt::LeftButton, Qt::NoModifier, QPoint(d->Check7->width() - 8, d->Check7->height() / 2));
    EXPECT_FALSE(d->Check6->isChecked());
    EXPECT_FALSE(d->Check7->isChecked());
    EXPECT_FALSE(d->Check8->isChecked());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a widget when its window flags are changed, so the window has to be shown again
    // after the stay-on-top flag is dropped.
    EXPECT_TRUE(d->isVisible());
    d->close();
}

TEST(FindAndReplace, ANewFindTextResetsTheReplaceTabButAPickedEntryDoesNot)
{
    FindFixture f;
    f.open(DocKind::Joystick, QStringLiteral("ab cd ab"));
    FindAndReplace* d = f.dialog(1);
    // The search below puts "ab" into the history, which gives the test an entry to pick.
    f.typeInto(d->ComboTextReplaceFind, QStringLiteral("ab"));
    d->Command3_Click();
    ASSERT_EQ(d->Command3->text(), QStringLiteral("Find next"));

    // Picking a history entry is no edit.
    d->ComboTextReplaceFind->setFocus();
    d->ComboTextReplaceFind->setCurrentIndex(0);
    EXPECT_EQ(d->Command3->text(), QStringLiteral("Find next"));

    d->selectTab(0);
    f.typeInto(d->ComboTextFind, QStringLiteral("cd"));
    d->selectTab(1);
    // The find text follows the user from tab to tab. Because "cd" differs from the "ab" searched
    // here before, the earlier search no longer counts: the caption starts over, and Replace and
    // Replace all wait for a new find.
    EXPECT_EQ(d->ComboTextReplaceFind->currentText(), QStringLiteral("cd"));
    EXPECT_EQ(d->Command3->text(), QStringLiteral("Find first"));
    EXPECT_FALSE(d->Command5->isEnabled());
    EXPECT_FALSE(d->Command6->isEnabled());

    // The same text copied back and forth changes nothing.
    d->Command3_Click();
    d->selectTab(0);
    d->selectTab(1);
    EXPECT_EQ(d->Command3->text(), QStringLiteral("Find next"));
    EXPECT_TRUE(d->Command6->isEnabled());
}

TEST(FindAndReplace, GoToLine)
{
    struct Case {
        const char* typed;
        int start, length; // -1: "The line number is invalid"
    };
    const QString text = QStringLiteral("l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9\r\nl10\r\nl11\r\nl12\r\nlast");
    // The number is read from the front of the text: "3.9" gives 3, and " 12abc" gives 12 after
    // the blank is skipped. Text without a leading number is refused like 0, and so is 999, as
    // there are 13 lines.
    const Case cases[] = {
        {"0", -1, 0}, {"", -1, 0}, {"abc", -1, 0}, {"999", -1, 0},
        {"3.9", 8, 4}, {" 12abc", 46, 5}, {"13", 51, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FindFixture f;
        f.open(DocKind::Joystick, text);
        FindAndReplace* d = f.dialog(2);
        d->LineToFind->setText(QString::fromLatin1(c.typed));
        if (c.start < 0)
            f.prompts.expectMessage(QStringLiteral("The line number is invalid"));
        QTest::mouseClick(d->Command7, Qt::LeftButton);
        f.prompts.finish();
        RichTextBox& b = f.box(DocKind::Joystick);
        if (c.start < 0) {
            EXPECT_EQ(f.prompts.last().title, QStringLiteral("Check the value you entered!"));
            continue;
        }
        EXPECT_EQ(b.SelStart(), c.start);
        EXPECT_EQ(b.SelLength(), c.length);
        // The document's stored insert position has to follow the jump as well as the visible
        // selection.
        EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), c.start);
        EXPECT_EQ(f.mum.panelText(3), QStringLiteral("Line no: ") + QString::number(b.GetLineFromChar(c.start) + 1));
    }
    FindFixture f;
    FindAndReplace* d = f.dialog(2);
    d->LineToFind->setText(QStringLiteral("1"));
    d->Command7_Click();
    EXPECT_EQ(f.box(DocKind::Joystick).SelLength(), 0);
    EXPECT_EQ(f.mum.panelText(3), QStringLiteral("Line no: 1"));
}

TEST(FindAndReplace, HelpFollowsTheTab)
{
    FindFixture f;
    RecordingHelpViewer help;
    f.state.services.helpViewer = &help;
    FindAndReplace* d = f.dialog(0);
    // One help button serves all three tabs, and the topic depends on the tab showing when it is
    // pressed. The recorded list checks both the topics and their order.
    for (int tab : {0, 1, 2}) {
        d->selectTab(tab);
        QTest::mouseClick(d->Command10, Qt::LeftButton);
    }
    EXPECT_EQ(help.requests, (QStringList{"context 3025", "context 3030", "context 3035"}));
}

TEST(FindAndReplace, GoToLineShowsTheJoystickFileFirst)
{
    FindFixture f;
    f.open(DocKind::Joystick, QStringLiteral("l1\r\nl2\r\nl3"));
    f.open(DocKind::Macro, QStringLiteral("m1"));
    ASSERT_EQ(f.editor.selectedTab(), 2);
    FindAndReplace* d = f.dialog(2);
    d->LineToFind->setText(QStringLiteral("2"));
    QTest::mouseClick(d->Command7, Qt::LeftButton);
    EXPECT_EQ(f.editor.selectedTab(), 1);
    EXPECT_TRUE(f.box(DocKind::Joystick).isVisible());
    EXPECT_EQ(f.box(DocKind::Joystick).SelStart(), 4);
    EXPECT_EQ(f.box(DocKind::Joystick).SelLength(), 4);
}

TEST(FindAndReplace, AProtectedMacroFileRefusesReplaceAndReplaceAll)
{
    FindFixture f;
    f.open(DocKind::Macro, QStringLiteral("aa aa"));
    f.editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
    FindAndReplace* d = f.dialog(1);
    QTest::mouseClick(d->OptionMacroR, Qt::LeftButton);
    d->writeFindBox(d->ComboTextReplaceFind, QStringLiteral("aa"));
    d->ComboTextReplaceWith->setEditText(QStringLiteral("b"));
    // Finding is still allowed in a protected file. It is done first so that Replace has a match
    // selected and is stopped by the protection and not for want of a match.
    d->Command3_Click();
    const QString refused = QStringLiteral("untitled.m50 is protected and can't be edited.");
    f.prompts.expectMessage(refused);
    d->Command5_Click();
    f.prompts.expectMessage(refused);
    d->Command6_Click();
    f.prompts.finish();
    EXPECT_EQ(f.box(DocKind::Macro).Text(), QStringLiteral("aa aa"));
    // A refusal must not mark the file as changed either.
    EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 0);
}

// ---- On real windows: keys go where the window system sends them ----

namespace {

// Under twm the keyboard would follow the pointer: it is parked away from the program's windows.
struct FindWindowRealWindow : ::testing::Test {
    void SetUp() override { UserInput::parkPointer(); }
};

// True when the focus is on the widget or on something inside it, such as the line edit of a combo
// box. Qt does not count a widget as its own ancestor, hence the separate comparison; with no
// focus at all the answer is false.
bool focusIsIn(QWidget* w)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

// The control has the keyboard, itself or through the widget it hands its focus to.
bool tookFocus(QWidget* control)
{
    QWidget* target = control;
    // A proxy can have a proxy of its own, so the chain is followed to its end. The final target
    // need not lie inside the control, which is why both are tested.
    while (target->focusProxy())
        target = target->focusProxy();
    return focusIsIn(control) || focusIsIn(target);
}

// The window as a user opens it: the frame active, the command's keys pressed in the joystick text. Null
// when it did not come up active.
FindAndReplace* openWithKeys(FindFixture& f, const QString& keys)
{
    if (!UserInput::activate(&f.mum))
        return nullptr;
    f.box(DocKind::Joystick).setFocus();
    if (!UserInput::waitFor([&] { return focusIsIn(&f.box(DocKind::Joystick)); }) || !UserInput::keys(keys))
        return nullptr;
    FindAndReplace* d = nullptr;
    const bool up = UserInput::waitFor([&] {
        // Looks the window up without creating it: calling findAndReplace() here would make one
        // even if the keys had done nothing. The lookup is repeated on each poll because the
        // window appears only after the keys have been handled.
        d = f.state.windows.find<FindAndReplace>(ToolWindow::FindAndReplace);
        return d && d->isActiveWindow();
    });
    return up ? d : nullptr;
}

// The window is released at once and then destroyed.
void expectUnloaded(FindFixture& f, const QPointer<FindAndReplace>& window)
{
    EXPECT_EQ(f.state.windows.loaded(ToolWindow::FindAndReplace), nullptr);
    EXPECT_TRUE(UserInput::waitFor([&] { return window.isNull(); })) << "the find window is still there";
}

// The controls of a tab that can take the focus, with the tab bar and the buttons below the tabs.
QList<QWidget*> focusableOn(FindAndReplace& d, int tab)
{
    // The list has a fixed order, these three and then the tab's own controls, so an index counted
    // on one window names the same control on another one in the same state.
    QList<QWidget*> controls{d.SSTab1->tabBar(), d.Command10, d.Command9};
    // The lists that drop down from combo boxes are children as well but live in windows of their
    // own, so the window() test leaves them out.
    for (QWidget* w : d.SSTab1->widget(tab)->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w->isEnabled() && w->window() == &d) // not a drop-down list
            controls << w;
    return controls;
}

} // namespace

TEST_F(FindWindowRealWindow, OkEscapeTheCloseBoxAndTheEditorsUnloadEachUnloadIt)
{
    struct Way {
        const char* name;
        std::function<bool(FindFixture&, FindAndReplace&)> unload;
    };
    // Each entry returns whether the unload could be carried out; whether the find window is
    // really gone is checked afterwards, in the same way for all of them.
    const Way ways[] = {
        {"OK", [](FindFixture&, FindAndReplace& d) {
             d.Command9->setFocus();
             return UserInput::keys("space");
         }},
        {"Escape in the find box", [](FindFixture&, FindAndReplace&) { return UserInput::keys("Escape"); }},
        // What the platform does when the window manager asks the window to close.
        {"close box", [](FindFixture&, FindAndReplace& d) { return d.windowHandle()->close(); }},
        {"File > Exit", [](FindFixture& f, FindAndReplace&) {
             f.mum.setEditor(&f.editor); // as main wires them: the frame unloads the editor
             f.editor.action(QStringLiteral("mnuFileExit"))->trigger();
             return !f.mum.isVisible();
         }},
        {"the editor's own close", [](FindFixture& f, FindAndReplace&) {
             auto* sub = qobject_cast<QMdiSubWindow*>(f.editor.parentWidget());
             return sub && sub->close();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A new editor and frame for each way, since two of the ways close the editor itself.
        FindFixture f;
        f.open(DocKind::Joystick, QStringLiteral("ab ab"));
        FindAndReplace* d = openWithKeys(f, QStringLiteral("ctrl+f"));
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(UserInput::type(QStringLiteral("ab")));
        d->Command1->click();
        ASSERT_EQ(d->ComboTextFind->count(), 1);
        ASSERT_TRUE(UserInput::activate(d));
        // The OK and Escape ways send real keys, which go to whatever has the focus, so the test
        // waits until the keyboard is in the find box before going on.
        d->ComboTextFind->setFocus();
        ASSERT_TRUE(UserInput::waitFor([&] { return focusIsIn(d->ComboTextFind); }));

        // Taken while the window still exists. After the unload the plain pointer may dangle, but
        // this one turns null.
        const QPointer<FindAndReplace> window = d;
        ASSERT_TRUE(way.unload(f, *d));
        expectUnloaded(f, window);
        // The next opening starts afresh.
        FindAndReplace* again = f.editor.findAndReplace();
        // An empty history proves a new object and not the old one shown again. It is deleted by
        // hand so that nothing is left open for the next way.
        EXPECT_NE(again, nullptr);
        EXPECT_EQ(again->ComboTextFind->count(), 0);
        delete again;
    }
}

TEST_F(FindWindowRealWindow, EscapeUnloadsItWhicheverControlHasTheFocus)
{
    FindFixture f;
    for (int tab : {0, 1, 2}) {
        // Counts the controls on a window that is never shown, so the loop knows its length before
        // any window is opened with keys.
        const qsizetype controls = [&] {
            FindAndReplace probe(f.editor.views());
            return focusableOn(probe, tab).size();
        }();
        // Three entries are in the list for any tab, so more than three means that the tab added
        // controls of its own.
        ASSERT_GT(controls, 3);
        for (qsizetype i = 0; i < controls; ++i) {
            // Escape destroys the window, so each control needs a newly opened one. The control is
            // then found again by its index.
            FindAndReplace* d = openWithKeys(f, QStringLiteral("ctrl+f"));
            ASSERT_NE(d, nullptr);
            d->selectTab(tab);
            QWidget* control = focusableOn(*d, tab).at(i);
            // Names the tab, class and caption of the control in a failure, since the loop index
            // alone would not tell which one kept the key.
            SCOPED_TRACE(QStringLiteral("tab %1, %2 \"%3\"")
                             .arg(tab)
                             .arg(QString::fromLatin1(control->metaObject()->className()),
                                  control->property("text").toString())
                             .toStdString());
            control->setFocus();
            ASSERT_TRUE(UserInput::waitFor([&] { return tookFocus(control); }));
            const QPointer<FindAndReplace> window = d;
            ASSERT_TRUE(UserInput::keys(QStringLiteral("Escape")));
            expectUnloaded(f, window);
        }
    }
}

TEST_F(FindWindowRealWindow, AfterGoToLineTypedTextReplacesTheLine)
{
    FindFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN 1\r\nBTN 2\r\nBTN 3\r\nBTN 4"));
    FindAndReplace* d = openWithKeys(f, QStringLiteral("ctrl+g"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(UserInput::waitFor([&] { return focusIsIn(d->LineToFind); }));
    ASSERT_TRUE(UserInput::keys(QStringLiteral("3 Return")));
    RichTextBox& b = f.box(DocKind::Joystick);
    // The keys pass through the window system, so the jump is not finished when they have been
    // sent. Typing before the line is selected could put the text in the wrong place.
    ASSERT_TRUE(UserInput::waitFor([&] { return b.SelLength() == 7; }));
    ASSERT_TRUE(UserInput::type(QStringLiteral("NEW")));
    EXPECT_TRUE(UserInput::waitFor([&] { return b.Text() == QStringLiteral("BTN 1\r\nBTN 2\r\nNEWBTN 4"); }))
        << b.Text().toStdString();
    EXPECT_TRUE(UserInput::waitFor([&] { return f.mum.isActiveWindow(); }));
    // Go to line hands the keyboard to the frame but leaves its own window open, with the number
    // still in it.
    EXPECT_EQ(d->LineToFind->text(), QStringLiteral("3"));
}

// An editable combo box completes typed text from its entries, so "LINE" could grow into the "LINE
// FIFTEEN" used before. The test puts the longer text into both histories and checks that the
// shorter one stays as typed.
TEST_F(FindWindowRealWindow, TypedTextIsWhatIsSearchedAfterALongerOneWasUsed)
{
    FindFixture f;
    f.open(DocKind::Joystick, QStringLiteral("LINE ONE\r\nLINE TWO"));
    FindAndReplace* d = openWithKeys(f, QStringLiteral("ctrl+r"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(UserInput::waitFor([&] { return focusIsIn(d->ComboTextReplaceFind); }));
    ASSERT_TRUE(UserInput::type(QStringLiteral("ONE")));
    d->ComboTextReplaceWith->setFocus();
    ASSERT_TRUE(UserInput::waitFor([&] { return focusIsIn(d->ComboTextReplaceWith); }));
    ASSERT_TRUE(UserInput::type(QStringLiteral("LINE FIFTEEN")));
    // A successful find is what enables Replace all; without it the click further down would do
    // nothing.
    d->Command3->click();
    f.prompts.expectMessage(QStringLiteral("1 replacements were made in untitled.b50"));
    d->Command6->click();
    f.prompts.finish();
    ASSERT_EQ(f.box(DocKind::Joystick).Text(), QStringLiteral("LINE LINE FIFTEEN\r\nLINE TWO"));
    ASSERT_EQ(d->ComboTextReplaceWith->count(), 1);

    // Typed over in the window, active: "LINE" stays "LINE".
    const auto typeOver = [&](QComboBox* box) {
        EXPECT_TRUE(UserInput::activate(d));
        box->setFocus();
        EXPECT_TRUE(UserInput::waitFor([&] { return d->isActiveWindow() && focusIsIn(box); }));
        box->lineEdit()->selectAll();
        EXPECT_TRUE(UserInput::type(QStringLiteral("LINE")));
        // Waits only for the beginning of the text, so a wrongly completed "LINE FIFTEEN" ends the
        // wait too and is then caught by the exact comparison after the call.
        EXPECT_TRUE(UserInput::waitFor([&] { return box->lineEdit()->text().startsWith(QStringLiteral("LINE")); }));
    };
    typeOver(d->ComboTextReplaceWith);
    EXPECT_EQ(d->ComboTextReplaceWith->currentText(), QStringLiteral("LINE"));

    // The Find tab: "LINE FIFTEEN" searched once, then "LINE" typed and searched.
    d->selectTab(0);
    d->writeFindBox(d->ComboTextFind, QStringLiteral("LINE FIFTEEN"));
    d->Command1->click();
    ASSERT_EQ(d->ComboTextFind->count(), 1);
    RichTextBox& b = f.box(DocKind::Joystick);
    // The 12 characters of "LINE FIFTEEN" are selected before the shorter text is typed, so the
    // later length of 4 can only come from a new search.
    ASSERT_EQ(b.SelLength(), 12);
    typeOver(d->ComboTextFind);
    EXPECT_EQ(d->ComboTextFind->currentText(), QStringLiteral("LINE"));
    d->Command1->click();
    // New text starts again at the top of the document: the match is the first "LINE", at 0, and
    // not the one at 5 where the previous match began.
    EXPECT_EQ(b.SelStart(), 0);
    EXPECT_EQ(b.SelLength(), 4);
}

// The program itself, started in a program folder of its own on this test's X display and driven with keys
// through the X server: File > Exit with the find window and the Composer open ends the process. It needs
// an X server to type into another process, so offscreen it is skipped; the run under Xvfb runs it.
TEST(TarvikTwoRealWindow, ExitWithTheFindWindowAndTheComposerOpenEndsTheProcess)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "keys reach another process only through an X server";
    UserInput::parkPointer();
    TempFolder dir;
    const QString program = dir.file(QStringLiteral("TarvikTwo"));
    // The program is copied so that its settings file lies in the temporary folder, where the test
    // can prepare it before the start and read it back at the end.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/TarvikTwo"), program));
    dir.write(QStringLiteral("Tarvik2.ini"), "[FileLocations]\r\nFirstTimeUsed=0\r\nShowTips=0\r\n");

    QProcess tarvik;
    // Error output is joined to normal output, so the readAll() in the failure messages shows
    // both.
    tarvik.setProcessChannelMode(QProcess::MergedChannels);
    tarvik.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child inherits this process's environment and with it the display; the platform is set
    // to xcb so that its windows exist on the X server, where keys can reach them.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    tarvik.setProcessEnvironment(env);
    tarvik.start(program, {});
    ASSERT_TRUE(tarvik.waitForStarted(10000));
    const QString pid = QString::number(tarvik.processId());
    // A failed ASSERT leaves the test at once. This guard then ends a program that is still
    // running, before the process object and the temporary folder are destroyed.
    const auto stop = qScopeGuard([&] {
        if (tarvik.state() != QProcess::NotRunning) {
            tarvik.kill();
            tarvik.waitForFinished(5000);
        }
    });
    const auto xdotool = [](const QStringList& arguments) { return UserInput::detail::runXdotoolOnly(arguments); };
    // The program's shown window with this title (--all: every condition holds, not any one of them).
    const auto windowOf = [&](const QString& title, QString& id) {
        // Polls for up to 20 seconds. The id is emptied whenever nothing is found, so a stale id
        // from an earlier call cannot pass for a hit, and the process id keeps out windows of
        // other programs with the same title.
        return UserInput::waitFor(
            [&] {
                const std::optional<QStringList> found =
                    UserInput::detail::searchWindows({"--all", "--onlyvisible", "--pid", pid, "--name", title});
                id = found && !found->isEmpty() ? found->first() : QString();
                return !id.isEmpty();
            },
            20000);
    };
    // Keys for the frame: it gets the keyboard first, as a click on it would give it.
    QString frame;
    ASSERT_TRUE(windowOf(QStringLiteral("^Tarvik Two"), frame)) << tarvik.readAll().toStdString();
    // The string is split at blanks into separate key presses: "alt+f x" sends alt+f and then x.
    // The focus is set each time because a window opened by the previous keys may have taken it.
    const auto keysToFrame = [&](const QString& keys) {
        return xdotool({"windowfocus", "--sync", frame}) && xdotool(QStringList{"key", "--delay", "50"} + keys.split(' '));
    };

    QString find, composer;
    ASSERT_TRUE(keysToFrame(QStringLiteral("ctrl+f")));
    ASSERT_TRUE(windowOf(QStringLiteral("^Find and Replace$"), find));
    ASSERT_TRUE(keysToFrame(QStringLiteral("F2")));
    ASSERT_TRUE(windowOf(QStringLiteral("^Composer"), composer));
    // Both are still up when Exit is chosen.
    ASSERT_TRUE(windowOf(QStringLiteral("^Find and Replace$"), find));

    ASSERT_TRUE(keysToFrame(QStringLiteral("alt+f x")));
    // Waits for the process itself to end, not just for its windows to vanish: a window left
    // behind can keep the event loop alive.
    ASSERT_TRUE(UserInput::waitFor([&] { return tarvik.state() == QProcess::NotRunning; }, 20000))
        << "the program is still running";
    // A crash during the exit would also end the process, so a normal exit with code 0 is required
    // as well.
    EXPECT_EQ(tarvik.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarvik.exitCode(), 0) << tarvik.readAll().toStdString();
    // The Composer was closed by the editor's unload and saved its place on the way.
    EXPECT_TRUE(dir.read(QStringLiteral("Tarvik2.ini")).contains("ComposerTop=")) << dir.read(QStringLiteral("Tarvik2.ini")).toStdString();
}

// Kestro on the real editor in its frame: the keyboard, the toggles, the statement and the Insert
// buttons as a user clicks them.
#include "editor/macros/InsertionFixture.h"
#include "keysyntax/EditorKestroLink.h"
#include "keysyntax/KestroWindow.h"
#include "keysyntax/KeysBoxReceiver.h"
#include "platform/ToggleLabel.h"
#include "support/UserInput.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Speedy as Kestro sees it: a keys box that records every text it is given.
struct RecordingKeysBox : QWidget, KeysBoxReceiver {
    QStringList texts;
    void setKeysText(const QString& text) override { texts << text; }
};

// Drives the Kestro window with real mouse clicks and checks its boxes, the documents and the
// Speedy receiver. The fixture builds on an editor in its frame, then points the editor's Kestro
// and remark callbacks at itself, so F4 opens the window under test and a remark is answered from
// a string. A typical test opens a document, clicks a key to fill the code boxes, appends them to
// the statement and clicks an Insert button. Options are changed directly on the window between
// clicks.
struct KestroRealWindow : ::testing::Test, InsertionFixture {
    EditorKestroLink link{editor};
    QString remAnswer;

    KestroRealWindow()
    {
        UserInput::parkPointer();
        mum.move(0, 0);
        // Takes the present callbacks and replaces just two, so the editor's other tool windows
        // keep theirs.
        ToolWindows tools = editor.toolWindows();
        // Reads the member at the time of the call, so a test can change the answer between two
        // clicks.
        tools.remPrompt = [this] { return remAnswer; };
        tools.kestro = [this] { RAWform::showKestro(state, link); };
        editor.setToolWindows(tools);
    }
    // The window was given a reference to link, so it is deleted here, before the members are
    // destroyed. If none is loaded, the delete does nothing.
    ~KestroRealWindow() override { delete state.windows.loaded(ToolWindow::Kestro); }

    // Waits until the window is exposed, so that the clicks that follow reach a window on screen.
    RAWform* kestro()
    {
        RAWform* w = RAWform::showKestro(state, link);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // The order is key syntax, make, break, combined code and statement, the same as the indexes 0
    // to 4 of CommandPasteJ.
    static QStringList boxes(const RAWform& w)
    {
        return {w.SyntaxText->text(), w.RMakeText->text(), w.RBreakText->text(), w.RCombinedText->text(),
                w.TotalCombinedText->text()};
    }
    RichTextBox& macroBox() { return box(DocKind::Macro); }
};

} // namespace

TEST_F(KestroRealWindow, ShiftHeldShowsTheShiftedCaptionsAndLocksTheShiftKeys)
{
    RAWform* w = kestro();
    click(w->Command1[20]);
    const QStringList shown = boxes(*w);
    click(w->ToggleButton1);
    EXPECT_TRUE(w->ToggleButton1->isLit());
    EXPECT_EQ(w->ToggleButton1->colour(), ToggleLabel::kLit);
    // Buttons 20 to 45 are the letters in alphabetical order, so the offset from 20 gives the
    // expected capital.
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(w->Command1[size_t(20 + i)]->text(), QString(QChar('A' + i)));
    // Qt takes a single ampersand in a button text as a mnemonic mark, so the caption must double
    // it to show one.
    EXPECT_EQ(w->Command1[7]->text(), QStringLiteral("&&"));
    EXPECT_FALSE(w->Command1[58]->isEnabled());
    EXPECT_FALSE(w->Command1[59]->isEnabled());
    // The new state counts from the next key click.
    EXPECT_EQ(boxes(*w), shown);

    // With this option off the syntax is the shifted character itself; the codes still press
    // Shift.
    w->options.UseShfKey = 0;
    click(w->Command1[7]);
    EXPECT_EQ(w->SyntaxText->text(), QStringLiteral("&"));
    // Shift encloses the key: its make #12 comes first and its break #F0 #12 last, with make and
    // break of the key between them.
    EXPECT_EQ(w->RCombinedText->text(), QStringLiteral("#12 #3D #F0 #3D #F0 #12"));
    // A key click passes the focus to the first Insert button.
    EXPECT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == w->CommandPasteJ[0]; }));

    click(w->ToggleButton1);
    EXPECT_FALSE(w->ToggleButton1->isLit());
    EXPECT_EQ(w->Command1[20]->text(), QStringLiteral("a"));
    EXPECT_EQ(w->Command1[7]->text(), QStringLiteral("7"));
    EXPECT_TRUE(w->Command1[58]->isEnabled());
    EXPECT_TRUE(w->Command1[59]->isEnabled());
}

TEST_F(KestroRealWindow, CtrlAndAltHeldLockTheirKeysAndPrefixTheName)
{
    RAWform* w = kestro();
    click(w->ToggleButton2);
    click(w->ToggleButton3);
    EXPECT_FALSE(w->Command1[60]->isEnabled());
    EXPECT_FALSE(w->Command1[63]->isEnabled());
    click(w->Command1[74]);
    // Ctrl comes before Alt in the name, and in the make code #14 precedes #11 and the key's own
    // #0C.
    EXPECT_EQ(w->SyntaxText->text(), QStringLiteral("CTL ALT F4"));
    EXPECT_EQ(w->RMakeText->text(), QStringLiteral("#14 #11 #0C"));
    // "Num Lock" is offered only with the extended codes.
    EXPECT_TRUE(w->ToggleButton4->isHidden());
}

TEST_F(KestroRealWindow, StatementGrowsByGroupsModifiersDelaysAndRemarks)
{
    RAWform* w = kestro();
    click(w->Command1[20]);
    click(w->Command10[0]);
    click(w->Command10[1]);
    click(w->Command3[0]);
    click(w->Command10[0]);
    // The break joins the open group, but /P closes it, so the next make starts a second RAW
    // group.
    EXPECT_EQ(w->TotalCombinedText->text(), QStringLiteral("RAW (#1C #F0 #1C) /P RAW (#1C)"));

    click(w->Command6);
    // The item's position is taken only once the menu is showing, and the next click waits until
    // the popup has closed, since an open popup takes the mouse.
    ASSERT_TRUE(UserInput::waitFor([&] { return w->mnuDelay->isVisible(); }));
    QTest::mouseClick(w->mnuDelay, Qt::LeftButton, {}, w->mnuDelay->actionGeometry(w->mnuDelayValue[0]).center());
    ASSERT_TRUE(UserInput::waitFor([&] { return !w->mnuDelay->isVisible(); }));
    click(w->Command10[0]);
    EXPECT_EQ(w->TotalCombinedText->text(), QStringLiteral("RAW (#1C #F0 #1C) /P RAW (#1C) DLY(20) RAW (#1C)"));

    // An empty answer stands for a cancelled remark: neither the text nor the kind changes, so the
    // kind stays 2, a RAW group.
    remAnswer.clear();
    click(w->Command7);
    EXPECT_EQ(w->TotalCombinedText->text(), QStringLiteral("RAW (#1C #F0 #1C) /P RAW (#1C) DLY(20) RAW (#1C)"));
    EXPECT_EQ(w->LastAppendedKind, 2);
    remAnswer = QStringLiteral("hi ");
    click(w->Command7);
    EXPECT_TRUE(w->TotalCombinedText->text().endsWith(QStringLiteral("RAW (#1C) Rem hi ")));
    EXPECT_EQ(w->LastAppendedKind, 1);

    click(w->Command4);
    EXPECT_EQ(w->TotalCombinedText->text(), QString());
    EXPECT_EQ(w->LastAppendedKind, 0);
    click(w->Command3[0]);
    // The modifier brings its own leading blank even when the statement is empty.
    EXPECT_EQ(w->TotalCombinedText->text(), QStringLiteral(" /P"));
    click(w->Command4);
    click(w->Command5);
    // Clear empties the statement only; the syntax box still holds "a" from the first key click,
    // so it can be appended again.
    EXPECT_EQ(w->TotalCombinedText->text(), QStringLiteral("a"));
}

TEST_F(KestroRealWindow, AppendFromAnEmptyCodeBoxChangesNothing)
{
    RAWform* w = kestro();
    click(w->Command1[20]);
    click(w->Command5);
    // Insert of the key syntax empties every box.
    open(DocKind::Joystick, QString(), 0);
    click(w->CommandPasteJ[0]);
    EXPECT_EQ(boxes(*w), QStringList(5, QString()));
    click(w->Command10[0]);
    EXPECT_EQ(w->TotalCombinedText->text(), QString());
    // The kind is still 1 from the key syntax appended earlier: Insert empties the text without
    // resetting it, and the empty code leaves it alone.
    EXPECT_EQ(w->LastAppendedKind, 1);
}

TEST_F(KestroRealWindow, InsertOfTheCombinedCodeGoesIntoTheMacroFileWithALineEnd)
{
    open(DocKind::Macro, QStringLiteral("x"), 1);
    RAWform* w = kestro();
    click(w->Command1[20]);
    click(w->Command10[2]);
    const int before = steps(DocKind::Macro);
    click(w->CommandPasteJ[3]);
    // A blank separates the code from the "x" before the caret, and the line end comes from
    // AddKestroCR, which is on by default.
    EXPECT_TRUE(macroBox().Text().startsWith(QStringLiteral("x RAW (#1C #F0 #1C)\r\n"))) << macroBox().Text().toStdString();
    EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 1);
    // Blank, code and line end count as a single step, not three.
    EXPECT_EQ(steps(DocKind::Macro), before + 1);
    EXPECT_EQ(boxes(*w), QStringList(5, QString()));
    EXPECT_EQ(box(DocKind::Joystick).Text(), QString());
}

TEST_F(KestroRealWindow, InsertOfAMakeCodeKeepsTheBoxesAndBareCodesGoInWithoutBrackets)
{
    open(DocKind::Joystick, QString(), 0);
    RAWform* w = kestro();
    w->options.AddKestroCR = 0;
    click(w->Command1[20]);
    click(w->Command10[0]);
    const QStringList shown = boxes(*w);
    click(w->CommandPasteJ[1]);
    EXPECT_EQ(box(DocKind::Joystick).Text(), QStringLiteral("RAW (#1C)"));
    // Make and break inserts leave the boxes filled, so the second Insert below needs no new key
    // click.
    EXPECT_EQ(boxes(*w), shown);
    w->options.AddRawBrackets = 0;
    click(w->CommandPasteJ[2]);
    // Without brackets the bare break code goes in, still parted from the earlier text by a blank.
    EXPECT_EQ(box(DocKind::Joystick).Text(), QStringLiteral("RAW (#1C) #F0 #1C"));
}

TEST_F(KestroRealWindow, AnEmptySyntaxBoxInsertsOnlyTheLineEnd)
{
    open(DocKind::Joystick, QStringLiteral("x"), 1);
    RAWform* w = kestro();
    click(w->CommandPasteJ[0]);
    // No separating blank is added when there is no text to insert.
    EXPECT_EQ(box(DocKind::Joystick).Text(), QStringLiteral("x\r\n"));
}

TEST_F(KestroRealWindow, AProtectedDocumentTakesNothingAndTheStatementStays)
{
    open(DocKind::Joystick, QStringLiteral("x"), 1);
    editor.document(DocKind::Joystick).setProtected(true);
    RAWform* w = kestro();
    click(w->Command1[20]);
    click(w->Command10[2]);
    const QStringList shown = boxes(*w);
    click(w->CommandPasteJ[4]);
    EXPECT_EQ(box(DocKind::Joystick).Text(), QStringLiteral("x"));
    // The statement insert normally empties the boxes; as nothing went in, they must keep their
    // content.
    EXPECT_EQ(boxes(*w), shown);
}

TEST_F(KestroRealWindow, SpeedyGetsEveryStatementChange)
{
    RecordingKeysBox speedy;
    state.windows.setLoaded(ToolWindow::Speedy, &speedy);
    open(DocKind::Joystick, QString(), 0);
    RAWform* w = kestro();
    click(w->Command1[20]);
    click(w->Command10[0]);
    click(w->Command10[1]);
    click(w->CommandPasteJ[4]);
    // The key click sends nothing because it leaves the statement alone. Each append sends the
    // whole statement, and the insert sends an empty text.
    EXPECT_EQ(speedy.texts, (QStringList{"RAW (#1C)", "RAW (#1C #F0 #1C)", ""}));
    // The receiver is local and is destroyed before the fixture, so it must be unregistered before
    // the window or the state can use it again.
    state.windows.setUnloaded(ToolWindow::Speedy, &speedy);
}

TEST_F(KestroRealWindow, HideKeepsTheWindowForF4)
{
    RAWform* w = kestro();
    click(w->ToggleButton2);
    click(w->Command1[20]);
    click(w->Command10[0]);
    click(w->Command2);
    EXPECT_TRUE(w->isHidden());
    // Hiding does not unload the window, which is why F4 brings back the same object with its
    // boxes and toggles.
    EXPECT_EQ(state.windows.loaded(ToolWindow::Kestro), w);

    ASSERT_TRUE(UserInput::activate(&mum));
    // F4 is handled on the editor's side, so the main window must be active and a document box
    // focused before the key is sent.
    box(DocKind::Joystick).setFocus();
    ASSERT_TRUE(UserInput::keys(QStringLiteral("F4")));
    ASSERT_TRUE(UserInput::waitFor([&] { return w->isVisible(); }));
    EXPECT_EQ(state.windows.loaded(ToolWindow::Kestro), w);
    EXPECT_EQ(w->TotalCombinedText->text(), QStringLiteral("RAW (#14 #1C)"));
    EXPECT_EQ(w->SyntaxText->text(), QStringLiteral("CTL a"));
    EXPECT_TRUE(w->ToggleButton2->isLit());
}

TEST_F(KestroRealWindow, AStatementOfEightHundredAppendsInsertsWholeAndEndsInItsBracket)
{
    RecordingKeysBox speedy;
    state.windows.setLoaded(ToolWindow::Speedy, &speedy);
    open(DocKind::Macro, QString(), 0);
    RAWform* w = kestro();
    // Holding all three modifiers lengthens the code, which brings 800 appends over the limit
    // tested below.
    for (ToggleLabel* held : {w->ToggleButton1, w->ToggleButton2, w->ToggleButton3})
        click(held);
    click(w->Command1[74]);
    const QString code = w->RCombinedText->text();
    // Longer than a line edit takes by default.
    ASSERT_GT(800 * (code.size() + 1), 32767) << code.toStdString();
    QStringList codes;
    for (int i = 0; i < 800; ++i) {
        click(w->Command10[2]);
        codes << code;
    }
    // Consecutive codes share one group, so the expected text has a single pair of brackets around
    // all 800.
    const QString statement = QStringLiteral("RAW (") + codes.join(QLatin1Char(' ')) + QLatin1Char(')');
    // The sizes are compared first, so a cut text shows up as two numbers beside the very long
    // strings.
    EXPECT_EQ(w->TotalCombinedText->text().size(), statement.size());
    EXPECT_EQ(w->TotalCombinedText->text(), statement);
    EXPECT_EQ(speedy.texts.last(), statement);
    click(w->CommandPasteJ[4]);
    EXPECT_EQ(macroBox().Text(), statement + QStringLiteral("\r\n"));
    EXPECT_TRUE(macroBox().Text().endsWith(QStringLiteral(")\r\n")));
    state.windows.setUnloaded(ToolWindow::Speedy, &speedy);
}

#include "editor/surface/DocumentViews.h"
#include "editor/surface/SavedStateIcon.h"
#include "support/EditorInFrame.h"
#include "support/UserInput.h"

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A program folder, the frame and a loaded editor, with helpers that type into a document as the
// user does (through the box's key events, so the key-press and change handlers both run).
struct UndoFixture : EditorInFrame {
    UndoFixture() { load(); }

    // The document as the opening commands leave it, its saved icon shown.
    void open(DocKind kind, const QString& text, int caret = 0, int selLength = 0)
    {
        EditorInFrame::open(kind, text, caret, selLength);
        editor.views().UpdateSavedIcon();
    }
    void caretToEnd(DocKind kind) { box(kind).setSelStart(box(kind).TextLength()); }
    // Keys: ordinary characters, '\r' Enter, '\b' Backspace, '\x7f' the Delete key. Each key comes
    // with the text an X11 display gives it, control characters included.
    void type(DocKind kind, const QString& keys)
    {
        QWidget* w = box(kind).editor();
        for (QChar k : keys) {
            Qt::Key key = Qt::Key(k.toUpper().unicode());
            if (k == QLatin1Char('\r'))
                key = Qt::Key_Return;
            else if (k == QLatin1Char('\b'))
                key = Qt::Key_Backspace;
            else if (k == QChar(0x7f))
                key = Qt::Key_Delete;
            QTest::sendKeyEvent(QTest::Click, w, key, QString(k), Qt::NoModifier);
        }
    }
    QAction* item(const char* name) { return editor.action(QLatin1String(name)); }
    QAction* button(int n) { return mum.toolbarButton(n); }
};

} // namespace

TEST(EditorUndo, TypingThenUndoTwiceWalksBackToTheOpenedText)
{
    UndoFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 /P X"));
    f.caretToEnd(DocKind::Joystick);
    f.type(DocKind::Joystick, QStringLiteral("ab cd"));
    ASSERT_EQ(f.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 /P Xab cd"));
    f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 /P Xab"));
    EXPECT_EQ(f.item("mnuEditUndo")->text(), QStringLiteral("&Undo (1)"));
    f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 /P X"));
    EXPECT_EQ(f.item("mnuEditUndo")->text(), QStringLiteral("&Undo"));
    EXPECT_FALSE(f.item("mnuEditUndo")->isEnabled());
    EXPECT_EQ(f.item("mnuEditRedo")->text(), QStringLiteral("&Redo (2)"));
    EXPECT_TRUE(f.item("mnuEditRedo")->isEnabled());
    EXPECT_EQ(f.button(12)->toolTip(), QStringLiteral("Redo (2)"));
    EXPECT_FALSE(f.button(11)->isEnabled());
    // Undo never marks the document saved.
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 1);
}

TEST(EditorUndo, TypingRunsThroughTheBox)
{
    struct Case {
        const char* name;
        const char* opened; // nullptr: a new empty document
        bool caretAtStart;
        const char* keys;
        int steps;
    };
    const Case cases[] = {
        {"letter, two blanks, letter", "BTN", false, "x  y", 2},
        {"letter, blank, Enter, letter", "BTN", false, "x \ry", 3},
        {"three Backspaces", "BTN S1", false, "\b\b\b", 3},
        {"three Deletes", "BTN S1", true, "\x7f\x7f\x7f", 3},
        {"a blank into an empty new document", nullptr, false, " ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoFixture f;
        if (c.opened)
            f.open(DocKind::Joystick, QString::fromLatin1(c.opened));
        if (!c.caretAtStart)
            f.caretToEnd(DocKind::Joystick);
        f.type(DocKind::Joystick, QString::fromLatin1(c.keys));
        EXPECT_EQ(f.steps(DocKind::Joystick), c.steps);
    }
}

TEST(EditorUndo, UndoMaxBoundsTheStepsAndTooltipsFollowTheirOption)
{
    UndoFixture f;
    f.open(DocKind::Joystick, QStringLiteral("Rem"));
    f.caretToEnd(DocKind::Joystick);
    f.state.options.UndoMax = 10;
    f.button(11)->setToolTip(QStringLiteral("kept"));
    f.state.options.OKtoShowToolTips = 0;
    for (int i = 0; i < 12; ++i)
        f.type(DocKind::Joystick, QStringLiteral("a\r"));
    // Each Enter after a letter opens a step: twelve of them.
    EXPECT_EQ(f.editor.document(DocKind::Joystick).undoHistory().count(), 11);
    EXPECT_EQ(f.item("mnuEditUndo")->text(), QStringLiteral("&Undo (10)"));
    EXPECT_TRUE(f.button(11)->isEnabled());
    EXPECT_EQ(f.button(11)->toolTip(), QStringLiteral("kept"));
}

TEST(EditorUndo, UndoMaxOfZeroOrBelowKeepsOneSnapshotAndOffersNoUndo)
{
    for (int undoMax : {0, -5}) {
        SCOPED_TRACE(undoMax);
        UndoFixture f;
        f.state.options.UndoMax = qint16(undoMax);
        f.open(DocKind::Joystick, QStringLiteral("BTN S1 /P X\r\nRem first"));
        f.caretToEnd(DocKind::Joystick);
        f.type(DocKind::Joystick, QStringLiteral("ab cd\r\b\b"));
        f.box(DocKind::Joystick).setSelStart(0);
        f.type(DocKind::Joystick, QStringLiteral("\x7f\x7f"));
        const UndoHistory& h = f.editor.document(DocKind::Joystick).undoHistory();
        EXPECT_EQ(h.count(), 1);
        EXPECT_EQ(h.current().plainText(), QStringLiteral("N S1 /P X\r\nRem firstab c"));
        EXPECT_FALSE(f.item("mnuEditUndo")->isEnabled());
        EXPECT_FALSE(f.button(11)->isEnabled());
        EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 1);
    }
}

TEST(EditorUndo, UndoInTheMacroFileLeavesTheJoystickFileAlone)
{
    UndoFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1"));
    f.caretToEnd(DocKind::Joystick);
    f.type(DocKind::Joystick, QStringLiteral(" a b"));
    const int joystickSteps = f.steps(DocKind::Joystick);
    f.open(DocKind::Macro, QStringLiteral("FIRE=SPC"));
    f.caretToEnd(DocKind::Macro);
    f.type(DocKind::Macro, QStringLiteral(" x"));
    f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
    EXPECT_EQ(f.box(DocKind::Macro).Text(), QStringLiteral("FIRE=SPC"));
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 a b"));
    EXPECT_EQ(f.steps(DocKind::Joystick), joystickSteps);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).undoHistory().index(), 1);
    EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 1);
    // The joystick tab shows its own counts again.
    f.editor.selectTab(1);
    f.editor.views().UpdateUndoRedoMenus();
    EXPECT_EQ(f.item("mnuEditUndo")->text(), QStringLiteral("&Undo (%1)").arg(joystickSteps));
    EXPECT_EQ(f.item("mnuEditRedo")->text(), QStringLiteral("&Redo"));
}

TEST(EditorUndo, ChangeAfterUndoOpensAStepAndDropsTheRedoStates)
{
    UndoFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN"));
    f.caretToEnd(DocKind::Joystick);
    f.type(DocKind::Joystick, QStringLiteral(" a b"));
    f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
    ASSERT_EQ(f.box(DocKind::Joystick).Text(), QStringLiteral("BTN a"));
    f.caretToEnd(DocKind::Joystick);
    f.type(DocKind::Joystick, QStringLiteral("z"));
    EXPECT_FALSE(f.item("mnuEditRedo")->isEnabled());
    f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), QStringLiteral("BTN a"));
}

TEST(EditorUndo, UndoRestoresColoursAndCaret)
{
    UndoFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 /P X\r\nBTN S2 /R Y"));
    RichTextBox& b = f.box(DocKind::Joystick);
    f.editor.documents.IgnoreTextChange = 1;
    b.setSelStart(7);
    b.setSelLength(2);
    b.setSelColor(Qt::red);
    f.editor.documents.IgnoreTextChange = 0;
    f.editor.views().resetUndo(DocKind::Joystick);
    const QString rtf = b.TextRTF();
    b.setSelStart(13);
    f.type(DocKind::Joystick, QStringLiteral("\b\b"));
    f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
    f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
    EXPECT_EQ(b.TextRTF(), rtf);
    // Back where the first Backspace was pressed, at the start of the second line.
    EXPECT_EQ(b.SelStart(), 13);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), 13);
}

// An undo gives the caret back where the undone change began, not the start of the file: typed text at
// its first character, a Backspace at the caret it was pressed at (after a line end it took too), a Delete
// and a cut at their place; so a tool used next goes there.
TEST(EditorUndo, UndoGivesTheCaretBackWhereTheChangeBegan)
{
    const QString text = QStringLiteral("BTN S1 FIRE\r\nBTN S2 LOOK");
    struct Row {
        const char* name;
        int caret;
        int selLength;
        const char* keys; // nullptr: Cut from the Edit menu
        int caretAfterUndo;
    };
    const Row rows[] = {
        {"two letters typed after S1", 6, 0, "xy", 6},
        {"two letters typed at the end", 24, 0, "xy", 24},
        {"a Backspace after S1", 6, 0, "\b", 6},
        {"a Backspace at a line start", 13, 0, "\b", 13},
        {"a Delete after S1", 6, 0, "\x7f", 6},
        {"a cut of \" FIRE\"", 6, 5, nullptr, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UndoFixture f;
        f.state.options.HighlightLineOnUndo = 0;
        f.open(DocKind::Joystick, text, row.caret, row.selLength);
        if (row.keys)
            f.type(DocKind::Joystick, QString::fromLatin1(row.keys));
        else {
            f.editor.views().UpdateCCPButtons();
            f.editor.runMenuCommand(QStringLiteral("mnuEditCut"));
        }
        ASSERT_NE(f.box(DocKind::Joystick).Text(), text);
        f.editor.runMenuCommand(QStringLiteral("mnuEditUndo"));
        ASSERT_EQ(f.box(DocKind::Joystick).Text(), text);
        EXPECT_EQ(f.box(DocKind::Joystick).SelStart(), row.caretAfterUndo);
        EXPECT_EQ(f.box(DocKind::Joystick).SelLength(), 0);
        EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), row.caretAfterUndo);
    }
}

TEST(EditorUndo, SavedIconFollowsTheSelectedDocument)
{
    UndoFixture f;
    auto picture = [&] { return f.mum.panel(2)->pixmap().toImage(); };
    auto expected = [](int n) { return savedStatePicture(n).pixmap(16, 16).toImage(); };
    EXPECT_EQ(picture(), expected(1));
    EXPECT_EQ(f.mum.panel(2)->toolTip(), QStringLiteral("untitled.b50 has no text and isn't saved"));
    f.editor.selectTab(2);
    f.type(DocKind::Macro, QStringLiteral("x"));
    EXPECT_EQ(picture(), expected(3));
    EXPECT_EQ(f.mum.panel(2)->toolTip(), QStringLiteral("untitled.m50 has been modified and isn't saved"));
    f.open(DocKind::Joystick, QStringLiteral("BTN"));
    EXPECT_EQ(picture(), expected(2));
    EXPECT_EQ(f.mum.panel(2)->toolTip(), f.editor.document(DocKind::Joystick).fileName() + QStringLiteral(" is saved"));
}

TEST(EditorUndo, HighlightLineSelectsItThenBlinksBack)
{
    UndoFixture f;
    QStringList lines;
    for (int i = 1; i <= 15; ++i)
        lines << QStringLiteral("BTN S%1 /P X").arg(i);
    f.open(DocKind::Joystick, lines.join(QStringLiteral("\r\n")));
    RichTextBox& b = f.box(DocKind::Joystick);
    const int line12 = b.Text().indexOf(QStringLiteral("BTN S12 "));
    b.setSelStart(line12 + 4);
    f.editor.runMenuCommand(QStringLiteral("mnuViewHighlightLine"));
    EXPECT_EQ(b.SelStart(), line12);
    EXPECT_EQ(b.SelText(), QStringLiteral("BTN S12 /P X\r\n"));
    EXPECT_EQ(f.mum.panelText(3), QStringLiteral("Line no: 12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.editor.views().TimerBlinkLine->isActive(); }, 5000));
    EXPECT_EQ(b.SelStart(), line12 + 4);
    EXPECT_EQ(b.SelLength(), 0);
    EXPECT_FALSE(f.editor.views().TimerBlinkLine->isActive());
}

// A blink belongs to its document: switching the tab while it runs gives that document its place back at
// once, and nothing of the blink reaches the other document, whose caret, selection and shown definition
// stay as the switch left them (the definition FIRE picked in the macro list, a selection in the joystick
// file).
TEST(EditorUndo, ABlinkNeverTouchesTheOtherDocument)
{
    const QString joystick = QStringLiteral("BTN S1 FIRE\r\nBTN S2 GUNCAM\r\nRATE 12");
    const QString macro = QStringLiteral("Brakes = b\r\nFIRE = SPC\r\nGUNCAM = g");
    struct Row {
        const char* name;
        DocKind blinking;
        const char* command; // run on the blinking document
        bool undoneFirst;    // an Undo (its blink over) before the command, for Redo to have a step
    };
    const Row rows[] = {
        {"Undo in the macro file", DocKind::Macro, "mnuEditUndo", false},
        {"Redo in the macro file", DocKind::Macro, "mnuEditRedo", true},
        {"Ctrl+L's command in the macro file", DocKind::Macro, "mnuViewHighlightLine", false},
        {"Undo in the joystick file", DocKind::Joystick, "mnuEditUndo", false},
        {"Ctrl+L's command in the joystick file", DocKind::Joystick, "mnuViewHighlightLine", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UndoFixture f;
        f.state.options.HighlightLineOnUndo = 1;
        f.open(DocKind::Macro, macro, 12, 10);
        f.editor.document(DocKind::Macro).setSelLength(10);
        f.editor.document(DocKind::Macro).markShownSelection();
        f.open(DocKind::Joystick, joystick, 20, 6);
        f.editor.document(DocKind::Joystick).setSelLength(6);
        const DocKind other = row.blinking == DocKind::Joystick ? DocKind::Macro : DocKind::Joystick;
        f.editor.selectTab(row.blinking == DocKind::Joystick ? 1 : 2);
        // A step to undo: a letter at the end of the blinking document.
        f.caretToEnd(row.blinking);
        f.type(row.blinking, QStringLiteral("x"));
        if (row.undoneFirst) {
            f.editor.runMenuCommand(QStringLiteral("mnuEditUndo"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.editor.views().TimerBlinkLine->isActive(); }, 5000));
        }

        f.editor.runMenuCommand(QLatin1String(row.command));
        ASSERT_TRUE(f.editor.views().TimerBlinkLine->isActive());
        const Document::Place blinkEnds = f.editor.views().m_blinkPlace;
        f.editor.selectTab(other == DocKind::Joystick ? 1 : 2);
        // The blink ended with the switch, its document's place back.
        EXPECT_FALSE(f.editor.views().TimerBlinkLine->isActive());
        EXPECT_EQ(f.box(row.blinking).SelStart(), blinkEnds.selStart);
        EXPECT_EQ(f.box(row.blinking).SelLength(), blinkEnds.selLength);

        RichTextBox& b = f.box(other);
        const Document& d = f.editor.document(other);
        const int selStart = b.SelStart();
        const int selLength = b.SelLength();
        const int insertPos = d.insertPos();
        const bool shown = d.shownDefinitionStands();
        // Longer than the whole blink would have run.
        QTest::qWait(400);
        EXPECT_EQ(b.SelStart(), selStart);
        EXPECT_EQ(b.SelLength(), selLength);
        EXPECT_EQ(d.insertPos(), insertPos);
        EXPECT_EQ(d.shownDefinitionStands(), shown);
        if (other == DocKind::Macro)
            EXPECT_EQ(b.SelText(), QStringLiteral("FIRE = SPC"));
        EXPECT_EQ(b.Text(), other == DocKind::Joystick ? joystick : macro);
    }
}

// A selection made before Undo or Redo does not leave Cut, Copy and Delete on: they follow the line the
// command selects, each step of its blink, and the caret it ends on.
TEST(EditorUndoRealWindow, CutCopyAndDeleteFollowTheSelectionThroughUndoRedoAndTheBlink)
{
    UndoFixture f;
    f.state.options.HighlightLineOnUndo = 1;
    ASSERT_TRUE(UserInput::activate(&f.mum));
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 /P X\r\nBTN S2 /P Y"));
    RichTextBox& b = f.box(DocKind::Joystick);
    b.editor()->setFocus();
    ASSERT_TRUE(UserInput::waitFor([&] { return b.editor()->hasFocus(); }));
    f.caretToEnd(DocKind::Joystick);
    ASSERT_TRUE(UserInput::type(QStringLiteral("ab")));
    ASSERT_TRUE(UserInput::waitFor([&] { return b.Text().endsWith(QStringLiteral("Yab")); }));

    const char* const selectionCommands[] = {"mnuEditCut", "mnuEditCopy", "mnuEditDelete"};
    const auto offered = [&] {
        QList<bool> on;
        for (const char* name : selectionCommands)
            on << f.item(name)->isEnabled();
        return on;
    };
    const auto followSelection = [&] {
        const bool selected = b.SelLength() > 0;
        return QList<bool>(std::size(selectionCommands), selected);
    };
    // At every blink step, after the editor's own handler.
    QList<QList<bool>> atSteps;
    QList<QList<bool>> expectedAtSteps;
    QObject::connect(f.editor.views().TimerBlinkLine, &QTimer::timeout, [&] {
        atSteps << offered();
        expectedAtSteps << followSelection();
    });

    for (const char* keys : {"ctrl+z", "ctrl+y"}) {
        SCOPED_TRACE(keys);
        atSteps.clear();
        expectedAtSteps.clear();
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Home shift+End")));
        ASSERT_TRUE(UserInput::waitFor([&] { return b.SelLength() > 0 && f.item("mnuEditCut")->isEnabled(); }));
        const QString before = b.Text();
        ASSERT_TRUE(UserInput::keys(QString::fromLatin1(keys)));
        ASSERT_TRUE(UserInput::waitFor([&] { return b.Text() != before; }));
        // The line the command selected.
        EXPECT_GT(b.SelLength(), 0);
        EXPECT_EQ(offered(), followSelection());

        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.editor.views().TimerBlinkLine->isActive(); }, 5000));
        EXPECT_EQ(atSteps.size(), 3);
        EXPECT_EQ(atSteps, expectedAtSteps);
        EXPECT_EQ(b.SelLength(), 0);
        EXPECT_EQ(offered(), (QList<bool>{false, false, false}));
    }

    // Ctrl+X with nothing selected takes nothing out: the letter typed after it lands in the whole text.
    const QString shown = b.Text();
    const int caret = b.SelStart();
    ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+x")));
    ASSERT_TRUE(UserInput::type(QStringLiteral("q")));
    ASSERT_TRUE(UserInput::waitFor([&] { return b.Text().contains(u'q'); }));
    EXPECT_EQ(b.Text(), QString(shown).insert(caret, u'q'));
}

TEST(EditorUndo, ErrorLineOutsideTheTextMovesNothing)
{
    UndoFixture f;
    f.open(DocKind::Joystick, QStringLiteral("a\r\nb\r\nc"));
    RichTextBox& b = f.box(DocKind::Joystick);
    b.setSelStart(3);
    for (int line : {0, -1, 4}) {
        f.prompts.expectMessage(QStringLiteral("The line number is invalid"));
        f.editor.views().HighlightErrorLine(line);
        EXPECT_EQ(f.prompts.last().title, QStringLiteral("Hmmm....bizarre..."));
        EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
        EXPECT_EQ(b.SelStart(), 3);
    }
    f.editor.selectTab(2);
    f.editor.views().HighlightErrorLine(1);
    EXPECT_EQ(b.SelStart(), 0);
    EXPECT_EQ(b.SelLength(), 3);
    EXPECT_EQ(f.mum.panelText(3), QStringLiteral("Line no: 1"));
    EXPECT_EQ(f.editor.selectedTab(), 2);
    f.prompts.finish();
}

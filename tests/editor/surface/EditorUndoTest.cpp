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
    void open(DocKind kind, const QString& text)
    {
        EditorInFrame::open(kind, text);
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
    EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), 0);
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

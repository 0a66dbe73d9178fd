#include "editor/surface/DocumentViews.h"
#include "editor/commands/FindAndReplace.h"
#include "editor/macros/InsertionFixture.h"
#include "editor/surface/KeyTables.h"
#include "DialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QColor kRed(200, 0, 0);
const QColor kBlue(0, 0, 210);
const QColor kBlack(Qt::black);

// The loaded editor in its active frame; the Edit items run as the menu runs them.
struct EditMenu : InsertionFixture {
    EditMenu()
    {
        QApplication::setActiveWindow(&mum);
        QGuiApplication::clipboard()->clear();
    }
    // A disabled item runs nothing, as in the menu.
    void run(const char* item) { editor.action(QLatin1String(item))->trigger(); }
    bool enabled(const char* item) { return editor.action(QLatin1String(item))->isEnabled(); }
    // The user's selection; the box's mouse-up then sets the clipboard items.
    void select(DocKind kind, int start, int length)
    {
        box(kind).setSelStart(start);
        box(kind).setSelLength(length);
        editor.views().UpdateCCPButtons();
    }
    // Colours part of a document as a coloured copy opens it: no edit, no undo step.
    void colour(DocKind kind, int start, int length, const QColor& c)
    {
        editor.documents.IgnoreTextChange = 1;
        box(kind).setSelStart(start);
        box(kind).setSelLength(length);
        box(kind).setSelColor(c);
        box(kind).setSelStart(0);
        editor.documents.IgnoreTextChange = 0;
        editor.views().resetUndo(kind);
    }
    // A Ctrl key as X11 sends it: the control character as its text.
    void ctrlKey(DocKind kind, Qt::Key key, char control)
    {
        QPlainTextEdit* target = box(kind).editor();
        target->setFocus();
        const QString text = QString(QChar(control));
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, text);
        QApplication::sendEvent(target, &release);
    }
    FindAndReplace* findWindow() { return state.windows.find<FindAndReplace>(ToolWindow::FindAndReplace); }
};

// "BTN S1 /P a" / "BTN S2 /R b" with "/P" red and the second line's "BTN" blue.
void openColouredJoystickFile(EditMenu& f)
{
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 /P a\r\nBTN S2 /R b"));
    f.colour(DocKind::Joystick, 7, 2, kRed);
    f.colour(DocKind::Joystick, 13, 3, kBlue);
}

bool hasFocusIn(QWidget* w)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

} // namespace

TEST(EditCommands, CopyOffersTextAndRtfAndPasteKeepsTheColoursAsOneUndoStep)
{
    EditMenu f;
    openColouredJoystickFile(f);
    f.select(DocKind::Joystick, 7, 9); // "/P a", the line end, "BTN"
    f.run("mnuEditCopy");
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text(), "/P a\nBTN"); // LF, as other programs here expect
    for (const char* type : {"text/rtf", "application/rtf"})
        EXPECT_TRUE(mime->hasFormat(QLatin1String(type))) << type;

    f.open(DocKind::Macro, QStringLiteral("FIRE = x\r\nJUMP = y"));
    f.select(DocKind::Macro, 7, 1);
    ASSERT_TRUE(f.enabled("mnuEditPaste"));
    const int steps = f.steps(DocKind::Macro);
    f.run("mnuEditPaste");
    RichTextBox& macro = f.box(DocKind::Macro);
    EXPECT_EQ(macro.Text(), "FIRE = /P a\r\nBTN\r\nJUMP = y");
    EXPECT_EQ(colouredRuns(macro), (std::vector<ColouredRun>{
                                       {"FIRE = ", kBlack}, {"/P", kRed}, {" a", kBlack}, {"BTN", kBlue}, {"JUMP = y", kBlack}}));
    EXPECT_EQ(macro.SelStart(), 16);
    macro.setSelStart(9);
    EXPECT_EQ(macro.SelIndent(), 20);
    EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 1);
    EXPECT_EQ(f.steps(DocKind::Macro), steps + 1);
    EXPECT_EQ(f.editor.documents.IgnoreTextChange, 0);
    // The joystick file is where it was.
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), "BTN S1 /P a\r\nBTN S2 /R b");

    f.run("mnuEditUndo");
    EXPECT_EQ(macro.Text(), "FIRE = x\r\nJUMP = y");
}

TEST(EditCommands, PlainTextArrivesBlackWhateverItsLineEnds)
{
    EditMenu f;
    openColouredJoystickFile(f);
    f.state.colours.InsertWithColour = 1; // paste colours nothing even so
    QGuiApplication::clipboard()->setText(QStringLiteral("KEY\nLINE\rTWO\r\nEND"));
    f.select(DocKind::Joystick, 7, 2); // the red "/P"
    const int steps = f.steps(DocKind::Joystick);
    f.run("mnuEditPaste");
    RichTextBox& b = f.box(DocKind::Joystick);
    EXPECT_EQ(b.Text(), "BTN S1 KEY\r\nLINE\r\nTWO\r\nEND a\r\nBTN S2 /R b");
    EXPECT_EQ(colouredRuns(b), (std::vector<ColouredRun>{{"BTN S1 KEYLINETWOEND a", kBlack}, {"BTN", kBlue}, {" S2 /R b", kBlack}}));
    EXPECT_EQ(f.steps(DocKind::Joystick), steps + 1);
}

// Copy and paste by the keys as X11 sends them, from the joystick file into the macro file.
TEST(EditCommands, CtrlCAndCtrlVCarryAColouredSelectionAcross)
{
    EditMenu f;
    openColouredJoystickFile(f);
    f.open(DocKind::Macro, QStringLiteral("M = "), 4);
    f.editor.selectTab(1);
    f.select(DocKind::Joystick, 7, 4);
    f.ctrlKey(DocKind::Joystick, Qt::Key_C, 0x03);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "/P a");
    f.editor.selectTab(2);
    f.box(DocKind::Macro).setSelStart(4);
    f.ctrlKey(DocKind::Macro, Qt::Key_V, 0x16);
    EXPECT_EQ(f.box(DocKind::Macro).Text(), "M = /P a");
    EXPECT_EQ(colouredRuns(f.box(DocKind::Macro)), (std::vector<ColouredRun>{{"M = ", kBlack}, {"/P", kRed}, {" a", kBlack}}));
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), "BTN S1 /P a\r\nBTN S2 /R b");
}

// The focus in the find window changes nothing: the selected tab's document is the target.
TEST(EditCommands, ClipboardCommandsFollowTheSelectedTabWhileTheFindWindowHasTheFocus)
{
    EditMenu f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 /P a"), 5);
    f.open(DocKind::Macro, QStringLiteral("FIRE = x\r\nJUMP = y"), 3);
    f.editor.document(DocKind::Joystick).setInsertPos(5);
    f.editor.document(DocKind::Macro).setInsertPos(3);
    f.select(DocKind::Macro, 3, 0);
    for (const char* item : {"mnuEditCut", "mnuEditCopy", "mnuEditDelete"})
        EXPECT_FALSE(f.enabled(item)) << item;

    f.run("mnuEditFind");
    FindAndReplace* w = f.findWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }, 2000));
    EXPECT_TRUE(hasFocusIn(w->ComboTextFind));

    f.run("mnuEditSelectAll");
    RichTextBox& macro = f.box(DocKind::Macro);
    EXPECT_EQ(macro.SelStart(), 0);
    EXPECT_EQ(macro.SelLength(), macro.TextLength());
    EXPECT_EQ(f.editor.document(DocKind::Macro).insertPos(), 0);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), 5);
    for (const char* item : {"mnuEditCut", "mnuEditCopy", "mnuEditDelete"})
        EXPECT_TRUE(f.enabled(item)) << item;
    EXPECT_TRUE(hasFocusIn(w));

    f.run("mnuEditCut");
    EXPECT_EQ(macro.Text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "FIRE = x\nJUMP = y");
    EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 1);
    EXPECT_TRUE(f.enabled("mnuEditPaste")); // at once, without a click in the document
    f.run("mnuEditPaste");
    EXPECT_EQ(macro.Text(), "FIRE = x\r\nJUMP = y");

    // Delete leaves the clipboard alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    f.select(DocKind::Macro, 0, 5);
    f.run("mnuEditDelete");
    EXPECT_EQ(macro.Text(), "= x\r\nJUMP = y");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "keep");
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), "BTN S1 /P a");
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 0);
}

TEST(EditCommands, FindReplaceAndGotoReuseOneWindowOnTheirTabs)
{
    EditMenu f;
    f.open(DocKind::Macro, QStringLiteral("FIRE = x"));
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 /P a"));
    auto active = [&](FindAndReplace* w) { return QTest::qWaitFor([w] { return w->isActiveWindow(); }, 2000); };

    f.select(DocKind::Joystick, 4, 2);
    f.run("mnuEditFind");
    FindAndReplace* w = f.findWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(active(w));
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(w->OptionJoystickF->isChecked());
    EXPECT_EQ(w->ComboTextFind->currentText(), "S1");
    EXPECT_TRUE(w->Command1->isDefault());
    EXPECT_TRUE(hasFocusIn(w->ComboTextFind));

    // Nothing selected: the find box is emptied.
    f.select(DocKind::Joystick, 2, 0);
    f.run("mnuEditFind");
    EXPECT_EQ(f.findWindow(), w);
    EXPECT_EQ(w->ComboTextFind->currentText(), "");

    f.select(DocKind::Joystick, 0, 3);
    f.run("mnuEditReplace");
    EXPECT_EQ(f.findWindow(), w);
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(w->OptionJoystickR->isChecked());
    EXPECT_EQ(w->ComboTextReplaceFind->currentText(), "BTN");
    EXPECT_TRUE(hasFocusIn(w->ComboTextReplaceWith));
    EXPECT_TRUE(w->Command3->isDefault());

    f.run("mnuEditGoto");
    EXPECT_EQ(f.findWindow(), w);
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
    EXPECT_TRUE(hasFocusIn(w->LineToFind));
    EXPECT_TRUE(w->Command7->isDefault());

    // Replace from the macro file with nothing selected keeps the find text, ready to change it.
    f.editor.selectTab(2);
    f.select(DocKind::Macro, 0, 0);
    f.run("mnuEditReplace");
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_EQ(w->ComboTextReplaceFind->currentText(), "BTN");
    EXPECT_TRUE(w->OptionMacroR->isChecked());
    EXPECT_EQ(w->TargetDocument, 2);
    EXPECT_TRUE(hasFocusIn(w->ComboTextReplaceFind));
    EXPECT_TRUE(w->Command3->isDefault());

    int windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        windows += qobject_cast<FindAndReplace*>(top) != nullptr;
    EXPECT_EQ(windows, 1);
}

// Each context item runs the command of its row once, by the selected tab, and a failure of it is
// recorded under the item's own tag (or not at all for the four items that ignore theirs).
TEST(ContextItems, EachItemRunsItsCommandOnceAndItsFailureIsItsOwn)
{
    EditMenu f;
    CommandRegistry& registry = f.mum.commands();
    QStringList ran;
    QObject owner;
    auto spy = [&](const QString& name) {
        const std::optional<CommandId> id = commandId(CommandWindow::Editor, name);
        ASSERT_TRUE(id) << name.toStdString();
        registry.add(*id, [&ran, name] {
            ran << name;
            throw std::runtime_error("broken");
        }, CommandFlag::None, {}, &owner);
    };
    QSet<QString> commands;
    for (const ContextItem& c : kContextItems) {
        for (int tab : {1, 2}) {
            const QString command = contextCommand(QLatin1String(c.item), tab);
            commands << (command.isEmpty() ? QLatin1String(c.item) : command);
        }
    }
    registry.removeCommandsOf(&f.editor);
    for (const QString& name : commands)
        spy(name);
    registry.readinessChanged();

    for (int tab : {1, 2}) {
        f.editor.selectTab(tab);
        for (const ContextItem& c : kContextItems) {
            const QString item = QLatin1String(c.item);
            SCOPED_TRACE(item.toStdString() + " on tab " + std::to_string(tab));
            ran.clear();
            f.state.lastError.LastErrorTag = QStringLiteral("before");
            QAction* a = f.editor.action(item);
            a->setEnabled(true); // as a right press may leave it
            a->trigger();
            const QString command = contextCommand(item, tab);
            EXPECT_EQ(ran, QStringList{command.isEmpty() ? item : command});
            const QString tag = contextFailureTag(item);
            EXPECT_EQ(f.state.lastError.LastErrorTag, tag.isEmpty() ? QStringLiteral("before") : tag);
        }
    }
    // By the selected tab.
    EXPECT_EQ(contextCommand("mnuRHMColour", 1), "mnuViewColourJoystick");
    EXPECT_EQ(contextCommand("mnuRHMColour", 2), "mnuViewColourMacro");
    EXPECT_EQ(contextCommand("mnuRHMColoursRemove", 2), "mnuRemoveColourMacro");
    EXPECT_EQ(contextCommand("mnuRHMPrint", 1), "mnuFilePrintJoystick");
    EXPECT_EQ(contextCommand("mnuRHMPrint", 2), "mnuFilePrintMacro");
    EXPECT_EQ(contextFailureTag("mnuRHMfind"), "mnuRHMFind_Click");
    EXPECT_EQ(contextFailureTag("mnuRHMDownload"), "");
}

// The real commands behind the context items: Copy, Select all and Paste of the selected tab.
TEST(ContextItems, TheClipboardItemsWorkOnTheSelectedDocument)
{
    EditMenu f;
    openColouredJoystickFile(f);
    f.open(DocKind::Macro, QStringLiteral("A = b"));
    f.editor.selectTab(1);
    f.run("mnuRHMSelectAll");
    EXPECT_EQ(f.box(DocKind::Joystick).SelLength(), f.box(DocKind::Joystick).TextLength());
    f.run("mnuRHMCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "BTN S1 /P a\nBTN S2 /R b");
    f.editor.selectTab(2);
    f.select(DocKind::Macro, 0, 5);
    f.run("mnuRHMPaste");
    EXPECT_EQ(f.box(DocKind::Macro).Text(), "BTN S1 /P a\r\nBTN S2 /R b");
    EXPECT_EQ(colouredRuns(f.box(DocKind::Macro)), colouredRuns(f.box(DocKind::Joystick)));
    EXPECT_TRUE(f.state.lastError.LastErrorTag.isEmpty()) << f.state.lastError.LastErrorTag.toStdString();
}

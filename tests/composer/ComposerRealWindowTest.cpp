// The Composer on the real editor as a user moves between them and other applications, with keys as the
// display delivers them: its activation after a detour, Enter in its boxes and its list, and the function
// keys it passes on.
#include "composer/ComposerActivation.h"
#include "composer/ComposerMacros.h"
#include "composer/ComposerProgram.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"
#include "platform/RichTextBox.h"
#include "support/KeepOnTop.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

// Records the keys that reach a widget.
struct KeySpy : QObject {
    QList<int> keys;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent*>(e)->key();
        return false;
    }
};

struct RealProgram : ComposerProgram {
    RealProgram()
    {
        UserInput::parkPointer();
        // A window manager places a window that names its place; one that does not is placed by hand.
        mum.move(0, 0);
    }
    // F2, then the Composer made the active window as a user makes it; nullptr when either failed.
    ComposerWindow* composer()
    {
        editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
        auto* c = state.windows.find<ComposerWindow>(ToolWindow::Composer);
        return c && ComposerActivation::activate(c) ? c : nullptr;
    }
    // The macro file holding `text`, its list updated as the editor's Update macros does.
    void macros(const QByteArray& text)
    {
        const QString path = dir.write("m.m22", text);
        open(DocKind::Macro, QString::fromLatin1(text), 0);
        editor.documents[DocKind::Macro].setFilePath(path);
        editor.documents[DocKind::Macro].setFileName(QStringLiteral("m.m22"));
        editor.macroPanel().mnuEditUpdateMacros_Click();
    }
    // The joystick file "BTN S1" with the caret at its end, the macro file `macroText` (none when empty),
    // and the Composer open on them.
    ComposerWindow* composerOn(const QByteArray& macroText)
    {
        if (!macroText.isEmpty())
            macros(macroText);
        open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
        return composer();
    }
    static QStringList names(const MacroListBox* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->text(i);
        return out;
    }
    // A click into a box of the Composer, then its text wiped and `text` typed, with the keyboard.
    static bool typeInto(QLineEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        return UserInput::waitFor([box] { return QApplication::focusWidget() == box; })
            && UserInput::keys(QStringLiteral("End shift+Home BackSpace")) && UserInput::type(text)
            && UserInput::waitFor([box, text] { return box->text() == text; });
    }
};

} // namespace

// Coming straight back from another application is no activation; coming back through the editor, where
// the macro list changed, the Composer's next activation is one and refreshes it.
TEST(ComposerRealWindow, ActivationAfterADetourThroughTheEditorRefreshesTheComposer)
{
    RealProgram p;
    ComposerWindow* c = p.composerOn("Rem Weapons\r\nCannon = SPC\r\n");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(RealProgram::names(c->macros->List1[0]), QStringList{"Cannon"});

    // The Composer's own background, and a place of the editor's window clear of the Composer.
    const QPoint composerGround(c->width() - 4, c->height() - 4);
    QWidget* frame = p.editor.window();
    const QPoint frameGround(frame->width() - 20, frame->height() - 20);
    ASSERT_FALSE(c->frameGeometry().contains(frame->mapToGlobal(frameGround)));

    p.state.options.DefaultDLYvalue = 90;
    ASSERT_TRUE(ComposerActivation::leaveForAnotherApplication());
    ASSERT_TRUE(ComposerActivation::pointAt(c, composerGround));
    EXPECT_EQ(c->DLYtext->text(), QStringLiteral("60"));

    ASSERT_TRUE(ComposerActivation::leaveForAnotherApplication());
    ASSERT_TRUE(ComposerActivation::pointAt(frame, frameGround));
    p.macros("Rem Weapons\r\nCannon = SPC\r\nMissile = ENT\r\n");
    ASSERT_EQ(p.state.changeFlags.MacroListChanged, 1);
    ASSERT_TRUE(ComposerActivation::pointAt(c, composerGround));
    EXPECT_EQ(RealProgram::names(c->macros->List1[0]), (QStringList{"Cannon", "Missile"}));
    EXPECT_EQ(p.state.changeFlags.MacroListChanged, 0);
    EXPECT_EQ(c->DLYtext->text(), QStringLiteral("90"));
}

// Enter in the DLY or RPT box inserts that box's statement, not the one of the box used before (the
// spaces box's five blanks).
TEST(ComposerRealWindow, EnterInTheDelayOrRepeatBoxInsertsThatStatement)
{
    struct Case {
        const char* box;
        const char* typed;
        const char* text; // the joystick file after Enter
        const char* button;
    };
    const Case cases[] = {
        {"DLYtext", "25", "BTN S1 DLY(25) ", "DlyRptButtons(0)"},
        {"TextRPT", "3", "BTN S1 RPT(3) ", "DlyRptButtons(1)"},
    };
    for (const Case& k : cases) {
        RealProgram p;
        ComposerWindow* c = p.composerOn({});
        ASSERT_NE(c, nullptr) << k.box;
        QTest::mouseClick(c->Text1[8], Qt::LeftButton);
        ASSERT_EQ(c->defaultButton(), c->Command7[1]) << k.box;
        auto* box = c->findChild<QLineEdit*>(QLatin1String(k.box));
        ASSERT_NE(box, nullptr) << k.box;
        ASSERT_TRUE(RealProgram::typeInto(box, QLatin1String(k.typed))) << k.box;
        EXPECT_EQ(c->defaultButton()->objectName(), QLatin1String(k.button));
        const int before = p.steps(DocKind::Joystick);
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
        ASSERT_TRUE(UserInput::waitFor([&] { return p.steps(DocKind::Joystick) > before; })) << k.box;
        EXPECT_EQ(p.box(DocKind::Joystick).Text(), QLatin1String(k.text));
        EXPECT_EQ(p.steps(DocKind::Joystick), before + 1) << k.box;
    }
}

// Return in the macro list is the list's: the default button stays unpressed.
TEST(ComposerRealWindow, ReturnInTheMacroListPressesNoButton)
{
    RealProgram p;
    ComposerWindow* c = p.composerOn("Rem Weapons\r\nCannon = SPC\r\n");
    ASSERT_NE(c, nullptr);
    QTest::mouseClick(c->Text1[8], Qt::LeftButton);
    ASSERT_EQ(c->defaultButton(), c->Command7[1]);
    MacroListBox* list = c->macros->List1[0];
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->entryIndex(0)).center());
    ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == list; }));
    KeySpy spy;
    list->installEventFilter(&spy);
    const int before = p.steps(DocKind::Joystick);
    ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    ASSERT_TRUE(UserInput::waitFor([&] { return spy.keys.contains(Qt::Key_Return); }));
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1"));
    EXPECT_EQ(p.steps(DocKind::Joystick), before);
}

// The function keys the Composer passes on run their command whatever its item's state; a command the
// program does not offer yet (its window or dialog not built in) is a quiet no-op, with no error record.
TEST(ComposerRealWindow, FunctionKeysForCommandsNotOfferedYetDoNothingAndRecordNothing)
{
    struct Case {
        const char* key;
        const char* command;
        std::function<void(ToolWindows&, int&)> offer;
    };
    const Case cases[] = {
        {"F4", "mnuInsertRAW", [](ToolWindows& t, int& runs) { t.kestro = [&runs] { ++runs; }; }},
        {"F5", "mnuInsertHeading", [](ToolWindows& t, int& runs) { t.headingPrompt = [&runs] { ++runs; return QString(); }; }},
        {"F6", "mnuInsertRemStatement", [](ToolWindows& t, int& runs) { t.remPrompt = [&runs] { ++runs; return QString(); }; }},
        {"shift+F11", "mnuAppsJoyAnalyser", [](ToolWindows& t, int& runs) {
             t.motionAnalyser = [&runs] { ++runs; };
             t.controllerAnalyser = [&runs] { ++runs; };
         }},
    };
    for (const Case& k : cases) {
        RealProgram p;
        ComposerWindow* c = p.composer();
        ASSERT_NE(c, nullptr) << k.key;
        ASSERT_FALSE(p.editor.commandAvailable(QLatin1String(k.command))) << k.command;
        c->Text1[8]->setFocus();
        KeySpy spy;
        c->Text1[8]->installEventFilter(&spy);
        ASSERT_TRUE(UserInput::keys(QLatin1String(k.key)));
        ASSERT_TRUE(UserInput::waitFor([&] { return !spy.keys.isEmpty(); })) << k.key;
        EXPECT_TRUE(p.state.lastError.LastErrorTag.isEmpty()) << k.key << ": " << p.state.lastError.LastErrorTag.toStdString();

        // Offered, the same key runs it.
        int runs = 0;
        ToolWindows tools = p.editor.toolWindows();
        k.offer(tools, runs);
        p.editor.setToolWindows(tools);
        ASSERT_TRUE(ComposerActivation::activate(c)) << k.key;
        c->Text1[8]->setFocus();
        spy.keys.clear();
        ASSERT_TRUE(UserInput::keys(QLatin1String(k.key)));
        ASSERT_TRUE(UserInput::waitFor([&] { return !spy.keys.isEmpty(); })) << k.key;
        EXPECT_EQ(runs, 1) << k.key;
    }
}

// Keep on top, cleared and ticked again with "Return focus to Editor" on, changes the Composer's top-most
// state in place: the click is no leaving of the Composer, which stays the active window with the keyboard,
// the pointer still on the box. Leaving it afterwards for the editor's window hands the keyboard to the
// document, as ever.
TEST(ComposerOnTopRealWindow, KeepOnTopClearedAndTickedLeavesTheComposerActive)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "a click that activates the editor's window needs an X server and its window manager";
    RealProgram p;
    ComposerWindow* c = p.composerOn({});
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->Check2FocusThang->isChecked());
    ASSERT_TRUE(c->Check1->isChecked());
    ASSERT_TRUE(UserInput::waitFor([&] { return KeepOnTop::topMost(c); })) << "the Composer opened not top-most";
    ASSERT_TRUE(UserInput::movePointer(c));
    const QPoint onBox(8, c->Check1->height() / 2);
    const auto click = [&] { return UserInput::click(c->Check1, onBox); };
    const auto checked = [&] { return c->Check1->isChecked(); };
    for (const auto& [letter, key] : {std::pair{"q", Qt::Key_Q}, std::pair{"w", Qt::Key_W}}) {
        SCOPED_TRACE(checked() ? "clearing" : "ticking");
        KeepOnTop::clickKeepsTheWindow(c, click, checked, QLatin1String(letter), key);
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(p.state.options.CompOnTop, checked() ? 1 : 0);
    }
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1"));

    QWidget* frame = p.editor.window();
    const QPoint frameGround(frame->width() - 20, frame->height() - 20);
    ASSERT_FALSE(c->frameGeometry().contains(frame->mapToGlobal(frameGround)));
    ASSERT_TRUE(UserInput::click(frame, frameGround));
    EXPECT_TRUE(UserInput::waitFor([&] {
        return frame->isActiveWindow() && QApplication::focusWidget() == p.box(DocKind::Joystick).editor();
    })) << "leaving the Composer did not hand the keyboard to the document";
}

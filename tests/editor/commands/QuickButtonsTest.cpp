/*
 * Clicks the row of quick buttons above a loaded editor's documents and checks the inserted text,
 * its colours, the undo steps, the caret and the focus. The fixture sets the colours and the delay
 * value, and its helpers send real mouse events to a button by index. Indexes 0 to 10 insert slash
 * modifiers, 11 a delay and 12 the /Q modifier, whose button is shown only for some sticks, so
 * tests reach it there by calling the handler directly. Other tests cover the macro file's lock,
 * the descriptions shown under the pointer and the help request.
 */
#include "editor/macros/QuickButtons.h"
#include "editor/macros/InsertionFixture.h"
#include "editor/macros/MacroPanel.h"
#include "support/RecordingHelpViewer.h"
#include "editor/documents/Refreshes.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QColor kSlash(200, 0, 200);
const QColor kRaw(0, 0, 210);
const QColor kBlack(Qt::black);

// The loaded editor in its shown frame; the quick buttons are clicked with the mouse as the user does.
struct QuickButtonFixture : InsertionFixture {
    // Keeps the help requests as strings such as "context 1360", so a test can compare them
    // without a help window.
    RecordingHelpViewer help;

    QuickButtonFixture()
    {
        state.services.helpViewer = &help;
        state.colours.SlashColour = winColour(kSlash);
        state.colours.RAWColour = winColour(kRaw);
        state.colours.InsertWithColour = 1;
        state.options.DefaultDLYvalue = 60;
        // A widget has keyboard focus only in the active window, and the first test checks that
        // the text box has it after a click.
        QApplication::setActiveWindow(&mum);
    }
    QPushButton* button(int index) { return editor.Command1[size_t(index)]; }
    // A hidden button fails here with its index. The assertion leaves only this helper, so the
    // test goes on without the click.
    void click(int index)
    {
        ASSERT_TRUE(button(index)->isVisible()) << index;
        QTest::mouseClick(button(index), Qt::LeftButton);
    }
    void moveOver(int index)
    {
        QTest::mouseMove(button(index), QPoint(3, 3));
        // Offscreen the pointer may not reach the button: give it the move the window system sends.
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), button(index)->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button(index), &move);
    }
    // Storing the stick is not enough for the buttons: the refresh after it updates button 5's
    // caption and button 12's visibility.
    void setStick(qint16 joyName)
    {
        state.hardware.JoyName = joyName;
        editor.refreshes().F22MenusUpdate();
    }
};

} // namespace

// A blank goes in front only when the caret follows a character that is neither a blank nor a line
// feed. At the start of the text, or when a selection is replaced, none is added: with X selected,
// "BTN S1XY" becomes "BTN S1/U Y".
TEST(QuickButtons, ASlashModifierGoesInWithABlankOnlyWhereOneIsDue)
{
    struct Case {
        const char* name;
        const char* text;
        int caret;
        int selLength;
        const char* after;
        std::vector<ColouredRun> runs;
    };
    // Caret positions count both characters of a line end, so 5 is the start of the second line in
    // "BTN\r\nX". A blank that the insertion adds has the modifier's colour, while one already in
    // the text stays black.
    const Case cases[] = {
        {"after BTN S1", "BTN S1", 6, 0, "BTN S1 /U ", {{"BTN S1", kBlack}, {" /U ", kSlash}}},
        {"after a blank", "BTN S1 ", 7, 0, "BTN S1 /U ", {{"BTN S1 ", kBlack}, {"/U ", kSlash}}},
        {"at the start", "X", 0, 0, "/U X", {{"/U ", kSlash}, {"X", kBlack}}},
        {"empty document", "", 0, 0, "/U ", {{"/U ", kSlash}}},
        {"after a line feed", "BTN\r\nX", 5, 0, "BTN\r\n/U X", {{"BTN", kBlack}, {"/U ", kSlash}, {"X", kBlack}}},
        {"over a selection", "BTN S1 XY", 7, 1, "BTN S1 /U Y", {{"BTN S1 ", kBlack}, {"/U ", kSlash}, {"Y", kBlack}}},
        {"selection after a letter", "BTN S1XY", 6, 1, "BTN S1/U Y", {{"BTN S1", kBlack}, {"/U ", kSlash}, {"Y", kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuickButtonFixture f;
        f.open(DocKind::Joystick, QString::fromLatin1(c.text), c.caret, c.selLength);
        const int steps = f.steps(DocKind::Joystick);
        f.click(0);
        RichTextBox& b = f.box(DocKind::Joystick);
        EXPECT_EQ(b.Text(), QString::fromLatin1(c.after));
        EXPECT_EQ(colouredRuns(b), c.runs);
        EXPECT_EQ(f.steps(DocKind::Joystick), steps + 1);
        EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 1);
        // Nothing may stay selected, or the next key typed would replace it.
        EXPECT_EQ(b.SelLength(), 0);
        // The caret stands after the blank that closes the modifier.
        EXPECT_EQ(b.SelStart(), b.Text().indexOf("/U ") + 3);
        // The click must hand the focus back to the text, so that typing goes on right after the
        // modifier.
        EXPECT_TRUE(b.editor()->hasFocus());
    }
}

TEST(QuickButtons, EveryButtonInsertsItsCaption)
{
    QuickButtonFixture f;
    f.setStick(1); // F-16 FLCS: button 12 hidden
    // Leaves room for the twelve insertions counted below.
    f.state.options.UndoMax = 20;
    f.open(DocKind::Joystick, QString());
    const int steps = f.steps(DocKind::Joystick);
    // Stops at 10 because 11 inserts a delay and 12 is hidden for this stick. Each modifier ends
    // in a blank, so the next one adds none of its own.
    for (int i = 0; i <= 10; ++i)
        f.click(i);
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), "/U /M /D /I /O /A /P /R /H /N /T ");
    EXPECT_EQ(f.steps(DocKind::Joystick), steps + 11);
    // The Insert menu's /Q item still reaches index 12; an unknown index does nothing at all.
    EXPECT_FALSE(f.button(12)->isVisible());
    // Calls the handler, since click() insists on a visible button.
    f.editor.quickButtons().Command1_Click(12);
    f.editor.quickButtons().Command1_Click(13);
    f.editor.quickButtons().Command1_Click(-1);
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), "/U /M /D /I /O /A /P /R /H /N /T /Q ");
    // Eleven clicks and the one /Q make twelve; indexes 13 and -1 add neither text nor a step.
    EXPECT_EQ(f.steps(DocKind::Joystick), steps + 12);
}

// The brackets and the word take the RAW colour and the number stays black, so the text goes in as
// three pieces. They must still count as one step, or a single undo would leave part of the
// statement behind.
TEST(QuickButtons, DelayIsThreePiecesInColourAndOneUndoStep)
{
    QuickButtonFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
    const int steps = f.steps(DocKind::Joystick);
    f.click(11);
    RichTextBox& b = f.box(DocKind::Joystick);
    EXPECT_EQ(b.Text(), "BTN S1 DLY(60) ");
    const std::vector<ColouredRun> runs{{"BTN S1", kBlack}, {" DLY(", kRaw}, {"60", kBlack}, {") ", kRaw}};
    EXPECT_EQ(colouredRuns(b), runs);
    // The end of the text: 6 for "BTN S1", 5 for " DLY(", 2 for the number and 2 for the closing
    // bracket and blank.
    EXPECT_EQ(b.SelStart(), 15);
    EXPECT_EQ(f.steps(DocKind::Joystick), steps + 1);
    f.state.options.HighlightLineOnUndo = 0;
    f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
    EXPECT_EQ(b.Text(), "BTN S1");

    // A negative delay keeps its sign, in the same three pieces.
    f.state.options.DefaultDLYvalue = -5;
    // Opening again replaces the text of the same box, so the reference b still serves below.
    f.open(DocKind::Joystick, QString());
    f.click(11);
    EXPECT_EQ(colouredRuns(b), (std::vector<ColouredRun>{{"DLY(", kRaw}, {"-5", kBlack}, {") ", kRaw}}));
}

TEST(QuickButtons, WithColourOffEverythingIsOneBlackRun)
{
    QuickButtonFixture f;
    f.state.colours.InsertWithColour = 0;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
    const int steps = f.steps(DocKind::Joystick);
    f.click(11);
    // The delay already ended in a blank, so "/P " follows it directly. The two clicks remain two
    // undo steps.
    f.click(6);
    RichTextBox& b = f.box(DocKind::Joystick);
    EXPECT_EQ(b.Text(), "BTN S1 DLY(60) /P ");
    EXPECT_EQ(colouredRuns(b), (std::vector<ColouredRun>{{"BTN S1 DLY(60) /P ", kBlack}}));
    EXPECT_EQ(f.steps(DocKind::Joystick), steps + 2);
    EXPECT_EQ(f.mum.swatchColour(), kBlack);
}

// The document opened last is shown and takes the insertion; file states are kept per document, so
// the joystick file's stays 0.
TEST(QuickButtons, TheMacroTabTakesItIntoTheMacroFile)
{
    QuickButtonFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
    f.open(DocKind::Macro, QStringLiteral("FIRE=SPC"), 8);
    f.click(7);
    EXPECT_EQ(f.box(DocKind::Macro).Text(), "FIRE=SPC /R ");
    EXPECT_EQ(f.editor.document(DocKind::Macro).fileState(), 1);
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), "BTN S1");
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 0);

    // Protected, the macro file offers no quick button; the joystick tab offers them again.
    f.editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
    EXPECT_FALSE(f.button(7)->isEnabled());
    // Runs the same button by its command name, which must be refused like the disabled button.
    f.editor.runMenuCommand(QStringLiteral("Command1(7)"));
    EXPECT_EQ(f.box(DocKind::Macro).Text(), "FIRE=SPC /R ");
    f.editor.selectTab(1);
    EXPECT_TRUE(f.button(7)->isEnabled());
    f.click(7);
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), "BTN S1 /R ");
    f.editor.selectTab(2);
    EXPECT_FALSE(f.button(0)->isEnabled());
    // The same command again lifts the lock, and the buttons of the tab on show come back at once,
    // without a change of tab.
    f.editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
    EXPECT_TRUE(f.button(0)->isEnabled());
}

TEST(QuickButtons, TheStickDecidesButtonFiveAndButtonTwelve)
{
    struct Case {
        qint16 joyName;
        const char* caption;
        const char* description;
        bool twelveShown;
    };
    // Stick 0 has /F on button 5 and shows button 12; sticks 1 and 4 have /A there and hide it.
    const Case cases[] = {
        {0, "/F", "Insert the /F (Format as repeating) slash modifier", true},
        {1, "/A", "Insert the /A (Force analogue) slash modifier", false},
        {4, "/A", "Insert the /A (Force analogue) slash modifier", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joyName);
        QuickButtonFixture f;
        f.setStick(c.joyName);
        f.open(DocKind::Joystick, QString());
        EXPECT_EQ(f.button(5)->text(), c.caption);
        EXPECT_EQ(f.button(12)->isVisible(), c.twelveShown);
        f.click(5);
        if (c.twelveShown)
            f.click(12);
        // The expected text is "/F /Q " for stick 0, where both buttons are clicked, and "/A " for
        // the others.
        EXPECT_EQ(f.box(DocKind::Joystick).Text(), QString::fromLatin1(c.caption) + (c.twelveShown ? " /Q " : " "));
        f.moveOver(5);
        EXPECT_EQ(f.mum.panelText(1), c.description);
    }
}

TEST(QuickButtons, MovingOverAButtonDescribesItAndResetsTheSplitterPointer)
{
    QuickButtonFixture f;
    const std::pair<int, const char*> rows[] = {
        {0, "Insert the /U (Up) slash modifier"},
        {4, "Insert the /O (Out) slash modifier"},
        {9, "Insert the /N (No repeat) slash modifier"},
        {11, "Insert a DLY (Delay) statement - the delay value is adjustable from the Preferences window"},
    };
    for (const auto& [index, text] : rows) {
        // Set again on each pass, because the move before has already turned it back into an
        // arrow.
        f.editor.macroPanel().FrameMacros->setCursor(Qt::SizeHorCursor);
        f.moveOver(index);
        EXPECT_EQ(f.mum.panelText(1), text) << index;
        EXPECT_EQ(f.editor.macroPanel().FrameMacros->cursor().shape(), Qt::ArrowCursor) << index;
    }
    // Button 12 (hidden here) has its own text.
    f.editor.quickButtons().Command1_MouseMove(12);
    EXPECT_EQ(f.mum.panelText(1), "Insert the /Q (Ignore initial repeat delay) slash modifier");
}

TEST(QuickButtons, WhatsThisPointerShowsTheSlashModifierHelp)
{
    QuickButtonFixture f;
    f.open(DocKind::Joystick, QString());
    // An ordinary press only inserts.
    f.click(2);
    EXPECT_TRUE(f.help.requests.isEmpty());
    // The pointer shape on the frame is what turns the next press into a request for help.
    f.mum.setCursor(Qt::WhatsThisCursor);
    QTest::mousePress(f.button(2), Qt::LeftButton);
    // Checked between press and release: the help comes with the press, and the pointer is back to
    // an arrow by then.
    EXPECT_EQ(f.help.requests, QStringList{"context 1360"});
    EXPECT_EQ(f.mum.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(f.button(2), Qt::LeftButton);
    QTest::mousePress(f.button(2), Qt::LeftButton);
    QTest::mouseRelease(f.button(2), Qt::LeftButton);
    // The second press finds the ordinary pointer, so the help mode lasts for one press and the
    // count stays at 1.
    EXPECT_EQ(f.help.requests.size(), 1);
}

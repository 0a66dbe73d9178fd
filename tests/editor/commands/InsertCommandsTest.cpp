/*
 * Triggers the Insert menu's items in a loaded editor and checks what they leave behind: the text,
 * its colours, the count of undo steps and the file state. A fixture stands in for the dialogs and
 * tool windows with lambdas that return preset answers or record the call. An insertion test opens
 * a document with the caret at a given position, reads the step count and only then triggers the
 * item, so the difference belongs to the item alone. Where two documents are open, the one opened
 * last is shown and receives the text.
 */
#include "editor/surface/DocumentViews.h"
#include "commands/InsertTexts.h"
#include "editor/macros/InsertionFixture.h"
#include "DialogDriver.h"
#include "editor/documents/Refreshes.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

const QColor kRem(0, 128, 128);
const QColor kSlash(200, 0, 200);
const QColor kRaw(0, 0, 210);
const QColor kBlack(Qt::black);

// The loaded editor with its dialogs scripted: the heading dialog and the Rem prompt answer what the test
// sets, and count how often they were asked.
struct InsertMenu : InsertionFixture {
    // The answers the two prompts hand back. A test that leaves them unset gets the cancelled
    // dialog.
    QString heading;
    QString remText;
    // Shared by both prompts, so a test that runs both items once expects 2.
    int asked = 0;
    std::vector<int> composerTabs;
    int kestroShown = 0;
    int titleShown = 0;

    // The hooks capture this and write to the members above, so the fixture must stay where it was
    // built for as long as the editor can call them. Building a new fixture for each case is what
    // starts the counters at zero.
    InsertMenu()
    {
        QApplication::setActiveWindow(&mum);
        state.colours.RemStatements = winColour(kRem);
        state.colours.SlashColour = winColour(kSlash);
        state.colours.RAWColour = winColour(kRaw);
        state.colours.InsertWithColour = 1;
        state.options.DefaultDLYvalue = 60;
        ToolWindows tools;
        tools.headingPrompt = [this] { ++asked; return heading; };
        tools.remPrompt = [this] { ++asked; return remText; };
        tools.composer = [this](int tab) { composerTabs.push_back(tab); };
        tools.kestro = [this] { ++kestroShown; };
        tools.titleBlock = [this] { ++titleShown; };
        editor.setToolWindows(tools);
    }
    void run(const QString& item) { editor.action(item)->trigger(); }
    void run(const QString& array, int index) { editor.action(array, index)->trigger(); }
    // Selects the macro tab first, so the document is the one shown when the lock goes on. The
    // menu item is a toggle: a second call would lift the lock and fail the assertion. That
    // assertion leaves only this helper, and the calling test runs on.
    void protectMacroFile()
    {
        editor.selectTab(2);
        run("mnuPreferencesProtectMacroFile");
        ASSERT_TRUE(editor.views().documentProtected(DocKind::Macro));
    }
};

// 27 dashes are the 7 letters of "Weapons" plus 20, and the text line below has 11 blanks after
// Rem: the one that belongs to the statement and 10 of indent.
const QString kRule = QStringLiteral("Rem ") + QString(27, QLatin1Char('-'));
const QString kWeapons = QStringLiteral("Rem           Weapons");

} // namespace

TEST(InsertTexts, HeadingRulesAreTwentyLongerThanTheHeading)
{
    for (const QString& heading : {QStringLiteral("Weapons"), QStringLiteral("A"), QStringLiteral("Radar and sensors")}) {
        const QStringList block = InsertTexts::headingBlock(heading);
        ASSERT_EQ(block.size(), 3);
        // The 10 blanks in front of the heading are half of the 20 extra dashes, so the rule
        // reaches 10 past the text on either side. "A" gets 21 dashes and "Radar and sensors",
        // with 17 characters, gets 37.
        const QString rule = QStringLiteral("Rem ") + QString(heading.size() + 20, QLatin1Char('-'));
        EXPECT_EQ(block[0], rule);
        EXPECT_EQ(block[1], QStringLiteral("Rem ") + QString(10, QLatin1Char(' ')) + heading);
        EXPECT_EQ(block[2], rule);
    }
    // The closing blank comes from the argument; the function only puts "Rem " in front.
    EXPECT_EQ(InsertTexts::remStatement("hello "), "Rem hello ");
}

// The caret at 4 is in the middle of the first line, yet that line must stay whole: the block
// starts after its end and is followed by an empty line before "BTN S2".
TEST(InsertCommands, AHeadingBlockGoesOnNewLinesBelowTheCaretsLine)
{
    struct Case {
        const char* name;
        qint16 withColour;
        QColor colour;
    };
    for (const Case& c : {Case{"coloured", 1, kRem}, Case{"plain", 0, kBlack}}) {
        SCOPED_TRACE(c.name);
        InsertMenu f;
        f.state.colours.InsertWithColour = c.withColour;
        f.open(DocKind::Joystick, QStringLiteral("BTN S1 /P a\r\nBTN S2"), 4);
        f.heading = QStringLiteral("Weapons");
        const int steps = f.steps(DocKind::Joystick);
        f.run("mnuInsertHeading");
        RichTextBox& b = f.box(DocKind::Joystick);
        EXPECT_EQ(b.Text(), "BTN S1 /P a\r\n" + kRule + "\r\n" + kWeapons + "\r\n" + kRule + "\r\n\r\nBTN S2");
        // Line ends do not appear in the runs, so the three coloured lines join into one run, and
        // without colour the whole document is a single black one.
        const std::vector<ColouredRun> expected = c.withColour
            ? std::vector<ColouredRun>{{"BTN S1 /P a", kBlack}, {kRule + kWeapons + kRule, kRem}, {"BTN S2", kBlack}}
            : std::vector<ColouredRun>{{"BTN S1 /P a" + kRule + kWeapons + kRule + "BTN S2", kBlack}};
        EXPECT_EQ(colouredRuns(b), expected);
        // Three lines go in, but they count as one step, which is why the single undo below brings
        // the old text back.
        EXPECT_EQ(f.steps(DocKind::Joystick), steps + 1);
        EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 1);
        f.run("mnuEditUndo");
        EXPECT_EQ(b.Text(), "BTN S1 /P a\r\nBTN S2");
    }
}

// Neither answer is set here, so both prompts return a default QString, which the handlers must
// take as a cancel and leave text, undo steps and file state untouched.
TEST(InsertCommands, ACancelledDialogOpensNoInsertion)
{
    InsertMenu f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 /P a"), 4);
    const int steps = f.steps(DocKind::Joystick);
    for (const char* item : {"mnuInsertHeading", "mnuInsertRemStatement"}) {
        SCOPED_TRACE(item);
        f.run(item);
        EXPECT_EQ(f.box(DocKind::Joystick).Text(), "BTN S1 /P a");
        EXPECT_EQ(f.steps(DocKind::Joystick), steps);
        EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 0);
        // Catches a handler that sets this before asking and returns on a cancel without putting
        // it back.
        EXPECT_EQ(f.editor.documents.IgnoreTextChange, 0);
    }
    // One question per item shows that the handlers did run; without this, a disabled item would
    // pass the checks above as well.
    EXPECT_EQ(f.asked, 2);
}

// The caret stands between X and Y. A blank is put in front because X is not one, and it takes the
// Rem colour along with the statement. The blank before Y is part of the answer "hello ", and
// AddCRtoREM adds the line end after it.
TEST(InsertCommands, ARemStatementGoesInAtTheCaretWithALineEndOnlyWhenAsked)
{
    struct Case {
        qint16 addCr;
        qint16 withColour;
        const char* after;
        std::vector<ColouredRun> runs;
    };
    const Case cases[] = {
        {0, 1, "X Rem hello Y", {{"X", kBlack}, {" Rem hello ", kRem}, {"Y", kBlack}}},
        {1, 1, "X Rem hello \r\nY", {{"X", kBlack}, {" Rem hello ", kRem}, {"Y", kBlack}}},
        {0, 0, "X Rem hello Y", {{"X Rem hello Y", kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        InsertMenu f;
        f.state.colours.InsertWithColour = c.withColour;
        f.state.options.AddCRtoREM = c.addCr;
        f.open(DocKind::Joystick, QStringLiteral("XY"), 1);
        f.remText = QStringLiteral("hello ");
        const int steps = f.steps(DocKind::Joystick);
        f.run("mnuInsertRemStatement");
        EXPECT_EQ(f.box(DocKind::Joystick).Text(), QString::fromLatin1(c.after));
        EXPECT_EQ(colouredRuns(f.box(DocKind::Joystick)), c.runs);
        EXPECT_EQ(f.steps(DocKind::Joystick), steps + 1);
    }
}

TEST(InsertCommands, SlashQAndDelayItemsInsertIntoTheSelectedDocument)
{
    // An index of -1 marks a single item, and 0 or more a member of a menu array. The text is
    // given without its leading blank, which the check adds because the caret follows a letter:
    // "/P " ends up as "FIRE = a /P ".
    struct Case {
        const char* item;
        int index;
        qint16 stick;
        const char* inserted;
    };
    const Case cases[] = {
        {"mnuSlashModifier", 6, 1, "/P "},
        {"mnuSlashModifier", 0, 1, "/U "},
        {"mnuSlashModifier", 5, 0, "/F "}, // the F-22 Pro
        {"mnuSlashModifier", 5, 1, "/A "},
        {"mnuSlashModifier", 5, 3, "/A "},
        {"mnuSlashModifierQ", -1, 1, "/Q "},
        {"mnuSlashModifierDLY", -1, 1, "DLY(60) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.index) + " stick " + std::to_string(c.stick));
        InsertMenu f;
        // The stick has to be stored before the refresh, which brings the menus in line with it.
        // Index 5 depends on this: "/F " for stick 0, "/A " for 1 and 3.
        f.state.hardware.JoyName = c.stick;
        f.editor.refreshes().F22MenusUpdate();
        f.open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
        // Opened second, so the macro file is the selected document and the joystick file must
        // keep its text.
        f.open(DocKind::Macro, QStringLiteral("FIRE = a"), 8);
        const int steps = f.steps(DocKind::Macro);
        if (c.index < 0)
            f.run(QLatin1String(c.item));
        else
            f.run(QLatin1String(c.item), c.index);
        EXPECT_EQ(f.box(DocKind::Macro).Text(), "FIRE = a " + QString::fromLatin1(c.inserted));
        EXPECT_EQ(f.box(DocKind::Joystick).Text(), "BTN S1");
        EXPECT_EQ(f.steps(DocKind::Macro), steps + 1);
    }
}

// The Rem statement is refused like every other insert item while the macro file is protected, from the
// menu and from a direct call (the Composer's function keys) alike; no dialog is asked for.
TEST(InsertCommands, AProtectedMacroFileRefusesEveryInsertItem)
{
    InsertMenu f;
    f.open(DocKind::Macro, QStringLiteral("FIRE = a"), 8);
    // Both answers are filled in so that unchanged text below means a refusal and cannot come from
    // a cancelled prompt.
    f.heading = QStringLiteral("Weapons");
    f.remText = QStringLiteral("hello ");
    f.protectMacroFile();
    const int steps = f.steps(DocKind::Macro);
    const std::pair<const char*, int> items[] = {{"mnuInsertHeading", -1}, {"mnuInsertRemStatement", -1},
                                                 {"mnuSlashModifier", 6}, {"mnuSlashModifierQ", -1},
                                                 {"mnuSlashModifierDLY", -1}, {"mnuInsertTitle", -1}};
    for (const auto& [item, index] : items) {
        SCOPED_TRACE(item);
        QAction* a = index < 0 ? f.editor.action(QLatin1String(item)) : f.editor.action(QLatin1String(item), index);
        EXPECT_FALSE(a->isEnabled());
        // Runs the command by name and not through its disabled action. A member of an array is
        // written with its index, as in "mnuSlashModifier(6)".
        f.editor.runMenuCommand(index < 0 ? QLatin1String(item) : QStringLiteral("%1(%2)").arg(QLatin1String(item)).arg(index));
    }
    // The handlers themselves refuse too, run past the editor's check.
    for (const char* item : {"mnuInsertRemStatement", "mnuInsertHeading", "mnuSlashModifierDLY"})
        EXPECT_TRUE(f.mum.commands().run(QLatin1String(item))) << item;
    EXPECT_EQ(f.asked, 0);
    EXPECT_EQ(f.titleShown, 0);
    EXPECT_EQ(f.box(DocKind::Macro).Text(), "FIRE = a");
    EXPECT_EQ(f.steps(DocKind::Macro), steps);
    // The joystick file still takes them.
    f.open(DocKind::Joystick, QStringLiteral("X"), 1);
    f.run("mnuInsertRemStatement");
    // The lock is still on here and holds the macro file alone. AddCRtoREM is not set in this
    // test, so the line end comes from the options the fixture loaded.
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), "X Rem hello \r\n");
}

TEST(InsertCommands, ToolWindowItemsWaitForTheirWindowsAndTheTipSaysItsText)
{
    // Without hooks these commands must report themselves unavailable, so this part uses the base
    // fixture, where setToolWindows has not been called by InsertMenu.
    InsertionFixture bare;
    for (const char* item : {"mnuShowInsertWindow", "mnuInsertRAW", "mnuInsertTitle", "mnuInsertHeading", "mnuInsertRemStatement"})
        EXPECT_FALSE(bare.editor.commandAvailable(QLatin1String(item))) << item;
    EXPECT_TRUE(bare.mum.commands().duplicates().isEmpty()) << bare.mum.commands().duplicates().join(' ').toStdString();

    InsertMenu f;
    for (const char* item : {"mnuShowInsertWindow", "mnuInsertRAW", "mnuInsertTitle"}) {
        ASSERT_TRUE(f.editor.action(QLatin1String(item))->isEnabled()) << item;
        f.run(item);
    }
    // Read after all three items have run: each hook was called exactly once, and the composer was
    // asked for tab 0.
    EXPECT_EQ(f.composerTabs, std::vector<int>{0});
    EXPECT_EQ(f.kestroShown, 1);
    EXPECT_EQ(f.titleShown, 1);

    // The message has to be scripted before the item runs. Only its opening words are given here;
    // the full text is compared further down.
    f.prompts.expectMessage("You can bring this menu up in your files by pressing the ESC key");
    f.run("mnuInsertQuickTip");
    f.prompts.finish();
    const ScriptedPrompts::Shown& tip = f.prompts.last();
    EXPECT_EQ(tip.title, "Here's a quick tip - use the ESC key");
    EXPECT_EQ(tip.icon, Prompts::Information);
    EXPECT_EQ(tip.text, "You can bring this menu up in your files by pressing the ESC key - it's much quicker that way. "
                        "And don't forget there's a menu on the right hand mouse button as well. Now all I need to be "
                        "able to do is to find some way of generating a mug of coffee and some biscuits on either of "
                        "them! Yes, I really do need medical help, why do you ask?!!");
}

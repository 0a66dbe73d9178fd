#include "editor/commands/FindAndReplace.h"
#include "support/RecordingHelpViewer.h"
#include "support/EditorInFrame.h"
#include "DialogDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A loaded editor in the frame and its find window, opened as the Edit menu does.
struct FindFixture : EditorInFrame {
    FindFixture() { load(); }
    // The window on a tab with the joystick file chosen, as Find and Replace open it.
    FindAndReplace* dialog(int tab)
    {
        FindAndReplace* d = editor.findAndReplace();
        DialogDriver::activate(d);
        d->selectTab(tab);
        (tab == 0 ? d->OptionJoystickF : d->OptionJoystickR)->click();
        return d;
    }
    void typeInto(QComboBox* combo, const QString& text)
    {
        combo->setFocus();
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
    d->writeFindBox(d->ComboTextReplaceFind, QStringLiteral("BT"));
    f.prompts.expectMessage(QStringLiteral("\"BT\" not found in untitled.b50"));
    d->Command3_Click();
    f.prompts.finish();
    d->selectTab(0);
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
        f.editor.documents.IgnoreTextChange = 1;
        const QColor red(Qt::red), green(Qt::green), blue(Qt::blue);
        auto paint = [&](int start, int length, const QColor& colour) {
            b.setSelStart(start);
            b.setSelLength(length);
            b.setSelColor(colour);
        };
        paint(0, 1, red);
        paint(2, 3, green);
        paint(6, 1, blue);
        f.editor.documents.IgnoreTextChange = 0;
        f.editor.resetUndo(DocKind::Joystick);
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
        EXPECT_EQ(f.editor.document(DocKind::Joystick).FileState, 1);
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
        EXPECT_EQ(colourAt(int(text.size()) - 1), blue);
        if (c.count > 0 && c.with[0])
            EXPECT_EQ(colourAt(2), green);
    }
}

TEST(FindAndReplace, ReplaceThenFindNextGoesOnAfterTheReplacement)
{
    FindFixture f;
    f.open(DocKind::Joystick, QStringLiteral("aaaa"));
    FindAndReplace* d = f.dialog(1);
    f.typeInto(d->ComboTextReplaceFind, QStringLiteral("a"));
    d->ComboTextReplaceWith->setEditText(QStringLiteral("b"));
    QTest::mouseClick(d->Command3, Qt::LeftButton);
    ASSERT_TRUE(d->Command5->isEnabled());
    QTest::mouseClick(d->Command5, Qt::LeftButton);
    RichTextBox& b = f.box(DocKind::Joystick);
    EXPECT_EQ(b.Text(), QStringLiteral("baaa"));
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
    d->Command3_Click();
    RichTextBox& b = f.box(DocKind::Joystick);
    b.setSelStart(3);
    b.setSelLength(2); // the user selected "cd"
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
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(f.editor.findAndReplace(), d);
    EXPECT_EQ(d->ComboTextFind->count(), 1);
    EXPECT_TRUE(d->MatchCaseR->isChecked());
    EXPECT_EQ(d->Command1->text(), QStringLiteral("Find next"));

    DialogDriver::activate(d);
    d->OptionMacroF->click();
    d->ComboTextFind->setFocus();
    QTest::keyClick(DialogDriver::focus(), Qt::Key_Escape);
    QTRY_VERIFY(f.state.windows.FindAndReplaceLoaded.isNull());

    FindAndReplace* again = f.editor.findAndReplace();
    EXPECT_EQ(again->ComboTextFind->count(), 0);
    EXPECT_EQ(again->Command1->text(), QStringLiteral("Find first"));
    EXPECT_EQ(again->Command3->text(), QStringLiteral("Find first"));
    EXPECT_EQ(again->TargetDocument, 1);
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
    QTest::mouseClick(d->Check7, Qt::LeftButton, Qt::NoModifier, QPoint(d->Check7->width() - 8, d->Check7->height() / 2));
    EXPECT_FALSE(d->Check6->isChecked());
    EXPECT_FALSE(d->Check7->isChecked());
    EXPECT_FALSE(d->Check8->isChecked());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(d->isVisible());
    d->close();
}

TEST(FindAndReplace, ANewFindTextResetsTheReplaceTabButAPickedEntryDoesNot)
{
    FindFixture f;
    f.open(DocKind::Joystick, QStringLiteral("ab cd ab"));
    FindAndReplace* d = f.dialog(1);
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
        EXPECT_EQ(f.editor.document(DocKind::Joystick).InsertPos, c.start);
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
    f.editor.mnuPreferencesProtectMacroFile_Click();
    FindAndReplace* d = f.dialog(1);
    QTest::mouseClick(d->OptionMacroR, Qt::LeftButton);
    d->writeFindBox(d->ComboTextReplaceFind, QStringLiteral("aa"));
    d->ComboTextReplaceWith->setEditText(QStringLiteral("b"));
    d->Command3_Click();
    const QString refused = QStringLiteral("untitled.m50 is protected and can't be edited.");
    f.prompts.expectMessage(refused);
    d->Command5_Click();
    f.prompts.expectMessage(refused);
    d->Command6_Click();
    f.prompts.finish();
    EXPECT_EQ(f.box(DocKind::Macro).Text(), QStringLiteral("aa aa"));
    EXPECT_EQ(f.editor.document(DocKind::Macro).FileState, 0);
}

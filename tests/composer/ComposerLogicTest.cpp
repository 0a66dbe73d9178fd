// The Composer's logic tab driven by mouse through the window: composing a line from the toolbox, the
// inserts into the editor and the analysis of the joystick file, against the recording editor and the
// real one.
#include "composer/ComposerLogic.h"
#include "composer/EditorComposerLink.h"
#include "composer/RecordedComposer.h"

#include "editor/documents/Editor.h"
#include "editor/macros/InsertionFixture.h"
#include "platform/RichTextBox.h"
#include "support/RecordingDesktopOpener.h"
#include "support/RecordingHelpViewer.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Window : ComposerOnRecorder {
    RecordingHelpViewer help;

    Window() { state.services.helpViewer = &help; }
    ComposerLogic& show() { return *ComposerOnRecorder::show(7).logic; }
    static void click(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

} // namespace

TEST(ComposerLogic, ClickingTheToolboxComposesALineInTheCurrentLine)
{
    Window t;
    ComposerLogic& l = t.show();
    EXPECT_TRUE(l.OptionFlag[0]->isChecked());
    Window::click(l.OptionFlag[2]);
    EXPECT_EQ(l.CurrentLogicLine, 2);
    EXPECT_EQ(l.RichTexFlag[2]->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(l.RichTexFlag[0]->palette().color(QPalette::Base), QColor(255, 255, 255));
    Window::click(l.CMDCompare[6]);  // DEF
    Window::click(l.CMDFlagInsert[0]); // X1
    Window::click(l.CMDCompare[3]);  // (
    Window::click(l.CMDFlagInsert[2]); // S1
    Window::click(l.CMDCompare[0]);  // AND
    l.FlagList[2]->setCurrentIndex(4); // T1
    Window::click(l.CMDFlagInsert[2]);
    Window::click(l.CMDCompare[4]);  // )
    EXPECT_EQ(l.RichTexFlag[2]->text(), QStringLiteral("DEF X1( S1 AND T1)"));
    EXPECT_TRUE(l.RichTexFlag[0]->text().isEmpty());

    // A selection in the line is replaced, by way of the Misc page's slash buttons too.
    l.RichTexFlag[2]->setSelection(11, 3);
    Window::click(l.CMDCompare[1]); // OR
    EXPECT_EQ(l.RichTexFlag[2]->text(), QStringLiteral("DEF X1( S1 OR T1)"));
    Window::click(l.CMDFlagInsert[5]);
    EXPECT_EQ(l.RichTexFlag[2]->text(), QStringLiteral("DEF X1( S1 OR CMPGT(ANT 50) T1)"));
    // Clicking into another line makes it current.
    QTest::mouseClick(l.RichTexFlag[5], Qt::LeftButton);
    EXPECT_EQ(l.CurrentLogicLine, 5);
    Window::click(l.CMDFlagInsert[7]);
    EXPECT_EQ(l.RichTexFlag[5]->text(), QStringLiteral("RPT(2)"));
}

TEST(ComposerLogic, InsertAllHandsTheFilledLinesOverAndInsertCurrentNeedsALine)
{
    Window t;
    ComposerLogic& l = t.show();
    EXPECT_FALSE(l.Command13[1]->isEnabled()); // an empty current line has nothing to insert
    l.RichTexFlag[1]->setText(QStringLiteral("l2"));
    l.RichTexFlag[4]->setText(QStringLiteral("l5"));
    t.editor.log.clear();
    Window::click(l.Command13[0]);
    EXPECT_EQ(t.editor.log, (QStringList{"Begin", "Check", "ScratchText(l2\r\nl5\r\n)", "Transfer(l2\r\nl5\r\n)", "CR", "End"}));

    t.editor.log.clear();
    l.Command13_Click(1);
    EXPECT_TRUE(t.editor.log.isEmpty()); // no insertion opened
    Window::click(l.OptionFlag[4]);
    EXPECT_TRUE(l.Command13[1]->isEnabled());
    Window::click(l.Command13[1]);
    EXPECT_EQ(t.editor.log, (QStringList{"Begin", "Check", "ScratchText(l5)", "Transfer(l5)", "CR", "End"}));
}

TEST(ComposerLogic, TheAnalysisLoadsAtMost48LogicLinesOrSaysThereAreNoneAndSkipsAnEmptyFile)
{
    Window t;
    ComposerLogic& l = t.show();
    // An empty joystick file: no message, and the lines stay as they are.
    t.editor.setDocument(1, QString());
    l.RichTexFlag[3]->setText(QStringLiteral("DEF X1 S1"));
    Window::click(l.Command13[2]);
    EXPECT_EQ(l.RichTexFlag[3]->text(), QStringLiteral("DEF X1 S1"));

    QString text = QStringLiteral("Rem x\r\n  BTN X0 indented\r\n");
    for (int i = 1; i <= 50; ++i)
        text += QStringLiteral("BTN X%1 /P a\r\n").arg(i);
    t.editor.setDocument(1, text);
    l.RichTexFlag[47]->setText(QStringLiteral("old"));
    Window::click(l.OptionFlag[9]);
    Window::click(l.Command13[2]);
    EXPECT_EQ(l.RichTexFlag[0]->text(), QStringLiteral("BTN X1 /P a"));
    EXPECT_EQ(l.RichTexFlag[47]->text(), QStringLiteral("BTN X48 /P a"));
    EXPECT_TRUE(l.OptionFlag[0]->isChecked());
    EXPECT_EQ(l.SSTabFlags->currentIndex(), 0);

    t.editor.setDocument(1, QStringLiteral("Rem nothing\r\nbtn x1 /P a\r\n"));
    t.prompts.expectMessage(QStringLiteral("I couldn't find any logical statements in your joystick file"));
    Window::click(l.Command13[2]);
    EXPECT_EQ(t.prompts.last().title, QStringLiteral("What logical statements?"));
    for (QLineEdit* line : l.RichTexFlag)
        EXPECT_TRUE(line->text().isEmpty());
    // Nothing is written into the program folder for it.
    EXPECT_FALSE(QFile::exists(t.dir.file("logic.txt")));
}

TEST(ComposerLogic, TheLogicTextAndTheHelpOpenOnTheirButtons)
{
    Window t;
    RecordingDesktopOpener opener;
    t.state.services.desktopOpener = &opener;
    t.dir.write("An0002a.txt", "guide");
    ComposerLogic& l = t.show();
    ASSERT_TRUE(l.CMDFlagInsert[8]->isEnabled());
    Window::click(l.CMDFlagInsert[8]);
    Window::click(l.CMDFlagInsert[9]);
    EXPECT_EQ(opener.opened, (QStringList{t.dir.file("An0002a.txt")}));
    EXPECT_EQ(t.help.requests, (QStringList{"keyword logic"}));
}

TEST(ComposerLogicWithEditor, InsertAllGoesIntoTheSelectedDocumentAndTheAnalysisReadsUnsavedEdits)
{
    InsertionFixture p;
    p.open(DocKind::Joystick, QStringLiteral("Rem top"), 7);
    p.open(DocKind::Macro, QStringLiteral("A=1"), 3);
    // A file of that name in the program folder is the user's own.
    p.dir.write("logic.txt", "keep");
    EditorComposerLink link(p.editor);
    QPointer<ComposerWindow> w = ComposerWindow::showComposer(p.state, p.editor.documents, link, p.prompts, 7);
    ComposerLogic& l = *w->logic;
    l.RichTexFlag[1]->setText(QStringLiteral("DEF X1 S1"));
    l.RichTexFlag[4]->setText(QStringLiteral("BTN X1 /P F1"));
    const int before = p.steps(DocKind::Macro);
    QTest::mouseClick(l.Command13[0], Qt::LeftButton);
    EXPECT_EQ(p.box(DocKind::Macro).Text(), QStringLiteral("A=1\r\nDEF X1 S1\r\nBTN X1 /P F1\r\n\r\n"));
    EXPECT_EQ(p.steps(DocKind::Macro), before + 1);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("Rem top"));

    // Typed into the joystick file and not saved: the analysis sees it.
    p.editor.selectTab(1);
    p.box(DocKind::Joystick).setSelStart(7);
    p.box(DocKind::Joystick).setSelText(QStringLiteral("\r\nDEF X2 T1 AND S2"));
    QTest::mouseClick(l.Command13[2], Qt::LeftButton);
    EXPECT_EQ(l.RichTexFlag[0]->text(), QStringLiteral("DEF X2 T1 AND S2"));
    EXPECT_TRUE(l.RichTexFlag[1]->text().isEmpty());
    EXPECT_EQ(p.dir.read("logic.txt"), QByteArray("keep"));
    delete w.data();
}

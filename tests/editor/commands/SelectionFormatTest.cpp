/*
 * Checks that a colour or font picked through the insertion commands reaches the selected text of
 * the current tab's box and leaves the other box alone. The fixture loads a joystick and a macro
 * text and ends on the macro tab, so a test about the joystick box has to switch tabs first. A
 * typical test selects text, snapshots the format of each character in both boxes, queues the
 * dialog answers in prompts, runs the command and compares new snapshots with edited copies of the
 * old ones. What a dialog was opened with is read back through prompts.last().
 */
#include "editor/surface/DocumentViews.h"
#include "editor/macros/EditorInsertion.h"
#include "support/EditorInFrame.h"
#include "DialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// A loaded editor holding a saved joystick and macro file.
struct SelectionFormatTest : ::testing::Test, EditorInFrame {
    SelectionFormatTest()
        : EditorInFrame(kUsedBefore + "[Colours]\r\nTextFontName=DejaVu Sans\r\nTextFontSize=10\r\n")
    {
        // The colours are read into state before load(), and the font named in the settings text
        // above is the one the font dialog tests expect to see offered.
        GetColours(state);
        load();
        // Qt reports hasFocus() as true only for a widget in the active window, so the focus
        // checks below depend on this.
        QApplication::setActiveWindow(&mum);
        open(DocKind::Joystick, "BTN T1 a\r\nBTN T2 b", "a.b50");
        open(DocKind::Macro, "first=a\r\nsecond=b", "a.m50");
        editor.selectTab(2);
    }

    void open(DocKind kind, const QString& text, const QString& name)
    {
        setDocument(kind, text);
        editor.document(kind).setFileName(name);
    }
    void select(RichTextBox* box, int start, int length)
    {
        box->setSelStart(start);
        box->setSelLength(length);
    }
    // The format of each character: colour, font, size and styles.
    static QStringList formats(RichTextBox* box)
    {
        // Reading a character's format means selecting it, so the caller's selection is saved here
        // and put back at the end. Without that, a snapshot taken just before a command would
        // change what the command acts on.
        const int start = box->SelStart();
        const int length = box->SelLength();
        QStringList out;
        for (int pos = 0; pos < box->TextLength(); ++pos) {
            box->setSelStart(pos);
            box->setSelLength(1);
            // A plain character in the settings font gives "#000000 DejaVu Sans 10 ---". The
            // colour name takes the first seven characters, which lets a test replace or compare
            // the colour alone.
            out << QStringLiteral("%1 %2 %3 %4%5%6")
                       .arg(box->SelColor().name(), box->SelFontName())
                       .arg(box->SelFontSize())
                       .arg(box->SelBold() ? "b" : "-", box->SelItalic() ? "i" : "-", box->SelUnderline() ? "u" : "-");
        }
        box->setSelStart(start);
        box->setSelLength(length);
        return out;
    }
    // A position past the end gives an empty string, because value() does not assert on a bad
    // index.
    static QString formatAt(RichTextBox* box, int pos) { return formats(box).value(pos); }
    static QFont chosenFont()
    {
        // Family and size both differ from the settings font (DejaVu Sans, 10), so a font that was
        // not applied shows up in the snapshot.
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPointSizeF(14);
        f.setBold(true);
        f.setItalic(true);
        f.setUnderline(true);
        return f;
    }
};

} // namespace

TEST_F(SelectionFormatTest, AColourGoesOnlyToTheMacroSelectionAndTheMacroBoxGetsTheFocus)
{
    select(editor.JoystickText, 0, 3);
    // Positions count the line break as two characters: "first=a" fills 0 to 6, CR and LF are 7
    // and 8, so "second" covers 9 to 14.
    select(editor.MacroText, 9, 6); // "second"
    // Focus starts in the other box, so the focus check further down can pass only if the command
    // moved it.
    editor.JoystickText->setFocus();
    const QStringList joystickBefore = formats(editor.JoystickText);
    const QStringList macroBefore = formats(editor.MacroText);

    prompts.expectColour(QColor(Qt::red));
    editor.insertion().GetCustomColour();

    // last().colour is the colour the dialog opened with, not the answer given; the answer here
    // was red.
    EXPECT_EQ(prompts.last().colour, QColor(Qt::black)) << "black at first";
    QStringList macroExpected = macroBefore;
    for (int pos = 9; pos < 15; ++pos)
        macroExpected[pos].replace(0, 7, "#ff0000");
    EXPECT_EQ(formats(editor.MacroText), macroExpected);
    EXPECT_EQ(formats(editor.JoystickText), joystickBefore);
    EXPECT_TRUE(editor.MacroText->editor()->hasFocus());

    // The next opening starts from the colour chosen last.
    prompts.expectColour(QColor(Qt::blue));
    editor.insertion().GetCustomColour();
    EXPECT_EQ(prompts.last().colour, QColor(Qt::red));
}

TEST_F(SelectionFormatTest, AFontGoesOnlyToTheMacroSelectionWithoutItsColour)
{
    select(editor.JoystickText, 0, 3);
    select(editor.MacroText, 0, 5); // "first"
    const QStringList joystickBefore = formats(editor.JoystickText);
    const QStringList macroBefore = formats(editor.MacroText);

    prompts.expectFont(chosenFont());
    editor.insertion().DoTheFonts();

    EXPECT_EQ(prompts.last().font.family(), "DejaVu Sans") << "starts from the text font";
    QStringList macroExpected = macroBefore;
    // The whole entry is replaced, and its expected colour is still black: the font choice must
    // not bring a colour with it.
    for (int pos = 0; pos < 5; ++pos)
        macroExpected[pos] = "#000000 DejaVu Serif 14 biu";
    EXPECT_EQ(formats(editor.MacroText), macroExpected);
    EXPECT_EQ(formats(editor.JoystickText), joystickBefore);

    // The next opening keeps the last choice but starts from the text font's name.
    prompts.expectFont(std::nullopt);
    editor.insertion().DoTheFonts();
    const QFont initial = prompts.last().font;
    EXPECT_EQ(initial.family(), "DejaVu Sans");
    EXPECT_EQ(initial.pointSizeF(), 14);
    EXPECT_TRUE(initial.bold() && initial.italic() && initial.underline());
}

TEST_F(SelectionFormatTest, TheJoystickTabTargetsOnlyTheJoystickBox)
{
    editor.selectTab(1);
    select(editor.JoystickText, 0, 3);
    select(editor.MacroText, 0, 5);
    const QStringList joystickBefore = formats(editor.JoystickText);
    const QStringList macroBefore = formats(editor.MacroText);
    // The answers are queued in the order the two commands run below, colour first and then font.
    prompts.expectColour(QColor(Qt::green)).expectFont(chosenFont());
    editor.insertion().GetCustomColour();
    editor.insertion().DoTheFonts();
    QStringList joystickExpected = joystickBefore;
    for (int pos = 0; pos < 3; ++pos)
        joystickExpected[pos] = "#00ff00 DejaVu Serif 14 biu";
    EXPECT_EQ(formats(editor.JoystickText), joystickExpected);
    EXPECT_EQ(formats(editor.MacroText), macroBefore);
}

TEST_F(SelectionFormatTest, ACancelledDialogChangesNothing)
{
    select(editor.JoystickText, 2, 4);
    select(editor.MacroText, 3, 7);
    // The RTF is compared instead of per-character snapshots, so the selections set above stay
    // untouched by the test itself until they are checked.
    const QString joystickRtf = editor.JoystickText->TextRTF();
    const QString macroRtf = editor.MacroText->TextRTF();
    prompts.expectColour(std::nullopt).expectFont(std::nullopt);
    editor.insertion().GetCustomColour();
    editor.insertion().DoTheFonts();
    EXPECT_EQ(editor.JoystickText->TextRTF(), joystickRtf);
    EXPECT_EQ(editor.MacroText->TextRTF(), macroRtf);
    EXPECT_EQ(editor.JoystickText->SelStart(), 2);
    EXPECT_EQ(editor.JoystickText->SelLength(), 4);
    EXPECT_EQ(editor.MacroText->SelStart(), 3);
    EXPECT_EQ(editor.MacroText->SelLength(), 7);
    EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 0);

    // A cancelled colour is not the last one chosen.
    prompts.expectColour(std::nullopt);
    // The first cancelled dialog came before this one, so black here shows that cancelling left
    // the starting colour as it was.
    editor.insertion().GetCustomColour();
    EXPECT_EQ(prompts.last().colour, QColor(Qt::black));
}

TEST_F(SelectionFormatTest, WithNothingSelectedTheChoiceAppliesToWhatIsTypedNext)
{
    // The snapshot has to come before the caret is placed and the formats are chosen, since taking
    // it moves the selection.
    const QStringList before = formats(editor.MacroText);
    editor.MacroText->setSelStart(6); // after "first="
    prompts.expectColour(QColor(Qt::red)).expectFont(chosenFont());
    editor.insertion().GetCustomColour();
    editor.insertion().DoTheFonts();
    // Nothing is read here: moving the caret would drop the typing format.
    EXPECT_EQ(editor.MacroText->Text(), "first=a\r\nsecond=b");

    ASSERT_TRUE(editor.MacroText->editor()->hasFocus());
    QTest::keyClicks(editor.MacroText->editor(), "Zz");
    // The text is asserted first because the format list has one entry per character and is only
    // comparable if both letters went in at 6.
    ASSERT_EQ(editor.MacroText->Text(), "first=Zza\r\nsecond=b");
    QStringList expected = before;
    // Inserts two equal entries at 6, one each for "Z" and "z"; the entries from the old position
    // 6 onwards move up by two and must keep their format.
    expected.insert(6, 2, "#ff0000 DejaVu Serif 14 biu");
    EXPECT_EQ(formats(editor.MacroText), expected);
}

TEST_F(SelectionFormatTest, AProtectedMacroFileTakesNeither)
{
    editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
    // Stops the test if the menu command did not switch protection on, as the checks below would
    // then mean nothing.
    ASSERT_TRUE(editor.views().documentProtected(DocKind::Macro));
    select(editor.MacroText, 0, 5);
    const QString macroRtf = editor.MacroText->TextRTF();
    // No dialog is shown: the scripted prompts fail on any.
    editor.insertion().GetCustomColour();
    editor.insertion().DoTheFonts();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(editor.MacroText->TextRTF(), macroRtf);
    EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 0);

    // The joystick file is not protected.
    editor.selectTab(1);
    // The same colour command must still work here, which shows that protection is looked up per
    // document and does not disable the command as a whole.
    select(editor.JoystickText, 0, 3);
    prompts.expectColour(QColor(Qt::red));
    editor.insertion().GetCustomColour();
    EXPECT_EQ(formatAt(editor.JoystickText, 0).left(7), "#ff0000");
}

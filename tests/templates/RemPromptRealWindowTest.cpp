// The Rem prompt from the editor's Insert menu and F6, answered by keys and clicks on its widgets.
#include "TemplatesProgram.h"

#include "platform/TextBox.h"

#include <QCheckBox>

namespace {

// Opens the Rem prompt over a macro file and checks the text inserted, the AddCRtoREM option and
// the settings file. Each test sets its answers with whenModal before the menu command or key that
// opens the prompt, because they are given while it is open. Through the menu, the results are
// read as soon as the call returns; after F6 the test has to wait for them.
struct RemPromptRealWindow : ::testing::Test, TemplatesProgram {
    // The macro file holding `text` with the caret at its end.
    void macroFile(const QString& text) { open(DocKind::Macro, text, int(text.size())); }
    QString macroText() { return box(DocKind::Macro).Text(); }
};

} // namespace

TEST_F(RemPromptRealWindow, TypedTextAndEnterInsertTheRemarkWithALineEnd)
{
    macroFile(QStringLiteral("x"));
    whenModal<SingleTextForm>([](SingleTextForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("  Enter your text ... today ..."));
        EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(d.size(), QSize(334, 83));
        // The keys typed below go to whatever has the focus, so the text box must have it first.
        EXPECT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == d.RichTextBox1; }));
        EXPECT_TRUE(d.CheckAddCR->isChecked());
        EXPECT_EQ(d.CheckAddCR->toolTip(), QStringLiteral("Note: This is ignored by Kestro"));
        EXPECT_TRUE(d.Command1->isDefault());
        ASSERT_TRUE(UserInput::type(QStringLiteral("hi")));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    });
    menu("mnuInsertRemStatement");
    EXPECT_TRUE(drove);
    // After the x a blank is put before Rem; in an empty file, as in the next test, there is none.
    EXPECT_EQ(macroText(), QStringLiteral("x Rem hi \r\n"));
    EXPECT_EQ(state.options.AddCRtoREM, 1);
    EXPECT_TRUE(settingsFile().contains(QStringLiteral("AddCRtoREM= 1\r\n")));
    // The remark and its line end count as one step, not two.
    EXPECT_EQ(steps(DocKind::Macro), 1);
}

TEST_F(RemPromptRealWindow, TheAnswerIsTheBoxAsTypedWithOneBlankAfterIt)
{
    // Nothing is trimmed: Rem and a blank, the five characters of "  x  ", one more blank and the
    // line end give three blanks on either side of the x.
    const struct {
        const char* typed;
        const char* inserted;
    } cases[] = {{"", "Rem  \r\n"}, {"  x  ", "Rem   x   \r\n"}};
    for (const auto& c : cases) {
        macroFile(QString());
        whenModal<SingleTextForm>([&](SingleTextForm& d) {
            // For the empty row nothing is typed and the prompt is confirmed as it opened.
            if (*c.typed)
                ASSERT_TRUE(UserInput::type(QLatin1String(c.typed)));
            click(d.Command1);
        });
        menu("mnuInsertRemStatement");
        EXPECT_EQ(macroText(), QLatin1String(c.inserted)) << c.typed;
    }
}

TEST_F(RemPromptRealWindow, CancelKeepsTheCheckBoxAndTheCloseBoxKeepsNothing)
{
    macroFile(QStringLiteral("x"));
    // Cancel after unticking: nothing inserted, the box's state kept in memory and in the file.
    whenModal<SingleTextForm>([](SingleTextForm& d) {
        ASSERT_TRUE(UserInput::type(QStringLiteral("lost")));
        click(d.CheckAddCR);
        click(d.Command2);
    });
    menu("mnuInsertRemStatement");
    EXPECT_EQ(macroText(), QStringLiteral("x"));
    EXPECT_EQ(state.options.AddCRtoREM, 0);
    EXPECT_TRUE(settingsFile().contains(QStringLiteral("AddCRtoREM= 0\r\n")));

    // The close box after ticking it again: neither the option nor the file changes, nothing is inserted.
    whenModal<SingleTextForm>([](SingleTextForm& d) {
        // The box opens from the option Cancel has just stored as 0, so the click below ticks it.
        EXPECT_FALSE(d.CheckAddCR->isChecked());
        click(d.CheckAddCR);
        ASSERT_TRUE(UserInput::type(QStringLiteral("gone")));
        d.close();
    });
    menu("mnuInsertRemStatement");
    EXPECT_EQ(macroText(), QStringLiteral("x"));
    EXPECT_EQ(state.options.AddCRtoREM, 0);
    EXPECT_TRUE(settingsFile().contains(QStringLiteral("AddCRtoREM= 0\r\n")));
    // Neither way out leaves a step behind, just as neither changes the text.
    EXPECT_EQ(steps(DocKind::Macro), 0);
}

TEST_F(RemPromptRealWindow, EscLeavesItOpenAndTheNextOpeningStartsEmpty)
{
    macroFile(QString());
    whenModal<SingleTextForm>([](SingleTextForm& d) {
        ASSERT_TRUE(UserInput::type(QStringLiteral("first")));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Escape")));
        // That something does not happen can't be waited for, so a close gets 100 ms to show
        // itself.
        QTest::qWait(100);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.RichTextBox1->text(), QStringLiteral("first"));
        // Unticked, so the remark below ends in its blank with no line end, and the second one
        // lands on the same line.
        click(d.CheckAddCR);
        click(d.Command1);
    });
    menu("mnuInsertRemStatement");
    EXPECT_EQ(macroText(), QStringLiteral("Rem first "));

    // F6 in the document opens it again: an empty box, the check box as last confirmed.
    whenModal<SingleTextForm>([](SingleTextForm& d) {
        EXPECT_EQ(d.RichTextBox1->text(), QString());
        EXPECT_FALSE(d.CheckAddCR->isChecked());
        ASSERT_TRUE(UserInput::type(QStringLiteral("second")));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    });
    ASSERT_TRUE(keyInDocument("F6"));
    // Both conditions are needed: the answers have been given and the prompt has gone, so the text
    // is not read too early.
    EXPECT_TRUE(UserInput::waitFor([&] { return drove && !QApplication::activeModalWidget(); }));
    // The text before the caret already ends in a blank, so no second one comes before this Rem.
    EXPECT_EQ(macroText(), QStringLiteral("Rem first Rem second "));
}

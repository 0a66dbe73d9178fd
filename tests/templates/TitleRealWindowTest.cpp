// The title dialog from the editor's Insert menu, answered by keys and clicks on its widgets; and shown
// without waiting, as the wizards show it.
#include "TemplatesProgram.h"

#include "platform/TextBox.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>

namespace {

// Must stay the text that ends the reference files, because the tests compare the whole macro
// document with them.
const QString kOldMacros = QStringLiteral("; my macros\r\nfire = SPC");

QString fixture(const char* name)
{
    QFile f(QStringLiteral(TARVIK_FIXTURES "/title/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromLatin1(f.readAll());
}

struct TitleRealWindow : ::testing::Test, TemplatesProgram {
    TitleRealWindow()
    {
        // Joystick 0, throttle 1 and rudder 0 give "F22 Pro, TQS, no rudders.", the hardware line
        // of the reference files.
        state.hardware.JoyName = 0;
        state.hardware.ThrottleName = 1;
        state.hardware.RudderName = 0;
        nameDocument(DocKind::Joystick, QStringLiteral("adf.f22"), QStringLiteral("BTN S1 a"), 0);
        nameDocument(DocKind::Macro, QStringLiteral("adf.m50"), kOldMacros, 0);
        // The document opened last is the one the dialog names, so a test that wants the joystick
        // file opens that one itself.
        open(DocKind::Macro, kOldMacros, 5);
    }
    // Null when no title dialog is registered, which is how the tests see that it has gone.
    Title* shown() const { return state.windows.find<Title>(ToolWindow::Title); }
    // Replaces a box's text as a user does: click into it (which selects it all) and type.
    static void retype(TextBox* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        // Keys go to the widget that has the focus, so the typing waits for it. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_TRUE(UserInput::waitFor([box] { return box->hasFocus(); }));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(UserInput::type(text));
    }
    // An entry that starts with '=' names a key to press, so "=Return" presses Return; other
    // entries are typed as they stand.
    static void typeComments(Title& d, const QStringList& keys)
    {
        // The click has to go to the viewport, while the focus it brings belongs to the editor
        // around it.
        QWidget* box = d.RichTextBox1->editor()->viewport();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_TRUE(UserInput::waitFor([&] { return d.RichTextBox1->editor()->hasFocus(); }));
        for (const QString& k : keys)
            ASSERT_TRUE(k.startsWith(QLatin1Char('=')) ? UserInput::keys(k.mid(1)) : UserInput::type(k));
    }
    // Follows the system locale, so the expected date is not tied to one language.
    QString longDate() const { return QLocale::system().toString(today, QLocale::LongFormat); }
};

} // namespace

TEST_F(TitleRealWindow, TheBlockHeadsTheMacroFileAsItsReferenceAndOneUndoRestores)
{
    // The answer has to be set up before the menu call: menu() does not return until the dialog's
    // exec ends, and this code runs from the event loop inside it.
    whenModal<Title>([this](Title& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Title"));
        EXPECT_EQ(d.size(), QSize(312, 369));
        EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
        const char* labels[] = {"File name", "The program it's for", "Your name", "Last modified", "Hardware supported",
                                "Comments (eg. your e-mail address, layout rationale etc.)"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(d.Label[size_t(i)]->text(), QLatin1String(labels[i]));
        EXPECT_TRUE(d.Command1->isDefault());
        EXPECT_EQ(d.Text1()->text(), QStringLiteral("adf.m50"));
        EXPECT_EQ(d.Text2()->text(), QStringLiteral("eg. F22 ADF"));
        EXPECT_EQ(d.Text3()->text(), QStringLiteral("User unknown"));
        EXPECT_EQ(d.Text4()->text(), longDate());
        EXPECT_EQ(d.Text5()->text(), QStringLiteral("F22 Pro, TQS, no rudders."));
        EXPECT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == d.Text1(); }));
        EXPECT_EQ(d.Text1()->selectedText(), QStringLiteral("adf.m50"));
        EXPECT_EQ(d.RichTextBox1->editor()->lineWrapMode(), QPlainTextEdit::NoWrap);

        retype(d.Text2(), QStringLiteral("Falcon 4"));
        retype(d.Text3(), QStringLiteral("Jo Bloggs"));
        // The offered date depends on the locale, so the reference's own is typed. The file name
        // and hardware boxes stay as they are, since what they offer already matches the
        // reference.
        retype(d.Text4(), QStringLiteral("15 December 2026"));
        // Two Returns leave an empty line between the words, the same comments "one\r\n\r\ntwo"
        // that the block test uses for this reference file.
        typeComments(d, {QStringLiteral("one"), QStringLiteral("=Return"), QStringLiteral("=Return"),
                         QStringLiteral("two")});
        click(d.Command1);
    });
    menu("mnuInsertTitle");
    EXPECT_TRUE(drove);
    EXPECT_EQ(box(DocKind::Macro).Text(), fixture("comments.txt"));
    EXPECT_EQ(box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 a"));
    EXPECT_EQ(editor.selectedTab(), 2);
    // The whole block counts as one undo step, which is why the single Undo below brings the old
    // text back.
    EXPECT_EQ(steps(DocKind::Macro), 1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(state.lastError.LastErrorTag.isEmpty()) << state.lastError.LastErrorTag.toStdString();
    // The new name is the author's from now on.
    EXPECT_EQ(state.options.ValidUser, QStringLiteral("Jo Bloggs"));
    EXPECT_TRUE(settingsFile().contains(QStringLiteral("ValidUser=Jo Bloggs\r\n")));

    menu("mnuEditUndo");
    EXPECT_EQ(box(DocKind::Macro).Text(), kOldMacros);
}

TEST_F(TitleRealWindow, EmptyCommentsEndWithTheRulerAndAnEmptyLineInTheRemColour)
{
    state.colours.InsertWithColour = 1;
    state.colours.RemStatements = winColour(QColor(0, 0, 200));
    whenModal<Title>([](Title& d) {
        retype(d.Text2(), QStringLiteral("Falcon 4"));
        retype(d.Text3(), QStringLiteral("Jo Bloggs"));
        retype(d.Text4(), QStringLiteral("15 December 2026"));
        // The focus is still in the date box, where Return presses the default button, Command1.
        // In the comments box it would start a new line instead.
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    });
    menu("mnuInsertTitle");
    EXPECT_EQ(box(DocKind::Macro).Text(), fixture("no-comments.txt"));
    const std::vector<ColouredRun> runs = colouredRuns(box(DocKind::Macro));
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().colour, QColor(0, 0, 200));
    EXPECT_TRUE(runs.front().text.startsWith(QStringLiteral("Rem ####")));
    // One run both starts with the opening ruler and ends with the closing one, so everything
    // between them has the same colour and the old macros are outside it.
    EXPECT_TRUE(runs.front().text.endsWith(QStringLiteral("Rem ") + QString(48, QLatin1Char('#'))));
}

TEST_F(TitleRealWindow, CancelStoresAChangedNameWhichTheNextShowingOffers)
{
    whenModal<Title>([](Title& d) {
        retype(d.Text3(), QStringLiteral("user Unknown")); // a change of case is a change
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Escape")));
        // Gives the event loop time to carry out a close, so that the check after it would notice
        // one caused by Escape.
        QTest::qWait(100);
        EXPECT_TRUE(d.isVisible());
        click(d.Command2);
    });
    menu("mnuInsertTitle");
    EXPECT_EQ(box(DocKind::Macro).Text(), kOldMacros);
    EXPECT_EQ(state.options.ValidUser, QStringLiteral("user Unknown"));
    EXPECT_TRUE(settingsFile().contains(QStringLiteral("ValidUser=user Unknown\r\n")));

    // The next showing reads it from the file; the close box changes nothing of it.
    whenModal<Title>([](Title& d) {
        EXPECT_EQ(d.Text3()->text(), QStringLiteral("user Unknown"));
        d.close();
    });
    menu("mnuInsertTitle");
    EXPECT_TRUE(drove);
    EXPECT_EQ(box(DocKind::Macro).Text(), kOldMacros);
}

TEST_F(TitleRealWindow, AProtectedDocumentTakesNothingAndTheDialogKeepsItsBoxes)
{
    whenModal<Title>([this](Title& d) {
        retype(d.Text2(), QStringLiteral("Falcon 4"));
        typeComments(d, {QStringLiteral("keep me")});
        // The document is protected while the dialog is up.
        editor.document(DocKind::Macro).setProtected(true);
        // A refused OK does not end the exec, so the checks below run with the dialog still up and
        // the second click can finish the same showing.
        click(d.Command1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Text2()->text(), QStringLiteral("Falcon 4"));
        EXPECT_EQ(d.RichTextBox1->Text(), QStringLiteral("keep me"));
        EXPECT_EQ(mum.panelText(1), QStringLiteral("adf.m50 is protected and can't be edited."));
        EXPECT_EQ(box(DocKind::Macro).Text(), kOldMacros);
        // Unprotected, the same OK writes the block.
        editor.document(DocKind::Macro).setProtected(false);
        click(d.Command1);
    });
    menu("mnuInsertTitle");
    // "keep me" has seven characters: 45 / 2 = 22.5, which goes to the even 22.
    const QString commentLine = QStringLiteral("Rem ") + QString(22, QLatin1Char(' ')) + QStringLiteral("keep me\r\n");
    EXPECT_TRUE(box(DocKind::Macro).Text().contains(commentLine));
    EXPECT_TRUE(box(DocKind::Macro).Text().endsWith(kOldMacros));
}

// As the wizards show it: without waiting, one instance, refilled whenever it becomes active again.
TEST_F(TitleRealWindow, ReactivationRefillsNameDateAndHardwareButKeepsProgramAndComments)
{
    open(DocKind::Joystick, QStringLiteral("BTN S1 a"), 0);
    // With false the call returns at once instead of running an exec, so the dialog is fetched
    // through shown() and driven from the test body, without whenModal.
    Title::showTitle(state, titleLink, false, &mum, [this] { return today; });
    Title* d = shown();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(UserInput::activate(d));
    EXPECT_EQ(d->Text1()->text(), QStringLiteral("adf.f22"));
    // The boxes checked later are all changed by hand first; otherwise a box that was refilled
    // could not be told from one that was kept.
    retype(d->Text1(), QStringLiteral("typed name"));
    retype(d->Text2(), QStringLiteral("Falcon 4"));
    retype(d->Text4(), QStringLiteral("some day"));
    retype(d->Text5(), QStringLiteral("my sticks"));
    typeComments(*d, {QStringLiteral("stays")});

    // A second request brings the same dialog to the front.
    ASSERT_TRUE(UserInput::activate(&mum));
    // The main window is in front by now, so the second request makes the dialog active again. The
    // changed rudder shows that the hardware line is worked out anew: 2 turns "no rudders" into
    // "RCS".
    state.hardware.RudderName = 2;
    Title::showTitle(state, titleLink, false, &mum, [this] { return today; });
    EXPECT_EQ(shown(), d);
    // The refill comes with the activation, so the boxes are read only after the window is active.
    ASSERT_TRUE(UserInput::waitFor([d] { return d->isActiveWindow(); }));
    EXPECT_EQ(d->Text1()->text(), QStringLiteral("adf.f22"));
    EXPECT_EQ(d->Text2()->text(), QStringLiteral("Falcon 4"));
    EXPECT_EQ(d->Text4()->text(), longDate());
    EXPECT_EQ(d->Text5()->text(), QStringLiteral("F22 Pro, TQS, RCS."));
    EXPECT_EQ(d->RichTextBox1->Text(), QStringLiteral("stays"));

    // The editor's unload closes it: its OK could not write into an unloaded editor.
    editor.Form_Unload();
    // Waits instead of checking at once, so that the dialog may also go away through the event
    // loop. From here on d must not be used.
    EXPECT_TRUE(UserInput::waitFor([this] { return shown() == nullptr; }));
}

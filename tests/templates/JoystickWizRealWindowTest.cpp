// The joystick wizard on the real frame and editor: its pages and buttons as a user clicks them, with a
// recording Composer driver for what it asks of the Composer, and with the real Composer for what that
// writes.
#include "composer/ComposerProgram.h"
#include "composer/ComposerSetupTabs.h"
#include "keysyntax/EditorKestroLink.h"
#include "keysyntax/KestroWindow.h"
#include "shell/Mum.h"
#include "support/UserInput.h"
#include "support/XWindows.h"
#include "templates/ComposerDriver.h"
#include "templates/EditorTitleLink.h"
#include "templates/JoystickWiz.h"
#include "templates/TitleForm.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// The Composer as the wizard drives it, each call written down.
struct RecordingDriver : ComposerDriver {
    // One text per call, in the order made, so that a test compares the whole sequence and an
    // extra, absent or misplaced call fails it. A test that presses several buttons clears the
    // list between them.
    QStringList calls;
    // What available() answers. It is set to false before a wizard is built to show how that
    // wizard treats its Composer buttons.
    bool built = true;
    bool available() const override { return built; }
    void show(int tab) override { calls << QStringLiteral("show %1").arg(tab); }
    void setRateText(const QString& text) override { calls << "rate " + text; }
    void focusRate() override { calls << "focus rate"; }
    void focusMdef() override { calls << "focus MDEF"; }
    void setDefaultInsert(Insert which) override { calls << (which == Insert::Rate ? "default rate" : "default MDEF"); }
    void armPort() override { calls << "arm"; }
    void portItem(int index) override { calls << QStringLiteral("port %1").arg(index); }
    void triggerItem(int index) override { calls << QStringLiteral("trigger %1").arg(index); }
    void insertCarriageReturn() override { calls << "line end"; }
    void hide() override { calls << "hide"; }
};

// The bases are constructed before the members, so state and editor already exist when titleLink
// and driver take them. The members in turn outlive the destructor's body, which is where the
// windows that were given them are deleted.
struct JoystickWizRealWindow : ::testing::Test, ComposerProgram {
    EditorTitleLink titleLink{editor};
    EditorComposerDriver driver{state, editor};

    JoystickWizRealWindow()
    {
        UserInput::parkPointer();
        mum.move(0, 0);
        // A copy with one entry replaced and then set back, so the editor's other tool windows
        // stay as ComposerProgram set them up. The menu action in wizard() ends up in this
        // function, with this fixture's links.
        ToolWindows tools = editor.toolWindows();
        tools.joystickWizard = [this] { JoystickWiz::showWizard(state, editor, titleLink, driver); };
        editor.setToolWindows(tools);
    }
    ~JoystickWizRealWindow() override
    {
        // Deleted here rather than left to the bases: the wizard was handed titleLink and driver,
        // which are gone once this body has ended. A window that was not opened gives null, which
        // delete accepts.
        delete state.windows.loaded(ToolWindow::JoystickWiz);
        delete state.windows.loaded(ToolWindow::Title);
    }
    // Opens the wizard through the menu, as a user does, or brings up the one already shown. It
    // can return null after recording the failure, because EXPECT does not stop the test, so
    // callers assert the result before using it.
    JoystickWiz* wizard()
    {
        editor.action(QStringLiteral("mnuhelpWizCreateJoyFile"))->trigger();
        auto* w = state.windows.find<JoystickWiz>(ToolWindow::JoystickWiz);
        EXPECT_NE(w, nullptr);
        if (w)
            EXPECT_TRUE(UserInput::activate(w));
        return w;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Back, Next and Finished in that order, the reverse of their indices in Command1. It is the
    // same order as the flags of a PageStep: {true, false, true} is the last page, with Next
    // disabled.
    static QList<bool> buttons(const JoystickWiz& w)
    {
        return {w.Command1[2]->isEnabled(), w.Command1[1]->isEnabled(), w.Command1[0]->isEnabled()};
    }
};

} // namespace

TEST_F(JoystickWizRealWindow, OpensOnPageZeroWithItsPictureButtonsAndNoDefaultButton)
{
    JoystickWiz* w = wizard();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("The Joystick file wizard"));
    EXPECT_EQ(w->size(), QSize(402, 298));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(state.windows.loaded(ToolWindow::JoystickWiz), w);
    const char* tips[] = {"Open up a macro file", "Give me a new joystick file please", "Save this joystick file please",
                          "Show me this Composer thing you're so proud of then",
                          "Put me in the correct position in the joystick file please.",
                          "Clear the joystick file and insert a title please",
                          "Show the Composer and its MDEF section please ",
                          "Insert a Port B thangy statement, oh whatever!",
                          "Show the Composer and its RATE section please ",
                          "Show the Composer with the main Composer tab selected please"};
    // The order of the texts gives the button numbers the other tests click: 2 saves, 4 places the
    // caret, 5 clears and titles, 6 is MDEF, 7 the port, 8 the rate and 9 the Composer's main tab.
    // There are ten texts, so a larger kButtons needs another one here before this loop may run.
    for (int i = 0; i < JoystickWiz::kButtons; ++i) {
        EXPECT_EQ(w->BTNinFrame[size_t(i)]->toolTip(), QLatin1String(tips[i])) << i;
        EXPECT_TRUE(w->BTNinFrame[size_t(i)]->isEnabled()) << i;
    }
    const char* captions[] = {"Finished", "Next", "Back", "Cancel"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->Command1[size_t(i)]->text(), QLatin1String(captions[i]));
        EXPECT_FALSE(w->Command1[size_t(i)]->isDefault());
    }
    EXPECT_EQ(w->frames[0]->title(), QStringLiteral("Welcome to the joystick wizard"));
    EXPECT_EQ(w->frames[10]->title(), QStringLiteral("Right - it's all down to you now"));
}

TEST_F(JoystickWizRealWindow, FinishedOnlyOnTheLastPageBackTakesItAwayAndAShownWizardKeepsItsPage)
{
    // Each step reads: the page arrived at, then whether Back, Next and Finished are enabled
    // there, then whether the wizard closes.
    const std::pair<PageButton, PageStep> table[] = {
        // From page 0 ...
        {PageButton::Next, {1, true, true, false, false}},
        {PageButton::Back, {0, false, true, false, false}},
    };
    // The page pressed from is not in the table: Next is pressed on page 0 and Back on page 1. So
    // the rows expect pages 1 and 0, the latter with Back disabled again.
    for (const auto& [button, step] : table)
        EXPECT_EQ(Paging::press(JoystickWiz::kPaging, button == PageButton::Next ? 0 : 1, button), step);
    EXPECT_EQ(Paging::press(JoystickWiz::kPaging, 9, PageButton::Next), (PageStep{10, true, false, true, false}));
    EXPECT_EQ(Paging::press(JoystickWiz::kPaging, 10, PageButton::Back), (PageStep{9, true, true, false, false}));
    EXPECT_TRUE(Paging::press(JoystickWiz::kPaging, 10, PageButton::Finish).closes);

    JoystickWiz* w = wizard();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(buttons(*w), (QList<bool>{false, true, false}));
    // Ends because Next is disabled on page 10, after ten clicks from page 0. A paging change that
    // left Next enabled there would keep this loop running.
    while (w->Command1[1]->isEnabled())
        click(w->Command1[1]);
    EXPECT_EQ(w->CurrentPage(), 10);
    EXPECT_EQ(buttons(*w), (QList<bool>{true, false, true}));
    // Index 2 is Back: from page 10 to page 9, where Next returns and Finished is disabled again.
    click(w->Command1[2]);
    EXPECT_EQ(buttons(*w), (QList<bool>{true, true, false}));
    EXPECT_EQ(wizard(), w) << "the menu shows the wizard it has";
    EXPECT_EQ(w->CurrentPage(), 9);
    click(w->Command1[1]);
    // Goes null when the wizard is destroyed. The window list must forget the wizard as soon as
    // the click returns, while the destruction itself may come later from the event loop, so that
    // is waited for.
    QPointer<JoystickWiz> guard(w);
    click(w->Command1[0]);
    EXPECT_EQ(state.windows.loaded(ToolWindow::JoystickWiz), nullptr);
    ASSERT_TRUE(UserInput::waitFor([&] { return guard.isNull(); }));
    // A closed wizard is not brought back: the menu builds another one, which starts on page 0
    // instead of the page the last one was left on.
    w = wizard();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentPage(), 0);
    guard = w;
    click(w->Command1[3]);
    EXPECT_TRUE(UserInput::waitFor([&] { return guard.isNull(); }));
}

TEST_F(JoystickWizRealWindow, TheComposerButtonsDriveTheComposerInTheOrderAUserWould)
{
    RecordingDriver recording;
    // Built directly instead of through the menu, whose function would give it the real driver. It
    // is a local object, so the test may not press a button that closes it.
    JoystickWiz w(state, editor, titleLink, recording);
    ASSERT_TRUE(UserInput::activate(&w));
    open(DocKind::Joystick, QStringLiteral("BTN S1 a"), 8);
    click(w.BTNinFrame[7]);
    // The Composer has to be shown and its port armed before an item is picked, and the trigger
    // completes the statement the port began. Hide comes last, so that the keyboard can go to the
    // joystick text, as the next check expects.
    EXPECT_EQ(recording.calls,
              (QStringList{"show 0", "arm", "port 0", "trigger 0", "line end", "hide"}));
    EXPECT_TRUE(UserInput::waitFor([&] { return editor.JoystickText->hasFocus(); }));

    recording.calls.clear();
    click(w.BTNinFrame[8]);
    // Rate and MDEF share tab 5, so the tab alone does not tell which one is meant: the focus and
    // the default Insert button do, and both are set after the tab is shown.
    EXPECT_EQ(recording.calls, (QStringList{"show 5", "rate 80", "focus rate", "default rate"}));
    recording.calls.clear();
    click(w.BTNinFrame[6]);
    EXPECT_EQ(recording.calls, (QStringList{"show 5", "focus MDEF", "default MDEF"}));
    recording.calls.clear();
    click(w.BTNinFrame[9]);
    EXPECT_EQ(recording.calls, QStringList{"show 0"});

    // Without the Composer its buttons are disabled.
    recording.built = false;
    JoystickWiz without(state, editor, titleLink, recording);
    for (int i : {6, 7, 8, 9})
        EXPECT_FALSE(without.BTNinFrame[size_t(i)]->isEnabled()) << i;
    for (int i : {0, 1, 2, 4, 5})
        EXPECT_TRUE(without.BTNinFrame[size_t(i)]->isEnabled()) << i;
}

TEST_F(JoystickWizRealWindow, WithTheRealComposerThePortButtonWritesOnePortLineAndMdefGoesInOnEnter)
{
    // Colours are set before the click because the inserted text takes them as it is written: the
    // port part gets kMisc and the trigger part the button colour set here.
    state.colours.InsertWithColour = 1;
    state.colours.BTNColour = winColour(QColor(0, 0, 200));
    nameDocument(DocKind::Macro, QStringLiteral("adf.m22"), QStringLiteral("a = b"), 0);
    open(DocKind::Joystick, QString(), 0);
    JoystickWiz* w = wizard();
    ASSERT_NE(w, nullptr);
    click(w->BTNinFrame[7]);
    // Put together from the steps of the port button: port item 0 gives "PortB1 IS ", trigger item
    // 0 gives "TG1 ", and the carriage return adds the line end.
    EXPECT_EQ(box(DocKind::Joystick).Text(), QStringLiteral("PortB1 IS TG1 \r\n"));
    const std::vector<ColouredRun> runs = colouredRuns(box(DocKind::Joystick));
    // An assertion, since the two lines after it index the runs. More than two are allowed: the
    // line end may form a run of its own.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0], (ColouredRun{"PortB1 IS ", kMisc}));
    EXPECT_EQ(runs[1], (ColouredRun{"TG1 ", QColor(0, 0, 200)}));
    auto* c = state.windows.find<ComposerWindow>(ToolWindow::Composer);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isHidden()) << "the port step ends with Hide";

    // A second press must not repeat the PortB1 statement. Only the number of those is checked,
    // not what else the press may write.
    click(w->BTNinFrame[7]);
    EXPECT_EQ(box(DocKind::Joystick).Text().count(QStringLiteral("PortB1 IS")), 1) << box(DocKind::Joystick).Text().toStdString();

    // MDEF: the Composer on its last tab with the macro file's name, its Insert the default for Enter.
    box(DocKind::Joystick).setSelStart(box(DocKind::Joystick).TextLength());
    // The port button left the keyboard with the editor, so the wizard is made active again before
    // its next click.
    ASSERT_TRUE(UserInput::activate(w));
    click(w->BTNinFrame[6]);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c));
    EXPECT_EQ(c->SSTab1->currentIndex(), 5);
    // The macro file's name without its extension: adf.m22, named at the start of the test, gives
    // adf.
    EXPECT_EQ(c->Text1[4]->text(), QStringLiteral("adf"));
    EXPECT_EQ(c->defaultButton(), c->setupTabs->Command2[1]);
    // The MDEF box is the Composer's focus; a window manager may leave the keyboard where it was until
    // the user comes to the Composer, so Enter goes to the box as the Composer would get it.
    EXPECT_EQ(c->focusWidget(), c->Text1[4]);
    QTest::keyClick(c->Text1[4], Qt::Key_Return);
    EXPECT_TRUE(UserInput::waitFor([&] { return box(DocKind::Joystick).Text().contains(QStringLiteral("MDEF adf")); }))
        << box(DocKind::Joystick).Text().toStdString();
}

TEST_F(JoystickWizRealWindow, ClearAndTitleEmptiesAModifiedJoystickFileAsOneUndoStepAndShowsTheTitle)
{
    nameDocument(DocKind::Joystick, QStringLiteral("adf.f22"), QStringLiteral("BTN S1 a"), 1);
    // With the undo history empty, the clearing is the only step in it. The single Undo at the end
    // can then bring back the whole text only if the clearing was recorded as one step.
    editor.views().resetUndo(DocKind::Joystick); // as opening the file left it
    open(DocKind::Macro, QStringLiteral("a = b"), 0);
    JoystickWiz* w = wizard();
    ASSERT_NE(w, nullptr);
    click(w->BTNinFrame[5]);
    EXPECT_EQ(editor.selectedTab(), 1);
    EXPECT_EQ(box(DocKind::Joystick).Text(), QString());
    // State 1 is modified, 0 is saved. Clearing leaves the file modified, so the emptied text
    // still counts as unsaved.
    EXPECT_EQ(editor.document(DocKind::Joystick).fileState(), 1);
    EXPECT_EQ(editor.document(DocKind::Joystick).insertPos(), 0);
    Title* t = state.windows.find<Title>(ToolWindow::Title);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isModal()) << "the click returned without waiting for the title";
    EXPECT_TRUE(QTest::qWaitForWindowExposed(t));
    // The title window is still open here. Undo can be used all the same because that window is
    // not modal.
    editor.action(QStringLiteral("mnuEditUndo"))->trigger();
    EXPECT_EQ(box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 a"));
}

TEST_F(JoystickWizRealWindow, ThePositionButtonPutsTheCaretAtTheJoystickFilesStartFromEitherTab)
{
    for (int tab : {2, 1}) {
        // Position 12 is in the second line: eight characters and a two-character line end put its
        // start at 10. A caret found at 0 afterwards was therefore moved by the button.
        open(DocKind::Joystick, QStringLiteral("BTN S1 a\r\nBTN S2 b"), 12);
        editor.selectTab(tab);
        JoystickWiz* w = wizard();
        ASSERT_NE(w, nullptr);
        click(w->BTNinFrame[4]);
        EXPECT_EQ(editor.selectedTab(), 1) << "from tab " << tab;
        EXPECT_EQ(box(DocKind::Joystick).SelStart(), 0) << "from tab " << tab;
        EXPECT_EQ(editor.document(DocKind::Joystick).insertPos(), 0) << "from tab " << tab;
        EXPECT_EQ(box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 a\r\nBTN S2 b"));
        EXPECT_TRUE(UserInput::waitFor([&] { return editor.JoystickText->hasFocus(); })) << "from tab " << tab;
    }
}

TEST_F(JoystickWizRealWindow, TheSaveButtonSavesTheDocumentOfTheSelectedTab)
{
    const QString path = nameDocument(DocKind::Macro, QStringLiteral("my macros.m22"), QStringLiteral("a = b"), 1);
    // Modified as well, so that its state, still 1 at the end, shows that the button saved the
    // selected tab's document and not both.
    nameDocument(DocKind::Joystick, QStringLiteral("adf.f22"), QString(), 1);
    editor.selectTab(2);
    JoystickWiz* w = wizard();
    ASSERT_NE(w, nullptr);
    click(w->BTNinFrame[2]);
    EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 0);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("a = b"));
    EXPECT_EQ(editor.document(DocKind::Joystick).fileState(), 1);
}

TEST_F(JoystickWizRealWindow, ThePortButtonWritesIntoTheJoystickFileFromTheMacroTabAndSelectsIt)
{
    nameDocument(DocKind::Macro, QStringLiteral("adf.m22"), QStringLiteral("a = b"), 0);
    open(DocKind::Joystick, QString(), 0);
    // Chosen after both documents are filled, so that the port button starts from the macro tab
    // (2) and has to change to the joystick tab (1) itself.
    editor.selectTab(2);
    JoystickWiz* w = wizard();
    ASSERT_NE(w, nullptr);
    click(w->BTNinFrame[7]);
    EXPECT_EQ(editor.selectedTab(), 1);
    EXPECT_EQ(box(DocKind::Joystick).Text(), QStringLiteral("PortB1 IS TG1 \r\n"));
    EXPECT_EQ(box(DocKind::Macro).Text(), QStringLiteral("a = b"));
    EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 0);
    EXPECT_TRUE(UserInput::waitFor([&] { return editor.JoystickText->hasFocus(); }));
}

namespace {

// A program started afresh each round, as a user meets it: Kestro open (F4), the joystick wizard on page 8.
struct FirstPortRealWindow : ::testing::TestWithParam<int>, ComposerProgram {
    EditorTitleLink titleLink{editor};
    EditorComposerDriver driver{state, editor};
    EditorKestroLink kestroLink{editor};

    FirstPortRealWindow()
    {
        UserInput::parkPointer();
        mum.move(0, 0);
        ToolWindows tools = editor.toolWindows();
        tools.joystickWizard = [this] { JoystickWiz::showWizard(state, editor, titleLink, driver); };
        tools.kestro = [this] { RAWform::showKestro(state, kestroLink); };
        editor.setToolWindows(tools);
    }
    ~FirstPortRealWindow() override
    {
        // Each of these windows may have been given one of the links above, so they go while the
        // links still exist.
        for (ToolWindow kind : {ToolWindow::JoystickWiz, ToolWindow::Kestro, ToolWindow::Title})
            delete state.windows.loaded(kind);
    }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // The program's windows the window system shows that the program does not, by name.
    static QStringList strays()
    {
        QStringList found;
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            // The order of the tests matters: handle() is asked first because winId() would create
            // a native window for a QWindow that has none. What remains is a window Qt holds to be
            // hidden and the X server still shows.
            if (w->handle() && !w->isVisible() && XWindows::viewable(w->winId()))
                found << w->objectName() + QStringLiteral(" ") + w->title();
        }
        return found;
    }
    // The shown top-level windows of the program.
    static QSet<QWidget*> shown()
    {
        QSet<QWidget*> all;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                all.insert(w);
        return all;
    }

    // A click where the user sees the frame's File menu, through the X server: the window under the pointer
    // there takes it.
    [[nodiscard]] bool clickFileMenu()
    {
        QMenu* file = editor.menu(QStringLiteral("mnuFile"));
        QMenuBar* bar = mum.menuBar();
        const QPoint at = bar->mapToGlobal(bar->actionGeometry(file->menuAction()).center());
        // The click goes through the X server and not to the menu bar as a Qt event, which would
        // reach the bar even with another window lying over it. When xdotool fails, the result is
        // false too.
        if (!UserInput::detail::runXdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                           QStringLiteral("click"), QStringLiteral("1")}))
            return false;
        const bool opened = UserInput::waitFor([file] { return file->isVisible(); });
        // An open menu keeps hold of the mouse, so it is put away whether or not the wait
        // succeeded.
        file->hide();
        UserInput::parkPointer();
        return opened;
    }
};

} // namespace

// The Composer's first load by the port button, with Kestro open: afterwards no window of the program is
// left on the screen that the program does not show (an unpainted Composer over the frame would take the
// clicks meant for it), and the frame's File menu opens to a click.
TEST_P(FirstPortRealWindow, ThePortButtonLeavesNoWindowOnTheScreenThatIsNotShown)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "what the window system maps is the X server's";
    nameDocument(DocKind::Macro, QStringLiteral("adf.m22"), QStringLiteral("a = b"), 0);
    open(DocKind::Joystick, QString(), 0);
    ASSERT_TRUE(UserInput::activate(&mum));
    editor.action(QStringLiteral("mnuInsertRAW"))->trigger();
    auto* kestro = state.windows.find<RAWform>(ToolWindow::Kestro);
    ASSERT_NE(kestro, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(kestro));
    editor.action(QStringLiteral("mnuhelpWizCreateJoyFile"))->trigger();
    auto* w = state.windows.find<JoystickWiz>(ToolWindow::JoystickWiz);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(UserInput::activate(w));
    while (w->CurrentPage() < 8)
        click(w->Command1[1]);
    // The round is about a Composer that is created and hidden within one click. One loaded
    // earlier would pass through a different sequence, so the test stops here.
    ASSERT_EQ(state.windows.loaded(ToolWindow::Composer), nullptr) << "the Composer is loaded by the port button";

    click(w->BTNinFrame[7]);
    EXPECT_EQ(box(DocKind::Joystick).Text(), QStringLiteral("PortB1 IS TG1 \r\n"));
    // The Composer is loaded by now but not among the shown windows, since the port step hides it.
    // This is Qt's own view; strays() below compares it with the X server's.
    EXPECT_EQ(shown(), (QSet<QWidget*>{&mum, kestro, w}));
    // What the window manager does with the Composer's window may come after the click. It takes windows
    // in turn: once it has framed a window shown after the click, it is done with the Composer's.
    {
        QWidget probe;
        probe.setGeometry(600, 600, 40, 40); // placed by the program: twm does not ask where
        probe.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
    }
    EXPECT_TRUE(UserInput::waitFor([] { return strays().isEmpty(); })) << strays().join(", ").toStdString();
    EXPECT_TRUE(clickFileMenu()) << "the File menu did not open";
}

// Twelve rounds, 0 to 11, each with a new fixture. The test does not read the number: the repeats
// give an outcome that depends on the window manager's timing more chances to appear.
INSTANTIATE_TEST_SUITE_P(FreshStarts, FirstPortRealWindow, ::testing::Range(0, 12));

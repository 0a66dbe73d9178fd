#include "editor/surface/DocumentViews.h"
#include "editor/macros/MacroWindow.h"

#include "editor/macros/InsertionScope.h"
#include "editor/macros/MacroListBox.h"
#include "shell/Mum.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {

const QString kJoystickFixture = QStringLiteral(TARVIK_FIXTURES "/macros/headings.b50");

const QString kNothingToAnalyse = QStringLiteral(
    "Oh come off it ... what's there to analyse? You think I'm some kind of slave that you can just push around ... "
    "well no .... computers have feelings you know ... you keep turning me on, and then turning me off ... how would "
    "you like it? !!! Next time I'm going to analyse you instead of these damn files ...");

// The fixture pair open (headings.b50 with headings.m50), and the user's mouse and keys on its lists.
// With `copies`, the pair is opened from copies in files/, which a test may change.
struct UseWindow : MacroWindow {
    explicit UseWindow(bool copies = false)
    {
        prompts.expectOpenFile(copies ? copyFixture("headings.b50") : kJoystickFixture);
        if (copies)
            copyFixture("headings.m50");
        editor.runMenuCommand(EditorCommands::mnuFileOpen);
        prompts.finish();
        editor.views().popUpMenu = [this](QMenu* m) { popUps << m->objectName(); };
    }
    QString copyFixture(const QString& name)
    {
        QFile f(QStringLiteral(TARVIK_FIXTURES "/macros/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return dir.write("files/" + name, f.readAll());
    }
    // The user clicks a document tab (1 the joystick file, 2 the macro file).
    void clickTab(int tab)
    {
        QTabBar* strip = editor.TabStrip1;
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab - 1).center());
        ASSERT_EQ(editor.selectedTab(), tab);
    }
    RichTextBox& joy() { return *editor.JoystickText; }
    Document& jf() { return editor.documents[DocKind::Joystick]; }
    MacroListBox* list(int index) { return editor.macroPanel().List1.value(index); }
    // The entry of that name, which stands in the list once.
    QModelIndex entry(int index, const QString& name)
    {
        const QStringList& names = editor.macroPanel().macros.names(index);
        EXPECT_EQ(names.count(name), 1) << name.toStdString();
        return list(index)->entryIndex(int(names.indexOf(name)));
    }
    QPoint point(int index, const QString& name)
    {
        const QModelIndex at = entry(index, name);
        list(index)->scrollTo(at);
        return list(index)->visualRect(at).center();
    }
    // A tick set as the entry's tick box sets it.
    static void setTick(const QModelIndex& entry, bool ticked)
    {
        ASSERT_TRUE(const_cast<QAbstractItemModel*>(entry.model())
                        ->setData(entry, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
    static bool isTicked(const QModelIndex& entry) { return entry.data(Qt::CheckStateRole).toInt() == Qt::Checked; }
    void click(int index, const QString& name, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(list(index)->viewport(), button, mods, point(index, name));
    }
    void doubleClick(int index, const QString& name)
    {
        QTest::mouseDClick(list(index)->viewport(), Qt::LeftButton, {}, point(index, name));
    }
    QStringList ticked(int index)
    {
        QStringList out;
        for (int i = 0; i < list(index)->count(); ++i)
            if (list(index)->isTicked(i))
                out << list(index)->text(i);
        return out;
    }
    // A click into the joystick file at a position, which makes it the saved insertion point.
    void clickJoystickAt(int pos)
    {
        editor.selectTab(1);
        joy().setSelStart(pos);
        const QPoint at = joy().editor()->cursorRect().center();
        joy().setSelStart(0);
        QTest::mouseClick(joy().editor()->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(jf().insertPos(), pos);
    }
    QStringList popUps;
};

TEST(EditorMacroUse, OpeningThePairTicksTheMacrosItUsesInEveryList)
{
    UseWindow w;
    EXPECT_EQ(w.chooser(), (QStringList{"Aiming", "All", "Views"}));
    // ALPHA only before a slash, beta only inside a word and before a bracket; FIRE only before a slash,
    // but "fire" counts for it; remark ends the remark line; LOOK ends the text.
    EXPECT_EQ(w.ticked(0), (QStringList{"// SHOOT", "FIRE", "fire", "LOOK", "remark"}));
    EXPECT_EQ(w.ticked(1), (QStringList{"// SHOOT", "FIRE", "fire", "remark"}));
    EXPECT_EQ(w.ticked(2), (QStringList{"LOOK"}));
}

TEST(EditorMacroUse, IdentifyLeavesTheJoystickFileAloneAndSaysWhatItDoes)
{
    UseWindow w;
    w.choose("Views");
    w.jf().setFileState(1);
    w.joy().setSelStart(20);
    w.joy().setSelLength(5);
    const QString text = w.joy().Text();
    w.mum.showToolbar(false);
    w.state.changeFlags.MacroListChanged = 0;
    for (MacroListBox* l : w.editor.macroPanel().List1)
        for (int i = 0; i < l->count(); ++i)
            UseWindow::setTick(l->entryIndex(i), true);

    QStringList panelWhileTicking;
    QList<bool> toolbarWhileTicking;
    QObject::connect(&w.editor.macroPanel().macros, &MacroList::dataChanged, [&](const QModelIndex& first, const QModelIndex&) {
        if (first.parent().row() == 0 && UseWindow::isTicked(first)) {
            panelWhileTicking << w.mum.panelText(1);
            toolbarWhileTicking << w.mum.Toolbar1()->isVisible();
        }
    });
    w.editor.action("mnuViewIdentify")->trigger();

    EXPECT_EQ(w.ticked(0), (QStringList{"// SHOOT", "FIRE", "fire", "LOOK", "remark"}));
    EXPECT_EQ(w.ticked(2), (QStringList{"LOOK"}));
    ASSERT_FALSE(panelWhileTicking.isEmpty());
    EXPECT_EQ(panelWhileTicking.first(), "Analysing the macros you've already assigned in the headings.b50. Please wait ...");
    EXPECT_TRUE(toolbarWhileTicking.first());
    EXPECT_EQ(w.editor.macroPanel().Combo1->currentText(), "All");
    EXPECT_EQ(w.visibleLists(), (QList<bool>{true, false, false}));
    EXPECT_EQ(w.state.changeFlags.MacroListChanged, 1);
    EXPECT_EQ(w.mum.panelText(1), "Finished analysing the macros assigned in your joystick file...phew!...fancy a beer?");
    EXPECT_EQ(w.joy().Text(), text);
    EXPECT_EQ(w.joy().SelStart(), 20);
    EXPECT_EQ(w.joy().SelLength(), 5);
    EXPECT_EQ(w.jf().fileState(), 1);
}

// F7, toolbar button 34, the documents' context item and the list menu all run it.
TEST(EditorMacroUse, EveryWayToIdentifyReachesIt)
{
    UseWindow w;
    QApplication::setActiveWindow(&w.mum);
    const auto untickLook = [&] { UseWindow::setTick(w.entry(0, "LOOK"), false); };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"F7", [&] { QTest::keyClick(w.list(0), Qt::Key_F7); }},
        {"toolbar button 34", [&] { w.mum.toolbarButton(34)->trigger(); }},
        {"context item", [&] {
             w.editor.selectTab(1);
             w.editor.runMenuCommand("mnuRHMIdentify");
         }},
        {"list menu", [&] { w.editor.action("mnuRHListIdentify")->trigger(); }},
        {"Macros menu", [&] { w.editor.action("mnuViewIdentify")->trigger(); }},
    };
    for (const auto& [how, run] : ways) {
        SCOPED_TRACE(how);
        untickLook();
        run();
        EXPECT_TRUE(UseWindow::isTicked(w.entry(0, "LOOK")));
    }
}

TEST(EditorMacroUse, NothingToAnalyseIsRefusedAndTheTicksStay)
{
    UseWindow w;
    const QStringList before = w.ticked(0);
    const auto expectRefused = [&](const char* what) {
        SCOPED_TRACE(what);
        w.prompts.expectMessage(kNothingToAnalyse);
        w.editor.macroPanel().mnuViewIdentify_Click();
        w.prompts.finish();
        EXPECT_EQ(w.prompts.last().text, kNothingToAnalyse);
        EXPECT_EQ(w.prompts.last().title, "You're kidding me...right?!");
        EXPECT_EQ(w.prompts.last().icon, Prompts::Exclamation);
        EXPECT_EQ(w.prompts.last().buttons, Prompts::OKOnly);
        EXPECT_EQ(w.ticked(0), before);
    };
    const QString macros = w.editor.MacroText->Text();
    w.editor.MacroText->setText(QString());
    expectRefused("an empty macro file");
    w.editor.MacroText->setText(macros);
    const QString joystick = w.joy().Text();
    w.joy().setText("  \r\n   \r\n");
    expectRefused("a joystick file of blanks and line ends");

    // Capitals only, with no "e" anywhere: analysed all the same.
    w.joy().setText("BTN S1 FIRE\r\nBTN S2 ALPHA");
    w.editor.macroPanel().mnuViewIdentify_Click();
    EXPECT_EQ(w.ticked(0), (QStringList{"ALPHA", "FIRE", "fire"}));
}

TEST(EditorMacroUse, DoubleClickFromTheMacroTabInsertsIntoTheJoystickFileAndUndoTakesItOut)
{
    UseWindow w;
    const QString text = w.joy().Text();
    const int afterAlpha = int(text.indexOf("ALPHA")) + 5; // after a letter, before "/H"
    w.clickJoystickAt(afterAlpha);
    ASSERT_EQ(w.jf().fileState(), 0);
    w.editor.selectTab(2);

    w.doubleClick(0, "LOOK");
    EXPECT_EQ(w.editor.selectedTab(), 1);
    EXPECT_EQ(w.joy().Text(), QString(text).insert(afterAlpha, " LOOK "));
    EXPECT_EQ(w.jf().insertPos(), afterAlpha + 5);
    EXPECT_EQ(w.joy().SelStart(), afterAlpha + 5); // between LOOK and its blank
    EXPECT_EQ(w.jf().fileState(), 1);
    EXPECT_TRUE(w.joy().editor()->hasFocus());
    EXPECT_EQ(w.state.macroList.SelectedMacro, "LOOK");

    QTest::keyClick(w.joy().editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.joy().Text(), text);
}

TEST(EditorMacroUse, ADoubleClickedNameLeavesAProtectedJoystickFileAsItWasAndSaysSo)
{
    UseWindow w;
    const QString text = w.joy().Text();
    w.clickJoystickAt(3);
    w.jf().setProtected(true);
    w.editor.selectTab(2);
    const int steps = w.steps(DocKind::Joystick);

    w.doubleClick(0, "LOOK");
    EXPECT_EQ(w.joy().Text(), text);
    EXPECT_EQ(w.jf().insertPos(), 3);
    EXPECT_EQ(w.jf().fileState(), 0);
    EXPECT_EQ(w.steps(DocKind::Joystick), steps);
    EXPECT_EQ(w.mum.panelText(1), w.jf().fileName() + " is protected and can't be edited.");
}

TEST(EditorMacroUse, TwoDoubleClicksInARow)
{
    UseWindow w;
    w.joy().setText("X");
    w.clickJoystickAt(1);
    w.doubleClick(0, "ALPHA");
    w.doubleClick(0, "beta");
    EXPECT_EQ(w.joy().Text(), "X ALPHA beta  ");
    EXPECT_EQ(w.joy().SelStart(), 12); // just after beta
    EXPECT_EQ(w.jf().insertPos(), 12);
}

// The find selects the name alone, also at the end of a line, so a double click that follows replaces
// the name and keeps the line end.
TEST(EditorMacroUse, ShiftClickAndShiftArrowFindCtrlShiftClickDoesNot)
{
    UseWindow w;
    const QString text = w.joy().Text();
    w.editor.selectTab(2);

    w.click(0, "remark", Qt::LeftButton, Qt::ShiftModifier);
    const int remark = int(text.indexOf("remark"));
    EXPECT_EQ(w.editor.selectedTab(), 1);
    EXPECT_EQ(w.joy().SelStart(), remark);
    EXPECT_EQ(w.joy().SelLength(), 6);
    EXPECT_EQ(w.jf().insertPos(), remark);
    EXPECT_EQ(w.jf().selLength(), 6);

    // Ctrl+Shift: the definition shows, nothing is found.
    w.click(0, "LOOK", Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.mum.panelText(1), "LOOK = v");
    EXPECT_EQ(w.joy().SelStart(), remark);
    EXPECT_EQ(w.jf().insertPos(), remark);
    // A plain click only shows the definition too.
    w.click(0, "ALPHA");
    EXPECT_EQ(w.mum.panelText(1), "ALPHA = a");
    EXPECT_EQ(w.joy().SelStart(), remark);

    // From ALPHA, Shift+Down makes beta current and finds it; beta is used nowhere with a blank after
    // it, so the selection stays. Shift+Down again: FIRE, used as "fire ".
    w.list(0)->setFocus();
    QTest::keyClick(w.list(0), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w.state.macroList.SelectedMacro, "beta");
    EXPECT_EQ(w.mum.panelText(1), "beta=b");
    EXPECT_EQ(w.joy().SelStart(), remark);
    QTest::keyClick(w.list(0), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w.state.macroList.SelectedMacro, "FIRE");
    EXPECT_EQ(w.joy().SelStart(), int(text.indexOf("fire ")));
    EXPECT_EQ(w.joy().SelLength(), 4);
    // Down alone moves on and finds nothing.
    w.list(0)->setFocus();
    QTest::keyClick(w.list(0), Qt::Key_Down);
    EXPECT_EQ(w.state.macroList.SelectedMacro, "fire");
    EXPECT_EQ(w.joy().SelStart(), int(text.indexOf("fire ")));

    // The name found at the end of its line is replaced, its line end kept.
    w.click(0, "remark", Qt::LeftButton, Qt::ShiftModifier);
    const QColor remarkColour = w.joy().SelColor();
    ASSERT_NE(remarkColour, QColor(Qt::black)); // coloured as a remark when the file opened
    w.doubleClick(0, "LOOK");
    EXPECT_EQ(w.joy().Text(), QString(text).replace(remark, 6, "LOOK "));
    EXPECT_EQ(w.joy().SelStart(), remark + 5);
    EXPECT_EQ(w.joy().SelColor(), QColor(Qt::black));
    // One undo step takes the whole replacement back, colour and all.
    QTest::keyClick(w.joy().editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.joy().Text(), text);
    w.joy().setSelStart(remark);
    w.joy().setSelLength(6);
    EXPECT_EQ(w.joy().SelColor(), remarkColour);
}

TEST(EditorMacroUse, TheListMenuActsOnTheListItWasOpenedOn)
{
    UseWindow w;
    const QString text = w.joy().Text();
    // The protected macro file does not hold back an insertion into the joystick file.
    w.editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
    w.clickJoystickAt(0);
    w.choose("Views");
    w.editor.selectTab(2);
    // The list of all macros shows its first, empty entry.
    ASSERT_EQ(w.list(0)->currentRow(), 0);
    ASSERT_EQ(w.list(0)->currentText(), "");

    w.click(2, "LOOK", Qt::RightButton);
    EXPECT_EQ(w.popUps, QStringList{"mnuRHList"});
    EXPECT_EQ(w.editor.macroPanel().RHListIndex, 2);
    QAction* insert = w.editor.action("mnuRHListInsert");
    ASSERT_TRUE(insert->isEnabled());
    insert->trigger();
    EXPECT_EQ(w.joy().Text(), "LOOK " + text);

    w.editor.action("mnuFindInJF")->trigger();
    EXPECT_EQ(w.joy().SelStart(), 0); // the first use, just inserted
    EXPECT_EQ(w.joy().SelLength(), 4);

    w.editor.action("mnuRHListEdit")->trigger();
    EXPECT_EQ(w.editor.selectedTab(), 2);
    EXPECT_EQ(w.editor.MacroText->SelText(), "LOOK = v");
    EXPECT_EQ(w.mum.panelText(1), "LOOK = v");

    w.prompts.expectMessage("If you want to find a macro in the macro file");
    w.editor.action("mnuRHListTip")->trigger();
    w.prompts.finish();
    EXPECT_EQ(w.prompts.last().text,
              "If you want to find a macro in the macro file, that appears in this macro list, then click on the Editor's "
              "macro tab so that the macro file is shown, and then click on any macro in this macro list, and Tarvy will "
              "find that macro for you in the macro file.\r\n\r\nIf you want to find a macro in the joystick file, hold "
              "the shift button down on your keyboard and click on any macro in the macro list.");
    EXPECT_EQ(w.prompts.last().title, "This is handy to know ...");
    EXPECT_EQ(w.prompts.last().icon, Prompts::Information);
}

TEST(EditorMacroUse, ADragCarriesTheNameAndDropsIntoTheMacroFile)
{
    UseWindow w;
    w.click(0, "FIRE");
    const std::unique_ptr<QMimeData> data(w.list(0)->dragData());
    EXPECT_EQ(data->formats(), QStringList{"text/plain"});
    EXPECT_EQ(data->text(), " FIRE ");

    w.editor.selectTab(2);
    RichTextBox& mac = *w.editor.MacroText;
    const QString text = mac.Text();
    const int at = int(text.indexOf("\r\nbeta")); // the end of the first line
    mac.setSelStart(at);
    const QPoint point = mac.editor()->cursorRect().center();
    mac.setSelStart(0);
    QWidget* target = mac.editor()->viewport();
    QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);

    EXPECT_EQ(mac.Text(), QString(text).insert(at, " FIRE "));
    EXPECT_EQ(w.mac().fileState(), 1);
    EXPECT_EQ(w.names(0).size(), 8); // the list keeps its entries
}

// A press on FIRE and moves with the button held until the list starts its drag: each move is reported as the
// list makes it, the one that starts the drag before the drag begins, and none once the drag is over (reported
// then, it would show the definition again over what the drop did).
TEST(EditorMacroUse, TheMoveThatStartsADragIsReportedBeforeIt)
{
    UseWindow w;
    w.editor.selectTab(2);
    MacroListBox* list = w.list(0);
    QStringList seen;
    QObject watch;
    QObject::connect(list, &MacroListBox::MouseMove, &watch, [&](Qt::MouseButtons buttons) {
        if (buttons != Qt::NoButton)
            seen << "move";
    });
    const auto fill = list->fillDrag;
    list->fillDrag = [&seen, fill](QMimeData& data) {
        seen << "drag";
        fill(data);
    };
    const QPoint at = w.point(0, "FIRE");
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(list->viewport(), at + QPoint(0, 3));
    QTest::mouseMove(list->viewport(), at + QPoint(0, 3 + 4 * QApplication::startDragDistance()));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at + QPoint(0, 3 + 4 * QApplication::startDragDistance()));
    EXPECT_EQ(seen.join(QLatin1Char(' ')).toStdString(), "move move drag");
    EXPECT_EQ(w.state.macroList.SelectedMacro, "FIRE");
}

// A find selected "fire" in the joystick file; the user shows the macro file and puts LOOK in, by a
// double click or by the list menu's Insert: the name goes in at the saved point and "fire" stays.
TEST(EditorMacroUseRealWindow, ANameFromTheMacroTabGoesInAtTheSavedPointAndReplacesNothing)
{
    for (const bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu ? "list menu" : "double click");
        UseWindow w;
        ASSERT_TRUE(UserInput::activate(&w.mum));
        const QString text = w.joy().Text();
        const int fire = int(text.indexOf("fire DLY(5)"));
        w.click(0, "FIRE", Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_EQ(w.joy().SelText(), "fire");
        ASSERT_EQ(w.jf().insertPos(), fire);
        w.clickTab(2);
        ASSERT_TRUE(w.editor.MacroText->isVisible());
        ASSERT_FALSE(w.joy().isVisible());

        if (byMenu) {
            w.click(0, "LOOK", Qt::RightButton);
            ASSERT_EQ(w.popUps, QStringList{"mnuRHList"});
            w.editor.action("mnuRHListInsert")->trigger();
        } else {
            w.doubleClick(0, "LOOK");
        }
        EXPECT_EQ(w.editor.selectedTab(), 1);
        EXPECT_EQ(w.joy().Text(), QString(text).insert(fire, "LOOK "));
        EXPECT_TRUE(w.joy().Text().contains("BTN T1 LOOK fire DLY(5)"));
        EXPECT_EQ(w.joy().SelStart(), fire + 5);
        EXPECT_EQ(w.joy().SelLength(), 0);
        EXPECT_EQ(w.jf().insertPos(), fire + 5);
        EXPECT_TRUE(UserInput::waitFor([&] { return w.joy().editor()->hasFocus(); }));
        // Nothing comes back selected afterwards either.
        EXPECT_EQ(w.joy().SelLength(), 0);

        // The ordinary tab switch still brings the joystick file's selection back.
        w.click(0, "FIRE", Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_EQ(w.joy().SelText(), "fire");
        w.clickTab(2);
        w.clickTab(1);
        EXPECT_TRUE(UserInput::waitFor([&] { return w.joy().editor()->hasFocus(); }));
        EXPECT_EQ(w.joy().SelStart(), fire + 5);
        EXPECT_EQ(w.joy().SelText(), "fire");
    }
}

// The empty name's definition "=SPC" also stands inside "  fire=SPC": its own line is the one selected,
// so a quick button that follows goes in after that line and leaves both definitions alone.
TEST(EditorMacroUseRealWindow, AClickedMacroSelectsItsWholeDefinitionLine)
{
    UseWindow w;
    ASSERT_TRUE(UserInput::activate(&w.mum));
    w.clickTab(2);
    const QString text = w.editor.MacroText->Text();
    const int own = int(text.indexOf("\r\n=SPC\r\n")) + 2;
    w.click(0, "FIRE");
    ASSERT_EQ(w.editor.MacroText->SelText(), "FIRE = SPC");
    w.click(0, "");
    EXPECT_EQ(w.state.macroList.SelectedMacro, "");
    EXPECT_EQ(w.mum.panelText(1), "=SPC");
    EXPECT_EQ(w.editor.MacroText->SelStart(), own);
    EXPECT_EQ(w.editor.MacroText->SelText(), "=SPC");
    EXPECT_EQ(w.mac().insertPos(), own);
    EXPECT_EQ(w.mac().selLength(), 4);

    QTest::mouseClick(w.editor.Command1[0], Qt::LeftButton); // /U
    EXPECT_EQ(w.editor.MacroText->Text(), QString(text).insert(own + 4, "\r\n/U "));
}

// A definition a pick in the list selected stays when a tool's piece follows: every piece goes on a new line
// after the definition's line. A selection the user makes, even of the same text, is replaced as before.
TEST(EditorMacroUseRealWindow, ToolPiecesGoOnALineAfterAShownDefinitionAndReplaceTheUsersSelection)
{
    struct Piece {
        const char* name;
        std::function<void(UseWindow&)> insert;
        QString text; // what goes in
    };
    const QString delay = QStringLiteral("DLY(60) ");
    const Piece pieces[] = {
        {"the /U button with colour", [](UseWindow& w) { QTest::mouseClick(w.editor.Command1[0], Qt::LeftButton); }, "/U "},
        {"the /U button without colour",
         [](UseWindow& w) {
             w.state.colours.InsertWithColour = 0;
             QTest::mouseClick(w.editor.Command1[0], Qt::LeftButton);
         },
         "/U "},
        {"the DLY button",
         [](UseWindow& w) {
             w.state.options.DefaultDLYvalue = 60;
             QTest::mouseClick(w.editor.Command1[11], Qt::LeftButton);
         },
         delay},
        {"generated text",
         [](UseWindow& w) {
             InsertionScope insertion(w.editor.insertion());
             w.editor.TempRichTextBox->setText("Wheels = w");
             w.editor.insertion().MacroTransferText();
         },
         "Wheels = w"},
        {"key syntax",
         [](UseWindow& w) {
             InsertionScope insertion(w.editor.insertion());
             w.editor.insertion().KestroTransferText("RAW (#1C)");
         },
         "RAW (#1C)"},
    };
    for (const Piece& piece : pieces) {
        for (const bool byUser : {false, true}) {
            SCOPED_TRACE(testing::Message() << piece.name << (byUser ? ", the user's selection" : ", a pick"));
            UseWindow w;
            ASSERT_TRUE(UserInput::activate(&w.mum));
            w.clickTab(2);
            RichTextBox& m = *w.editor.MacroText;
            const QString text = m.Text();
            const int fire = int(text.indexOf("\r\nFIRE = SPC\r\n")) + 2;
            const QString definition = QStringLiteral("FIRE = SPC");
            w.click(0, "LOOK");
            w.click(0, "FIRE");
            if (byUser) {
                // A click before the definition, then Shift+End: the same text, selected by the user.
                m.setSelStart(fire);
                const QPoint at = m.editor()->cursorRect().center();
                m.setSelStart(0);
                QTest::mouseClick(m.editor()->viewport(), Qt::LeftButton, {}, at);
                ASSERT_EQ(m.SelStart(), fire);
                QTest::keyClick(m.editor(), Qt::Key_End, Qt::ShiftModifier);
            }
            ASSERT_EQ(m.SelStart(), fire);
            ASSERT_EQ(m.SelText(), definition);

            const int steps = w.editor.document(DocKind::Macro).undoHistory().undoCount();
            piece.insert(w);
            const QString expected = byUser ? QString(text).replace(fire, int(definition.size()), piece.text)
                                            : QString(text).insert(fire + int(definition.size()), "\r\n" + piece.text);
            EXPECT_EQ(m.Text(), expected);
            EXPECT_EQ(m.SelLength(), 0);
            EXPECT_EQ(m.SelStart(), expected.indexOf(piece.text, fire) + piece.text.size());
            EXPECT_EQ(w.editor.document(DocKind::Macro).undoHistory().undoCount(), steps + 1);
            w.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
            EXPECT_EQ(m.Text(), text) << "one undo takes the piece and its line out";
        }
    }
}

// The macro file became unreadable after it was opened (here a folder stands in its place): Update
// macros says why, and that nothing was analysed.
TEST(EditorMacroUseRealWindow, AnUnreadableMacroFileSaysSoAndListsNothing)
{
    UseWindow w(true);
    ASSERT_TRUE(UserInput::activate(&w.mum));
    const QString path = w.mac().filePath();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    QFile unreadable(path);
    ASSERT_FALSE(unreadable.open(QIODevice::ReadOnly));

    w.clickTab(2);
    ASSERT_TRUE(UserInput::waitFor([&] { return w.editor.MacroText->editor()->hasFocus(); }));
    ASSERT_TRUE(UserInput::keys("ctrl+u"));
    EXPECT_TRUE(UserInput::waitFor([&] { return w.mum.panelText(8) == "No macro file analysed"; }));
    EXPECT_EQ(w.mum.panelText(1), "Couldn't read headings.m50: it is a folder, not a regular file");
    EXPECT_TRUE(w.mum.panel(8)->toolTip().isEmpty());
    EXPECT_EQ(w.editor.macroPanel().Combo1->count(), 0);
    ASSERT_EQ(w.editor.macroPanel().List1.size(), 1);
    EXPECT_EQ(w.list(0)->count(), 0);
    EXPECT_EQ(w.state.lastError.LastErrorTag, "GetEachLineFromMacroFile");
}

TEST(EditorMacroUse, ASaveOptionToggledIsWrittenOnlyWhenTheEditorCloses)
{
    MacroWindow w;
    QAction* update = w.editor.action("mnuMacrosSaveOptions", 0);
    ASSERT_TRUE(update->isEnabled());
    ASSERT_TRUE(update->isChecked());
    const QByteArray ini = w.dir.read("Tarvik2.ini");
    update->trigger();
    EXPECT_FALSE(update->isChecked());
    EXPECT_TRUE(w.editor.action("mnuMacrosSaveOptions", 1)->isChecked());
    EXPECT_EQ(w.dir.read("Tarvik2.ini"), ini);

    EXPECT_TRUE(w.editor.queryClose());
    const QByteArray written = w.dir.read("Tarvik2.ini");
    EXPECT_TRUE(written.contains("MacroSaveUpdateMacros= 0\r\n"));
    EXPECT_TRUE(written.contains("MacroSaveIdentifyJF= 1\r\n"));
}

// After the macro file is saved, its lists are rebuilt and the macros used ticked again.
// Saving runs Update macros and the identify, which make another macro current, and the selection stays: a definition
// the list showed is still only shown, so a quick button after the save keeps it; a selection the user made
// of the same text is still theirs, and the button replaces it.
TEST(EditorMacroUse, ASaveGivesBackTheShownDefinitionAsShownAndTheUsersSelectionAsTheirs)
{
    for (const bool byUser : {false, true}) {
        SCOPED_TRACE(byUser ? "the user's selection" : "a pick");
        UseWindow w(true);
        w.clickTab(2);
        RichTextBox& m = *w.editor.MacroText;
        const QString text = m.Text();
        const QString definition = QStringLiteral("FIRE = SPC");
        const int fire = int(text.indexOf("\r\n" + definition + "\r\n")) + 2;
        if (byUser) {
            m.setSelStart(fire);
            m.setSelLength(int(definition.size()));
        } else {
            w.click(0, "FIRE");
        }
        ASSERT_EQ(m.SelText(), definition);
        w.editor.runMenuCommand(EditorCommands::mnuFileSave);
        w.prompts.finish();
        // The lists were made anew; the macro the list had current stays so.
        ASSERT_EQ(w.state.macroList.SelectedMacro, byUser ? "" : "FIRE");
        ASSERT_EQ(m.SelStart(), fire);
        ASSERT_EQ(m.SelText(), definition);

        QTest::mouseClick(w.editor.Command1[0], Qt::LeftButton); // /U
        EXPECT_EQ(m.Text(), byUser ? QString(text).replace(fire, int(definition.size()), "/U ")
                                   : QString(text).insert(fire + int(definition.size()), "\r\n/U "));
    }
}

TEST(EditorMacroUse, SavingTheMacroFileTicksTheMacrosUsedAgain)
{
    UseWindow w(true);
    ASSERT_FALSE(UseWindow::isTicked(w.entry(0, "ALPHA")));

    w.editor.JoystickText->setText("BTN S1 ALPHA\r\nBTN S2 beta ");
    w.type(0, "NEW = n");
    QTest::keyClick(w.editor.MacroText->editor(), Qt::Key_Return);
    w.editor.runMenuCommand(EditorCommands::mnuFileSave);
    w.prompts.finish();
    EXPECT_EQ(w.mac().fileState(), 0);
    EXPECT_EQ(w.names(0), (QStringList{"", "// SHOOT", "ALPHA", "beta", "FIRE", "fire", "LOOK", "NEW", "remark"}));
    EXPECT_EQ(w.ticked(0), (QStringList{"ALPHA", "beta"}));
}

} // namespace

// Editing in the template editor: its Edit, Colours, Window and Help menus, the context menu, the real
// clipboard, the keys of its text box, the Wrap toggle, the colour swatch and the preferences; offscreen
// and under X with twm.
#include "TemplateEditorProgram.h"

#include "editor/colouring/ColourSelector.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/TextBox.h"
#include "platform/ToggleLabel.h"
#include "support/RecordingHelpViewer.h"
#include "templates/TemplateEditing.h"

#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

namespace {

// The clipboard holding `mime` (owned by the clipboard from then on).
void putOnClipboard(QMimeData* mime)
{
    QApplication::clipboard()->setMimeData(mime);
    // The clipboard may take the data only after a while, so its arrival is waited for.
    ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::clipboard()->mimeData() != nullptr; }));
}

// Each test builds one of these as a local object, so it has a program and an open template editor
// of its own. The base is constructed before f, which open() needs, and the text box has the focus
// when the constructor ends. Passing false builds the program without the preferences.
struct Editing : TemplateEditorProgram {
    TemplateForm& f;
    explicit Editing(bool withPreferences = true)
        : TemplateEditorProgram(kTemplateSettings, withPreferences), f(open())
    {
        f.TemplateText->editor()->setFocus();
    }
    // The template holds `rtf` as an Open leaves it.
    void show(const QByteArray& rtf) { openFile(dir.write(QStringLiteral("t.rtf"), rtf)); }
    // Positions count a line end as two characters, "\r\n". A length of 0 only places the caret.
    void select(int start, int length)
    {
        f.TemplateText->setSelStart(start);
        f.TemplateText->setSelLength(length);
    }
    // A right press in the text: the context menu up.
    QMenu* rightPress()
    {
        // The text edit receives its mouse events on the viewport, so press and release are sent
        // there and not to the editor widget.
        QTest::mousePress(f.TemplateText->editor()->viewport(), Qt::RightButton, {}, QPoint(40, 10));
        QTest::mouseRelease(f.TemplateText->editor()->viewport(), Qt::RightButton, {}, QPoint(40, 10));
        // Gives null if the menu is not up within five seconds, so callers check the result before
        // using it.
        if (!UserInput::waitFor([&] { return f.popupMenu()->isVisible(); }, 5000))
            return nullptr;
        return f.popupMenu();
    }
};

// ---- Pure rules ----

TEST(TemplateEditing, OnlyCtrlAloneRunsTheKeysOfTheTable)
{
    using TemplateEditing::ctrlKeyItem;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* item;
    };
    // A null item means that the key runs nothing from the table. The keypad flag beside Ctrl
    // makes no difference, while Shift or Alt beside it switches the key off.
    const Case cases[] = {
        {Qt::Key_X, Qt::ControlModifier, "mnuCut"},
        {Qt::Key_S, Qt::ControlModifier, "mnuFileSave"},
        {Qt::Key_H, Qt::ControlModifier, "mnuViewrefreshLayout"},
        {Qt::Key_O, Qt::ControlModifier, "mnuFileLoadDefault"},
        {Qt::Key_C, Qt::ControlModifier | Qt::KeypadModifier, "mnuCopy"},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, nullptr},
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, nullptr},
        {Qt::Key_C, Qt::NoModifier, nullptr},
        {Qt::Key_Z, Qt::ControlModifier, nullptr}, // the box's own undo
        {Qt::Key_T, Qt::ControlModifier, nullptr}, // the Colours menu's own shortcut
    };
    for (const Case& c : cases) {
        const char* got = ctrlKeyItem(c.key, c.modifiers);
        // The names are compared as strings, because comparing two const char pointers would
        // compare addresses; null becomes an empty string on both sides.
        EXPECT_EQ(QString::fromLatin1(got ? got : ""), QString::fromLatin1(c.item ? c.item : "")) << c.key;
    }
}

TEST(TemplateEditing, TheContextMenuFollowsTheSelectionTheClipboardAndTheText)
{
    using TemplateEditing::contextItemStates;
    // The arguments are whether text is selected, whether the clipboard has something to paste and
    // whether the text is empty. So this is an empty box with an empty clipboard.
    const auto s = contextItemStates(false, false, true);
    EXPECT_FALSE(s.cut || s.copy || s.paste || s.colour || s.black || s.print);
    // Select all, Set as default and Save stay on even then.
    EXPECT_TRUE(s.selectAll && s.setAsDefault && s.save);
    const auto t = contextItemStates(true, true, false);
    EXPECT_TRUE(t.cut && t.copy && t.paste && t.colour && t.black && t.print && t.selectAll && t.setAsDefault && t.save);
    EXPECT_EQ(TemplateEditing::editingStatus(QStringLiteral("a.rtf")), QStringLiteral("Editing a.rtf"));
}

// ---- Menus ----

TEST(TemplateEditingRealWindow, TheMenusStandInTheirOrderInTheFramesBar)
{
    Editing p;
    EXPECT_EQ(p.shownMenuTexts(), (QStringList{"&File", "&Edit", "&Colours", "&Window", "&Help"}));
    // Separators are listed as "-", so a moved or lost one fails the comparison too.
    EXPECT_EQ(itemTexts(p.f.menu("mnuEdit")),
              (QStringList{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "Select &all", "-", "&Delete", "-", "Refres&h layout",
                           "Refresh in&dent only", "-", "Tm.cf&g ", "-", "Prefere&nces - (apps tab)"}));
    EXPECT_EQ(itemTexts(p.f.menu("mnuView")),
              (QStringList{"&Apply colour highlighting", "&Edit colours", "-", "&Convert text to black"}));
    EXPECT_EQ(itemTexts(p.f.menu("mnuHelp")), (QStringList{"&Tarvik Two help topics", "&Overview"}));
    EXPECT_EQ(itemTexts(p.f.popupMenu()),
              (QStringList{"Cu&t", "&Copy", "&Paste", "Select &all", "-", "Apply c&olour highlighting",
                           "Convert to &black text", "-", "Set as &default", "-", "Pri&nt", "-", "&Save"}));
    const std::pair<const char*, const char*> keys[] = {
        {"mnuCut", "Ctrl+X"}, {"mnuCopy", "Ctrl+C"}, {"mnuPaste", "Ctrl+V"}, {"mnuSelectAll", "Ctrl+A"},
        {"mnuViewrefreshLayout", "Ctrl+H"}, {"mnuEdTmpPrefs", "F9"}, {"mnuColourApply", "Ctrl+T"},
    };
    // The shortcuts are read from the actions, which is also what the menu shows beside the item.
    for (const auto& [item, key] : keys)
        EXPECT_EQ(p.f.action(QLatin1String(item))->shortcut(), QKeySequence(QLatin1String(key))) << item;
    EXPECT_TRUE(p.f.action("mnuEditUndo")->isEnabled());
    // The context menu's holder never stands in the bar.
    EXPECT_FALSE(p.shownMenuTexts().contains("Popitup"));

    // The recorder takes the place of the help viewer and keeps the requests in the order they
    // were made.
    RecordingHelpViewer help;
    p.state.services.helpViewer = &help;
    p.menu("mnuOverview");
    p.menu("mnuHelpContents");
    // Overview asks for one topic by its number, the help topics item for the contents page.
    EXPECT_EQ(help.requests, (QStringList{"context 3000", "contents"}));
}

// ---- The clipboard ----

TEST(TemplateEditingRealWindow, PasteTakesRichTextFirstPlainTextInTheTemplateFontAndNothingFromNothing)
{
    Editing p;
    p.show("{\\rtf1\\ansi ab}");
    // Rich text keeps its colours.
    auto* rich = new QMimeData;
    // Both forms carry the same words, so only the colour checked below tells that the rich one
    // was taken.
    rich->setData("text/rtf", kRedRtf);
    rich->setText("BTN S1 /P X");
    putOnClipboard(rich);
    // The caret stands between "a" and "b", so the paste must go in there and not at an end.
    p.select(1, 0);
    p.menu("mnuPaste");
    EXPECT_EQ(p.f.TemplateText->Text(), "aBTN S1 /P Xb");
    // The caret ends after the pasted text: 1 + 11 characters = 12.
    EXPECT_EQ(p.f.TemplateText->SelStart(), 12);
    EXPECT_EQ(colourAt(*p.f.TemplateText, 1), QColor(255, 0, 0));
    EXPECT_EQ(p.f.TemplateModified, 1);

    // Plain text takes the template font at the layout indent; the caret ends after it.
    auto* plain = new QMimeData;
    // The clipboard text has bare "\n" line ends; in the box they count and read as "\r\n".
    plain->setText("Rem one\nRem two");
    putOnClipboard(plain);
    p.select(0, 0);
    p.menu("mnuPaste");
    EXPECT_TRUE(p.f.TemplateText->Text().startsWith("Rem one\r\nRem twoa"));
    // 7 characters, 2 for the line end and 7 more make 16.
    EXPECT_EQ(p.f.TemplateText->SelStart(), 16);
    // The second line starts at 9, so this selects "em" in it and shows that the font and the
    // indent reach past the first line.
    p.select(10, 2);
    EXPECT_EQ(p.f.TemplateText->SelFontName(), "Courier New");
    EXPECT_EQ(p.f.TemplateText->SelFontSize(), 11);
    EXPECT_EQ(p.f.TemplateText->SelIndent(), 20);
    // One edit: one undo takes the whole paste away.
    p.menu("mnuEditUndo");
    // The rich paste from before is still there, so the undo took back exactly the plain one.
    EXPECT_EQ(p.f.TemplateText->Text(), "aBTN S1 /P Xb");

    // An empty clipboard leaves the text and the selection.
    QApplication::clipboard()->clear();
    // A selection is made on purpose: a paste of nothing must not replace it with an empty text.
    p.select(2, 3);
    p.menu("mnuPaste");
    EXPECT_EQ(p.f.TemplateText->Text(), "aBTN S1 /P Xb");
    EXPECT_EQ(p.f.TemplateText->SelStart(), 2);
    EXPECT_EQ(p.f.TemplateText->SelLength(), 3);
}

TEST(TemplateEditingRealWindow, CopyPutsBothFormsAndNothingSelectedLeavesTheClipboard)
{
    Editing p;
    p.show(kRedRtf);
    p.select(0, 6);
    p.menu("mnuCopy");
    // The later checks read the clipboard, so the copy has to have arrived first.
    ASSERT_TRUE(UserInput::waitFor([] { return QApplication::clipboard()->text() == "BTN S1"; }));
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(clip->hasFormat("text/rtf"));
    // The rich text is read back and compared by its content, so the test does not depend on how
    // the RTF is written out.
    const Rtf::Document copied = Rtf::read(QString::fromLatin1(clip->data("text/rtf")));
    EXPECT_EQ(copied.plainText(), "BTN S1");
    // A run holds only the key of its format; the colour is looked up in the document's format
    // table.
    EXPECT_EQ(copied.formats.value(copied.paragraphs.first().runs.first().format).color, QColor(255, 0, 0));

    // Nothing selected: Copy and Cut leave what the user copied.
    p.select(3, 0);
    p.menu("mnuCopy");
    p.menu("mnuCut");
    // There is nothing to wait for when nothing should happen, so a short fixed wait gives an
    // unwanted change time to show.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::clipboard()->text(), "BTN S1");
    EXPECT_EQ(p.f.TemplateText->Text(), "BTN S1 /P X");

    // Cut copies and takes the selection away; Delete takes it away alone.
    p.select(7, 2);
    // The selection is "/P" at 7 and 8; the spaces on both sides of it stay, hence the two spaces
    // in the result.
    p.menu("mnuCut");
    ASSERT_TRUE(UserInput::waitFor([] { return QApplication::clipboard()->text() == "/P"; }));
    EXPECT_EQ(p.f.TemplateText->Text(), "BTN S1  X");
    p.select(0, 4);
    p.menu("mnuDelete");
    EXPECT_EQ(p.f.TemplateText->Text(), "S1  X");
    // Delete took "BTN " out of the text, but the clipboard still holds what Cut put there.
    EXPECT_EQ(QApplication::clipboard()->text(), "/P");
}

// ---- Colours ----

TEST(TemplateEditingRealWindow, ConvertToBlackTakesTheSelectionOrTheWholeText)
{
    Editing p;
    p.show(kRedRtf);
    // Covers the characters 1 and 2 only, so 0 and 4 must stay red.
    p.select(1, 2);
    p.menu("mnuTextToBlack");
    EXPECT_EQ(p.f.TemplateText->SelStart(), 1);
    // The selection is dropped and the caret stays at its start.
    EXPECT_EQ(p.f.TemplateText->SelLength(), 0);
    EXPECT_EQ(colourAt(*p.f.TemplateText, 0), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(*p.f.TemplateText, 1), QColor(Qt::black));
    EXPECT_EQ(colourAt(*p.f.TemplateText, 4), QColor(255, 0, 0));

    // Without a selection the command takes the whole text, and the caret must come back to 5
    // afterwards.
    p.select(5, 0);
    p.menu("mnuTextToBlack");
    EXPECT_EQ(p.f.TemplateText->SelStart(), 5);
    for (int at : {0, 4, 5})
        EXPECT_EQ(colourAt(*p.f.TemplateText, at), QColor(Qt::black)) << at;
}

TEST(TemplateEditingRealWindow, ApplyColourHighlightingColoursTheTemplateAndSaysSoWhenEmpty)
{
    Editing p;
    // The box is still empty here, so the command only writes its message to the panel.
    p.menu("mnuColourApply");
    EXPECT_EQ(p.panel(), "There's no text to highlight.");
    p.f.TemplateText->setText("Rem a remark\r\nBTN S1 /P X");
    p.select(3, 0);
    // The shortcut is sent as real key presses, which reach only an active window with the focus
    // in it.
    ASSERT_TRUE(UserInput::activate(&p.mum));
    p.f.TemplateText->editor()->setFocus();
    ASSERT_TRUE(UserInput::keys("ctrl+t"));
    // "Done" in the panel marks the end of the colouring; before that the colours are not ready to
    // be checked.
    ASSERT_TRUE(UserInput::waitFor([&] { return p.panel() == "Done"; }));
    EXPECT_EQ(p.f.TemplateText->Text(), "Rem a remark\r\nBTN S1 /P X");
    // Colouring passes over the whole text but must leave the words and the caret as they were.
    EXPECT_EQ(p.f.TemplateText->SelStart(), 3);
    // Position 4 is the "a" after "Rem ", inside the remark.
    EXPECT_EQ(colourAt(*p.f.TemplateText, 4), winColour(p.state.colours.RemStatements));
}

TEST(TemplateEditingRealWindow, TheSwatchOpensThePickerAndFollowsTheCaret)
{
    Editing p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    p.show(kRedRtf);
    // Loading red text does not colour the swatch: it still has the form's own background.
    EXPECT_EQ(p.f.ColourLabel1->palette().color(QPalette::Window), p.f.palette().color(QPalette::Window));
    p.select(0, 3);
    // The picker is looked up afresh at each call, because Escape unloads it and a kept pointer
    // would then dangle.
    const auto picker = [&] { return p.state.windows.find<Colouring::ColourSelector>(ToolWindow::ColourSelector); };
    // Opened by a click through the window system, the pointer then travels onto it (under twm the
    // keyboard follows the pointer) and clicks "Rem".
    const auto openPicker = [&] {
        return UserInput::click(p.f.ColourLabel1)
               && UserInput::waitFor([&] { return picker() && picker()->isVisible(); });
    };
    ASSERT_TRUE(openPicker());
    EXPECT_EQ(picker()->target(), Colouring::kTargetTemplate);
    const QPoint swatch = p.f.ColourLabel1->mapToGlobal(QPoint(0, p.f.ColourLabel1->height()));
    // The point is taken at the swatch's lower edge, so the picker opens 30 pixels below it, with
    // its left side in line.
    EXPECT_EQ(picker()->y() - swatch.y(), 30);
    EXPECT_EQ(picker()->x(), p.f.ColourLabel1->mapToGlobal(QPoint(0, 0)).x());
    ASSERT_TRUE(UserInput::movePointer(picker()));
    EXPECT_TRUE(picker()->isVisible()) << "the pointer entering it leaves it open";
    ASSERT_TRUE(UserInput::click(picker()->Command1[4])); // "Rem"
    const QColor rem = winColour(p.state.colours.RemStatements);
    // The swatch takes the picked colour, and the three selected characters take it too.
    ASSERT_TRUE(UserInput::waitFor([&] { return p.f.ColourLabel1->palette().color(QPalette::Window) == rem; }));
    EXPECT_EQ(p.f.TemplateText->SelColor(), rem);
    EXPECT_FALSE(picker()->isVisible());
    // The keyboard goes back to the text, so the user can type on at once.
    EXPECT_TRUE(p.f.TemplateText->editor()->hasFocus());

    // A click outside it closes it without a colour; so does Escape, which unloads it.
    ASSERT_TRUE(openPicker());
    ASSERT_TRUE(UserInput::click(p.f.Label1));
    // After a click outside, a hidden picker and an unloaded one are both accepted; after Escape
    // below it must be unloaded.
    ASSERT_TRUE(UserInput::waitFor([&] { return !picker() || !picker()->isVisible(); }));
    EXPECT_EQ(p.f.TemplateText->SelColor(), rem);
    ASSERT_TRUE(openPicker());
    ASSERT_TRUE(UserInput::keys("Escape"));
    ASSERT_TRUE(UserInput::waitFor([&] { return picker() == nullptr; }));
    EXPECT_EQ(p.f.ColourLabel1->palette().color(QPalette::Window), rem);
    UserInput::parkPointer();

    // A click that places the caret in red text makes the swatch red; a release after selecting leaves it.
    QWidget* viewport = p.f.TemplateText->editor()->viewport();
    // The place to click is worked out with a cursor of its own, so the editor's caret does not
    // move before the click. Position 5 lies in "S1", past the three characters recoloured above,
    // and is still red.
    const QRect second = p.f.TemplateText->editor()->cursorRect(
        [&] { QTextCursor c(p.f.TemplateText->editor()->document()); c.setPosition(5); return c; }());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, second.center());
    EXPECT_EQ(p.f.TemplateText->SelLength(), 0);
    EXPECT_EQ(p.f.ColourLabel1->palette().color(QPalette::Window), QColor(255, 0, 0));
    // The selected "P X" is black, so a swatch that followed this release would lose its red.
    p.select(8, 3);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(p.f.ColourLabel1->palette().color(QPalette::Window), QColor(255, 0, 0));
}

// ---- Wrap ----

TEST(TemplateEditingRealWindow, WrapWrapsALongLineAtTheBoxsEdgeAndUnwrapsIt)
{
    Editing p;
    // 60 times 12 characters without a line break: one paragraph of 720 characters, too long for
    // the box.
    p.f.TemplateText->setText(QString("BTN S1 /P X ").repeated(60));
    // Pending events run first, because the layout may be redone only then. The count is of the
    // lines drawn for the first paragraph, not of paragraphs.
    const auto lines = [&] {
        QApplication::processEvents();
        return p.f.TemplateText->editor()->document()->firstBlock().layout()->lineCount();
    };
    EXPECT_EQ(lines(), 1);
    EXPECT_FALSE(p.f.ToggleButton1->isLit());
    QTest::mouseClick(p.f.ToggleButton1, Qt::LeftButton);
    EXPECT_TRUE(p.f.ToggleButton1->isLit());
    EXPECT_EQ(p.f.ToggleButton1->colour(), ToggleLabel::kLit);
    EXPECT_GT(lines(), 1);
    QTest::mouseClick(p.f.ToggleButton1, Qt::LeftButton);
    EXPECT_FALSE(p.f.ToggleButton1->isLit());
    EXPECT_EQ(lines(), 1);

    // Scrolled sideways to the caret at the end of the line, Wrap brings the line's start back into view.
    QPlainTextEdit* view = p.f.TemplateText->editor();
    p.select(p.f.TemplateText->TextLength(), 0);
    view->ensureCursorVisible();
    QApplication::processEvents();
    // Without a real scroll to the right here, the 0 expected after wrapping would prove nothing.
    ASSERT_GT(view->horizontalScrollBar()->value(), 0);
    QTest::mouseClick(p.f.ToggleButton1, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    // The caret is still at the end of the text, now on a lower line, and bringing back the line's
    // start must not lose it.
    EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect())) << "the caret stays in view";
}

// ---- The context menu ----

TEST(TemplateEditingRealWindow, ARightPressShowsTheContextMenuInItsStates)
{
    Editing p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    auto* plain = new QMimeData;
    plain->setText("x");
    // With text on the clipboard Paste is on, even though the box is empty.
    putOnClipboard(plain);
    // Looks the item up at each call, so it reads the state left by the latest right press.
    const auto enabled = [&](const char* item) { return p.f.popupAction(QLatin1String(item))->isEnabled(); };
    // An empty text: nothing to cut, copy, colour or print.
    QMenu* menu = p.rightPress();
    ASSERT_NE(menu, nullptr);
    for (const char* off : {"mnuPopitUpCut", "mnuPopitUpCopy", "mnuPopitUpColour", "mnuPopitUpBlack", "mnuPopitUpPrint"})
        EXPECT_FALSE(enabled(off)) << off;
    for (const char* on : {"mnuPopitUpPaste", "mnuPopitUpSelectAll", "mnuSetAsDefault", "mnuPopitUpSave"})
        EXPECT_TRUE(enabled(on)) << on;
    // The menu is closed before the next press, because rightPress() waits for a visible menu and
    // one still open would satisfy it at once.
    menu->close();

    // A text without a selection: colour, black and print on; cut and copy still off. Select all runs.
    p.show(kRedRtf);
    // A caret without a selection: what needs text is on, what needs a selection stays off.
    p.select(2, 0);
    menu = p.rightPress();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(enabled("mnuPopitUpCut"));
    EXPECT_FALSE(enabled("mnuPopitUpCopy"));
    EXPECT_TRUE(enabled("mnuPopitUpColour"));
    EXPECT_TRUE(enabled("mnuPopitUpPrint"));
    p.f.popupAction("mnuPopitUpSelectAll")->trigger();
    menu->close();
    EXPECT_EQ(p.f.TemplateText->SelLength(), p.f.TemplateText->TextLength());
    // A new press is needed, since the states are checked as the menu shows them when it comes up.
    menu = p.rightPress();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(enabled("mnuPopitUpCut"));
    EXPECT_TRUE(enabled("mnuPopitUpCopy"));
    menu->close();
}

// ---- Keys ----

TEST(TemplateEditingRealWindow, CtrlKeysInTheBoxRunTheirCommandOnce)
{
    Editing p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    // A modified joystick file in the editor stays modified whatever the template editor saves.
    p.editor.document(DocKind::Joystick).setFileState(1);
    p.f.TemplateText->editor()->setFocus();
    ASSERT_TRUE(UserInput::waitFor([&] { return p.f.TemplateText->editor()->hasFocus(); }));
    ASSERT_TRUE(UserInput::type("Rem a"));
    ASSERT_TRUE(UserInput::waitFor([&] { return p.f.TemplateText->Text() == "Rem a"; }));
    EXPECT_EQ(p.panel(), "Editing untitled.rtf");

    // The panel is emptied so that its text coming back shows that the keys have been handled.
    p.mum.setPanelText(1, QString());
    // Neither combination is Ctrl alone, so no command runs and no character is typed.
    ASSERT_TRUE(UserInput::keys("ctrl+shift+c"));
    ASSERT_TRUE(UserInput::keys("ctrl+alt+c"));
    ASSERT_TRUE(UserInput::waitFor([&] { return p.panel() == "Editing untitled.rtf"; }));
    EXPECT_EQ(p.f.TemplateText->Text(), "Rem a");

    // Ctrl+S on an untitled template: Save as, once.
    p.prompts.expectSaveFile(std::nullopt);
    // The scripted answer without a file name stands for a user who cancels the Save as box.
    ASSERT_TRUE(UserInput::keys("ctrl+s"));
    ASSERT_TRUE(UserInput::waitFor([&] { return !p.prompts.shown().empty(); }));
    // The first box has already been seen; the extra wait lets a second one appear if the key ran
    // its command twice.
    QTest::qWait(100);
    EXPECT_EQ(p.prompts.shown().size(), 1u);
    // The joystick file keeps its modified state, as the template's commands work on another
    // document.
    EXPECT_EQ(p.editor.document(DocKind::Joystick).fileState(), 1);

    // Ctrl+Z is the box's own undo of the last typing.
    p.f.TemplateText->editor()->setFocus();
    ASSERT_TRUE(UserInput::type("b"));
    ASSERT_TRUE(UserInput::waitFor([&] { return p.f.TemplateText->Text() == "Rem ab"; }));
    ASSERT_TRUE(UserInput::keys("ctrl+z"));
    // How much typing one undo takes back is up to Qt's grouping, so the test waits for a change
    // and asks only that the "b" is gone.
    ASSERT_TRUE(UserInput::waitFor([&] { return p.f.TemplateText->Text() != "Rem ab"; }));
    EXPECT_FALSE(p.f.TemplateText->Text().contains('b'));

    // Ctrl+O without a default file: the one box.
    p.prompts.expectMessage("You don't have a default template to open.");
    ASSERT_TRUE(UserInput::keys("ctrl+o"));
    // shown() keeps counting over the whole test: the Save as box from before and this message
    // make 2.
    ASSERT_TRUE(UserInput::waitFor([&] { return p.prompts.shown().size() == 2; }));
    QTest::qWait(100);
    EXPECT_EQ(p.prompts.shown().size(), 2u);
    p.prompts.finish();
}

// ---- Preferences ----

TEST(TemplateEditingRealWindow, TheTwoPreferenceItemsRefreshTheWindowsAfterwards)
{
    Editing p;
    p.f.TemplateText->setText("Rem x");
    // Runs when the preferences are shown and plays the user's part: it sets the flags and options
    // that a changed font and changed tooltips leave behind.
    p.preferencesShown = [&] {
        // Tab 2 is asked for by F9; Edit colours further down asks for tab 1.
        EXPECT_EQ(p.state.dialogs.PreferencesStartTab, 2);
        TooltipsChangedFlags& t = p.state.tooltipsChanged;
        t.MumTooltipsChanged = t.EditorTooltipsChanged = t.ComposerTooltipsChanged = t.KestroTooltipsChanged =
            t.TemplateTooltipsChanged = 1;
        p.state.options.OKtoShowToolTips = 0;
        p.state.changeFlags.TemplateFontChanged = 1;
        p.state.colours.TextFontName = QStringLiteral("DejaVu Sans");
    };
    ASSERT_TRUE(UserInput::activate(&p.mum));
    p.f.TemplateText->editor()->setFocus();
    ASSERT_TRUE(UserInput::keys("F9"));
    // The flag going back to 0 is the sign that the refresh after the preferences has run.
    ASSERT_TRUE(UserInput::waitFor([&] { return p.state.tooltipsChanged.TemplateTooltipsChanged == 0; }));
    EXPECT_EQ(p.preferencesRuns, 1);
    // The flag of a window that is not loaded stays set, while the flags of the loaded ones are
    // cleared.
    EXPECT_EQ(p.state.tooltipsChanged.KestroTooltipsChanged, 1); // Kestro is not loaded
    EXPECT_EQ(p.state.tooltipsChanged.MumTooltipsChanged, 0);
    // Tooltips were switched off in the preferences, so the button's tip must be empty now.
    EXPECT_TRUE(p.f.Command1[0]->toolTip().isEmpty());
    EXPECT_EQ(p.state.changeFlags.TemplateFontChanged, 0);
    // Text that was there before the change takes the new font too, not just what is typed later.
    p.select(1, 1);
    EXPECT_EQ(p.f.TemplateText->SelFontName(), "DejaVu Sans");

    // Replaces the first callback, which would expect tab 2 and set all the flags again.
    p.preferencesShown = [&] { EXPECT_EQ(p.state.dialogs.PreferencesStartTab, 1); };
    p.menu("mnuViewEditColours");
    EXPECT_EQ(p.preferencesRuns, 2);
}

TEST(TemplateEditingRealWindow, WithoutThePreferencesBothItemsAreOff)
{
    // The items stay in their menus but cannot be chosen when the program has no preferences to
    // show.
    Editing p(false);
    EXPECT_FALSE(p.f.action("mnuEdTmpPrefs")->isEnabled());
    EXPECT_FALSE(p.f.action("mnuViewEditColours")->isEnabled());
}

// ---- Window menu ----

TEST(TemplateEditingRealWindow, TileVerticallyLaysTheEditorAndTheTemplateEditorSideBySide)
{
    Editing p;
    p.menu("mnuWindowArrange(2)");
    const QRect ed = p.editor.subWindow()->geometry();
    const QRect te = p.f.subWindow()->geometry();
    // The same top edge and no overlap together mean side by side.
    EXPECT_EQ(ed.top(), te.top());
    EXPECT_FALSE(ed.intersects(te));
    QMenu* window = p.f.menu("mnuWindow");
    // Emitting the signal stands for the user opening the menu, so the window list is read in the
    // state it would be shown in.
    emit window->aboutToShow();
    QStringList listed;
    QString checked;
    for (QAction* a : window->actions())
        if (a->isCheckable()) {
            // The window entries are told from the other items by being checkable; the checked one
            // is the active window.
            listed << a->text();
            if (a->isChecked())
                checked = a->text();
        }
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(checked.endsWith("Template Editor"));
}

// ---- The dialogs nothing calls ----

TEST(TemplateEditingRealWindow, TheColourAndFontDialogsColourTheSelectionAndACancelChangesNothing)
{
    Editing p;
    p.show(kRedRtf);
    p.select(0, 3);
    // The answers are used in order: the first call is cancelled, the second gets blue.
    p.prompts.expectColour(std::nullopt).expectColour(QColor(0, 0, 255));
    p.f.GetCustomColour();
    // The cancelled dialog leaves the selection red.
    EXPECT_EQ(p.f.TemplateText->SelColor(), QColor(255, 0, 0));
    p.f.GetCustomColour();
    EXPECT_EQ(p.f.TemplateText->SelColor(), QColor(0, 0, 255));
    QFont bold(QStringLiteral("DejaVu Sans"), 14);
    bold.setBold(true);
    p.prompts.expectFont(std::nullopt).expectFont(bold);
    p.f.DoTheFonts();
    // The first font dialog is cancelled too, so the text is still regular; the second one brings
    // weight, name and size together.
    EXPECT_FALSE(p.f.TemplateText->SelBold());
    p.f.DoTheFonts();
    EXPECT_TRUE(p.f.TemplateText->SelBold());
    EXPECT_EQ(p.f.TemplateText->SelFontName(), "DejaVu Sans");
    EXPECT_EQ(p.f.TemplateText->SelFontSize(), 14);
    p.prompts.finish();
}

} // namespace

TEST(TemplateEditingRealWindow, UndoAndRedoTakeTheColoursBackWithTheText)
{
    Editing p;
    p.show(kRedRtf);
    const QString text = p.f.TemplateText->Text();
    ASSERT_EQ(text, "BTN S1 /P X");
    // A colour set on "/P": one step of the box's own undo, and its redo.
    p.select(7, 2);
    // Colours the characters 7 and 8, which were black before.
    p.f.TemplateText->setSelColor(QColor(0, 0, 255));
    EXPECT_EQ(colourAt(*p.f.TemplateText, 8), QColor(0, 0, 255));
    p.menu("mnuEditUndo");
    // Undo brings back the black of "/P" and leaves the red at the start alone.
    EXPECT_EQ(colourAt(*p.f.TemplateText, 8), QColor(Qt::black));
    EXPECT_EQ(colourAt(*p.f.TemplateText, 0), QColor(255, 0, 0));
    // Called on the box itself, as the Edit menu has no Redo item.
    p.f.TemplateText->editor()->redo();
    EXPECT_EQ(colourAt(*p.f.TemplateText, 8), QColor(0, 0, 255));

    // Rich text put over a black selection: undo brings the black text back, redo the red.
    p.select(9, 2);
    // Replaces " X" at 9 and 10 with the eleven characters of the red sample, which therefore
    // begins at 9.
    p.f.TemplateText->setSelRTF(QString::fromLatin1(kRedRtf));
    EXPECT_EQ(p.f.TemplateText->Text(), "BTN S1 /PBTN S1 /P X");
    // Position 10 is now the "T" of the inserted "BTN"; after the undo it is the old black "X"
    // again.
    EXPECT_EQ(colourAt(*p.f.TemplateText, 10), QColor(255, 0, 0));
    p.menu("mnuEditUndo");
    EXPECT_EQ(p.f.TemplateText->Text(), text);
    EXPECT_EQ(colourAt(*p.f.TemplateText, 10), QColor(Qt::black));
    // The blue from the step before is still there, so the undo took back the replacement alone,
    // removal and insertion as one step.
    EXPECT_EQ(colourAt(*p.f.TemplateText, 8), QColor(0, 0, 255));
    p.f.TemplateText->editor()->redo();
    EXPECT_EQ(p.f.TemplateText->Text(), "BTN S1 /PBTN S1 /P X");
    // Redo must bring back the colours of the inserted text along with its words.
    EXPECT_EQ(colourAt(*p.f.TemplateText, 10), QColor(255, 0, 0));
}

/*
 * Drives a loaded editor inside its frame and checks what colouring, font changes, the colour
 * picker and the macro file's lock do to the joystick and macro documents. The fixture writes the
 * colour settings, reads them into the shared state and loads the editor; the tests then act
 * through menu commands, keys, toolbar buttons or the swatch and read the result back from the
 * text boxes. Reading a colour or font moves the box's selection, so a test that needs a selection
 * sets it after such a read. Colouring is expected to leave a document's file state as it was.
 */
#include "editor/surface/DocumentArea.h"
#include "editor/surface/DocumentViews.h"
#include "editor/colouring/ColourSelector.h"
#include "document/UndoHistory.h"
#include "settings/SettingsKeys.h"
#include "support/EditorInFrame.h"
#include "editor/documents/Refreshes.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The frame and a loaded editor on a program folder of their own.
struct EditorColourTest : ::testing::Test, EditorInFrame {
    // Colours are stored as numbers with red in the low byte: 8421504 is 0x808080 and reads back
    // as #808080, while 255 is 0x0000FF and reads back as #ff0000. The tests compare against these
    // two.
    EditorColourTest()
        : EditorInFrame(kUsedBefore + "[Colours]\r\nRemStatements=8421504\r\nBTNColour=255\r\n"
                                      "TextFontName=DejaVu Sans\r\nTextFontSize=10\r\n")
    {
        // The settings are read before the editor loads, so it starts with the colours and font
        // given above.
        GetColours(state);
        mum.setEditor(&editor);
        load();
        // A widget has keyboard focus only inside the active window, so the focus check after
        // picking a colour depends on this.
        QApplication::setActiveWindow(&mum);
    }
    // The picker may have been opened by a test. It is deleted here, while the state that lists
    // the windows still exists; if none is loaded, deleting null does nothing.
    ~EditorColourTest() override { delete state.windows.loaded(ToolWindow::ColourSelector); }

    // A saved file of that text in the document.
    void open(DocKind kind, const QString& text, const QString& name)
    {
        setDocument(kind, text);
        editor.document(kind).setFileName(name);
    }
    static QString colourAt(RichTextBox* box, int pos)
    {
        // Selects the one character at the position and leaves it selected, so the caller's own
        // selection is lost.
        box->setSelStart(pos);
        box->setSelLength(1);
        return box->SelColor().name();
    }
    static QString fontAt(RichTextBox* box, int pos)
    {
        box->setSelStart(pos);
        box->setSelLength(1);
        return box->SelFontName() + " " + QString::number(box->SelFontSize());
    }
    // The fallback text tells a key that was never written from one stored as "0" or "1".
    QString iniValue(const char* key) { return state.ini().readString("Colours", key, "missing"); }
};

} // namespace

TEST_F(EditorColourTest, PickingRemColoursTheMacroSelectionAndKeepsTheFileSaved)
{
    open(DocKind::Joystick, "BTN T1 a", "a.b50");
    open(DocKind::Macro, "x=a\r\nlast=b", "a.m50");
    editor.selectTab(2);
    // Positions count the carriage return and the line feed separately: "x=a" takes 0 to 2, the
    // line break 3 and 4, so 5 with length 4 selects "last".
    editor.MacroText->setSelStart(5);
    editor.MacroText->setSelLength(4);

    mum.Picture1_Click();
    auto* picker = state.windows.find<Colouring::ColourSelector>(ToolWindow::ColourSelector);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->target(), Colouring::kTargetEditor);
    // Left serving the template editor, the picker serves the editor again when the swatch opens it.
    picker->hide();
    // Changes the target behind the swatch's back, so the next click has to set it again and not
    // merely show the hidden window.
    picker->setTarget(Colouring::kTargetTemplate);
    mum.Picture1_Click();
    EXPECT_EQ(state.windows.find<Colouring::ColourSelector>(ToolWindow::ColourSelector), picker);
    EXPECT_EQ(picker->target(), Colouring::kTargetEditor);
    EXPECT_TRUE(picker->isVisible());
    picker->Command1[4]->click(); // "Rem"

    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(mum.swatchColour().name(), "#808080");
    EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 0) << "the file stays saved";
    EXPECT_TRUE(editor.MacroText->editor()->hasFocus());
    // 5 and 8 are the first and last characters of the selection; 0 lies before it and must stay
    // black.
    EXPECT_EQ(colourAt(editor.MacroText, 5), "#808080");
    EXPECT_EQ(colourAt(editor.MacroText, 8), "#808080");
    EXPECT_EQ(colourAt(editor.MacroText, 0), "#000000");
    // A colouring of the joystick file would have turned its BTN red, so black here shows that the
    // pick stayed within the macro file.
    EXPECT_EQ(colourAt(editor.JoystickText, 0), "#000000");
}

TEST_F(EditorColourTest, InsertWithColourTogglesItsCheckMarkAndTheSettingsFile)
{
    QAction* item = editor.action("mnuInsertWithColour");
    // The checks below follow a toggle that starts from on; from off, each expected value would be
    // reversed.
    ASSERT_TRUE(item->isChecked());
    editor.runMenuCommand("mnuInsertWithColour");
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(iniValue("InsertWithColour"), "0");
    editor.runMenuCommand("mnuInsertWithColour");
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(iniValue("InsertWithColour"), "1");
    EXPECT_EQ(state.colours.InsertWithColour, 1);
    // Colours read again (as the preferences do) reach the item through their announcement.
    ASSERT_TRUE(state.ini().writeString("Colours", "InsertWithColour", "0"));
    GetColours(state);
    EXPECT_FALSE(item->isChecked());
}

TEST_F(EditorColourTest, BothFilesFromTheMacroTabEndsOnTheMacroTab)
{
    open(DocKind::Joystick, "Rem j\r\nBTN T1 a", "a.b50");
    open(DocKind::Macro, "Rem m\r\nx=a", "a.m50");
    // Starts once from each tab, since the command works on both documents and must come back to
    // the tab it was called from. The second pass runs over text that is already coloured.
    for (int tab : {2, 1}) {
        editor.selectTab(tab);
        editor.runMenuCommand("mnuViewApplyColourBothFiles");
        EXPECT_EQ(editor.selectedTab(), tab);
    }
    EXPECT_EQ(colourAt(editor.JoystickText, 0), "#808080");
    // "Rem j" and its line break fill 0 to 6, so 7 is the B of BTN, in the red of BTNColour.
    EXPECT_EQ(colourAt(editor.JoystickText, 7), "#ff0000");
    EXPECT_EQ(colourAt(editor.MacroText, 0), "#808080");
    EXPECT_EQ(editor.document(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 0);
}

TEST_F(EditorColourTest, AFontChangedInThePreferencesReachesBothDocuments)
{
    open(DocKind::Joystick, "Rem j\r\nBTN T1 a", "a.b50");
    open(DocKind::Macro, "Rem m\r\nx=a", "a.m50");
    QString newFont;
    // Stands in for the preferences dialog: it changes the font at once and raises the flag the
    // dialog's caller looks at. It holds newFont by reference, so each case below sets the name
    // before running the command.
    editor.setShowPreferences([&] {
        EXPECT_EQ(state.dialogs.PreferencesStartTab, 1);
        state.colours.TextFontName = newFont;
        state.colours.TextFontSize = 14;
        state.changeFlags.FontChanged = 1;
    });
    const struct {
        bool insertWithColour;
        const char* font;
    } cases[] = {{true, "DejaVu Serif"}, {false, "DejaVu Sans Mono"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        editor.action("mnuInsertWithColour")->setChecked(c.insertWithColour);
        newFont = c.font;
        editor.runMenuCommand("mnuViewEditColours");
        // The flag must be taken down once the new font has been applied.
        EXPECT_EQ(state.changeFlags.FontChanged, 0);
        // Position 0 is in the first line and 8 in the second line of both texts, so a font that
        // reached just one line would show.
        for (RichTextBox* box : {editor.JoystickText, editor.MacroText})
            for (int pos : {0, 8})
                EXPECT_EQ(fontAt(box, std::min(pos, box->TextLength() - 1)), QString(c.font) + " 14");
        // Coloured by the runs the first time; kept the second.
        EXPECT_EQ(colourAt(editor.JoystickText, 0), "#808080");
        EXPECT_EQ(editor.document(DocKind::Joystick).fileState(), 0);
        EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 0);
    }
}

// Every path that could colour, uncolour, re-font or undo the protected macro file, as one table: each
// is refused, colouring paths with the protection message in panel 1, and the file stays as it was.
TEST_F(EditorColourTest, TheProtectedMacroFileRefusesEveryPath)
{
    const QString refusal = "a.m50 is protected and can't be edited.";
    QWidget* macroKeys = editor.MacroText->editor();
    // Keys go straight to the macro box, whichever tab is selected.
    auto key = [&](Qt::Key k) { QTest::keyClick(macroKeys, k, Qt::ControlModifier); };
    auto pickRem = [&] {
        mum.Picture1_Click();
        auto* picker = state.windows.find<Colouring::ColourSelector>(ToolWindow::ColourSelector);
        // A failed assertion leaves this lambda alone; the row's checks after it still run.
        ASSERT_TRUE(picker);
        picker->Command1[4]->click();
    };
    // The serif name differs from the one each row starts with, so a refresh that got past the
    // lock would change the font read back from the macro file.
    auto fontRefresh = [&](bool insertWithColour) {
        editor.action("mnuInsertWithColour")->setChecked(insertWithColour);
        state.colours.TextFontName = "DejaVu Serif";
        state.changeFlags.FontChanged = 1;
        editor.refreshes().DamnFontWasChanged();
    };
    const struct Row {
        const char* path;
        int tab;
        std::function<void()> act;
        bool colouringPath; // else an undo path: the commands stay off, no message is asked for
        // Set for the paths that also serve the joystick file: the refusal for the macro file must
        // not keep the joystick file from being coloured.
        bool joystickColoured = false;
    } rows[] = {
        {"Undo and Redo on the macro tab", 2, [] {}, false},
        {"Undo and Redo after the box gains focus", 2, [&] { editor.views().view(DocKind::Macro).Text_GotFocus(); }, false},
        {"Undo and Redo in the context menu", 2,
         [&] {
             // An empty pop-up function lets the right click prepare the menu without waiting for
             // a choice.
             editor.views().popUpMenu = [](QMenu*) {};
             editor.views().view(DocKind::Macro).Text_MouseDown(Qt::RightButton);
         },
         false},
        {"Ctrl+Z and Ctrl+Y in the box", 2,
         [&] {
             key(Qt::Key_Z);
             key(Qt::Key_Y);
         },
         false},
        {"Undo command reached anyway", 2, [&] { editor.mum().commands().run(QStringLiteral("mnuEditUndo")); }, false},
        {"menu: colour the macro file", 1, [&] { editor.runMenuCommand("mnuViewColourMacro"); }, true},
        {"toolbar button 32", 2, [&] { mum.toolbarButton(32)->trigger(); }, true},
        {"context menu: apply colour", 2, [&] { editor.runMenuCommand("mnuRHMColour"); }, true},
        {"Ctrl+T", 2, [&] { key(Qt::Key_T); }, true, true},
        {"Ctrl+B", 2, [&] { key(Qt::Key_B); }, true, true},
        {"menu: both files, from the joystick tab", 1,
         [&] { editor.runMenuCommand("mnuViewApplyColourBothFiles"); }, true, true},
        {"font refresh with colouring", 1, [&] { fontRefresh(true); }, true, true},
        {"font refresh without colouring", 2, [&] { fontRefresh(false); }, true},
        {"menu: remove colour from the macro file", 1, [&] { editor.runMenuCommand("mnuRemoveColourMacro"); }, true},
        {"menu: remove colour from the selection", 2,
         [&] { editor.runMenuCommand("mnuRemoveColourSelectedText"); }, true},
        {"colour picker", 2, pickRem, true},
    };
    // The rows share one editor, so each one first puts back the texts, the font name, the check
    // mark and the lock.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        open(DocKind::Joystick, "Rem j\r\nBTN T1 a", "a.b50");
        open(DocKind::Macro, "Rem m\r\nx=a", "a.m50");
        state.colours.TextFontName = "DejaVu Sans";
        editor.action("mnuInsertWithColour")->setChecked(true);
        // The protect command is a toggle, so it runs here only when the previous row left the
        // lock on.
        if (editor.views().documentProtected(DocKind::Macro))
            editor.runMenuCommand("mnuPreferencesProtectMacroFile");
        // Two undo steps typed into the macro file, then its start painted red, then the lock.
        editor.selectTab(2);
        // Clears the history first, so that the typing below accounts for both undo steps asserted
        // later.
        editor.views().resetUndo(DocKind::Macro);
        editor.MacroText->setSelStart(editor.MacroText->TextLength());
        QTest::keyClicks(macroKeys, "b c");
        // Raised around the painting, which must not count as an edit: the history is expected to
        // hold just the two typed steps.
        editor.documents.IgnoreTextChange = 1;
        editor.MacroText->setSelStart(0);
        editor.MacroText->setSelLength(9);
        // Red is neither the grey of a Rem line nor the black of plain text, so both a colouring
        // and an uncolouring would show. The nine characters are 0 to 8, whose ends are checked
        // after the action.
        editor.MacroText->setSelColor(QColor("#ff0000"));
        editor.documents.IgnoreTextChange = 0;
        editor.runMenuCommand("mnuPreferencesProtectMacroFile");
        ASSERT_TRUE(editor.views().documentProtected(DocKind::Macro));
        editor.selectTab(row.tab);
        const QString text = editor.MacroText->Text();
        const QString font = fontAt(editor.MacroText, 0);
        const UndoHistory& history = editor.document(DocKind::Macro).undoHistory();
        ASSERT_EQ(history.undoCount(), 2);
        // Reading the font above moved the selection, so the painted stretch is selected again for
        // the paths that work on a selection.
        editor.MacroText->setSelStart(0);
        editor.MacroText->setSelLength(9);
        // Emptied so that the message of an earlier row can't pass for this one's.
        mum.setPanelText(1, QString());

        row.act();

        EXPECT_EQ(editor.MacroText->Text(), text);
        EXPECT_EQ(colourAt(editor.MacroText, 0), "#ff0000");
        EXPECT_EQ(colourAt(editor.MacroText, 8), "#ff0000");
        EXPECT_EQ(fontAt(editor.MacroText, 0), font);
        EXPECT_EQ(history.index(), 1);
        EXPECT_EQ(history.undoCount(), 2);
        // The typing had already marked the file as changed, and a refused action must not reset
        // that.
        EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 1);
        if (row.colouringPath) {
            EXPECT_EQ(mum.panelText(1), refusal);
        } else {
            editor.selectTab(2);
            // As the context menu prepares itself when it opens.
            editor.views().view(DocKind::Macro).setContextMenuStates();
            // The caption still counts both steps: the lock switches the command off but keeps the
            // history.
            EXPECT_EQ(editor.action("mnuEditUndo")->text(), "&Undo (2)");
            for (const char* item : {"mnuEditUndo", "mnuEditRedo", "mnuRHMUndo", "mnuRHMRedo"})
                EXPECT_FALSE(editor.action(item)->isEnabled()) << item;
            EXPECT_FALSE(mum.toolbarButton(11)->isEnabled());
            EXPECT_FALSE(mum.toolbarButton(12)->isEnabled());
        }
        EXPECT_EQ(colourAt(editor.JoystickText, 0), row.joystickColoured ? "#808080" : "#000000");
    }

    // Unprotected again, Undo comes back at once.
    editor.selectTab(2);
    // The last row left the lock on, so one toggle takes it off.
    editor.runMenuCommand("mnuPreferencesProtectMacroFile");
    EXPECT_TRUE(editor.action("mnuEditUndo")->isEnabled());
    EXPECT_TRUE(mum.toolbarButton(11)->isEnabled());
}

TEST_F(EditorColourTest, ANewMacroFileKeepsTheLockAndShowsThePlainPicture)
{
    open(DocKind::Macro, "Rem m", "a.m50");
    editor.selectTab(2);
    editor.runMenuCommand("mnuPreferencesProtectMacroFile");
    ASSERT_EQ(editor.documentArea().MacroTabImage, 6);
    editor.runMenuCommand(EditorCommands::mnuFileNewMacro);
    // The picture changes from 6 to 9 although the lock is still on, so the picture alone doesn't
    // tell whether the file is protected; the checks below ask the box, the menus and the view.
    EXPECT_EQ(editor.documentArea().MacroTabImage, 9);
    EXPECT_TRUE(editor.MacroText->Locked());
    EXPECT_TRUE(editor.action("mnuPreferencesProtectMacroFile")->isChecked());
    // The context menu's check marks are brought up to date when it opens, so this must come
    // before reading mnuRHMProtect.
    editor.views().view(DocKind::Macro).setContextMenuStates();
    EXPECT_TRUE(editor.action("mnuRHMProtect")->isChecked());
    EXPECT_TRUE(editor.views().documentProtected(DocKind::Macro));
    editor.runMenuCommand("mnuViewColourMacro");
    EXPECT_EQ(mum.panelText(1), editor.document(DocKind::Macro).fileName() + " is protected and can't be edited.");
}

TEST_F(EditorColourTest, ABoldTextFontIsBoldWhateverItsNonZeroValue)
{
    const struct {
        const char* path;
        std::function<void()> run;
    } paths[] = {
        {"colouring run", [&] { editor.runMenuCommand("mnuViewColourJoystick"); }},
        {"layout refresh", [&] { editor.runMenuCommand("mnuViewReformat"); }},
        {"font refresh", [&] {
             // Without the check mark the refresh applies the font without a colouring run, which
             // the first path already covers. Nothing ticks it again, so this path stands last.
             editor.action("mnuInsertWithColour")->setChecked(false);
             state.changeFlags.FontChanged = 1;
             editor.refreshes().DamnFontWasChanged();
         }},
    };
    for (const auto& path : paths) {
        // The setting is a number, not a flag: 0 means not bold, while 1, 2 and -1 must each give
        // bold.
        for (qint16 bold : {0, 1, 2, -1}) {
            SCOPED_TRACE(std::string(path.path) + " TextFontBold=" + std::to_string(bold));
            open(DocKind::Joystick, "Rem j\r\nBTN T1 a", "a.b50");
            editor.selectTab(1);
            state.colours.TextFontBold = bold;
            path.run();
            // These are the R of Rem, the B of BTN and the blank before the last letter, so
            // coloured words and the text between them are both checked.
            for (int pos : {0, 7, 13}) {
                editor.JoystickText->setSelStart(pos);
                editor.JoystickText->setSelLength(1);
                EXPECT_EQ(editor.JoystickText->SelBold(), bold != 0) << pos;
            }
        }
    }
}

TEST_F(EditorColourTest, ThePickerFromTheSwatchStandsUnderItAndOnTheScreen)
{
    const QRect screen = mum.screen()->availableGeometry();
    // Hides the fixture's open() within this test. If no picker is found it gives an empty
    // rectangle.
    auto open = [&] {
        mum.Picture1_Click();
        auto* picker = state.windows.find<Colouring::ColourSelector>(ToolWindow::ColourSelector);
        return picker ? picker->geometry() : QRect();
    };
    mum.move(screen.topLeft());
    const QRect swatch(mum.Picture1()->mapToGlobal(QPoint(0, 0)), mum.Picture1()->size());
    // The position under the swatch can be expected only if the swatch itself is wholly on the
    // screen.
    ASSERT_TRUE(screen.contains(swatch));
    const QRect under = open();
    // QRect::bottom() is the last row inside the rectangle, so adding 3 leaves two rows free: a
    // swatch on rows 100 to 119 puts the picker at 122.
    EXPECT_EQ(under.topLeft(), QPoint(swatch.left(), swatch.bottom() + 3));

    // With the frame near the screen's bottom right corner there is no room under the swatch.
    mum.move(screen.right() - 40, screen.bottom() - 90);
    // The picker is not closed in between, so this click must also move one that is already open.
    const QRect corner = open();
    EXPECT_TRUE(screen.contains(corner)) << corner.x() << "," << corner.y() << " " << corner.width() << "x"
                                         << corner.height();
}

#include "editor/surface/DocumentViews.h"
#include "editor/macros/MacroListBox.h"
#include "document/UndoHistory.h"
#include "editor/macros/MacroPanel.h"
#include "platform/files/IniFile.h"
#include "support/EditorInFrame.h"
#include "support/StandInCommands.h"
#include "editor/documents/Refreshes.h"
#include "editor/surface/DocumentArea.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The frame and a loaded editor on a program folder of its own.
struct ViewFixture : EditorInFrame {
    StandInCommands standIns; // the edit, download and insertion commands not built in yet

    explicit ViewFixture(const QByteArray& ini = kUsedBefore) : EditorInFrame(ini)
    {
        standIns.registerIn(mum.commands());
        load();
    }
    QAction* item(const char* name) const { return editor.action(QString::fromLatin1(name)); }
    QString iniText() const { return QString::fromLatin1(dir.read("Tarvik2.ini")); }
};

TEST(EditorView, SelectingTheSelectedTabRunsTheSwitch)
{
    ViewFixture f;
    f.editor.JoystickText->setText("BTN T1 a\r\nBTN T2 b");
    f.editor.documents[DocKind::Joystick].setInsertPos(4);
    f.editor.JoystickText->setSelStart(0);
    f.mum.setPanelText(1, "Ready! Welcome to Tarvik Two!");
    ASSERT_EQ(f.editor.selectedTab(), 1);
    f.editor.selectTab(1);
    EXPECT_EQ(f.editor.JoystickText->SelStart(), 4);
    EXPECT_EQ(f.mum.panelText(1), "Editing untitled.b50");
    EXPECT_TRUE(f.mum.panel(3)->isEnabled());

    // A download result and a macro definition stay.
    for (const char* kept : {"Compiled and downloaded successfully! (File size: 120", "Fire = SPC"}) {
        f.mum.setPanelText(1, kept);
        f.editor.selectTab(1);
        EXPECT_EQ(f.mum.panelText(1), kept);
        f.editor.selectTab(2);
        EXPECT_EQ(f.mum.panelText(1), kept);
    }
    f.mum.setPanelText(1, "Done");
    f.editor.selectTab(2);
    EXPECT_EQ(f.mum.panelText(1), "Editing untitled.m50");
    EXPECT_FALSE(f.mum.panel(3)->isEnabled());
    EXPECT_TRUE(f.editor.TabStrip1->tabIcon(0).isNull());
    EXPECT_FALSE(f.editor.TabStrip1->tabIcon(1).isNull());
    // Single view: only the selected box shows. A remembered point past the end stops at the end.
    EXPECT_FALSE(f.editor.MacroText->isHidden());
    EXPECT_TRUE(f.editor.JoystickText->isHidden());
    f.editor.documents[DocKind::Joystick].setInsertPos(500);
    f.editor.selectTab(1);
    EXPECT_EQ(f.editor.JoystickText->SelStart(), f.editor.JoystickText->TextLength());
}

TEST(EditorView, TheSwitchOffersTheDownloadByExtension)
{
    ViewFixture f;
    QAction* download = f.item("mnuSendToJoystick");
    QAction* quiet = f.item("mnuAppsQuiet");
    QAction* button = f.mum.toolbarButton(44);
    f.editor.selectTab(1);
    EXPECT_TRUE(download->isEnabled());
    EXPECT_EQ(download->text(), "&Download untitled.b50");
    EXPECT_TRUE(quiet->isEnabled());
    EXPECT_TRUE(button->isEnabled());

    f.state.hardware.JoystickExtension = "f22";
    f.editor.selectTab(2);
    EXPECT_FALSE(download->isEnabled());
    EXPECT_EQ(download->text(), "&Download ");
    EXPECT_FALSE(quiet->isEnabled());
    EXPECT_FALSE(button->isEnabled());

    f.state.options.AlwaysShowCompileDownload = 1;
    f.editor.selectTab(2);
    EXPECT_TRUE(download->isEnabled());
    EXPECT_EQ(download->text(), "&Download untitled.b50");
}

TEST(EditorView, LayoutOfBothViews)
{
    ViewFixture f;
    f.editor.resize(801, 600);
    f.state.options.MacroFrameWidth = 185;
    f.editor.documentArea().PositionControls();
    EXPECT_EQ(f.editor.TabStrip1->geometry(), QRect(185, 0, 616, 600));
    EXPECT_EQ(f.editor.JoystickText->geometry(), QRect(188, 23, 610, 578));
    EXPECT_EQ(f.editor.MacroText->geometry(), QRect(188, 23, 610, 578));

    f.editor.runMenuCommand("mnuViewTileVertically");
    EXPECT_TRUE(f.item("mnuViewTileVertically")->isChecked());
    EXPECT_EQ(f.editor.JoystickText->geometry(), QRect(188, 23, 304, 578));
    EXPECT_EQ(f.editor.MacroText->geometry(), QRect(495, 23, 304, 578));
    EXPECT_FALSE(f.editor.JoystickText->isHidden());
    EXPECT_FALSE(f.editor.MacroText->isHidden());

    // Hiding the panel widens both boxes and keeps them shown.
    f.editor.resize(800, 600);
    f.editor.runMenuCommand("mnuViewMacros");
    EXPECT_FALSE(f.item("mnuViewMacros")->isChecked());
    EXPECT_TRUE(f.editor.macroPanel().FrameMacros->isHidden());
    EXPECT_EQ(f.editor.TabStrip1->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(f.editor.JoystickText->geometry(), QRect(3, 23, 396, 578));
    EXPECT_EQ(f.editor.MacroText->geometry(), QRect(402, 23, 396, 578));
    EXPECT_FALSE(f.editor.JoystickText->isHidden());

    // Tile off with the macro file selected: only the macro file shows.
    f.editor.selectTab(2);
    f.editor.runMenuCommand("mnuViewTileVertically");
    EXPECT_FALSE(f.item("mnuViewTileVertically")->isChecked());
    EXPECT_EQ(f.editor.selectedTab(), 2);
    EXPECT_FALSE(f.editor.MacroText->isHidden());
    EXPECT_TRUE(f.editor.JoystickText->isHidden());

    // On a window narrower than the panel and the document's minimum, the document takes the room.
    f.editor.runMenuCommand("mnuViewMacros");
    f.editor.resize(100, 600);
    f.editor.documentArea().PositionControls();
    EXPECT_EQ(f.editor.MacroText->geometry(), QRect(3, 23, 94, 578));
}

TEST(EditorView, ChangingTheStickToTheF22)
{
    ViewFixture f("[FileLocations]\r\nFirstTimeUsed=0\r\n[Miscellaneous]\r\nUseQonDownload= 1\r\n");
    f.state.hardware.JoyName = 1;
    f.editor.refreshes().F22MenusUpdate();
    EXPECT_FALSE(f.item("mnuF22Setup")->isVisible());
    EXPECT_TRUE(f.editor.Command1[12]->isHidden());

    f.state.hardware.JoyName = 0;
    f.state.hardware.JoystickExtension = "f22";
    f.state.hardware.MacroExtension = "m22";
    f.state.fileLocations.ProgramFilesPath = f.dir.path() + "/Files";
    f.state.changeFlags.HardwareChanged = 1;
    f.mum.setPanelText(1, "Editing untitled.b50");
    f.editor.refreshes().HardwareHasChanged();

    EXPECT_EQ(f.mum.panelText(1), "Editing untitled.f22") << "the status panel follows the renamed tab";
    EXPECT_EQ(f.editor.TabStrip1->tabText(0), "untitled.f22");
    EXPECT_EQ(f.editor.TabStrip1->tabText(1), "untitled.m22");
    EXPECT_EQ(f.editor.documents[DocKind::Joystick].fileName(), "untitled.f22");
    EXPECT_EQ(f.editor.documents[DocKind::Macro].filePath(), f.dir.path() + "/Files/untitled.m22");
    for (const char* name : {"mnuF22Setup", "mnuF22Clear", "mnuF22Reset", "mnuF22Delay", "mnuAppDivider1"})
        EXPECT_TRUE(f.item(name)->isVisible()) << name;
    EXPECT_FALSE(f.editor.Command1[12]->isHidden());
    EXPECT_EQ(f.editor.Command1[5]->text(), "/F");
    EXPECT_EQ(f.editor.action("mnuSlashModifier", 5)->text(), "/F  format as repeating");
    EXPECT_FALSE(f.item("mnuAppsQuiet")->isChecked());
    EXPECT_FALSE(f.item("mnuAppsQuiet")->isEnabled());
    EXPECT_EQ(f.state.options.UseQonDownload, 0);
    EXPECT_TRUE(f.iniText().contains("UseQonDownload= 0"));
    EXPECT_EQ(f.state.changeFlags.HardwareChanged, 0);

    // Back to a stick of the other kind: a named file keeps its name; quiet transfer keeps its tick.
    f.editor.documents[DocKind::Joystick].setFileName("game.f22");
    f.editor.TabStrip1->setTabText(0, "game.f22");
    f.item("mnuAppsQuiet")->setChecked(true);
    f.state.hardware.JoyName = 4;
    f.state.hardware.JoystickExtension = "adv";
    f.state.hardware.MacroExtension = "mdf";
    f.state.fileLocations.B50LoadPath = "/opt/tm/winld.exe";
    f.mum.setPanelText(1, "Editing game.f22");
    f.editor.refreshes().HardwareHasChanged();
    EXPECT_EQ(f.mum.panelText(1), "Editing game.f22") << "a named file keeps its name";
    f.mum.setPanelText(1, "Locate Thrustmaster file");
    f.editor.refreshes().HardwareHasChanged();
    EXPECT_EQ(f.mum.panelText(1), "Locate Thrustmaster file") << "a message of its own stays";
    EXPECT_EQ(f.editor.TabStrip1->tabText(0), "game.f22");
    EXPECT_EQ(f.editor.TabStrip1->tabText(1), "untitled.mdf");
    EXPECT_FALSE(f.item("mnuF22Setup")->isVisible());
    EXPECT_TRUE(f.editor.Command1[12]->isHidden());
    EXPECT_EQ(f.editor.Command1[5]->text(), "/A");
    EXPECT_TRUE(f.item("mnuAppsQuiet")->isChecked());
    EXPECT_FALSE(f.item("mnuAppsQuiet")->isEnabled()); // WinLoad has no quiet switch

    // Back to the F-22 with a settings file that cannot be written: the menus follow all the same, and
    // the lost write is recorded under the routine's tag.
    ASSERT_TRUE(QFile::remove(f.state.IniFilePath));
    ASSERT_TRUE(QDir().mkdir(f.state.IniFilePath));
    f.state.options.UseQonDownload = 1;
    f.state.hardware.JoyName = 0;
    f.editor.refreshes().F22MenusUpdate();
    EXPECT_TRUE(f.item("mnuF22Setup")->isVisible());
    EXPECT_FALSE(f.item("mnuAppsQuiet")->isChecked());
    EXPECT_EQ(f.state.options.UseQonDownload, 0);
    EXPECT_EQ(f.state.lastError.LastErrorTag, "F22MenusUpdate");
    EXPECT_TRUE(f.state.lastError.LastErrorDescription.contains("UseQonDownload"))
        << f.state.lastError.LastErrorDescription.toStdString();
}

TEST(EditorView, Tooltips)
{
    ViewFixture f;
    f.state.options.OKtoShowToolTips = 1;
    f.state.tooltipsChanged.EditorTooltipsChanged = 1;
    f.editor.refreshes().UpdateTooltips();
    EXPECT_EQ(f.editor.TabStrip1->tabToolTip(1), "Your macro file: it contains your macro definitions under their macro headings");
    EXPECT_EQ(f.editor.macroPanel().List1[0]->toolTip(), "Double click macro to insert into Joystick file, or use drag and drop");
    EXPECT_EQ(f.state.tooltipsChanged.EditorTooltipsChanged, 0);

    f.state.options.OpenBothOnToolbar = 0;
    f.state.options.SaveBothOnToolbar = 1;
    f.editor.refreshes().UpdateToolBarOpenSaveTooltips();
    EXPECT_EQ(f.mum.toolbarButton(2)->toolTip(), "Open file");
    EXPECT_EQ(f.mum.toolbarButton(3)->toolTip(), "Save both files");

    f.state.options.OKtoShowToolTips = 0;
    f.state.tooltipsChanged.EditorTooltipsChanged = 1;
    f.editor.refreshes().UpdateTooltips();
    EXPECT_TRUE(f.editor.TabStrip1->tabToolTip(0).isEmpty());
    EXPECT_TRUE(f.editor.macroPanel().Combo1->toolTip().isEmpty());
    EXPECT_EQ(f.state.tooltipsChanged.EditorTooltipsChanged, 0);
    f.state.options.SaveBothOnToolbar = 0;
    f.editor.refreshes().UpdateToolBarOpenSaveTooltips();
    EXPECT_EQ(f.mum.toolbarButton(3)->toolTip(), "Save both files"); // left alone
}

// Colours part of each line of a box red.
void colourLines(RichTextBox* box, const QString& text)
{
    box->setText(text);
    box->setSelStart(0);
    box->setSelLength(3);
    box->setSelColor(Qt::red);
    box->setSelFontName("Courier New");
    box->setSelItalic(true);
}

TEST(EditorView, RefreshLayoutOfTheSelectedDocument)
{
    ViewFixture f;
    f.state.colours.TextFontName = "Arial";
    f.state.colours.TextFontSize = 12;
    f.state.colours.TextFontBold = 1;
    const QString text = "BTN T1 a\r\nRem note\r\n\r\nBTN T2 b";
    colourLines(f.editor.JoystickText, text);
    colourLines(f.editor.MacroText, "Fire = SPC");
    f.editor.documents[DocKind::Joystick].setFileState(1);
    f.editor.documents[DocKind::Joystick].setInsertPos(12);
    f.editor.selectTab(1);
    f.editor.JoystickText->setSelStart(2);
    f.editor.JoystickText->setSelLength(5);

    f.editor.runMenuCommand("mnuViewReformat");

    RichTextBox* box = f.editor.JoystickText;
    EXPECT_EQ(box->Text(), text);
    for (int pos : {0, 1, 10, 20, 22}) {
        box->setSelStart(pos);
        box->setSelLength(1);
        EXPECT_EQ(box->SelColor(), QColor(Qt::black)) << pos;
        EXPECT_EQ(box->SelFontName(), "Arial") << pos;
        EXPECT_EQ(box->SelFontSize(), 12) << pos;
        EXPECT_TRUE(box->SelBold()) << pos;
        EXPECT_FALSE(box->SelItalic()) << pos;
        EXPECT_EQ(box->SelIndent(), 20) << pos;
    }
    EXPECT_EQ(f.editor.documents[DocKind::Joystick].fileState(), 1);
    EXPECT_EQ(f.mum.panelText(1), "Layout refreshed ... (I wish I was!)");
    EXPECT_EQ(f.editor.documents.IgnoreTextChange, 0);
    EXPECT_TRUE(f.editor.TempRichTextBox->isHidden());
    EXPECT_TRUE(f.editor.TempRichTextBox->Text().isEmpty());
    // The macro file was not selected: its colours stay.
    f.editor.MacroText->setSelStart(0);
    f.editor.MacroText->setSelLength(1);
    EXPECT_EQ(f.editor.MacroText->SelColor(), QColor(Qt::red));

    // Indent only leaves colours and fonts; the caret goes to the remembered point with no selection.
    f.editor.selectTab(2);
    f.editor.documents[DocKind::Macro].setInsertPos(2);
    f.editor.documents[DocKind::Macro].setFileState(-1);
    f.editor.MacroText->setSelIndent(0);
    f.editor.runMenuCommand("mnuViewrefreshIndent");
    EXPECT_EQ(f.editor.MacroText->SelStart(), 2);
    EXPECT_EQ(f.editor.MacroText->SelLength(), 0);
    EXPECT_EQ(f.editor.documents[DocKind::Macro].fileState(), -1);
    f.editor.MacroText->setSelStart(0);
    f.editor.MacroText->setSelLength(1);
    EXPECT_EQ(f.editor.MacroText->SelColor(), QColor(Qt::red));
    EXPECT_TRUE(f.editor.MacroText->SelItalic());
    EXPECT_EQ(f.editor.MacroText->SelIndent(), 20);
}

// Refresh layout after an Undo rewrites the state shown, not the newest one, and adds no step.
TEST(EditorView, RefreshLayoutKeepsTheHistory)
{
    ViewFixture f;
    f.editor.selectTab(1);
    RichTextBox* box = f.editor.JoystickText;
    box->setText("BTN T1 a");
    f.editor.document(DocKind::Joystick).setTakeUndo(1);
    box->setText("BTN T1 b");
    const UndoHistory& history = f.editor.document(DocKind::Joystick).undoHistory();
    const int count = history.count();
    f.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
    ASSERT_EQ(box->Text(), "BTN T1 a");
    // The line the Undo blinks has its caret back before the program moves the saved insertion point.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.editor.views().TimerBlinkLine->isActive(); }, 5000));
    const int index = history.index();
    const qint16 state = f.editor.documents[DocKind::Joystick].fileState();
    f.editor.documents[DocKind::Joystick].setInsertPos(3);
    // The work shows the busy pointer while it runs, and only then.
    std::optional<Qt::CursorShape> pointer;
    QObject::connect(box, &RichTextBox::Change, [&] {
        if (!pointer)
            pointer = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    });

    f.editor.runMenuCommand("mnuViewReformat");
    EXPECT_EQ(pointer, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(history.count(), count);
    EXPECT_EQ(history.index(), index);
    EXPECT_EQ(history.at(1).plainText(), "BTN T1 b");
    EXPECT_EQ(history.current().plainText(), "BTN T1 a");
    // The refreshed text has its caret at the insertion point; the state shown after the Undo keeps the caret
    // it was recorded with, which a Redo back to it gives.
    EXPECT_EQ(box->SelStart(), 3);
    EXPECT_EQ(history.current().caret(), 0);
    EXPECT_EQ(f.editor.documents[DocKind::Joystick].fileState(), state);
    f.editor.mum().commands().run(QStringLiteral("mnuEditRedo"));
    EXPECT_EQ(box->Text(), "BTN T1 b");
}

// " AA" put at the end of line 1 and " BB" at the end of line 2, each a step of its own, then a refresh at the
// newest state with the caret at the start, Ctrl+Z, the caret at the start again and the refresh there, Ctrl+Z
// and Ctrl+Y twice: the state the refresh met after the Undo gives a Redo the caret it was recorded with (after
// " AA"), and the newest state the refreshed caret stored with it.
TEST(EditorView, ARefreshAfterAnUndoLeavesTheCaretARedoGives)
{
    for (const char* refresh : {"mnuViewReformat", "mnuViewrefreshIndent"}) {
        SCOPED_TRACE(refresh);
        ViewFixture f;
        f.editor.selectTab(1);
        RichTextBox* box = f.editor.JoystickText;
        Document& document = f.editor.document(DocKind::Joystick);
        const UndoHistory& history = document.undoHistory();
        const auto blinkOver = [&] { return QTest::qWaitFor([&] { return !f.editor.views().TimerBlinkLine->isActive(); }, 5000); };
        const auto command = [&](const char* name) {
            f.editor.mum().commands().run(QLatin1String(name));
            return blinkOver();
        };
        // The person's Ctrl+Home.
        const auto caretToStart = [&] {
            box->setSelStart(0);
            document.setInsertPos(0);
        };
        box->setText("BTN S1 FIRE\r\nBTN S2 LOOK");
        box->setSelStart(11);
        box->setSelText(" AA");
        box->setSelStart(27);
        box->setSelText(" BB");
        ASSERT_EQ(box->Text(), "BTN S1 FIRE AA\r\nBTN S2 LOOK BB");

        caretToStart();
        f.editor.runMenuCommand(refresh);
        EXPECT_EQ(history.current().caret(), 0);
        ASSERT_TRUE(command("mnuEditUndo"));
        ASSERT_EQ(box->Text(), "BTN S1 FIRE AA\r\nBTN S2 LOOK");
        caretToStart();
        f.editor.runMenuCommand(refresh);
        EXPECT_EQ(box->SelStart(), 0);
        EXPECT_EQ(history.current().caret(), 14);

        ASSERT_TRUE(command("mnuEditUndo"));
        ASSERT_EQ(box->Text(), "BTN S1 FIRE\r\nBTN S2 LOOK");
        ASSERT_TRUE(command("mnuEditRedo"));
        ASSERT_EQ(box->Text(), "BTN S1 FIRE AA\r\nBTN S2 LOOK");
        EXPECT_EQ(box->SelStart(), 14);
        EXPECT_EQ(box->SelLength(), 0);
        ASSERT_TRUE(command("mnuEditRedo"));
        ASSERT_EQ(box->Text(), "BTN S1 FIRE AA\r\nBTN S2 LOOK BB");
        EXPECT_EQ(box->SelStart(), 0);
    }
}

TEST(EditorView, ProtectedMacroFile)
{
    ViewFixture f;
    f.editor.MacroText->setText("Fire = SPC");
    f.editor.selectTab(1);
    f.editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
    EXPECT_EQ(f.editor.documentArea().MacroTabImage, 6);
    EXPECT_TRUE(f.editor.TabStrip1->tabIcon(1).isNull()); // unchanged while the joystick file is selected
    EXPECT_FALSE(f.editor.views().refusedWhileProtected("mnuEditCut"));

    f.mum.setPanelText(1, "Compiled and downloaded successfully! (File size: 120");
    f.editor.selectTab(2);
    EXPECT_EQ(f.mum.panelText(1), "untitled.m50 is protected and can't be edited.");
    EXPECT_FALSE(f.editor.TabStrip1->tabIcon(1).isNull());

    // No command and no key changes its text.
    for (const char* name : {"mnuEditCut", "mnuEditPaste", "mnuEditDelete", "mnuEditReplace", "mnuSlashModifier(3)"}) {
        EXPECT_TRUE(f.editor.views().refusedWhileProtected(name)) << name;
        f.editor.runMenuCommand(name);
    }
    EXPECT_FALSE(f.item("mnuEditCut")->isEnabled());
    EXPECT_FALSE(f.item("mnuEditPaste")->isEnabled());
    f.editor.MacroText->editor()->selectAll();
    QTest::keyClicks(f.editor.MacroText->editor(), "x");
    QTest::keyClick(f.editor.MacroText->editor(), Qt::Key_Delete);
    EXPECT_EQ(f.editor.MacroText->Text(), "Fire = SPC");
    EXPECT_FALSE(f.editor.views().refusedWhileProtected("mnuEditCopy"));

    f.editor.runMenuCommand(EditorCommands::mnuPreferencesProtectMacroFile);
    EXPECT_EQ(f.editor.documentArea().MacroTabImage, 9);
    EXPECT_FALSE(f.editor.MacroText->Locked());
    EXPECT_FALSE(f.editor.views().refusedWhileProtected("mnuEditCut"));
}

} // namespace

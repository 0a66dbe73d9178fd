/*
 * Drives a whole editor window to check how a macro file becomes the heading chooser, one list of
 * names per heading, the status bar texts and the copy in macro.txt. Opening a file or running
 * Update macros fills the shared macro list state and the panel's lists; choosing a heading then
 * shows its list and looks up the first macro's definition in the text. The text box's selection
 * and the document's saved insertion point are separate state, so the tests set and check both.
 * Answers to prompts are queued before the command that asks for them. A file state of 0 means
 * saved, 1 modified and -1 new.
 */
#include "editor/window/Editor.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroWindow.h"
#include "platform/RichTextBox.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Tests open this file in place, so it must stay unwritten; those that type into a macro file or
// save one work on a file made by openCopy.
const QString kFixture = QStringLiteral(TARVIK_FIXTURES "/macros/headings.m50");

TEST(EditorMacroList, OpeningTheFixtureBuildsChooserListsAndCopy)
{
    MacroWindow w;
    // Cleared first, so that the 1 expected after opening can only have been set by the opening.
    w.state.changeFlags.MacroListChanged = 0;
    w.open(kFixture);

    EXPECT_EQ(w.chooser(), (QStringList{"Aiming", "All", "Views"}));
    EXPECT_EQ(w.editor.macroPanel().Combo1->currentText(), "All");
    EXPECT_EQ(w.state.macroList.AllHeadingIndex, 1);
    // Entry 0 is a blank placeholder, so heading i + 1 belongs to List1[i]: "All" is heading 1 and
    // list 0, "Views" heading 3 and list 2. These keep the file's order, while the chooser is
    // sorted and has "Aiming" before "All".
    EXPECT_EQ(w.state.macroList.MacroHeadings, (QStringList{"", "All", "Aiming", "Views"}));
    ASSERT_EQ(w.editor.macroPanel().List1.size(), 3);
    EXPECT_EQ(w.names(0), (QStringList{"", "// SHOOT", "ALPHA", "beta", "FIRE", "fire", "LOOK", "remark"}));
    EXPECT_EQ(w.names(1), (QStringList{"", "// SHOOT", "FIRE", "fire", "remark"}));
    EXPECT_EQ(w.names(2), (QStringList{"LOOK"}));
    EXPECT_EQ(w.visibleLists(), (QList<bool>{true, false, false}));
    EXPECT_EQ(w.editor.macroPanel().List1[0]->currentRow(), 0);
    EXPECT_EQ(w.state.macroList.SelectedMacro, "");
    // The extracted name is left at the last macro read, LOOK on the file's last line, and is not
    // the selected one.
    EXPECT_EQ(w.state.macroList.ExtractedMacroName, "LOOK");
    EXPECT_EQ(w.mum.panelText(8), "headings.m50");
    // The 8 counts each entry of the first list, the empty name included; the 2 counts Aiming and
    // Views but not the built-in "All".
    EXPECT_EQ(w.mum.panel(8)->toolTip(), "Contains 8 macros and 2 macro headings");
    EXPECT_EQ(w.state.changeFlags.MacroListChanged, 1);

    // Every list of every heading: unticked tick boxes, drag, the first list's tooltip and size.
    for (MacroListBox* list : w.editor.macroPanel().List1) {
        EXPECT_TRUE(list->dragEnabled());
        EXPECT_EQ(list->toolTip(), w.editor.macroPanel().List1[0]->toolTip());
        EXPECT_EQ(list->geometry(), w.editor.macroPanel().List1[0]->geometry());
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_TRUE(list->entryIndex(i).flags() & Qt::ItemIsUserCheckable);
            EXPECT_FALSE(list->isTicked(i));
        }
    }

    // The kept lines' copy in the program folder, in the file's own code page.
    const QByteArray copy = w.dir.read("macro.txt");
    EXPECT_TRUE(copy.startsWith("ALPHA = a\r\nbeta=b\r\nRem ----\r\nAIMING\r\n") == false);
    EXPECT_TRUE(copy.startsWith("ALPHA = a\r\nbeta=b\r\nRem ----\r\nRem   AIMING\r\n"));
    // Compared as raw bytes, since text decoded and encoded again in another code page would no
    // longer match.
    EXPECT_TRUE(copy.contains("\r\n~\xC9\xCD\xCD"));
    EXPECT_TRUE(copy.endsWith("LOOK = v\r\n"));
    EXPECT_EQ(copy.count("\r\n"), 15);
}

// Update macros shows "All" with its first macro and that macro's definition on the status bar; the macro
// file stays where the person left it, for the program chose that macro, not the person.
TEST(EditorMacroList, UpdateShowsTheFirstMacroOfAllAndLeavesThePersonsPlace)
{
    MacroWindow w;
    w.open(kFixture);
    // The box's caret and the saved point both go to 5, away from 0, so a reset to the start would
    // show as well as a jump to the definition.
    w.editor.MacroText->setSelStart(5);
    w.mac().setInsertPos(5);
    w.editor.runMenuCommand("mnuEditUpdateMacros");
    w.prompts.finish();
    EXPECT_EQ(w.editor.selectedTab(), 2);
    EXPECT_EQ(w.editor.macroPanel().Combo1->currentText(), "All");
    EXPECT_EQ(w.state.macroList.SelectedMacro, "");
    // The empty name's "=" line.
    EXPECT_EQ(w.mum.panelText(1), "=SPC");
    EXPECT_EQ(w.editor.MacroText->SelStart(), 5);
    EXPECT_EQ(w.editor.MacroText->SelLength(), 0);
    EXPECT_EQ(w.mac().insertPos(), 5);
    EXPECT_EQ(w.mac().selLength(), 0);
    EXPECT_FALSE(w.mac().shownDefinitionStands());
}

TEST(EditorMacroList, ChoosingAHeadingShowsItsListAndDefinition)
{
    MacroWindow w;
    w.open(kFixture);
    w.editor.selectTab(2);

    w.choose("Views");
    EXPECT_EQ(w.visibleLists(), (QList<bool>{false, false, true}));
    EXPECT_EQ(w.editor.macroPanel().List1[2]->currentRow(), 0);
    EXPECT_EQ(w.state.macroList.SelectedMacro, "LOOK");
    EXPECT_EQ(w.mum.panelText(1), "LOOK = v");
    // The position is looked up in the text rather than written as a number, so the test holds if
    // lines are added to the fixture above LOOK.
    const int look = w.editor.MacroText->Text().indexOf("LOOK = v");
    EXPECT_EQ(w.editor.MacroText->SelStart(), look);
    EXPECT_EQ(w.editor.MacroText->SelText(), "LOOK = v");
    EXPECT_EQ(w.mac().insertPos(), look);
    EXPECT_EQ(w.mac().selLength(), 8);

    // Tab 1 alone: the definition is shown, the macro file's selection and saved point stay.
    w.editor.selectTab(1);
    // With the caret, saved point and saved length all moved off LOOK, neither a new selection nor
    // one left from the step before can go unnoticed.
    w.editor.MacroText->setSelStart(3);
    w.mac().setInsertPos(3);
    w.mac().setSelLength(0);
    w.choose("Aiming");
    EXPECT_EQ(w.visibleLists(), (QList<bool>{false, true, false}));
    // The first entry under Aiming is the empty name, so an empty selected macro is a real choice
    // here, and its definition is the "=SPC" line.
    EXPECT_EQ(w.state.macroList.SelectedMacro, "");
    EXPECT_EQ(w.mum.panelText(1), "=SPC");
    EXPECT_EQ(w.editor.MacroText->SelStart(), 3);
    EXPECT_EQ(w.editor.MacroText->SelLength(), 0);
    EXPECT_EQ(w.mac().insertPos(), 3);

    // Tiled side by side with tab 1 selected: the line is selected in the macro file again.
    w.editor.runMenuCommand("mnuViewTileVertically");
    ASSERT_TRUE(w.editor.action("mnuViewTileVertically")->isChecked());
    // The tab must still be 1, or the next choice would only repeat the case of the macro tab;
    // here tiling alone makes the difference.
    ASSERT_EQ(w.editor.selectedTab(), 1);
    w.choose("Views");
    EXPECT_EQ(w.mac().insertPos(), look);
    EXPECT_EQ(w.mac().selLength(), 8);

    // Choosing "All" by the keyboard shows the list of all macros in front again.
    w.choose("All");
    EXPECT_EQ(w.visibleLists(), (QList<bool>{true, false, false}));
}

TEST(EditorMacroList, DefinitionsWithAnyBlanksAroundTheEqualsSignShow)
{
    MacroWindow w;
    // Rem EMPTY is followed at once by the block of Rem FULL, so it has no macros; ZOOM falls
    // under FULL, and GEAR and FLAPS come before the first heading. The lists are therefore All,
    // Empty and Full, at 0, 1 and 2.
    w.openCopy("blanks.m50", "GEAR  = g\r\nFLAPS=f\r\nRem ----\r\nRem EMPTY\r\nRem ----\r\n"
                             "Rem ----\r\nRem FULL\r\nRem ----\r\nZOOM   =z\r\n");
    w.editor.selectTab(2);
    // "flaps" must find "FLAPS=f", so the lookup ignores case; the line shown keeps its own case
    // and blanks.
    const std::pair<const char*, const char*> cases[] = {{"GEAR", "GEAR  = g"}, {"flaps", "FLAPS=f"}, {"ZOOM", "ZOOM   =z"}};
    for (const auto& [name, line] : cases) {
        // The name is set directly and no list entry is clicked, which tests the lookup of the
        // definition by itself.
        w.state.macroList.SelectedMacro = name;
        w.editor.macroPanel().ShowMacroKeys();
        EXPECT_EQ(w.mum.panelText(1), line);
        EXPECT_EQ(w.editor.MacroText->SelText(), line);
    }

    // An empty heading: its empty list is shown, the hint stands, the selected macro stays.
    w.state.macroList.SelectedMacro = "ZOOM";
    w.choose("Empty");
    EXPECT_EQ(w.visibleLists(), (QList<bool>{false, true, false}));
    EXPECT_EQ(w.mum.panelText(1), "Select a macro heading to view the macros under it");
    EXPECT_EQ(w.state.macroList.SelectedMacro, "ZOOM");
}

TEST(EditorMacroList, TheSelectedDefinitionIsScrolledIntoView)
{
    MacroWindow w;
    QByteArray text;
    // The filler pushes LATE far below the visible part, so the box has to scroll to show it.
    for (int i = 0; i < 400; ++i)
        text += "Rem filler line " + QByteArray::number(i) + "\r\n";
    text += "Rem ----\r\nRem LAST\r\nRem ----\r\nLATE = l\r\n";
    w.openCopy("long.m50", text);
    w.editor.selectTab(2);
    QScrollBar* bar = nullptr;
    // The box has scroll bars of both orientations among its children, so the vertical one is
    // picked by its orientation.
    for (QScrollBar* b : w.editor.MacroText->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Vertical)
            bar = b;
    ASSERT_TRUE(bar);
    // Back at the top, a value above 0 afterwards can only come from choosing the heading.
    bar->setValue(0);
    w.choose("Last");
    EXPECT_EQ(w.editor.MacroText->SelText(), "LATE = l");
    EXPECT_GT(bar->value(), 0);
}

TEST(EditorMacroList, UpdateOnAModifiedFileAsksFirst)
{
    MacroWindow w;
    const QString path = w.openCopy("viper.m50", "FIRE = SPC\r\n");
    // The new macro is in the box but not on disk, so whether NEW is listed tells if the file was
    // saved and read again.
    w.type(w.editor.MacroText->TextLength(), "NEW = n");
    ASSERT_EQ(w.mac().fileState(), 1);
    const QString question = "viper.m50 has changed and isn't saved. You must save it if you want to update your macros list. "
                             "Shall I go ahead and save it?";
    const QString refusal = "viper.m50 wasn't saved, so I won't continue to update your macros list.";

    // No: the lists stay as they were.
    w.editor.selectTab(1);
    // Indexes into the prompts count from here, so prompts shown earlier do not shift them.
    const size_t before = w.prompts.shown().size();
    w.prompts.expectMessage(question, Prompts::No).expectMessage(refusal);
    w.editor.runMenuCommand("mnuEditUpdateMacros");
    w.prompts.finish();
    ASSERT_EQ(w.prompts.shown().size(), before + 2);
    const auto& asked = w.prompts.shown()[before];
    EXPECT_EQ(asked.text, question);
    EXPECT_EQ(asked.title, " Save viper.m50 now?");
    EXPECT_EQ(asked.buttons, Prompts::YesNo);
    EXPECT_EQ(asked.icon, Prompts::Question);
    const auto& refused = w.prompts.shown()[before + 1];
    EXPECT_EQ(refused.text, refusal);
    EXPECT_EQ(refused.title, "File not saved");
    EXPECT_EQ(refused.buttons, Prompts::OKOnly);
    EXPECT_EQ(refused.icon, Prompts::Exclamation);
    // The command was started from tab 1; it goes to the macro tab even when the save is refused.
    EXPECT_EQ(w.editor.selectedTab(), 2);
    EXPECT_EQ(w.names(0), (QStringList{"FIRE"}));

    // Yes: saved, then rebuilt from the saved file.
    w.prompts.expectMessage(question, Prompts::Yes);
    w.editor.runMenuCommand("mnuEditUpdateMacros");
    w.prompts.finish();
    EXPECT_EQ(w.mac().fileState(), 0);
    // 12 bytes for the first line with its line end and 7 for "NEW = n" make 19: saving adds no
    // line end after the last line.
    EXPECT_EQ(QFile(path).size(), QByteArray("FIRE = SPC\r\nNEW = n").size());
    EXPECT_EQ(w.names(0), (QStringList{"FIRE", "NEW"}));
    EXPECT_EQ(w.mum.panel(8)->toolTip(), "Contains 2 macros and 0 macro headings");
}

TEST(EditorMacroList, UpdateOnAModifiedReadOnlyFileThatStaysUnsaved)
{
    MacroWindow w;
    const QString path = w.openCopy("locked.m50", "FIRE = SPC\r\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    w.type(0, "X");
    // The order is that of the failed save: yes to saving, the read-only notice, a save dialog
    // that returns no name, then the refusal. A fragment of the text is enough for an expected
    // message.
    w.prompts.expectMessage("locked.m50 has changed", Prompts::Yes)
        .expectMessage(path + " is read only.")
        .expectSaveFile(std::nullopt)
        .expectMessage("locked.m50 wasn't saved, so I won't continue to update your macros list.");
    w.editor.macroPanel().mnuEditUpdateMacros_Click();
    w.prompts.finish();
    // The X typed at the start makes the box read "XFIRE = SPC"; the old name shows that the
    // unsaved text was not analysed.
    EXPECT_EQ(w.names(0), (QStringList{"FIRE"}));
}

TEST(EditorMacroList, UpdateWithoutEqualsSigns)
{
    MacroWindow w;
    const QString path = w.openCopy("viper.m50", "FIRE = SPC\r\n");
    ASSERT_EQ(w.names(0), (QStringList{"FIRE"}));

    // Every macro deleted and saved: the lists follow, rem-block headings stay listed.
    TextFile::write(path, "Rem ----\r\nRem GUNS\r\nRem ----\r\nRem nothing left\r\n");
    // While this is set, replacing the text is not taken for an edit by the user. With the state
    // then put to 0, the box and the disk agree as they would after a save.
    w.editor.documents.IgnoreTextChange = 1;
    w.editor.MacroText->setText(*TextFile::read(path, DiskFile::FileKind::Document));
    w.editor.documents.IgnoreTextChange = 0;
    w.mac().setFileState(0);
    w.editor.macroPanel().mnuEditUpdateMacros_Click();
    EXPECT_EQ(w.chooser(), (QStringList{"All", "Guns"}));
    EXPECT_TRUE(w.names(0).isEmpty());
    EXPECT_EQ(w.mum.panel(8)->toolTip(), "Contains 0 macros and 1 macro headings");

    // A modified file or a new one without "=": nothing at all, no question.
    TextFile::write(path, "A = 1\r\n");
    for (qint16 state : {1, -1}) {
        w.mac().setFileState(state);
        w.editor.macroPanel().mnuEditUpdateMacros_Click();
        EXPECT_EQ(w.chooser(), (QStringList{"All", "Guns"}));
    }
    w.prompts.finish();
}

TEST(EditorMacroList, NewMacroFileEmptiesTheModel)
{
    MacroWindow w;
    w.open(kFixture);
    // Choosing Views hides the first list, so the check below that it is visible proves that the
    // new file shows it again.
    w.choose("Views");
    w.state.changeFlags.MacroListChanged = 0;
    w.editor.runMenuCommand(EditorCommands::mnuFileNewMacro);
    w.prompts.finish();
    EXPECT_EQ(w.editor.macroPanel().Combo1->count(), 0);
    ASSERT_EQ(w.editor.macroPanel().List1.size(), 1);
    EXPECT_EQ(w.editor.macroPanel().List1[0]->count(), 0);
    // Asked relative to the frame, because isVisible would also depend on whether the frame and
    // the window around it are shown.
    EXPECT_TRUE(w.editor.macroPanel().List1[0]->isVisibleTo(w.editor.macroPanel().FrameMacros));
    EXPECT_EQ(w.state.macroList.MacroHeadings, QStringList{""});
    EXPECT_EQ(w.mum.panelText(8), "No macro file analysed");
    EXPECT_EQ(w.state.changeFlags.MacroListChanged, 1);

    // Opening again builds it afresh: no list of the first reading is left.
    w.open(kFixture);
    EXPECT_EQ(w.editor.macroPanel().List1.size(), 3);
    EXPECT_EQ(w.chooser(), (QStringList{"Aiming", "All", "Views"}));
}

TEST(EditorMacroList, ReadAndCopyFailuresAreRecorded)
{
    MacroWindow w;
    w.open(kFixture);

    // The copy cannot be written (a folder stands in its place): recorded, the analysis goes on.
    QFile::remove(w.dir.file("macro.txt"));
    ASSERT_TRUE(QDir().mkpath(w.dir.file("macro.txt")));
    w.editor.macroPanel().mnuEditUpdateMacros_Click();
    EXPECT_EQ(w.state.lastError.LastErrorTag, "GetEachLineFromMacroFile");
    EXPECT_EQ(w.names(0).size(), 8);

    // The file cannot be read: recorded and said, nothing is analysed, the lists come out empty.
    w.state.lastError = LastError();
    w.mac().setFilePath(w.dir.file("files"));
    w.editor.macroPanel().mnuEditUpdateMacros_Click();
    EXPECT_EQ(w.state.lastError.LastErrorTag, "GetEachLineFromMacroFile");
    EXPECT_TRUE(w.state.lastError.LastErrorDescription.startsWith(w.dir.file("files")));
    // Only the path was changed, so the message still carries the document's name, headings.m50.
    EXPECT_TRUE(w.mum.panelText(1).startsWith("Couldn't read headings.m50: "));
    EXPECT_EQ(w.mum.panelText(8), "No macro file analysed");
    EXPECT_TRUE(w.chooser().isEmpty());
    EXPECT_TRUE(w.names(0).isEmpty());

    // No file at all: the lines of the last reading are analysed again, nothing is recorded.
    w.mac().setFilePath(kFixture);
    w.editor.macroPanel().mnuEditUpdateMacros_Click();
    // macro.txt is still a folder, so the good reading records its copy failure again; that record
    // has to go before the missing file is tried.
    w.state.lastError = LastError();
    w.mac().setFilePath(w.dir.file("files/gone.m50"));
    w.mum.setPanelText(1, "before");
    w.editor.macroPanel().mnuEditUpdateMacros_Click();
    EXPECT_TRUE(w.state.lastError.LastErrorTag.isEmpty());
    EXPECT_EQ(w.chooser(), (QStringList{"Aiming", "All", "Views"}));
    EXPECT_EQ(w.names(0).size(), 8);
}

TEST(EditorMacroList, MenuToolbarKeyAndContextItemReachTheCommand)
{
    MacroWindow w;
    w.openCopy("viper.m50", "FIRE = SPC\r\n");
    // The modified state makes the command ask, so the question proves that the command was
    // reached. Each answer is No, which leaves the state at 1 for the next way in.
    w.mac().setFileState(1);
    const auto expectAsked = [&](const char* how, const std::function<void()>& run) {
        SCOPED_TRACE(how);
        w.prompts.expectMessage("viper.m50 has changed", Prompts::No).expectMessage("wasn't saved");
        run();
        w.prompts.finish();
    };
    QAction* item = w.editor.action("mnuEditUpdateMacros");
    // Triggering a disabled action does nothing, so a disabled item would otherwise look like a
    // missing connection.
    ASSERT_TRUE(item->isEnabled());
    expectAsked("menu", [&] { item->trigger(); });
    expectAsked("toolbar", [&] { w.mum.toolbarButton(20)->trigger(); });
    expectAsked("Ctrl+U", [&] {
        // The key goes to the macro file's own editor, which must be on the shown tab to take the
        // focus.
        w.editor.selectTab(2);
        w.editor.MacroText->editor()->setFocus();
        QTest::keyClick(w.editor.MacroText->editor(), Qt::Key_U, Qt::ControlModifier);
    });
    expectAsked("context item", [&] { w.editor.runMenuCommand("mnuRHMUpdateMacros"); });
}

} // namespace

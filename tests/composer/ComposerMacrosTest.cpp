// The Composer's copy of the macro list, driven by mouse through the window, against the recording editor
// and against the real one.
#include "composer/ComposerMacros.h"
#include "composer/EditorComposerLink.h"
#include "composer/RecordedComposer.h"

#include "editor/window/Editor.h"
#include "editor/macros/InsertionFixture.h"
#include "editor/macros/MacroFile.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The recorder's macro list is filled before any window exists, so a test can still change
// t.editor or t.state between constructing Window and calling show(). The Composer gets its copy
// only when show() opens it.
struct Window : ComposerOnRecorder {
    Window()
    {
        // The editor's list: "All", "Weapons" and "Views", Cannon and Look ticked.
        state.macroList.MacroHeadings = {QString(), QStringLiteral("All"), QStringLiteral("Weapons"), QStringLiteral("Views")};
        editor.macros.setReadLines(MacroFile::keptLines(QStringLiteral(
            "Rem --\r\nRem Weapons\r\nRem --\r\nfire = SPC\r\nCannon = F1\r\n"
            "Rem --\r\nRem Views\r\nRem --\r\nLook = F2\r\n")));
        editor.macros.analyse();
        // The predicate ticks every name except "fire", so the lists hold both ticked and unticked
        // entries and a copy that loses or inverts ticks shows up.
        editor.macros.setTicks([](const QString& name) { return name != QStringLiteral("fire"); });
        // The raised flag is what makes the first activation copy the list; the copy sets it back
        // to 0.
        state.changeFlags.MacroListChanged = 1;
    }
    ComposerMacros& show() { return *ComposerOnRecorder::show(0).macros; }
    // Flattens a list into strings for one comparison of names, order and ticks: a ticked Cannon
    // becomes "Cannon+", an unticked fire stays "fire".
    static QStringList names(const MacroListBox* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->text(i) + (list->isTicked(i) ? "+" : "");
        return out;
    }
    // The centre is in viewport coordinates, so the mouse events must go to list->viewport(), not
    // to the list itself.
    static QPoint point(MacroListBox* list, int row) { return list->visualRect(list->entryIndex(row)).center(); }
    void doubleClick(MacroListBox* list, int row)
    {
        // The point is worked out once, so the single click and the double click after it land on
        // the same spot, as a user's would.
        const QPoint at = point(list, row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // A tick set as an entry's tick box sets it.
    static void setTick(MacroListBox* list, int row, bool ticked)
    {
        // A failed ASSERT leaves only this helper, which is why it returns void; the calling test
        // carries on.
        ASSERT_TRUE(list->model()->setData(list->entryIndex(row), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
};

} // namespace

// The chooser sorts its headings (All, Views, Weapons) while List1 keeps the order of
// MacroHeadings without its empty first entry (All, Weapons, Views). The test pins both orders,
// because a position in one is not an index into the other.
TEST(ComposerMacros, TheCopyHasTheEditorsHeadingsListsAndTicksWithAllChosen)
{
    Window t;
    ComposerMacros& m = t.show();
    ASSERT_EQ(m.Combo1->count(), 3);
    EXPECT_EQ(m.Combo1->itemText(0), QStringLiteral("All"));
    EXPECT_EQ(m.Combo1->itemText(2), QStringLiteral("Weapons"));
    EXPECT_EQ(m.Combo1->currentText(), QStringLiteral("All"));
    EXPECT_EQ(t.state.macroList.AllHeadingIndex, 0);
    ASSERT_EQ(m.List1.size(), 3);
    // The order disregards case: a case-sensitive sort would put Look before fire.
    EXPECT_EQ(Window::names(m.List1[0]), (QStringList{"Cannon+", "fire", "Look+"}));
    EXPECT_EQ(Window::names(m.List1[1]), (QStringList{"Cannon+", "fire"}));
    EXPECT_EQ(m.shownList(), m.List1[0]);
    EXPECT_EQ(t.state.changeFlags.MacroListChanged, 0);
    // Opening the window also selects the first entry of the list shown and asks the editor for
    // its keys, without a click.
    EXPECT_EQ(t.state.macroList.SelectedMacro, QStringLiteral("Cannon"));
    EXPECT_TRUE(t.editor.log.contains(QStringLiteral("ShowMacroKeys(Cannon)")));

    // Choosing "Views" shows its list, linked through the heading's text, not the chooser's position.
    m.Combo1->setCurrentIndex(1);
    // The handler is called directly because setCurrentIndex from code does not emit QComboBox's
    // activated signal.
    m.Combo1_Click();
    // "Views" is at position 1 in the chooser but is the third list, so using the position as an
    // index would show Weapons instead.
    EXPECT_EQ(m.shownList(), m.List1[2]);
    EXPECT_EQ(t.state.macroList.SelectedMacro, QStringLiteral("Look"));
}

// Ticks travel one way, from the editor to the Composer, and only with a copy. The flag decides
// whether an activation copies at all.
TEST(ComposerMacros, ATickHereStaysHereAndACopyAtActivationComesOnlyWhenFlagged)
{
    Window t;
    ComposerMacros& m = t.show();
    Window::setTick(m.List1[0], 1, true);
    EXPECT_FALSE(t.editor.macros.isTicked(0, 1));
    // No change flagged: an activation keeps the copy, the Composer's own tick included.
    t.editor.macros.setTicked(0, 0, false);
    t.w->Form_Activate();
    // The editor's Cannon has just been unticked, yet it still reads "Cannon+" here, which shows
    // that this activation copied nothing.
    EXPECT_EQ(Window::names(m.List1[0]), (QStringList{"Cannon+", "fire+", "Look+"}));
    t.state.changeFlags.MacroListChanged = 1;
    t.w->Form_Activate();
    // The copy replaces the ticks rather than merging them: Cannon loses its tick as in the
    // editor, and the Composer's own tick on fire is gone.
    EXPECT_EQ(Window::names(m.List1[0]), (QStringList{"Cannon", "fire", "Look+"}));
    EXPECT_EQ(t.state.changeFlags.MacroListChanged, 0);
}

// Even with no heading to choose there must be a list 0, since shownList() has to return
// something. The flag is cleared here too, so an empty list counts as copied.
TEST(ComposerMacros, AnEmptyEditorListLeavesListZeroShownAndEmpty)
{
    Window t;
    t.editor.macros.clear();
    t.state.macroList.MacroHeadings = {QString()};
    ComposerMacros& m = t.show();
    EXPECT_EQ(m.Combo1->count(), 0);
    ASSERT_EQ(m.List1.size(), 1);
    EXPECT_EQ(m.shownList(), m.List1[0]);
    EXPECT_EQ(m.List1[0]->count(), 0);
    EXPECT_EQ(t.state.changeFlags.MacroListChanged, 0);
}

TEST(ComposerMacros, ADoubleClickPutsTheNameAtTheSavedPointAndTheLineEndAfterItInTheJoystickFile)
{
    Window t;
    ComposerMacros& m = t.show();
    // The last argument is the saved insertion point: 6 is the end of "BTN S1".
    t.editor.setDocument(1, QStringLiteral("BTN S1"), 0, 0, 6);
    t.doubleClick(m.List1[0], 1);
    EXPECT_EQ(t.editor.text(1), QStringLiteral("BTN S1 fire "));
    // The point ends straight after the name, before the trailing blank: 6 characters, 1 blank and
    // 4 for "fire" make 11.
    EXPECT_EQ(t.editor.insertPos(1), 11);

    // Tiled with the macro file's tab selected, "Add carriage return on insert" on: the name and its line
    // end both go into the joystick file, and the tab stays.
    t.w->CheckAddCR->click();
    // The rest of the test depends on the option being on, so it stops here if the click on the
    // check box did not reach it.
    ASSERT_EQ(t.w->options.COMPaddCR, 1);
    t.editor.tiled = true;
    t.editor.tab = 2;
    t.editor.setDocument(2, QStringLiteral("fire = SPC"));
    t.editor.setDocument(1, QStringLiteral("BTN S2 "), 0, 0, 7);
    t.editor.log.clear();
    t.doubleClick(m.List1[0], 0);
    EXPECT_EQ(t.editor.text(1), QStringLiteral("BTN S2 Cannon \r\n"));
    // The text already ends in a blank, so none is added in front: 7, plus 6 for "Cannon", 1 blank
    // and 2 for the line end give 16.
    EXPECT_EQ(t.editor.insertPos(1), 16);
    EXPECT_EQ(t.editor.text(2), QStringLiteral("fire = SPC"));
    EXPECT_EQ(t.editor.tab, 2);
    // The text gained a line end but the log has no "CR", so it went in with the joystick text and
    // not through the editor's CR step, which could act on the selected macro tab.
    EXPECT_FALSE(t.editor.log.contains(QStringLiteral("CR")));

    // Not tiled: the joystick file's tab is selected first.
    t.editor.tiled = false;
    t.doubleClick(m.List1[0], 2);
    EXPECT_EQ(t.editor.tab, 1);
    // After a line end the name has a blank on both sides; its line end goes straight after the name.
    EXPECT_EQ(t.editor.text(1), QStringLiteral("BTN S2 Cannon \r\n Look\r\n "));
    // From 16, one blank, 4 for "Look" and 2 for the line end give 23; the trailing blank lies
    // after the point.
    EXPECT_EQ(t.editor.insertPos(1), 23);
}

// A drag has to leave out the line end even with the carriage return option on, so the option is
// switched on first.
TEST(ComposerMacros, ADragCarriesTheNameWithBlanksAndNoLineEnd)
{
    Window t;
    ComposerMacros& m = t.show();
    t.w->CheckAddCR->click();
    m.List1[0]->setCurrentRow(2);
    // dragData() hands over a new object that the caller must free, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(m.List1[0]->dragData());
    EXPECT_EQ(data->text(), QStringLiteral(" Look "));
    EXPECT_EQ(t.state.macroList.SelectedMacro, QStringLiteral("Look"));
}

TEST(ComposerMacros, ShiftClickFindsAndTheRightClickMenuActsOnItsList)
{
    Window t;
    ComposerMacros& m = t.show();
    m.Combo1->setCurrentIndex(2);
    m.Combo1_Click();
    MacroListBox* weapons = m.List1[1];
    ASSERT_EQ(m.shownList(), weapons);
    weapons->doItemsLayout(); // as its first painting would
    QTest::mouseClick(weapons->viewport(), Qt::LeftButton, {}, Window::point(weapons, 1));
    // The plain click has logged its own calls; clearing them leaves just those of the shift
    // click, which shows the keys first and then searches the joystick file.
    t.editor.log.clear();
    QTest::mouseClick(weapons->viewport(), Qt::LeftButton, Qt::ShiftModifier, Window::point(weapons, 1));
    EXPECT_EQ(t.editor.log, (QStringList{"ShowMacroKeys(fire)", "FindMacroInJF(fire)"}));
    EXPECT_EQ(m.PopupListIndex, 1);

    QTest::mouseClick(weapons->viewport(), Qt::RightButton, {}, Window::point(weapons, 0));
    EXPECT_TRUE(t.w->mnuRHList->isVisible());
    // The popup is closed before the action is triggered by hand, so no open menu takes part in
    // what follows.
    t.w->mnuRHList->hide();
    t.editor.log.clear();
    m.mnuRHListEdit->trigger();
    EXPECT_EQ(t.editor.tab, 2);
    ASSERT_GE(weapons->currentRow(), 0);
    // The expected name comes from the current row, so the test does not fix which row the right
    // click leaves current, only that the edit acts on that one.
    EXPECT_EQ(t.editor.log.last(), QStringLiteral("ShowMacroKeys(%1)").arg(weapons->currentText()));
}

// ---- On the real editor ----

TEST(ComposerMacrosWithEditor, TheCopyTakesTheEditorsTicksAndTheDoubleClickWritesIntoTheJoystickFile)
{
    InsertionFixture p;
    const QByteArray text = "Rem Weapons\r\nCannon = SPC\r\nRem Views\r\nLook = F1\r\n";
    const QString macros = p.dir.write("m.m22", text);
    p.open(DocKind::Macro, QString::fromLatin1(text), 0);
    p.editor.documents[DocKind::Macro].setFilePath(macros);
    p.editor.documents[DocKind::Macro].setFileName(QStringLiteral("m.m22"));
    // Builds the editor's own macro list from the document. It has to come before showComposer,
    // which copies from that list.
    p.editor.macroPanel().mnuEditUpdateMacros_Click();
    p.open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
    ASSERT_GE(p.editor.macroPanel().List1.size(), 1);
    Window::setTick(p.editor.macroPanel().List1[0], 0, true);
    EditorComposerLink link(p.editor);
    // A QPointer does not own the window, so the test deletes it at the end, while the link and
    // the fixture it was built on still exist.
    QPointer<ComposerWindow> w = ComposerWindow::showComposer(p.state, p.editor.insertion().service(), link, p.prompts, 0);
    ComposerMacros& m = *w->macros;
    EXPECT_EQ(m.Combo1->count(), p.editor.macroPanel().Combo1->count());
    ASSERT_EQ(m.List1.size(), p.editor.macroPanel().List1.size());
    EXPECT_TRUE(m.List1[0]->isTicked(0));
    Window::setTick(m.List1[0], 1, true);
    // The same row is ticked in the Composer and must stay unticked in the editor's panel; the two
    // lists share no tick state.
    EXPECT_FALSE(p.editor.macroPanel().List1[0]->isTicked(1));

    const int before = p.steps(DocKind::Joystick);
    const QPoint at = Window::point(m.List1[0], 0);
    QTest::mouseClick(m.List1[0]->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(m.List1[0]->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 ") + m.List1[0]->text(0) + QStringLiteral(" "));
    EXPECT_EQ(p.editor.documents[DocKind::Joystick].fileState(), 1);
    EXPECT_GT(p.steps(DocKind::Joystick), before);

    // A protected joystick file takes no name, whichever way it is asked for, and the status bar says so.
    const QString written = p.box(DocKind::Joystick).Text();
    const int point = p.editor.documents[DocKind::Joystick].insertPos();
    p.editor.documents[DocKind::Joystick].setFileName(QStringLiteral("viper.f22"));
    p.editor.documents[DocKind::Joystick].setProtected(true);
    // The first pass asks by double click, the second by the menu's insert handler. Both start
    // with a single click that selects the entry.
    for (bool fromMenu : {false, true}) {
        // The status text is emptied on each pass, so the message found afterwards must come from
        // that pass.
        p.mum.setPanelText(1, QString());
        QTest::mouseClick(m.List1[0]->viewport(), Qt::LeftButton, {}, at);
        if (fromMenu)
            m.mnuRHListInsert_Click();
        else
            QTest::mouseDClick(m.List1[0]->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(p.box(DocKind::Joystick).Text(), written) << fromMenu;
        EXPECT_EQ(p.editor.documents[DocKind::Joystick].insertPos(), point) << fromMenu;
        EXPECT_EQ(p.mum.panelText(1), QStringLiteral("viper.f22 is protected and can't be edited.")) << fromMenu;
    }
    delete w.data();
}

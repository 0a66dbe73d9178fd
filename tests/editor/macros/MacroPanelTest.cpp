// The macro panel on its own: two document boxes, a window that records what the panel asks of it, and
// the frame for the status bar; no editor.
#include "editor/macros/MacroPanel.h"

#include "document/DocumentSet.h"
#include "document/InsertionService.h"
#include "editor/macros/MacroListBox.h"
#include "platform/files/IniFile.h"
#include "platform/RichTextBox.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The insertion's steps on the window, written down.
struct RecordedView : InsertionView {
    // Bound to PanelAlone's list, so what the insertion refuses appears in one sequence with the
    // panel's requests to the window.
    QStringList& calls;
    explicit RecordedView(QStringList& c) : calls(c) {}
    void refused(const Document& d) override { calls << "refused " + d.fileName(); }
    void focus(const Document&) override {}
    void lineStarted(const Document&) override {}
    void plainColour() override {}
    void recorded(const Document&, bool) override {}
};

// Plays the window's part: the panel asks through MacroPanelHost, and requests such as layOut are
// added to calls. Members are built in this order and destroyed in reverse, so whatever takes a
// reference comes after what it refers to, and the panel goes before the window it was given.
struct PanelAlone : MacroPanelHost {
    TempFolder dir;
    AppState state{dir.path()};
    ScriptedPrompts prompts;
    Mum mum{state, prompts};
    DocumentSet documents;
    QWidget window;
    // Owned by the window as its children. Their order follows DocKind, whose value documentBox
    // uses as the index: joystick file at 0, macro file at 1.
    RichTextBox* boxes[2] = {new RichTextBox(&window), new RichTextBox(&window)};
    QAction tile{QStringLiteral("Tile")};
    QAction viewMacros{QStringLiteral("View macros")};
    QStringList calls;
    // What the window's save does: writes the macro box to its file.
    bool saveWorks = true;
    RecordedView view{calls};
    InsertionService service{documents, state, view};
    MacroPanel panel{state, prompts, mum, documents, *this, &window};

    PanelAlone()
    {
        boxes[0]->setRichText(documents[DocKind::Joystick].text());
        boxes[1]->setRichText(documents[DocKind::Macro].text());
        viewMacros.setCheckable(true);
        viewMacros.setChecked(true);
        tile.setCheckable(true);
        window.resize(800, 600);
        window.show();
    }

    // Tabs count from 1, boxes from 0: tab 1 shows boxes[0], the joystick file, and tab 2 shows
    // boxes[1], the macro file.
    int tab = 1;
    int selectedTab() const override { return tab; }
    void selectTab(int t) override
    {
        calls << QStringLiteral("selectTab(%1)").arg(t);
        tab = t;
        boxes[0]->setVisible(t == 1);
        boxes[1]->setVisible(t == 2);
    }
    RichTextBox& documentBox(DocKind kind) const override { return *boxes[int(kind)]; }
    QAction* menuItem(const QString& name, int) const override
    {
        if (name == QLatin1String("mnuViewTileVertically"))
            return const_cast<QAction*>(&tile);
        if (name == QLatin1String("mnuViewMacros"))
            return const_cast<QAction*>(&viewMacros);
        return nullptr;
    }
    void toggleMacroPanel() override { calls << QStringLiteral("toggleMacroPanel"); }
    void saveSelected() override
    {
        calls << QStringLiteral("saveSelected");
        // Saves the macro file whatever tab is selected. The state goes to 0, saved, only after a
        // successful write; with saveWorks off nothing is written and the file stays modified,
        // which is how the panel sees a failed save.
        Document& mac = documents[DocKind::Macro];
        if (saveWorks && TextFile::write(mac.filePath(), boxes[1]->Text()))
            mac.setFileState(0);
    }
    void layOut() override { calls << QStringLiteral("layOut"); }
    void redraw() override { calls << QStringLiteral("redraw"); }
    void popUpListMenu() override { calls << QStringLiteral("popUpListMenu"); }
    InsertionService& insertion() override { return service; }

    // The macro file named and holding `text` in its box, modified.
    void macroFile(const QString& text)
    {
        Document& mac = documents[DocKind::Macro];
        mac.setFilePath(dir.file(QStringLiteral("pair.m50")));
        mac.setFileName(QStringLiteral("pair.m50"));
        boxes[1]->setText(text);
        mac.setFileState(1);
    }
    // The macro file holding `text`, saved, and the lists made from it.
    void savedMacroFile(const QString& text)
    {
        macroFile(text);
        // An ASSERT leaves only this helper, so the tests wrap the call in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_TRUE(TextFile::write(documents[DocKind::Macro].filePath(), boxes[1]->Text()));
        // Set before the update, which then has no unsaved change to ask about.
        documents[DocKind::Macro].setFileState(0);
        panel.mnuEditUpdateMacros_Click();
    }
    QStringList names(int list) const
    {
        QStringList out;
        for (int i = 0; i < panel.List1[list]->count(); ++i)
            out << panel.List1[list]->text(i);
        return out;
    }
};

TEST(MacroPanelAlone, UpdateMacrosSavesThroughTheWindowAndRebuildsFromTheSavedFile)
{
    PanelAlone p;
    p.macroFile(QStringLiteral("Rem ----\r\nRem Guns\r\nRem ----\r\nFIRE = SPC\r\nAIM = ENT\r\n"));
    p.prompts.expectMessage(QStringLiteral("pair.m50 has changed and isn't saved."), Prompts::Yes);
    p.panel.mnuEditUpdateMacros_Click();
    p.prompts.finish();
    // This update starts on tab 1 and selects tab 2 twice; the one further down starts on tab 2
    // and selects it once.
    EXPECT_EQ(p.calls, (QStringList{"selectTab(2)", "selectTab(2)", "saveSelected", "redraw"}));
    EXPECT_EQ(p.panel.Combo1->currentText(), QStringLiteral("All"));
    EXPECT_EQ(p.names(0), (QStringList{"AIM", "FIRE"}));
    EXPECT_EQ(p.names(1), (QStringList{"AIM", "FIRE"}));
    EXPECT_EQ(p.mum.panelText(8), QStringLiteral("pair.m50"));
    EXPECT_EQ(p.state.changeFlags.MacroListChanged, 1);
    EXPECT_EQ(p.documents.IgnoreTextChange, 0);

    // A save that leaves the file modified: said, and the lists stay.
    p.calls.clear();
    p.macroFile(QStringLiteral("ZOOM = Z\r\n"));
    // The box now holds ZOOM, but the file is still in state 1 after saveSelected, so the update
    // stops before rebuilding: no redraw is recorded, and AIM and FIRE remain.
    p.saveWorks = false;
    p.prompts.expectMessage(QStringLiteral("pair.m50 has changed"), Prompts::Yes)
        .expectMessage(QStringLiteral("pair.m50 wasn't saved, so I won't continue to update your macros list."));
    p.panel.mnuEditUpdateMacros_Click();
    p.prompts.finish();
    EXPECT_EQ(p.calls, (QStringList{"selectTab(2)", "saveSelected"}));
    EXPECT_EQ(p.names(0), (QStringList{"AIM", "FIRE"}));
}

TEST(MacroPanelAlone, DoubleClickBringsTheJoystickFileForwardThroughTheWindow)
{
    PanelAlone p;
    ASSERT_NO_FATAL_FAILURE(p.savedMacroFile(QStringLiteral("FIRE = SPC\r\n")));
    p.boxes[0]->setText(QStringLiteral("BTN S1"));
    p.documents[DocKind::Joystick].setInsertPos(6);
    p.selectTab(2);
    // Drops the selectTab(2) made here, so that the tab change recorded next is the panel's own.
    p.calls.clear();

    p.panel.List1[0]->setCurrentRow(0);
    p.panel.List1_DblClick(0);
    EXPECT_EQ(p.calls, (QStringList{"selectTab(1)"}));
    EXPECT_EQ(p.boxes[0]->Text(), QStringLiteral("BTN S1 FIRE "));
    // "BTN S1" ends in a letter at 6, so a blank goes in before the name: 6 + 1 + 4 = 11, which
    // leaves the caret before the trailing blank.
    EXPECT_EQ(p.documents[DocKind::Joystick].insertPos(), 11);
    // The macro file's box was never written.
    EXPECT_EQ(p.boxes[1]->Text(), QStringLiteral("FIRE = SPC\r\n"));
}

TEST(MacroPanelAlone, ADoubleClickedNameLeavesAProtectedJoystickFileAsItWas)
{
    PanelAlone p;
    ASSERT_NO_FATAL_FAILURE(p.savedMacroFile(QStringLiteral("FIRE = SPC\r\n")));
    Document& joystick = p.documents[DocKind::Joystick];
    joystick.setFileName(QStringLiteral("viper.b50"));
    p.boxes[0]->setText(QStringLiteral("BTN S1"));
    joystick.setInsertPos(6);
    joystick.setProtected(true);
    // The joystick file is already in front, so the refusal, reported by the insertion through
    // RecordedView, is the only call expected.
    p.selectTab(1);
    p.calls.clear();

    p.panel.List1[0]->setCurrentRow(0);
    p.panel.List1_DblClick(0);
    EXPECT_EQ(p.calls, (QStringList{"refused viper.b50"}));
    EXPECT_EQ(p.boxes[0]->Text(), QStringLiteral("BTN S1"));
    EXPECT_EQ(joystick.insertPos(), 6);
}

TEST(MacroPanelAlone, SplitterDragLaysTheWindowOutAndKeepsTheWidth)
{
    PanelAlone p;
    p.panel.FrameMacros->setCursor(Qt::SizeHorCursor);
    // The width is the mouse position plus one, 250 + 1 = 251; the repeat gives the same width and
    // asks for no second layout.
    p.panel.FrameMacros_MouseMove(Qt::LeftButton, 250);
    // The same width again: nothing more.
    p.panel.FrameMacros_MouseMove(Qt::LeftButton, 250);
    EXPECT_EQ(p.calls, (QStringList{"layOut"}));
    EXPECT_EQ(p.state.options.MacroFrameWidth, 251);
    // The default of 0 differs from 251, so this shows that the width was written to the settings
    // as well as kept in options.
    EXPECT_EQ(p.state.ini().readInt(Settings::kMiscellaneous, QStringLiteral("MacroFrameWidth"), 0), 251);

    // A double click on the frame is the window's "View Macro list".
    p.panel.FrameMacros_DblClick();
    EXPECT_EQ(p.calls.last(), QStringLiteral("toggleMacroPanel"));
}

} // namespace

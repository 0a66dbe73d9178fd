/*
 * Runs the colouring commands, the insert-with-colour switch and the refresh that follows the
 * Preferences dialog against a fake editor, with the settings in a temporary folder. The colouring
 * tests set up both documents, call a command, then read single characters back from the boxes and
 * check that the files stay unmarked. The refresh tests use steps that write their names into a
 * list, which shows both what ran and in which order. Flags in the shared state decide which steps
 * run, so a flag left standing makes its step run again on the next refresh.
 */
#include "ColourHostFake.h"

#include "editor/colouring/ColourCommands.h"
#include "editor/colouring/DocumentColouring.h"
#include "settings/AppState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Colouring;

namespace {

struct Format {
    QString colour;
    QString font;
    double size;
};

// Reads through the selection, so it leaves the character at pos selected in the box; a test that
// inserts text afterwards has to place the caret itself.
Format formatAt(RichTextBox& box, int pos)
{
    box.setSelStart(pos);
    box.setSelLength(1);
    return {box.SelColor().name(), box.SelFontName(), box.SelFontSize()};
}

class ColourCommandsTest : public ::testing::Test {
protected:
    ColourCommandsTest() : state(folder.path()), colouring(state, editor), commands(state, editor, colouring)
    {
        // The lowest byte is red, as in a Windows COLORREF: 0x0000FF reads back from a box as
        // #ff0000, not as blue.
        state.colours.BTNColour = 0x0000FF;     // red
        state.colours.RemStatements = 0x808080; // grey
        state.colours.TextFontName = "DejaVu Sans";
        state.colours.TextFontSize = 10;
        editor.open(DocKind::Joystick, "Rem j\r\nBTN T1 a");
        editor.open(DocKind::Macro, "Rem m\r\nx=a");
    }
    RichTextBox& box(DocKind d) { return editor.box(d); }
    // A refresh whose steps note their names in `calls`; the font step clears its flag as the editor's does.
    PreferencesRefresh recordingRefresh(QStringList& calls)
    {
        // The steps are given by position, so their order must match the fields of
        // PreferencesRefresh. They hold the list by reference, which therefore has to outlive the
        // refresh.
        return {nullptr,
                [&calls] { calls << "extra buttons"; },
                [this, &calls] {
                    calls << "font";
                    state.changeFlags.FontChanged = 0;
                },
                [&calls] { calls << "main tooltips"; },
                [&calls] { calls << "editor tooltips"; },
                nullptr};
    }

    // Members are built in this order: the state needs the folder's path, the colouring needs the
    // state and the editor, and the commands need all three.
    TempFolder folder;
    AppState state;
    ColourHostFake editor;
    DocumentColouring colouring;
    ColourCommands commands;
};

// A tool window with tooltips of its own.
class ToolFake : public QWidget, public TooltipsWindow {
public:
    void UpdateTooltips() override { ++updates; }
    int updates = 0;
};

} // namespace

TEST_F(ColourCommandsTest, BothFilesColoursBothAndEndsOnTheTabItStartedFrom)
{
    for (int tab : {1, 2}) {
        SCOPED_TRACE(tab);
        // Opened afresh for each tab, so that the second round cannot pass on colours left by the
        // first.
        editor.open(DocKind::Joystick, "Rem j\r\nBTN T1 a");
        editor.open(DocKind::Macro, "Rem m\r\nx=a");
        editor.tab = tab;
        editor.tabsSelected.clear();
        commands.mnuViewApplyColourBothFiles_Click();
        EXPECT_EQ(formatAt(box(DocKind::Joystick), 0).colour, "#808080");
        EXPECT_EQ(formatAt(box(DocKind::Macro), 0).colour, "#808080");
        // Starting from tab 2 gives 1, 2, 2: the starting tab is selected again at the end even
        // when it is already the one showing.
        EXPECT_EQ(editor.tabsSelected, QList<int>({1, 2, tab}));
        EXPECT_EQ(editor.tab, tab);
        EXPECT_EQ(editor.doc(DocKind::Joystick).fileState(), 0);
        EXPECT_EQ(editor.doc(DocKind::Macro).fileState(), 0);
    }
}

TEST_F(ColourCommandsTest, TogglingInsertWithColourWritesThePlainDigitEachTime)
{
    bool checked = true;
    for (const char* expected : {"0", "1", "0"}) {
        checked = toggleInsertWithColour(state, checked);
        EXPECT_EQ(checked, QString(expected) == "1");
        EXPECT_EQ(state.colours.InsertWithColour, QString(expected).toInt());
        // The default differs from both digits, so a key that was not written cannot be taken for
        // a value.
        EXPECT_EQ(state.ini().readString("Colours", "InsertWithColour", "missing"), expected);
        EXPECT_TRUE(folder.read("Tarvik2.ini").contains(QByteArray("InsertWithColour=") + expected + "\r\n")
                    || folder.read("Tarvik2.ini").contains(QByteArray("InsertWithColour=") + expected + "\n"));
    }
}

TEST_F(ColourCommandsTest, ANewFontReachesBothDocumentsColouredOnlyWithInsertWithColour)
{
    for (bool withColour : {true, false}) {
        SCOPED_TRACE(withColour);
        state.colours.TextFontName = "DejaVu Sans";
        state.colours.TextFontSize = 10;
        commands.mnuViewApplyColourBothFiles_Click();
        // A colour of the user's own that a re-colouring would take away.
        box(DocKind::Macro).setSelStart(7);
        // This selects the x of x=a: Rem m takes positions 0 to 4 and the line end, two
        // characters, takes 5 and 6.
        box(DocKind::Macro).setSelLength(1);
        editor.set.IgnoreTextChange = true;
        box(DocKind::Macro).setSelColor(QColor("#00ff00"));
        editor.set.IgnoreTextChange = false;
        // Changed after the colouring above, so the remark tells the two outcomes apart: red if
        // the command coloured again, still grey if it only changed the font.
        state.colours.RemStatements = 0x0000FF;
        state.colours.TextFontName = "DejaVu Serif";
        state.colours.TextFontSize = 14;
        state.changeFlags.FontChanged = 1;
        editor.tab = 2;
        editor.tabsSelected.clear();

        commands.DamnFontWasChanged(withColour);

        EXPECT_EQ(state.changeFlags.FontChanged, 0);
        EXPECT_EQ(editor.tab, 2);
        for (const DocKind d : {DocKind::Joystick, DocKind::Macro}) {
            const Format f = formatAt(box(d), 0);
            EXPECT_EQ(f.font, "DejaVu Serif");
            EXPECT_EQ(f.size, 14);
            EXPECT_EQ(f.colour, withColour ? "#ff0000" : "#808080") << "re-coloured only with the runs";
            EXPECT_EQ(editor.doc(d).fileState(), 0);
            EXPECT_EQ(editor.view(d).undoSteps, 0);
        }
        EXPECT_EQ(formatAt(box(DocKind::Macro), 7).colour, withColour ? "#000000" : "#00ff00");
        // The next round's first colouring has to give grey again, since its last check expects
        // #808080.
        state.colours.RemStatements = 0x808080;
    }
}

TEST_F(ColourCommandsTest, EditColoursOpensTheColoursTabAndRefreshesWhatItsFlagsName)
{
    QStringList calls;
    PreferencesRefresh refresh = recordingRefresh(calls);
    refresh.showPreferences = [&] {
        // Noting the tab at the moment the dialog opens proves that it was set beforehand. The
        // flags are raised here, as if by the user's changes in the dialog, so the refresh must
        // look at them afterwards.
        calls << QString("preferences on tab %1").arg(state.dialogs.PreferencesStartTab);
        state.tooltipsChanged = {1, 1, 1, 1, 1};
    };
    ToolFake kestro, templates;
    state.windows.setLoaded(ToolWindow::Kestro, &kestro);
    state.windows.setLoaded(ToolWindow::TemplateForm, &templates);

    state.changeFlags.FontChanged = 1;
    editColoursAndFonts(state, refresh);
    EXPECT_EQ(calls, QStringList({"preferences on tab 1", "extra buttons", "font", "main tooltips", "editor tooltips"}));
    EXPECT_EQ(kestro.updates, 1);
    EXPECT_EQ(templates.updates, 1);

    calls.clear();
    // These fakes and recording steps leave the tooltip flags standing, so they are cleared by
    // hand; the font flag was already cleared by its own step.
    state.tooltipsChanged = {};
    refreshAfterPreferences(state, refresh);
    EXPECT_EQ(calls, QStringList({"extra buttons"})) << "no flag set: nothing but the extra buttons";
    EXPECT_EQ(kestro.updates, 1);
}

TEST_F(ColourCommandsTest, TheRefreshRunsCalibrateSecondAndOnlyTheLoadedWindowsWhoseFlagIsSet)
{
    // A tool window's own refresh clears its flag, as the real windows do.
    struct ClearingFake : ToolFake {
        // Refers to the flag inside the state, so clearing it here is what the next refresh sees.
        qint16& flag;
        explicit ClearingFake(qint16& f) : flag(f) {}
        void UpdateTooltips() override
        {
            ToolFake::UpdateTooltips();
            flag = 0;
        }
    };
    QStringList calls;
    PreferencesRefresh refresh = recordingRefresh(calls);
    refresh.calibrate = [&] { calls << "calibrate"; };
    ClearingFake composer(state.tooltipsChanged.ComposerTooltipsChanged);

    // The Composer is closed: its flag waits for it; the others' flags are taken now.
    state.changeFlags.FontChanged = 1;
    state.tooltipsChanged = {1, 1, 1, 0, 0};
    refreshAfterPreferences(state, refresh);
    EXPECT_EQ(calls, QStringList({"extra buttons", "calibrate", "font", "main tooltips", "editor tooltips"}));
    EXPECT_EQ(composer.updates, 0);
    EXPECT_EQ(state.tooltipsChanged.ComposerTooltipsChanged, 1);

    // Loaded, the next refresh takes it, and one after that has nothing more for it.
    state.windows.setLoaded(ToolWindow::Composer, &composer);
    // The recording steps for the main and editor tooltips do not clear their flags, and without
    // this both would run again in the rounds below.
    state.tooltipsChanged.MumTooltipsChanged = 0;
    state.tooltipsChanged.EditorTooltipsChanged = 0;
    for (int round = 0; round < 2; ++round) {
        calls.clear();
        refreshAfterPreferences(state, refresh);
        EXPECT_EQ(calls, QStringList({"extra buttons", "calibrate"})) << "no flag and no font change: the buttons alone";
        EXPECT_EQ(composer.updates, 1) << round;
        EXPECT_EQ(state.tooltipsChanged.ComposerTooltipsChanged, 0) << round;
    }

    // Without the calibrate step (every opener but the Preferences command) it is left out.
    refresh.calibrate = nullptr;
    // Raised again because the first refresh's font step cleared it.
    state.changeFlags.FontChanged = 1;
    calls.clear();
    refreshAfterPreferences(state, refresh);
    EXPECT_EQ(calls, QStringList({"extra buttons", "font"}));
}

// An empty document has nothing to colour, yet its box takes the new font whatever the colour option, so
// that what is typed into it shows in that font; the other document is coloured or given the font as usual.
TEST_F(ColourCommandsTest, ANewFontReachesAnEmptyDocumentWhateverTheColourOption)
{
    struct Case {
        bool withColour;
        const char* face;
        int size;
    } cases[] = {{true, "DejaVu Serif", 16}, {false, "DejaVu Sans Mono", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withColour);
        editor.open(DocKind::Joystick, "Rem j\r\nBTN T1 a");
        editor.open(DocKind::Macro, "");
        state.colours.TextFontName = c.face;
        state.colours.TextFontSize = qint16(c.size);
        state.colours.TextFontBold = -1;
        state.changeFlags.FontChanged = 1;

        commands.DamnFontWasChanged(c.withColour);

        for (const DocKind d : {DocKind::Joystick, DocKind::Macro}) {
            // The box's own font is checked because an empty document has no character whose
            // format could be read.
            const QFont font = box(d).font();
            EXPECT_EQ(font.family(), c.face);
            EXPECT_EQ(font.pointSizeF(), c.size);
            EXPECT_TRUE(font.bold());
            EXPECT_EQ(editor.doc(d).fileState(), 0);
        }
        const Format text = formatAt(box(DocKind::Joystick), 0);
        EXPECT_EQ(text.font, c.face);
        EXPECT_EQ(text.colour, c.withColour ? "#808080" : "#000000") << "coloured only with the runs";
        // What is put into the empty box shows in the new font.
        RichTextBox& empty = box(DocKind::Macro);
        // The caret is placed before inserting, and the text goes in without setting any font, so
        // the font read back is the one the box supplied.
        empty.setSelStart(0);
        empty.setSelText(QStringLiteral("x=a"));
        const Format typed = formatAt(empty, 1);
        EXPECT_EQ(typed.font, c.face);
        EXPECT_EQ(typed.size, c.size);
    }
}

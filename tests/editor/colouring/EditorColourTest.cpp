#include "editor/colouring/ColourSelector.h"
#include "editor/documents/Editor.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// The frame and a loaded editor on a program folder of their own.
struct EditorColourTest : ::testing::Test {
    TempFolder dir;
    AppState state{dir.path()};
    ScriptedPrompts prompts;
    Mum mum{state, prompts};
    Editor editor{state, prompts, mum};

    EditorColourTest()
    {
        dir.write("Tarvik2.ini", "[FileLocations]\r\nFirstTimeUsed=0\r\n[Colours]\r\nRemStatements=8421504\r\n"
                                 "BTNColour=255\r\nTextFontName=DejaVu Sans\r\nTextFontSize=10\r\n");
        mum.resize(900, 700);
        mum.show();
        GetOptions(state);
        GetColours(state);
        mum.setColourSelectorFactory([this] { return editor.loadColourSelector(); });
        editor.showEditor();
        QApplication::setActiveWindow(&mum);
    }
    ~EditorColourTest() override { delete state.windows.ColourSelector.data(); }

    // A saved file of that text in the document.
    void open(DocKind kind, const QString& text, const QString& name)
    {
        editor.documents.IgnoreTextChange = 1;
        editor.box(kind)->setText(text);
        editor.documents.IgnoreTextChange = 0;
        editor.document(kind).FileName = name;
        editor.document(kind).FileState = 0;
    }
    static QString colourAt(RichTextBox* box, int pos)
    {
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
    QString iniValue(const char* key) { return state.ini().readString("Colours", key, "missing"); }
};

} // namespace

TEST_F(EditorColourTest, PickingRemColoursTheMacroSelectionAndKeepsTheFileSaved)
{
    open(DocKind::Joystick, "BTN T1 a", "a.b50");
    open(DocKind::Macro, "x=a\r\nlast=b", "a.m50");
    editor.selectTab(2);
    editor.MacroText->setSelStart(5);
    editor.MacroText->setSelLength(4);

    mum.Picture1_Click();
    auto* picker = qobject_cast<Colouring::ColourSelector*>(state.windows.ColourSelector.data());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    picker->Command1[4]->click(); // "Rem"

    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(mum.swatchColour().name(), "#808080");
    EXPECT_EQ(editor.document(DocKind::Macro).FileState, 0) << "the file stays saved";
    EXPECT_TRUE(editor.MacroText->editor()->hasFocus());
    EXPECT_EQ(colourAt(editor.MacroText, 5), "#808080");
    EXPECT_EQ(colourAt(editor.MacroText, 8), "#808080");
    EXPECT_EQ(colourAt(editor.MacroText, 0), "#000000");
    EXPECT_EQ(colourAt(editor.JoystickText, 0), "#000000");
}

TEST_F(EditorColourTest, InsertWithColourTogglesItsCheckMarkAndTheSettingsFile)
{
    QAction* item = editor.action("mnuInsertWithColour");
    ASSERT_TRUE(item->isChecked());
    editor.runMenuCommand("mnuInsertWithColour");
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(iniValue("InsertWithColour"), "0");
    editor.runMenuCommand("mnuInsertWithColour");
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(iniValue("InsertWithColour"), "1");
    EXPECT_EQ(state.colours.InsertWithColour, 1);
}

TEST_F(EditorColourTest, BothFilesFromTheMacroTabEndsOnTheMacroTab)
{
    open(DocKind::Joystick, "Rem j\r\nBTN T1 a", "a.b50");
    open(DocKind::Macro, "Rem m\r\nx=a", "a.m50");
    for (int tab : {2, 1}) {
        editor.selectTab(tab);
        editor.runMenuCommand("mnuViewApplyColourBothFiles");
        EXPECT_EQ(editor.selectedTab(), tab);
    }
    EXPECT_EQ(colourAt(editor.JoystickText, 0), "#808080");
    EXPECT_EQ(colourAt(editor.JoystickText, 7), "#ff0000");
    EXPECT_EQ(colourAt(editor.MacroText, 0), "#808080");
    EXPECT_EQ(editor.document(DocKind::Joystick).FileState, 0);
    EXPECT_EQ(editor.document(DocKind::Macro).FileState, 0);
}

TEST_F(EditorColourTest, AFontChangedInThePreferencesReachesBothDocuments)
{
    open(DocKind::Joystick, "Rem j\r\nBTN T1 a", "a.b50");
    open(DocKind::Macro, "Rem m\r\nx=a", "a.m50");
    QString newFont;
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
        EXPECT_EQ(state.changeFlags.FontChanged, 0);
        for (RichTextBox* box : {editor.JoystickText, editor.MacroText})
            for (int pos : {0, 8})
                EXPECT_EQ(fontAt(box, std::min(pos, box->TextLength() - 1)), QString(c.font) + " 14");
        // Coloured by the runs the first time; kept the second.
        EXPECT_EQ(colourAt(editor.JoystickText, 0), "#808080");
        EXPECT_EQ(editor.document(DocKind::Joystick).FileState, 0);
        EXPECT_EQ(editor.document(DocKind::Macro).FileState, 0);
    }
}

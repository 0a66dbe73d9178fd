/*
 * Tests the colour picker at three levels: as a window whose buttons are clicked and which is sent
 * events, through applyPickedColour called directly, and through pickerPlace, which is pure
 * geometry. A picked colour goes to a target: 0 reaches the editor faked by ColourHostFake, 1 the
 * template form faked by TemplateFake, and the fakes record what arrives. Picker and fixture share
 * one AppState, whose window registry tells whether a picker is loaded.
 */
#include "ColourHostFake.h"

#include "editor/colouring/ColourSelector.h"
#include "settings/AppState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Colouring;

namespace {

// Reading a colour selects the character at pos, so the box loses the selection it had; a check of
// the caret has to come first.
QString colourAt(RichTextBox& box, int pos)
{
    box.setSelStart(pos);
    box.setSelLength(1);
    return box.SelColor().name();
}

class ColourSelectorTest : public ::testing::Test {
protected:
    ColourSelectorTest() : state(folder.path())
    {
        // The settings hold red in the lowest byte and blue in the highest, the reverse of
        // QColor's names: 0x008080 has red 80, green 80 and blue 00, which is #808000.
        state.colours.BTNColour = 0x0000FF;           // red
        state.colours.SlashColour = 0x00FF00;         // green
        state.colours.RAWColour = 0xFF0000;           // blue
        state.colours.MiscellaneousColour = 0x008080; // olive
        state.colours.RemStatements = 0x808080;       // grey
    }
    // Runs while state and editor, which the picker was loaded with, still exist. Once Escape has
    // unloaded the picker, loaded() gives null and the delete does nothing.
    ~ColourSelectorTest() override { delete state.windows.loaded(ToolWindow::ColourSelector); }

    ColourSelector* open(int target = 0)
    {
        ColourSelector* picker = ColourSelector::load(state, &editor);
        picker->setTarget(target);
        picker->show();
        return picker;
    }

    TempFolder folder;
    AppState state;
    ColourHostFake editor;
};

// The template editor as the picker sees it.
class TemplateFake : public QWidget, public ColourSelectorTemplate {
public:
    void setColourLabel(const QColor& c) override { label = c; }
    RichTextBox& templateText() override { return text; }
    // Both a member and a child of the widget. As a member it is destroyed before the QWidget base
    // and takes itself off the parent's list, so the base doesn't delete it a second time.
    RichTextBox text{this};
    QColor label;
    int changes = 0;
};

} // namespace

TEST_F(ColourSelectorTest, EachButtonAppliesTheColourItsLabelShowedAtActivation)
{
    ColourSelector* picker = open();
    const char* captions[] = {"Buttons", "Slash", "Raw, Dly", "Misc", "Rem", "Black"};
    const QString colours[] = {"#ff0000", "#00ff00", "#0000ff", "#808000", "#808080", "#000000"};
    // Changed after the activation: the buttons keep what their labels show until the next one.
    state.colours.BTNColour = 0xFFFFFF;
    // Round 0 proves that the labels are kept: BTNColour is already white, yet button 0 still
    // shows and applies red. A click hides the picker, so each round shows it again, and the
    // document is opened afresh so that the last round's colour can't pass for this one's.
    for (int i = 0; i < kPickerButtons; ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_EQ(picker->Command1[i]->text(), captions[i]);
        EXPECT_EQ(picker->labelColour(i).name(), colours[i]);
        EXPECT_TRUE(picker->Label1[i]->styleSheet().contains(colours[i]));
        editor.open(DocKind::Joystick, "BTN T1 a b c d e");
        editor.box(DocKind::Joystick).setSelStart(4);
        editor.box(DocKind::Joystick).setSelLength(2);
        picker->show();
        picker->Command1[i]->click();
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(colourAt(editor.box(DocKind::Joystick), 4), colours[i]);
        EXPECT_EQ(editor.swatch.name(), colours[i]);
    }
    picker->Form_Activate();
    EXPECT_EQ(picker->labelColour(0).name(), "#ffffff") << "the next activation reads the settings again";
    state.colours.RemStatements = 0x0000FF;
    picker->show();
    EXPECT_EQ(picker->labelColour(5).name(), "#000000") << "Black stays black";
}

TEST_F(ColourSelectorTest, ColouringTheSelectionCountsAsAnEditButKeepsTheFileSaved)
{
    for (const DocKind doc : {DocKind::Joystick, DocKind::Macro}) {
        SCOPED_TRACE(int(doc));
        ColourHostFake host;
        host.open(DocKind::Joystick, "BTN T1 a\r\nRem one");
        host.open(DocKind::Macro, "Rem two\r\nx=a");
        host.tab = ColourHostFake::tabOf(doc);
        RichTextBox& box = host.box(doc);
        box.setSelStart(0);
        box.setSelLength(3);
        applyPickedColour(state, QColor("#808080"), kTargetEditor, &host);

        EXPECT_EQ(colourAt(box, 0), "#808080");
        EXPECT_EQ(colourAt(box, 3), "#000000");
        EXPECT_EQ(host.doc(doc).fileState(), 0) << "a saved file stays saved";
        EXPECT_EQ(host.view(doc).undoSteps, 1) << "the colour change is recorded like an edit";
        EXPECT_EQ(host.savedIconUpdates, 1);
        const DocKind other = doc == DocKind::Joystick ? DocKind::Macro : DocKind::Joystick;
        EXPECT_EQ(host.view(other).undoSteps, 0);
        EXPECT_EQ(colourAt(host.box(other), 0), "#000000");
    }
}

TEST_F(ColourSelectorTest, WithNothingSelectedOnlyTheNextTypedTextTakesTheColour)
{
    editor.open(DocKind::Joystick, "abc");
    RichTextBox& box = editor.box(DocKind::Joystick);
    // With the caret at the end and no selection, the colour becomes that of the insertion point:
    // "d", put in at 3, takes it, while "c" at 2 stays black.
    box.setSelStart(3);
    applyPickedColour(state, QColor("#ff0000"), kTargetEditor, &editor);
    EXPECT_EQ(editor.swatch.name(), "#ff0000");
    box.setSelText("d");
    EXPECT_EQ(colourAt(box, 2), "#000000");
    EXPECT_EQ(colourAt(box, 3), "#ff0000");
}

TEST_F(ColourSelectorTest, AProtectedDocumentTakesNoColour)
{
    editor.open(DocKind::Joystick, "abc");
    RichTextBox& box = editor.box(DocKind::Joystick);
    box.setSelStart(0);
    box.setSelLength(3);
    box.setLocked(true);
    editor.doc(DocKind::Joystick).setProtected(true);
    applyPickedColour(state, QColor("#ff0000"), kTargetEditor, &editor);
    EXPECT_EQ(editor.swatch.name(), "#ff0000");
    EXPECT_EQ(colourAt(box, 0), "#000000");
    EXPECT_EQ(editor.view(DocKind::Joystick).undoSteps, 0);
    EXPECT_EQ(editor.status.value(0), "untitled.b50 is protected and can't be edited.");
}

TEST_F(ColourSelectorTest, TargetsOtherThanAVisibleEditorLeaveTheDocumentsAlone)
{
    editor.open(DocKind::Joystick, "abc");
    RichTextBox& box = editor.box(DocKind::Joystick);
    box.setSelStart(0);
    box.setSelLength(3);
    editor.visible = false;
    applyPickedColour(state, QColor("#ff0000"), kTargetEditor, &editor);
    EXPECT_EQ(editor.swatch.name(), "#ff0000") << "the swatch shows it all the same";

    editor.visible = true;
    // An invalid colour marks the swatch as untouched; it was left red by the step before, which
    // would hide a red applied again.
    editor.swatch = QColor();
    for (int target : {1, 2, -1}) {
        applyPickedColour(state, QColor("#ff0000"), target, &editor); // no template editor is loaded
    }
    EXPECT_FALSE(editor.swatch.isValid());
    EXPECT_EQ(colourAt(box, 0), "#000000");
    EXPECT_EQ(editor.view(DocKind::Joystick).undoSteps, 0);
}

TEST_F(ColourSelectorTest, TheTemplateTargetColoursTheTemplateTextAndMarksItModified)
{
    TemplateFake form;
    form.text.setText("BTN T1 a");
    // Connected after setText, so that filling the box isn't counted and the one change expected
    // is the colouring.
    QObject::connect(&form.text, &RichTextBox::Change, [&] { ++form.changes; });
    form.text.setSelStart(0);
    form.text.setSelLength(3);
    state.windows.setLoaded(ToolWindow::TemplateForm, &form);
    ColourSelector* picker = open(1);
    picker->Command1[1]->click();
    EXPECT_EQ(form.label.name(), "#00ff00");
    EXPECT_EQ(colourAt(form.text, 0), "#00ff00");
    EXPECT_EQ(form.changes, 1) << "the template's change handler runs: it counts as modified";
    EXPECT_FALSE(editor.swatch.isValid()) << "the editor is not served";
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(ColourSelectorTest, LeavingHidesWithoutApplyingAndEscapeUnloads)
{
    editor.open(DocKind::Joystick, "abc");
    editor.box(DocKind::Joystick).setSelLength(3);
    ColourSelector* picker = open();
    EXPECT_EQ(ColourSelector::load(state, &editor), picker) << "one instance while loaded";

    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(picker, &deactivate);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_FALSE(editor.swatch.isValid());
    EXPECT_EQ(colourAt(editor.box(DocKind::Joystick), 0), "#000000");

    picker->show();
    QPointer<ColourSelector> alive(picker);
    QKeyEvent other(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(picker, &other);
    EXPECT_TRUE(picker->isVisible());
    QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(picker->Command1[2], &escape); // the focused button passes it on
    // Unloading ends in a deferred delete, which no event loop carries out here, so it is forced
    // before the pointer and the registry are checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(state.windows.loaded(ToolWindow::ColourSelector), nullptr);
    ColourSelector* again = ColourSelector::load(state, &editor);
    // Compared with null and not with the old picker, whose address the new one may have been
    // given.
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(state.windows.loaded(ToolWindow::ColourSelector), again) << "the next opener creates it anew";
}

TEST(ColourSelectorPlace, StandsUnderTheControlInsideTheScreen)
{
    // The first control ends at 50 + 13, and the gap of 2 gives 65. The right limit is 1280 - 87 =
    // 1193. Under the control at 950 the picker would reach 965 + 122 = 1087, past 1024, so it
    // goes above: 950 - 2 - 122 = 826.
    const QSize picker(87, 122);
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        QRect control;
        QPoint place;
    } cases[] = {
        {{100, 50, 23, 13}, {100, 65}},    // under it, two pixels apart
        {{1270, 50, 10, 13}, {1193, 65}},  // pulled in from the right edge
        {{-20, 50, 23, 13}, {0, 65}},      // and from the left
        {{100, 950, 23, 13}, {100, 826}},  // no room below: above it
    };
    for (const auto& c : cases)
        EXPECT_EQ(pickerPlace(c.control, 2, picker, screen), c.place) << c.control.x() << "," << c.control.y();
    // An empty screen rectangle sets no limits, so the place below at 965 is kept.
    EXPECT_EQ(pickerPlace({100, 950, 23, 13}, 2, picker, QRect()), QPoint(100, 965)) << "no screen known";
}

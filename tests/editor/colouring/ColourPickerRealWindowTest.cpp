// The colour picker the frame's swatch opens for the editor, used through the window system: offscreen and
// under X with twm, where the keyboard follows the pointer.
#include "editor/colouring/ColourSelector.h"
#include "support/EditorInFrame.h"
#include "support/UserInput.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct PickerProgram : EditorInFrame {
    PickerProgram() : EditorInFrame(kUsedBefore + "[Colours]\r\nRemStatements=8421504\r\n", QSize(900, 700))
    {
        UserInput::parkPointer();
        mum.move(0, 0);
        mum.setEditor(&editor);
        load();
    }
    ~PickerProgram() { delete state.windows.loaded(ToolWindow::ColourSelector); }

    Colouring::ColourSelector* picker() const
    {
        return state.windows.find<Colouring::ColourSelector>(ToolWindow::ColourSelector);
    }
    // The swatch clicked as the user clicks it: the picker comes up.
    [[nodiscard]] bool openPicker()
    {
        return UserInput::click(mum.Picture1()) && UserInput::waitFor([&] { return picker() && picker()->isVisible(); });
    }
    QString colourAt(DocKind kind, int pos)
    {
        box(kind).setSelStart(pos);
        box(kind).setSelLength(1);
        return box(kind).SelColor().name();
    }
};

TEST(ColourPickerRealWindow, AClickedColourColoursTheSelectionAndAClickOutsideOrEscapeApplyNone)
{
    PickerProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    p.open(DocKind::Joystick, "Rem one\r\nBTN T1 a", 0, 7);
    ASSERT_TRUE(p.openPicker());
    EXPECT_EQ(p.picker()->target(), Colouring::kTargetEditor);
    const QRect swatch(p.mum.Picture1()->mapToGlobal(QPoint(0, 0)), p.mum.Picture1()->size());
    EXPECT_EQ(p.picker()->pos(), QPoint(swatch.left(), swatch.bottom() + 3)) << "just under the swatch";

    // The pointer travels onto it (twm gives the keyboard to what it enters) and clicks "Rem".
    ASSERT_TRUE(UserInput::movePointer(p.picker()));
    EXPECT_TRUE(p.picker()->isVisible()) << "the pointer entering it leaves it open";
    ASSERT_TRUE(UserInput::click(p.picker()->Command1[4]));
    const QString rem = winColour(p.state.colours.RemStatements).name();
    ASSERT_TRUE(UserInput::waitFor([&] { return p.mum.swatchColour().name() == rem; }));
    EXPECT_FALSE(p.picker()->isVisible());
    EXPECT_TRUE(UserInput::waitFor([&] { return p.box(DocKind::Joystick).editor()->hasFocus(); }));
    EXPECT_EQ(p.colourAt(DocKind::Joystick, 0), rem);
    EXPECT_EQ(p.colourAt(DocKind::Joystick, 9), "#000000");
    EXPECT_EQ(p.editor.document(DocKind::Joystick).fileState(), 0) << "a saved file stays saved";

    // A click outside it closes it and colours nothing; Escape unloads it.
    p.box(DocKind::Joystick).setSelStart(9);
    p.box(DocKind::Joystick).setSelLength(3);
    ASSERT_TRUE(p.openPicker());
    ASSERT_TRUE(UserInput::click(p.box(DocKind::Joystick).editor()->viewport(), QPoint(300, 200)));
    ASSERT_TRUE(UserInput::waitFor([&] { return !p.picker() || !p.picker()->isVisible(); }));
    EXPECT_EQ(p.colourAt(DocKind::Joystick, 9), "#000000");
    ASSERT_TRUE(p.openPicker());
    ASSERT_TRUE(UserInput::keys("Escape"));
    ASSERT_TRUE(UserInput::waitFor([&] { return p.picker() == nullptr; }));
    EXPECT_EQ(p.mum.swatchColour().name(), rem);
    UserInput::parkPointer();
}

} // namespace

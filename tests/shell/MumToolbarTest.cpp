#include "settings/AppState.h"
#include "shell/MumToolbar.h"

#include <gtest/gtest.h>

namespace {

struct Click {
    int button;
    int tab;
    qint16 openBoth, saveBoth;
    const char* command;
};

TEST(MumToolbar, EachButtonRunsTheCommandOfItsTabAndOptions)
{
    const Click cases[] = {
        {1, 1, 0, 0, "mnuFileNewJoystick"},   {1, 2, 0, 0, "mnuFileNewMacro"},
        {2, 2, 0, 0, "MnuFileMacroLoad"},     {2, 1, 0, 0, "mnuFileJoystickLoad"},
        {2, 2, 1, 0, "mnuFileOpen"},          {3, 2, 0, 1, "mnuFileSaveBoth"},
        {3, 2, 0, 0, "mnuFileSave"},          {5, 2, 0, 0, "mnuFilePrintMacro"},
        {32, 2, 0, 0, "mnuViewColourMacro"},  {32, 1, 0, 0, "mnuViewColourJoystick"},
        {7, 2, 1, 1, "mnuEditCut"},           {47, 1, 0, 0, "mnuHelpContents"},
        {4, 1, 0, 0, ""},                     {29, 1, 0, 0, ""},
        {2, 1, 2, 0, "mnuFileJoystickLoad"}, // only 1 switches to both files
    };
    for (const Click& c : cases) {
        Options o;
        o.OpenBothOnToolbar = c.openBoth;
        o.SaveBothOnToolbar = c.saveBoth;
        EXPECT_EQ(MumToolbar::commandFor(c.button, c.tab, o), QString::fromUtf8(c.command))
            << "button " << c.button << " tab " << c.tab;
    }
}

TEST(MumToolbar, OpenAndSaveDescribeWhatTheyWillDo)
{
    Options o;
    o.OpenBothOnToolbar = 1;
    o.SaveBothOnToolbar = 0;
    EXPECT_EQ(MumToolbar::statusFor(2, o), "Open joystick file and its macro file");
    EXPECT_EQ(MumToolbar::tooltipFor(2, o), "Open joystick file and its macro file (F8)");
    EXPECT_EQ(MumToolbar::tooltipFor(3, o), "Save currently selected file (Ctrl+S)");
    o.OpenBothOnToolbar = 0;
    o.SaveBothOnToolbar = 1;
    EXPECT_EQ(MumToolbar::statusFor(2, o), "Open a file");
    EXPECT_EQ(MumToolbar::statusFor(3, o), "Save both files");
}

TEST(MumToolbar, EveryCommandButtonHasItsTextsAndAPicture)
{
    int separators = 0;
    for (int i = 1; i <= MumToolbar::kButtonCount; ++i) {
        const MumToolbar::Button& b = MumToolbar::button(i);
        if (b.kind == MumToolbar::Kind::Separator) {
            ++separators;
            continue;
        }
        EXPECT_TRUE(b.status && *b.status) << i;
        if (b.kind == MumToolbar::Kind::Button) {
            EXPECT_TRUE(b.tooltip && *b.tooltip) << i;
            EXPECT_TRUE(b.icon && *b.icon) << i;
            EXPECT_TRUE(b.command && *b.command) << i;
        }
    }
    EXPECT_EQ(separators, 11);
}

} // namespace

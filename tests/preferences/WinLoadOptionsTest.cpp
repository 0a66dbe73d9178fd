// The WinLoad option string from the Sticky tab's choices, without the widgets.
#include "preferences/WinLoadOptions.h"
#include "settings/AppState.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>

using namespace WinLoad;

namespace {

struct StringCase {
    const char* what;
    // The choices as read from the settings, in the order extra text, throttle, mouse option, row
    // in the mouse list, blanker and one more number.
    Parts stored;
    // The clicks and typing made after the stored values are filled in; empty when the stored
    // values alone are the case.
    std::function<void(Choices&)> choose;
    const char* string;
    std::array<const char*, 3> labels;
    // In these cases true exactly when the string holds a mouse switch.
    bool frameShown;
};

} // namespace

// The string starts with a blank and each switch brings a blank after it, with the extra text
// last, so no choice at all gives " ". Rows count from 0: row 5 of the middle option is /B6. A row
// the newly chosen option lacks falls back to the first, so B9 becomes A1, and going back then
// gives B1, not B9.
TEST(WinLoadOptions, TheChoicesMakeTheString)
{
    const StringCase cases[] = {
        {"nothing stored", Parts(), [](Choices&) {}, " ", {"T1", "n/a", "T6"}, false},
        {"WCS, B6, blanker, /Q", Parts(),
         [](Choices& c) {
             c.WinLoadThrottle_Click(1);
             c.OptionMouse_Click(1);
             c.MouseList_Click(1, 5);
             c.CheckUseBlanker_Click(true);
             c.ExtraText_Change(QStringLiteral("/Q"));
         },
         " /WCS /B6 /NB /Q", {"T1", "T6", "T3"}, true},
        {"B9, then 2 button", Parts(),
         [](Choices& c) {
             c.OptionMouse_Click(1);
             c.MouseList_Click(1, 8);
             c.OptionMouse_Click(0);
         },
         " /A1 ", {"T1", "n/a", "T6"}, true},
        {"B9, 2 button, 3 button again", Parts(),
         [](Choices& c) {
             c.OptionMouse_Click(1);
             c.MouseList_Click(1, 8);
             c.OptionMouse_Click(0);
             c.OptionMouse_Click(1);
         },
         " /B1 ", {"T1", "T6", "n/a"}, true},
        {"B4 carries over to C4", Parts(),
         [](Choices& c) {
             c.OptionMouse_Click(1);
             c.MouseList_Click(1, 3);
             c.OptionMouse_Click(2);
         },
         " /C4 ", {"T6", "n/a", "n/a"}, true},
        {"no mouse drops the switch", {QString(), 0, 1, 5, 0, 0}, [](Choices& c) { c.OptionMouse_Click(kNoMouse); },
         " /TQS ", {"T1", "T6", "T3"}, false},
        {"TQS, no mouse, extra cleared", {QStringLiteral("/X"), 0, 3, 0, 0, 0},
         [](Choices& c) { c.ExtraText_Change(QString()); }, " /TQS ", {"T1", "n/a", "T6"}, false},
        {"stored throttle 9 chooses none", {QString(), 9, 3, 0, 0, 0}, [](Choices&) {}, " ", {"T1", "n/a", "T6"}, false},
        {"stored row beyond the list", {QString(), 2, 0, 9, 1, 0}, [](Choices&) {}, " /A1 /NB ", {"T1", "n/a", "T6"}, true},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.what);
        Choices choices;
        // Filling comes first: the clicks act on the stored values, as they would on an opened
        // tab.
        choices.fill(c.stored);
        c.choose(choices);
        EXPECT_EQ(choices.WinLoadString, c.string);
        // Choosing no mouse hides the frame but leaves the labels as they were, which is why that
        // case still has those of B6.
        EXPECT_EQ(choices.labels, (std::array<QString, 3>{c.labels[0], c.labels[1], c.labels[2]}));
        EXPECT_EQ(choices.mouseFrameShown, c.frameShown);
    }
}

// Throttle 9 adds no switch to the string, yet the number itself must survive loading and saving.
TEST(WinLoadOptions, AStoredValueOutsideItsRangeIsWrittenBackAsStored)
{
    TempFolder dir;
    dir.write(QStringLiteral("Tarvik2.ini"), "[WinLoad]\r\nWinLoadThr=9\r\nWinLoadMouse=3\r\nWinLoadUse=1\r\n");
    AppState state(dir.path());
    Choices choices;
    choices.fill(GetWinloadStuff(state));
    EXPECT_EQ(choices.ThrottleChoice, 9);
    EXPECT_EQ(state.winLoad.WinLoadUse, 1);
    // The string is made by the choices and has to be put into the state before the save.
    state.winLoad.WinLoadString = choices.WinLoadString;
    SaveWinLoadStuff(state, &choices);
    // Three keys go in and eight come out, absent ones with their defaults. Numbers are written
    // with a blank after the "=", texts without; the blank after WinLoadString= is the string
    // itself.
    EXPECT_EQ(QString::fromLatin1(dir.read(QStringLiteral("Tarvik2.ini"))),
              "[WinLoad]\r\nWinLoadThr= 9\r\nWinLoadMouse= 3\r\nWinLoadUse= 1\r\nWinLoadExtra=\r\nWinLoadMouseType= 0\r\n"
              "WinLoadBlanker= 0\r\nWinLoadString= \r\nWinLoadStatusBarErrors= 0\r\n");
}

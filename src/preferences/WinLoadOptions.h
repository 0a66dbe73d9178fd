#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <span>

struct AppState;

// The WinLoad downloader's options as the Sticky tab builds them: the choices, the switch each gives
// and the option string they make, without the widgets.
namespace WinLoad {

inline constexpr const char* kThrottleCaptions[] = {"USE TQS", "USE WCS", "No throttle"};
inline constexpr const char* kThrottleSwitches[] = {" /TQS", " /WCS", ""};
inline constexpr const char* kMouseCaptions[] = {"2 button", "3 button", "Logitech", "No mouse"};
inline constexpr int kNoMouse = 3;
inline constexpr int kMouseLists = 3;

// One row of a mouse kind's mode list: its text (the switch is " /" and the text) and what the left,
// middle and right buttons give.
struct MouseRow {
    const char* row;
    const char* left;
    const char* middle;
    const char* right;
};
inline constexpr MouseRow kTwoButton[] = {
    {"A1", "T1", "n/a", "T6"}, {"A2", "T6", "n/a", "T1"}, {"A3", "T1", "n/a", "n/a"},
    {"A4", "T6", "n/a", "n/a"}, {"A5", "n/a", "n/a", "n/a"},
};
inline constexpr MouseRow kThreeButton[] = {
    {"B1", "T1", "T6", "n/a"}, {"B2", "T6", "T1", "n/a"}, {"B3", "T1", "n/a", "n/a"}, {"B4", "T6", "n/a", "n/a"},
    {"B5", "n/a", "n/a", "n/a"}, {"B6", "T1", "T6", "T3"}, {"B7", "T6", "T1", "T3"}, {"B8", "T1", "n/a", "T3"},
    {"B9", "T6", "n/a", "T3"}, {"B10", "n/a", "n/a", "T3"},
};
inline constexpr MouseRow kLogitech[] = {
    {"C1", "T1", "T6", "n/a"}, {"C2", "T6", "T1", "n/a"}, {"C3", "T1", "n/a", "n/a"}, {"C4", "T6", "n/a", "n/a"},
    {"C5", "n/a", "n/a", "n/a"}, {"C6", "T1", "T6", "T3"}, {"C7", "T6", "T1", "T3"}, {"C8", "T1", "n/a", "T3"},
    {"C9", "T6", "n/a", "T3"}, {"C10", "n/a", "n/a", "T3"},
};
// The mode list of each mouse kind but "No mouse".
inline constexpr std::array<std::span<const MouseRow>, kMouseLists> kMouseRows = {kTwoButton, kThreeButton, kLogitech};

// What the [WinLoad] part keys hold (their defaults when missing), and so what a filling replays.
struct Parts {
    QString ExtraOptions;
    qint16 ThrottleChoice = 2;
    qint16 MouseKind = kNoMouse;
    qint16 MouseModeIndex = 0;
    qint16 BlankerChoice = 0;
    qint16 WinLoadUse = 0;
};

// The tab's values and switches. Each handler acts as the user's choice does and rebuilds the string.
struct Choices {
    qint16 ThrottleChoice = 0;
    qint16 MouseKind = 0;
    qint16 MouseModeIndex = 0;
    qint16 BlankerChoice = 0;
    QString ExtraOptions;
    QString ThrottleSwitch;
    QString MouseSwitch;
    QString BlankerSwitch;
    QString ExtraSwitch;
    // What the controls show besides: the three value labels, the mode frame and which list is in front.
    std::array<QString, 3> labels;
    bool mouseFrameShown = false;
    int listInFront = 0;
    QString WinLoadString;

    void WinLoadThrottle_Click(int index);
    void OptionMouse_Click(int index);
    void MouseList_Click(int list, int position);
    void CheckUseBlanker_Click(bool ticked);
    void ExtraText_Change(const QString& text);
    void CreateWinLoadString();

    // The three lists filled, the first in front with its first row chosen.
    void FillMiceListBoxes();
    // Every control set from `parts` and its handler run, also for a value already shown; a value
    // outside its range chooses nothing and is kept as it is.
    void fill(const Parts& parts);
    // This opening's choices, to be replayed.
    Parts parts(qint16 winLoadUse) const;
};

// Reads the [WinLoad] keys: the shared string, switch and error flag into the state, the parts returned.
Parts GetWinloadStuff(AppState& state);
// Writes the [WinLoad] keys in one batch: the parts (only when `choices` is given, the tab having been
// filled in this opening), then the shared values.
void SaveWinLoadStuff(AppState& state, const Choices* choices);

} // namespace WinLoad

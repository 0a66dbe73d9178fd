#pragma once

#include <QString>

struct Options;

// The main toolbar's 47 buttons as data: what each runs, says and shows. The frame's engine reads it.
namespace MumToolbar {

inline constexpr int kButtonCount = 47;
inline constexpr int kSwatchButton = 29;
inline constexpr int kFirstExtra = 35;
inline constexpr int kLastExtra = 42;

enum class Kind : unsigned char { Button, Separator, Swatch };
// The option that switches a button to its both-files command.
enum class Both : unsigned char { None, OpenBothOnToolbar, SaveBothOnToolbar };

struct Button {
    Kind kind;
    const char* command;      // the editor's menu item run on a click (the joystick file's, where the tab decides)
    const char* macroCommand; // the macro file's, when the macro file's tab is selected; nullptr: the same
    Both both;
    const char* bothCommand;  // run when the option of `both` is 1
    const char* status;       // panel 1 while the pointer is over it
    const char* statusBoth;   // ... when the option of `both` is 1
    const char* tooltip;
    const char* tooltipBoth;
    const char* picture;      // the name of its picture among the program's own (scripts/make-toolbar-pictures)
    bool extra;               // switched by UseExtraButtons
    bool hiddenSeparator;     // hidden when HideSeparators is 1
};

// Button 1 to 47.
const Button& button(int index);

// The menu item a click runs for that button, the editor's selected tab and the options; empty for
// separators and the swatch's button.
QString commandFor(int index, int selectedTab, const Options& options);
// The resource path of that button's picture; empty for separators and the swatch's button.
QString pictureFor(int index);
// The resource path of a toolbar picture by its name ("print"), for other windows' buttons that do the
// same as a toolbar button.
QString picture(const char* name);
// The texts of panel 1 and of the tooltip for that button; empty for a separator.
QString statusFor(int index, const Options& options);
QString tooltipFor(int index, const Options& options);

} // namespace MumToolbar

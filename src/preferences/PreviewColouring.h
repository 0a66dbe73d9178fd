#pragma once

#include "settings/AppState.h"

#include <QString>
#include <QStringView>

#include <span>
#include <vector>

// The colouring of the two fixed samples on the Colours/Fonts tab. It is the preview's own, not the
// editor's: a few passes, each a token found without regard to case anywhere in the text, whose rules
// the user can see at once when a colour changes. Positions count a line end as two characters, as the
// text holds CR LF.
namespace PreviewColouring {

// A colour setting of the scheme; nullptr stands for black, which no pass paints with.
using Setting = qint32 ColourScheme::*;

enum class PassKind {
    Button,  // the token, the character after it, then up to the next blank (a line end does not stop it)
    Slash,   // the token and the character after it
    Bracket, // the token, then the first ")" after it alone
    Keyword, // the match alone
    Remark,  // the token, then up to the line's end
};

struct Pass {
    const char* token;
    Setting setting;
    PassKind kind;
};

// The passes of each pane in the order they run; where two paint one character the later wins.
inline constexpr Pass kJoystickPasses[] = {
    {"BTN", &ColourScheme::BTNColour, PassKind::Button},
    {"/", &ColourScheme::SlashColour, PassKind::Slash},
    {"RAW (", &ColourScheme::RAWColour, PassKind::Bracket},
    {"ANT", &ColourScheme::MiscellaneousColour, PassKind::Keyword},
    {"RNG", &ColourScheme::MiscellaneousColour, PassKind::Keyword},
    {"USE", &ColourScheme::MiscellaneousColour, PassKind::Keyword},
    {"MT", &ColourScheme::MiscellaneousColour, PassKind::Keyword},
    {"MDEF", &ColourScheme::MiscellaneousColour, PassKind::Keyword},
    {"MTYPE", &ColourScheme::MiscellaneousColour, PassKind::Keyword},
    {"RATE", &ColourScheme::MiscellaneousColour, PassKind::Keyword},
    {"Rem", &ColourScheme::RemStatements, PassKind::Remark},
};
inline constexpr Pass kMacroPasses[] = {
    {"BTN", &ColourScheme::BTNColour, PassKind::Button},
    {"/", &ColourScheme::SlashColour, PassKind::Slash},
    {"RAW (", &ColourScheme::RAWColour, PassKind::Bracket},
    {"DLY(", &ColourScheme::RAWColour, PassKind::Bracket},
    {"Rem", &ColourScheme::RemStatements, PassKind::Remark},
};

enum class Pane { Joystick, Macro };

// The fixed sample a pane shows, CR LF after every line.
QString sample(Pane pane);
// The pane's background setting and its passes.
Setting background(Pane pane);
std::span<const Pass> passes(Pane pane);

// The colour elements of the tab's list, in the order they are added to it: the text the list shows,
// the setting it names, the sample tab brought to the front before the colour dialog opens (kNoTab: the
// one in front stays), and the panes whose passes of that setting run again once a colour is chosen (of
// a background element, the pane's background and the editor's document box).
inline constexpr int kNoTab = -1;
struct Element {
    const char* text;
    Setting setting;
    int tab;
    bool joystickPane;
    bool macroPane;
};
inline constexpr Element kElements[] = {
    {"Background: Joystick", &ColourScheme::BackgroundColour, 0, true, false},
    {"Rem statements", &ColourScheme::RemStatements, kNoTab, true, true},
    // The macro sample holds no button, so its button pass is not run again.
    {"Buttons", &ColourScheme::BTNColour, 0, true, false},
    {"Slash modifiers", &ColourScheme::SlashColour, kNoTab, true, true},
    {"Raw statements", &ColourScheme::RAWColour, kNoTab, true, true},
    {"Miscellaneous", &ColourScheme::MiscellaneousColour, 0, true, false},
    {"Background: Macro", &ColourScheme::MacroBackgroundColour, 1, false, true},
};
// The element whose text is exactly `text`, or nullptr.
const Element* element(QStringView text);

// The searches the passes use. find: the first match of `what` at or after `from`, any case, inside a
// word too; -1 when there is none. spanNot: the end of the stretch from `from` over characters that are
// not in `stop` (the end of the text when none is).
int find(QStringView text, QStringView what, int from);
int spanNot(QStringView text, int from, QStringView stop);

// One stretch of characters a pass paints.
struct Run {
    int start;
    int length;
    Setting setting;
};
// What one pass paints on the text, in the order it paints it.
std::vector<Run> passRuns(QStringView text, const Pass& pass);

// Each character's setting after the passes have run in order (nullptr: black).
std::vector<Setting> characterSettings(QStringView text, std::span<const Pass> passes);
// The same as stretches of one setting each, black left out, in text order: what a painter paints.
std::vector<Run> paintRuns(QStringView text, std::span<const Pass> passes);
// The passes of `passes` that paint with `setting`, in their order.
std::vector<Pass> passesOf(std::span<const Pass> passes, Setting setting);

} // namespace PreviewColouring

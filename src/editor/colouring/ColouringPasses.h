#pragma once

#include <QtGlobal>

#include <array>
#include <span>
#include <string_view>

// The controller language as the colouring knows it: a fixed list of literals, each searched through
// the whole text in a pass of its own. Passes run in table order and a later pass recolours what an
// earlier one coloured. The joystick file's table is the base; the macro file and the template editor
// use it with the few rows that differ for them.
namespace Colouring {

// The five colour settings of the colour scheme, plus the plain text colour (black).
enum class ColourSetting : quint8 { Plain, BTNColour, SlashColour, RAWColour, MiscellaneousColour, RemStatements };
inline constexpr int kColourSettingCount = 6;

// Find options, with the values of the box's find.
enum FindOption : quint8 { NoOptions = 0, WholeWord = 2, MatchCase = 4 };

enum class TokenClass : quint8 {
    BtnStatement,     // the word, the character after it, then up to the next blank
    SlashModifier,    // the slash and the character after it, when it opens a modifier
    BracketStatement, // the opener and the next ")"
    CommandWord,      // the word alone, when its condition holds
    PortStatement,    // up to the next capital "S" in the pass colour, the rest of the line in the tail colour
    DefStatement,     // as BtnStatement, the word and the character after it only when the condition holds
    Comment,          // the marker and the rest of its line
};

enum class Condition : quint8 {
    None,        // always
    Blank,       // the character right after the word is a blank
    Bracket,     // the first or second character after the word is "("
    BracketNext, // the first character after the word is "("
};

// The three phases carry their own progress: the match position in the statement and comment phases,
// a count of finished passes in the command phase.
enum class Phase : quint8 { Statements, Commands, Comments };

struct Pass {
    std::u16string_view literal;
    quint8 options = NoOptions;
    TokenClass tokenClass = TokenClass::CommandWord;
    Condition condition = Condition::None;
    ColourSetting colour = ColourSetting::Plain;
    ColourSetting tailColour = ColourSetting::Plain; // the word after a BTN or DEF, the rest of a PortB line
    bool made = true;                                // false: the pass is left out
    Phase phase = Phase::Commands;
    const char* status = nullptr; // status text shown before the pass, none when null
    qint8 progressAfter = -1;     // progress value after the pass, -1 leaves it

    constexpr bool operator==(const Pass& o) const
    {
        return literal == o.literal && options == o.options && tokenClass == o.tokenClass
            && condition == o.condition && colour == o.colour && tailColour == o.tailColour && made == o.made
            && phase == o.phase && progressAfter == o.progressAfter
            && std::string_view(status ? status : "") == std::string_view(o.status ? o.status : "");
    }
};

inline constexpr int kPassCount = 36;
using PassTable = std::array<Pass, kPassCount>;

namespace detail {
using enum TokenClass;
using enum Condition;
using enum ColourSetting;
using enum Phase;
inline constexpr quint8 WW = WholeWord;
inline constexpr quint8 WWMC = WholeWord | MatchCase;
inline constexpr const char* kBtnText = "Applying colour to BTN statements ...";
inline constexpr const char* kSlashText = "Applying colour to / modifiers ...";
inline constexpr const char* kRawText = "Applying colour to RAW statements ...";
inline constexpr const char* kDlyText = "Applying colour to DLY statements ...";
inline constexpr const char* kRptText = "Applying colour to RPT statements ...";
inline constexpr const char* kCommandsText = "Applying colour to USE,ANT,MDEF etc. commands ...";
inline constexpr const char* kRemText = "Applying colour to Rem comments ...";
inline constexpr const char* kTildeText = "Applying colour to ~ comments ...";

// A row that a variant replaces: its pass number (1-based) and the whole new row.
struct PassChange {
    int number;
    Pass pass;
};

template <std::size_t N>
constexpr PassTable withChanges(PassTable table, const std::array<PassChange, N>& changes)
{
    for (const PassChange& c : changes)
        table[c.number - 1] = c.pass;
    return table;
}
} // namespace detail

// The joystick file's passes, in the order they run.
inline constexpr PassTable joystickPasses = [] {
    using namespace detail;
    return PassTable{{
        /*  1 */ {u"BTN", WW, BtnStatement, None, BTNColour, BTNColour, true, Statements, kBtnText, 0},
        /*  2 */ {u"/", NoOptions, SlashModifier, None, SlashColour, Plain, true, Statements, kSlashText, 0},
        /*  3 */ {u"RAW (", NoOptions, BracketStatement, None, RAWColour, Plain, true, Statements, kRawText, 0},
        /*  4 */ {u"RAW(", NoOptions, BracketStatement, None, RAWColour, Plain, true, Statements, kRawText, 0},
        /*  5 */ {u"DLY(", NoOptions, BracketStatement, None, RAWColour, Plain, true, Statements, kDlyText, 0},
        /*  6 */ {u"RPT(", NoOptions, BracketStatement, None, RAWColour, Plain, true, Statements, kRptText, 0},
        /*  7 */ {u"ANT", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, kCommandsText, 1},
        /*  8 */ {u"RNG", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 2},
        /*  9 */ {u"USE", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 3},
        /* 10 */ {u"MT", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 4},
        /* 11 */ {u"MDEF", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 5},
        /* 12 */ {u"RATE", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 6},
        /* 13 */ {u"PortB", NoOptions, PortStatement, None, MiscellaneousColour, BTNColour, true, Commands, nullptr, 7},
        /* 14 */ {u"JSX", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 8},
        /* 15 */ {u"JSY", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 9},
        /* 16 */ {u"RDDR", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 10},
        /* 17 */ {u"THR", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 11},
        /* 18 */ {u"SWAPTG", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, -1},
        /* 19 */ {u"RKR UP", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, -1},
        /* 20 */ {u"RKR DN", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, -1},
        /* 21 */ {u"AND", WWMC, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, -1},
        /* 22 */ {u"NOT", WWMC, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, -1},
        /* 23 */ {u"OR", WWMC, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, -1},
        /* 24 */ {u"DEF", WWMC, DefStatement, None, BTNColour, BTNColour, true, Commands, nullptr, -1},
        /* 25 */ {u"F22RST", WWMC, CommandWord, None, MiscellaneousColour, Plain, true, Commands, nullptr, -1},
        /* 26 */ {u"CMPLT", MatchCase, CommandWord, Bracket, MiscellaneousColour, Plain, true, Commands, nullptr, -1},
        /* 27 */ {u"CMPGT", MatchCase, CommandWord, Bracket, MiscellaneousColour, Plain, true, Commands, nullptr, -1},
        /* 28 */ {u"DELAY", MatchCase, CommandWord, Bracket, RAWColour, Plain, true, Commands, nullptr, -1},
        /* 29 */ {u"PULSE", MatchCase, CommandWord, Bracket, RAWColour, Plain, true, Commands, nullptr, 12},
        /* 30 */ {u"GAME1", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 13},
        /* 31 */ {u"GAME2", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, -1},
        /* 32 */ {u"NULLCHR", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 14},
        /* 33 */ {u"@digitalthrottle", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 15},
        /* 34 */ {u"Rem", WW, Comment, None, RemStatements, Plain, true, Comments, kRemText, 0},
        /* 35 */ {u"~", NoOptions, Comment, None, RemStatements, Plain, true, Comments, kRemText, 0},
        /* 36 */ {u"//", NoOptions, Comment, None, RemStatements, Plain, true, Comments, kRemText, 0},
    }};
}();

// The macro file's rows that differ: no PortB or rocker passes, case-sensitive ANT and RNG, bracket words
// that want "(" right after them, the "~" status text, and progress step 12 after "SWAPTG" (step 7,
// after the PortB pass it leaves out, never shows).
inline constexpr std::array macroPassChanges = [] {
    using namespace detail;
    return std::array<PassChange, 12>{{
        {7, {u"ANT", WWMC, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, kCommandsText, 1}},
        {8, {u"RNG", WWMC, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 2}},
        {13, {u"PortB", NoOptions, PortStatement, None, MiscellaneousColour, BTNColour, false, Commands, nullptr, -1}},
        {18, {u"SWAPTG", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 12}},
        {19, {u"RKR UP", WW, CommandWord, Blank, MiscellaneousColour, Plain, false, Commands, nullptr, -1}},
        {20, {u"RKR DN", WW, CommandWord, Blank, MiscellaneousColour, Plain, false, Commands, nullptr, -1}},
        {26, {u"CMPLT", WWMC, CommandWord, BracketNext, MiscellaneousColour, Plain, true, Commands, nullptr, -1}},
        {27, {u"CMPGT", WWMC, CommandWord, BracketNext, MiscellaneousColour, Plain, true, Commands, nullptr, -1}},
        {28, {u"DELAY", MatchCase, CommandWord, BracketNext, RAWColour, Plain, true, Commands, nullptr, -1}},
        {29, {u"PULSE", MatchCase, CommandWord, BracketNext, RAWColour, Plain, true, Commands, nullptr, -1}},
        {35, {u"~", NoOptions, Comment, None, RemStatements, Plain, true, Comments, kTildeText, 0}},
        {36, {u"//", NoOptions, Comment, None, RemStatements, Plain, true, Comments, kTildeText, -1}},
    }};
}();
inline constexpr PassTable macroPasses = detail::withChanges(joystickPasses, macroPassChanges);

// The template editor's rows that differ: "DEF" and the character after it take the command colour,
// and only before a blank; progress step 12 follows "SWAPTG".
inline constexpr std::array templatePassChanges = [] {
    using namespace detail;
    return std::array<PassChange, 3>{{
        {18, {u"SWAPTG", WW, CommandWord, Blank, MiscellaneousColour, Plain, true, Commands, nullptr, 12}},
        {24, {u"DEF", WWMC, DefStatement, Blank, MiscellaneousColour, BTNColour, true, Commands, nullptr, -1}},
        {29, {u"PULSE", MatchCase, CommandWord, Bracket, RAWColour, Plain, true, Commands, nullptr, -1}},
    }};
}();
inline constexpr PassTable templatePasses = detail::withChanges(joystickPasses, templatePassChanges);

// Generated statements and macro lines that the tools insert: the joystick file's passes without
// "NULLCHR", and quiet (a few lines go in at once, so no status texts and no progress steps).
inline constexpr PassTable transferPasses = [] {
    PassTable table = joystickPasses;
    for (Pass& pass : table) {
        pass.status = nullptr;
        pass.progressAfter = -1;
    }
    table[31].made = false; // "NULLCHR"
    return table;
}();

// Key syntax from the key-syntax generator: RAW codes, slash modifiers, delays and remarks. The delay
// and remark passes tell the user what they colour and report each match as progress.
inline constexpr std::array<Pass, 4> keySyntaxPasses = [] {
    using namespace detail;
    return std::array<Pass, 4>{{
        {u"RAW (", NoOptions, BracketStatement, None, RAWColour, Plain, true, Statements, nullptr, -1},
        {u"/", NoOptions, SlashModifier, None, SlashColour, Plain, true, Statements, nullptr, -1},
        {u"DLY(", NoOptions, BracketStatement, None, RAWColour, Plain, true, Statements, kDlyText, 0},
        {u"Rem", WW, Comment, None, RemStatements, Plain, true, Comments, kRemText, 0},
    }};
}();

} // namespace Colouring

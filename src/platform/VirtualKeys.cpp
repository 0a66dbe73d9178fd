#include "platform/VirtualKeys.h"

#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace VirtualKeys {
namespace {

struct Code {
    int from;
    int vk;
};

// Evdev key codes of a UK 105-key keyboard. The punctuation follows the UK layout's virtual keys:
// ' is 192, # 222, ` 223 and the key beside the left Shift (\) 220.
constexpr Code kEvdev[] = {
    {1, 27},    {2, 49},    {3, 50},    {4, 51},    {5, 52},    {6, 53},    {7, 54},    {8, 55},
    {9, 56},    {10, 57},   {11, 48},   {12, 189},  {13, 187},  {14, 8},    {15, 9},    {16, 81},
    {17, 87},   {18, 69},   {19, 82},   {20, 84},   {21, 89},   {22, 85},   {23, 73},   {24, 79},
    {25, 80},   {26, 219},  {27, 221},  {28, 13},   {29, 17},   {30, 65},   {31, 83},   {32, 68},
    {33, 70},   {34, 71},   {35, 72},   {36, 74},   {37, 75},   {38, 76},   {39, 186},  {40, 192},
    {41, 223},  {42, 16},   {43, 222},  {44, 90},   {45, 88},   {46, 67},   {47, 86},   {48, 66},
    {49, 78},   {50, 77},   {51, 188},  {52, 190},  {53, 191},  {54, 16},   {55, 106},  {56, 18},
    {57, 32},   {58, 20},   {59, 112},  {60, 113},  {61, 114},  {62, 115},  {63, 116},  {64, 117},
    {65, 118},  {66, 119},  {67, 120},  {68, 121},  {69, 144},  {70, 145},  {71, 36},   {72, 38},
    {73, 33},   {74, 109},  {75, 37},   {76, 12},   {77, 39},   {78, 107},  {79, 35},   {80, 40},
    {81, 34},   {82, 45},   {83, 46},   {86, 220},  {87, 122},  {88, 123},  {96, 13},   {97, 17},
    {98, 111},  {99, 44},   {100, 18},  {102, 36},  {103, 38},  {104, 33},  {105, 37},  {106, 39},
    {107, 35},  {108, 40},  {109, 34},  {110, 45},  {111, 46},  {119, 19},  {125, 91},  {126, 92},
    {127, 93},  {183, 124}, {184, 125}, {185, 126}, {186, 127},
};

// Unshifted keys by their Qt key, for events without a scan code.
constexpr Code kQtKeys[] = {
    {Qt::Key_Escape, 27},     {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},     {Qt::Key_Backspace, 8},
    {Qt::Key_Return, 13},     {Qt::Key_Enter, 13},       {Qt::Key_Insert, 45},     {Qt::Key_Delete, 46},
    {Qt::Key_Pause, 19},      {Qt::Key_Print, 44},       {Qt::Key_Clear, 12},      {Qt::Key_Home, 36},
    {Qt::Key_End, 35},        {Qt::Key_Left, 37},        {Qt::Key_Up, 38},         {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},       {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},   {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},         {Qt::Key_AltGr, 18},      {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},       {Qt::Key_CapsLock, 20},    {Qt::Key_NumLock, 144},   {Qt::Key_ScrollLock, 145},
    {Qt::Key_Space, 32},      {Qt::Key_Semicolon, 186},  {Qt::Key_Equal, 187},     {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},     {Qt::Key_Period, 190},     {Qt::Key_Slash, 191},     {Qt::Key_Apostrophe, 192},
    {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221}, {Qt::Key_NumberSign, 222},
    {Qt::Key_QuoteLeft, 223},
};

// Keypad keys by their Qt key: the digit with Num Lock on, the navigation key with it off.
struct KeypadCode {
    int qtKey;
    int vk;
    int navigation; // the code with Shift held: Num Lock's other state, as Windows gives it
};
constexpr KeypadCode kKeypad[] = {
    {Qt::Key_0, 96, 45},       {Qt::Key_1, 97, 35},       {Qt::Key_2, 98, 40},      {Qt::Key_3, 99, 34},
    {Qt::Key_4, 100, 37},      {Qt::Key_5, 101, 12},      {Qt::Key_6, 102, 39},     {Qt::Key_7, 103, 36},
    {Qt::Key_8, 104, 38},      {Qt::Key_9, 105, 33},      {Qt::Key_Period, 110, 46}, {Qt::Key_Comma, 110, 46},
    {Qt::Key_Asterisk, 106, 106}, {Qt::Key_Plus, 107, 107}, {Qt::Key_Minus, 109, 109}, {Qt::Key_Slash, 111, 111},
    {Qt::Key_Enter, 13, 13},   {Qt::Key_Return, 13, 13},  {Qt::Key_Insert, 45, 45}, {Qt::Key_End, 35, 35},
    {Qt::Key_Down, 40, 40},    {Qt::Key_PageDown, 34, 34}, {Qt::Key_Left, 37, 37},  {Qt::Key_Clear, 12, 12},
    {Qt::Key_Right, 39, 39},   {Qt::Key_Home, 36, 36},    {Qt::Key_Up, 38, 38},     {Qt::Key_PageUp, 33, 33},
    {Qt::Key_Delete, 46, 46},
};

template <typename Table>
int lookUp(const Table& table, int from)
{
    const auto* hit = std::find_if(std::begin(table), std::end(table), [from](const Code& c) { return c.from == from; });
    return hit == std::end(table) ? 0 : hit->vk;
}

} // namespace

int fromEvdev(int evdevCode) { return lookUp(kEvdev, evdevCode); }

int fromQtKey(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // the same codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return 112 + (qtKey - Qt::Key_F1);
    return lookUp(kQtKeys, qtKey);
}

int fromKeypadKey(int qtKey, bool shiftDown)
{
    const auto* hit = std::find_if(std::begin(kKeypad), std::end(kKeypad),
                                   [qtKey](const KeypadCode& c) { return c.qtKey == qtKey; });
    if (hit == std::end(kKeypad))
        return 0;
    // A digit with Shift held means Num Lock is off and Shift chose the digit; Windows gives the
    // navigation key then, as it does for Shift with Num Lock on.
    return shiftDown ? hit->navigation : hit->vk;
}

int virtualKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier)
        if (const int vk = fromKeypadKey(key, event.modifiers() & Qt::ShiftModifier))
            return vk;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    // X11 and Wayland both add 8 to the evdev code.
    const int scan = int(event.nativeScanCode());
    if (scan > 8)
        if (const int vk = fromEvdev(scan - 8))
            return vk;
    return fromQtKey(key);
}

int shiftBits(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers m = event.modifiers();
    int bits = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    int own = 0;
    switch (event.key()) {
    case Qt::Key_Shift: own = 1; break;
    case Qt::Key_Control: own = 2; break;
    case Qt::Key_Alt: own = 4; break;
    default: return bits;
    }
    return event.type() == QEvent::KeyRelease ? (bits & ~own) : (bits | own);
}

} // namespace VirtualKeys

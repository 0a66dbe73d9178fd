/*
 * Turns a virtual-key code and modifier bits into the texts the key tester logs, and holds the
 * state behind its colours and auto-clear. The text functions are table lookups without state, and
 * WhichKey builds on them to decide whether a key is dealt with at key down. Auto-clear runs as a
 * cycle: a key up asks for the timer, timedOut marks a clear as pending, and the next key down
 * collects it.
 */
#include "keysyntax/KeyTestLogic.h"

#include "settings/AppState.h"

#include <algorithm>
#include <iterator>

namespace KeyTest {
namespace {

struct Name {
    int code;
    const char* name;
};

// The punctuation follows the UK layout; 42 is "PrintScreen", and 44 (the Print key itself) has no name.
constexpr Name kNames[] = {
    {8, "BackSpace"},   {9, "TAB"},          {12, "CLEAR (KP5)"}, {13, "Enter"},      {19, "PAUSE"},
    {20, "CAPSLOCK"},   {27, "Escape"},      {32, "SpaceBar"},    {33, "PageUP"},     {34, "PageDOWN"},
    {35, "END"},        {36, "HOME"},        {37, "LeftARROW"},   {38, "UpARROW"},    {39, "RightARROW"},
    {40, "DownARROW"},  {42, "PrintScreen"}, {45, "INSERT"},      {46, "DELETE"},     {96, "KP 0"},
    {97, "KP 1"},       {98, "KP 2"},        {99, "KP 3"},        {100, "KP 4"},      {101, "KP 5"},
    {102, "KP 6"},      {103, "KP 7"},       {104, "KP 8"},       {105, "KP 9"},      {106, "KP *"},
    {107, "KP +"},      {108, "KP ENTER"},   {109, "KP -"},       {110, "KP ."},      {111, "KP /"},
    {112, "F1"},        {113, "F2"},         {114, "F3"},         {115, "F4"},        {116, "F5"},
    {117, "F6"},        {118, "F7"},         {119, "F8"},         {120, "F9"},        {121, "F10"},
    {122, "F11"},       {123, "F12"},        {124, "F13"},        {125, "F14"},       {126, "F15"},
    {127, "F16"},       {186, ";"},          {187, "="},          {188, ","},         {189, "-"},
    {190, "."},         {191, "/"},          {192, "'"},          {219, "["},         {220, "\\"},
    {221, "]"},         {222, "#"},          {223, "`"},
};

// Indexed by the modifier bits, so the order is fixed: 5 is Alt 4 plus Shift 1, "Shift Alt ". The
// words end in a blank so that a key name can follow directly.
constexpr const char* kWords[8] = {"", "Shift ", "Ctrl ", "Shift Ctrl ", "Alt ", "Shift Alt ", "Ctrl Alt ", "Shift Ctrl Alt "};
constexpr const char* kModifierNames[8] = {"", "SHF", "CTRL", "SHF & CTRL", "ALT", "SHF & ALT", "CTRL & ALT", "SHF & CTRL & ALT"};

} // namespace

QString keyName(int keyCode)
{
    const auto* hit = std::find_if(std::begin(kNames), std::end(kNames), [keyCode](const Name& n) { return n.code == keyCode; });
    return hit == std::end(kNames) ? QString() : QString::fromLatin1(hit->name);
}

QString modifierWords(int shift) { return QString::fromLatin1(kWords[shift & 7]); }
QString modifierName(int shift) { return QString::fromLatin1(kModifierNames[shift & 7]); }

QString eventLine(int keyCode, const QString& name)
{
    QString line = QStringLiteral("Keycode: ") + QString::number(keyCode);
    if (!name.isEmpty())
        line += QStringLiteral(" + ") + name;
    return line + QStringLiteral("\r\n");
}

KeyEntry WhichKey(int keyCode, int shift)
{
    if (keyCode == 17 || keyCode == 18)
        return {QString(), true};
    const QString name = keyName(keyCode);
    if (!name.isEmpty())
        return {QLatin1Char(' ') + modifierWords(shift) + name, true};
    // Shift alone (1) falls through unhandled, so the typed character can be logged instead. From
    // 2 up, Ctrl or Alt is held: code 65 with 3 gives " Shift Ctrl a".
    if (shift >= 2) {
        if (keyCode == 16)
            return {QString(), true};
        // A key without a code (0), or one whose code is no printable character, shows as its modifiers alone.
        const QChar c = QChar(keyCode).toLower();
        return {QLatin1Char(' ') + modifierWords(shift) + (c.isPrint() ? QString(c) : QString()), true};
    }
    return {};
}

qint32 ColourRotation::next(const ColourScheme& c)
{
    // Steps before choosing: from the initial 1 the calls give SlashColour, RAWColour and
    // MiscellaneousColour, then 5 lands in the default, which wraps to 0 with RemStatements.
    ++m_index;
    switch (m_index) {
    case 1: return c.BTNColour;
    case 2: return c.SlashColour;
    case 3: return c.RAWColour;
    case 4: return c.MiscellaneousColour;
    default: m_index = 0; return c.RemStatements;
    }
}

bool AutoClear::choose(int index)
{
    // A clear left pending under the previous choice must not fire under the new one.
    m_pending = false;
    if (index == m_checked) {
        m_checked = -1;
        return false;
    }
    m_checked = index;
    return true;
}

bool AutoClear::keyDown()
{
    const bool clear = m_pending;
    // Taken once: without the reset, another key down before the next key up would empty the logs
    // again.
    m_pending = false;
    return clear;
}

bool AutoClear::keyUp()
{
    m_pending = false;
    return isOn();
}

} // namespace KeyTest

#include "document/UndoHistory.h"

#include <algorithm>
#include <iterator>

namespace {

// Which typed characters open an undo step. The first matching row decides.
enum class KeyCase : quint8 { BlankIntoEmptyText, SingleSnapshot, Blank, Enter, Backspace, AnyOther };
enum class Arming : quint8 { Off, On, UnlessLastWasBlank, UnlessLastWasEnter };
enum class Flag : quint8 { Keep, Clear, Set };

struct KeyRule {
    KeyCase when;
    Arming arming;
    Flag lastSpace;
    Flag lastEnter;
};

constexpr KeyRule kKeyRules[] = {
    {KeyCase::BlankIntoEmptyText, Arming::Off, Flag::Keep, Flag::Keep},
    {KeyCase::SingleSnapshot, Arming::On, Flag::Keep, Flag::Keep},
    {KeyCase::Blank, Arming::UnlessLastWasBlank, Flag::Set, Flag::Clear},
    {KeyCase::Enter, Arming::UnlessLastWasEnter, Flag::Clear, Flag::Set},
    {KeyCase::Backspace, Arming::On, Flag::Keep, Flag::Keep},
    {KeyCase::AnyOther, Arming::Off, Flag::Clear, Flag::Clear},
};

constexpr int kBlank = 32;
constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kTab = 9;

bool matches(KeyCase when, int code, bool textEmpty, int count)
{
    switch (when) {
    case KeyCase::BlankIntoEmptyText: return code == kBlank && textEmpty;
    case KeyCase::SingleSnapshot: return count == 1;
    case KeyCase::Blank: return code == kBlank;
    case KeyCase::Enter: return code == kEnter;
    case KeyCase::Backspace: return code == kBackspace;
    case KeyCase::AnyOther: return true;
    }
    return false;
}

void apply(Flag f, bool& value)
{
    if (f != Flag::Keep)
        value = f == Flag::Set;
}

QString counted(const QString& text, int n)
{
    return n > 0 ? QStringLiteral("%1 (%2)").arg(text).arg(n) : text;
}

} // namespace

void UndoHistory::setAt(int position, const TextSnapshot& snapshot)
{
    if (position >= 1 && position <= count())
        m_stack[static_cast<size_t>(position - 1)].state = snapshot;
}

void UndoHistory::reset(const TextSnapshot& current)
{
    m_stack.clear();
    m_stack.push_back({current, std::nullopt, 0});
    m_index = 1;
    m_lastKeySpace = false;
    m_lastKeyEnter = false;
}

void UndoHistory::push(int undoMax)
{
    // A hand-edited UndoMax of 0 or below keeps the newest state alone. The copy is taken before the
    // oldest goes, which is the newest itself when only one is held.
    Step newest = m_stack.front();
    if (count() > std::max(undoMax, 0))
        m_stack.pop_back();
    m_stack.push_front(std::move(newest));
}

bool UndoHistory::record(const TextSnapshot& state, int undoMax, bool armed, std::optional<int> changeStart,
                         int shownLength)
{
    bool open = armed;
    if (m_index > 1) {
        // The undone states can no longer be reached by a Redo that makes sense: drop them, so the
        // state shown becomes the newest, and keep it as the step's older side.
        m_stack.erase(m_stack.begin(), std::next(m_stack.begin(), m_index - 1));
        m_index = 1;
        open = true;
    }
    if (open) {
        push(undoMax);
        if (count() > 1) {
            m_stack[1].undoCaret = changeStart;
            m_stack[1].undoShownLength = changeStart ? shownLength : 0;
        }
    }
    m_stack.front() = {state, std::nullopt, 0};
    m_index = 1;
    return open;
}

std::optional<int> typedCharacter(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const int code = text.at(0).unicode();
    // Backspace, Tab and Enter type (or take away) text; other control characters come with keys that
    // type nothing (Delete's U+007F, Esc, Ctrl+letter) and must leave the grouping to the change.
    if ((code < 0x20 || code == 0x7f) && code != kBackspace && code != kTab && code != kEnter)
        return std::nullopt;
    return code;
}

bool UndoHistory::keyPress(int code, bool textEmpty, bool armed)
{
    for (const KeyRule& rule : kKeyRules) {
        if (!matches(rule.when, code, textEmpty, count()))
            continue;
        switch (rule.arming) {
        case Arming::Off: armed = false; break;
        case Arming::On: armed = true; break;
        case Arming::UnlessLastWasBlank: armed = !m_lastKeySpace; break;
        case Arming::UnlessLastWasEnter: armed = !m_lastKeyEnter; break;
        }
        apply(rule.lastSpace, m_lastKeySpace);
        apply(rule.lastEnter, m_lastKeyEnter);
        break;
    }
    return armed;
}

bool UndoHistory::undo()
{
    if (m_index >= count())
        return false;
    ++m_index;
    return true;
}

bool UndoHistory::redo()
{
    if (m_index <= 1)
        return false;
    --m_index;
    return true;
}

UndoMenuTexts undoMenuTexts(int count, int index)
{
    UndoMenuTexts t;
    const int undos = index < count ? count - index : 0;
    const int redos = index > 1 ? index - 1 : 0;
    t.undoEnabled = undos > 0;
    t.undoCaption = counted(QStringLiteral("&Undo"), undos);
    t.undoToolTip = counted(QStringLiteral("Undo"), undos);
    t.redoEnabled = redos > 0;
    t.redoCaption = counted(QStringLiteral("&Redo"), redos);
    t.redoToolTip = counted(QStringLiteral("Redo"), redos);
    return t;
}

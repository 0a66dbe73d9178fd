#pragma once

// The logic builder's text work, without a window: composing a toolbox word into a logic line, the
// words of the toolbox's buttons, the block "Insert all" hands over, and the logic statements a joystick
// file already holds.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <span>

namespace Composer {

inline constexpr int kLogicLineCount = 48;

// A logic line after a word went in: the caret stands just after the word.
struct ComposedLine {
    QString line;
    int caret = 0;
};

// Puts `word` into `line` at the caret, replacing the selection. One blank goes in front unless the caret
// is at 0 or follows a blank; "(", ")" and "*" never get one. No blank follows the word.
ComposedLine composeWord(const QString& line, int selStart, int selLength, const QString& word);

// The toolbox's button arrays. Each button's caption is the word it composes, except the flag "Insert"
// buttons, which build theirs from the lists and boxes (flagInsertWord), and the last two of them, which
// open the logic text and the help.
enum class LogicArray { CMDCompare, CMDFlagSlash, CMDFlagInsert, Command13 };
struct LogicButton {
    LogicArray array;
    int index;
    const char* caption;
};
std::span<const LogicButton> logicButtons();
// The caption of a button, or nullptr.
const char* logicCaption(LogicArray array, int index);

// The toolbox's lists, in the order they are filled, and whether the list shows them sorted.
struct LogicList {
    int index; // FlagList(index)
    bool sorted;
    QStringList entries;
};
const std::array<LogicList, 6>& logicLists();
// A list's entries as it shows them: sorted lists in alphabetical order.
QStringList shownEntries(const LogicList& list);

// What the lists show and the boxes hold when a flag "Insert" is pressed.
struct ToolboxValues {
    QString flag;     // FlagList(0)
    QString hat;      // FlagList(1)
    QString button;   // FlagList(2)
    QString compare;  // FlagList(3)
    QString analogue; // FlagList(4)
    QString position; // FlagList(5)
    std::array<QString, 6> txt; // TxtFlag(0..5), as typed
};
// The word CMDFlagInsert(index) composes, 0 to 7; empty for the others.
QString flagInsertWord(int index, const ToolboxValues& v);

// "Insert all": every line that is not empty, each followed by a line end, in order.
QString logicBlock(std::span<const QString> lines);

// The logic statements of a joystick text (CR LF, CR or LF line ends): the lines that begin exactly
// "BTN X" or "DEF X" (case and position count), whole, in order, at most kLogicLineCount.
QStringList collectLogicLines(QStringView text);

} // namespace Composer

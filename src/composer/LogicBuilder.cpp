/*
 * Does the logic builder's text work on plain strings. A button's word comes from its caption or,
 * for the flag Insert buttons, from flagInsertWord, and composeWord puts it into a logic line at
 * the caret. logicBlock joins finished lines into one text, and collectLogicLines goes the other
 * way, picking logic statements out of a joystick text. Nothing is kept between calls except
 * constant tables and lists.
 */
#include "composer/LogicBuilder.h"

#include <algorithm>

namespace Composer {

namespace {

// A button is identified by array and index together, since the indexes start again at 0 in each
// array. logicCaption returns the first match, so a pair must not occur twice.
constexpr LogicButton kButtons[] = {
    {LogicArray::CMDCompare, 0, "AND"},
    {LogicArray::CMDCompare, 1, "OR"},
    {LogicArray::CMDCompare, 2, "NOT"},
    {LogicArray::CMDCompare, 3, "("},
    {LogicArray::CMDCompare, 4, ")"},
    {LogicArray::CMDCompare, 5, "BTN"},
    {LogicArray::CMDCompare, 6, "DEF"},
    {LogicArray::CMDCompare, 7, "F22RST"},
    {LogicArray::CMDCompare, 8, "*"},
    {LogicArray::CMDFlagSlash, 0, "/U"},
    {LogicArray::CMDFlagSlash, 1, "/M"},
    {LogicArray::CMDFlagSlash, 2, "/D"},
    {LogicArray::CMDFlagSlash, 3, "/T"},
    {LogicArray::CMDFlagSlash, 4, "/I"},
    {LogicArray::CMDFlagSlash, 5, "/O"},
    {LogicArray::CMDFlagSlash, 6, "/H"},
    {LogicArray::CMDFlagSlash, 7, "/N"},
    {LogicArray::CMDFlagSlash, 8, "/Q"},
    {LogicArray::CMDFlagSlash, 9, "/F"},
    {LogicArray::CMDFlagSlash, 10, "/P"},
    {LogicArray::CMDFlagSlash, 11, "/R"},
    {LogicArray::CMDFlagInsert, 0, "Insert"},
    {LogicArray::CMDFlagInsert, 1, "Insert"},
    {LogicArray::CMDFlagInsert, 2, "Insert"},
    {LogicArray::CMDFlagInsert, 3, "Insert"},
    {LogicArray::CMDFlagInsert, 4, "Insert"},
    {LogicArray::CMDFlagInsert, 5, "Insert"},
    {LogicArray::CMDFlagInsert, 6, "Insert"},
    {LogicArray::CMDFlagInsert, 7, "Insert"},
    {LogicArray::CMDFlagInsert, 8, "View An0002a.txt"},
    {LogicArray::CMDFlagInsert, 9, "Help topics"},
    {LogicArray::Command13, 0, "Insert all"},
    {LogicArray::Command13, 1, "Insert current"},
    {LogicArray::Command13, 2, "Analyse current joystick file"},
};

// Both ends are included: "X", 1, 48 gives X1 to X48. If from is above to, the list is empty.
QStringList numbered(const QString& prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString::number(i);
    return out;
}

// Nothing after the X is checked, but a blank in front of the keyword is enough to rule the line
// out.
bool startsLogicStatement(QStringView line)
{
    return line.startsWith(u"BTN X") || line.startsWith(u"DEF X");
}

} // namespace

// With "BTN X1", the caret at 6 and the word "AND", the text put in is " AND", the line becomes
// "BTN X1 AND" and the caret lands at 10.
ComposedLine composeWord(const QString& line, int selStart, int selLength, const QString& word)
{
    const int start = std::clamp(selStart, 0, int(line.size()));
    // Clamped against the start already corrected, so the selection can't reach past the line:
    // start 4 and length 10 on a six-character line leave a length of 2.
    const int length = std::clamp(selLength, 0, int(line.size()) - start);
    const bool neverBlank = word == u"(" || word == u")" || word == u"*";
    // Looks at the character before the selection, which survives the replacement. Only a real
    // space counts, so a word put after "(" gets a blank as well.
    const bool blank = !neverBlank && start > 0 && line[start - 1] != u' ';
    const QString put = blank ? u' ' + word : word;
    ComposedLine c;
    c.line = line.left(start) + put + line.mid(start + length);
    c.caret = start + int(put.size());
    return c;
}

// The span looks at a constant table that lives as long as the program, so callers may keep it.
std::span<const LogicButton> logicButtons() { return kButtons; }

const char* logicCaption(LogicArray array, int index)
{
    for (const LogicButton& b : kButtons)
        if (b.array == array && b.index == index)
            return b.caption;
    return nullptr;
}

const std::array<LogicList, 6>& logicLists()
{
    // Built on the first call and shared afterwards. The index field is not the position in this
    // array: the third entry has index 5, so look lists up by index.
    static const std::array<LogicList, 6> lists = {{
        {0, false, numbered(QStringLiteral("X"), 1, 48)},
        {1, true, {QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3"), QStringLiteral("H4")}},
        {5, false,
         {QStringLiteral("U"), QStringLiteral("D"), QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("M"),
          QStringLiteral("UL"), QStringLiteral("DL"), QStringLiteral("UR"), QStringLiteral("DR")}},
        {2, false, numbered(QStringLiteral("S"), 1, 4) + numbered(QStringLiteral("T"), 1, 14) + numbered(QStringLiteral("TG"), 1, 2)},
        {3, true, {QStringLiteral("CMPLT"), QStringLiteral("CMPGT")}},
        {4, true,
         {QStringLiteral("ANT"), QStringLiteral("RNG"), QStringLiteral("THR"), QStringLiteral("RDDR"), QStringLiteral("JSX"),
          QStringLiteral("JSY")}},
    }};
    return lists;
}

QStringList shownEntries(const LogicList& list)
{
    // Sorting works on a copy, so the shared list keeps its fill order. CMPLT is filled first, but
    // CMPGT is shown first.
    QStringList out = list.entries;
    if (list.sorted)
        out.sort(Qt::CaseInsensitive);
    return out;
}

QString flagInsertWord(int index, const ToolboxValues& v)
{
    switch (index) {
    case 0:
        return v.flag;
    case 1:
        // Joined without a blank: hat "H1" and position "U" give "H1U".
        return v.hat + v.position;
    case 2:
        return v.button;
    case 3:
        // The boxes' text goes in unchecked, so two empty boxes still give "PULSE( )".
        return QStringLiteral("PULSE(") + v.txt[0] + u' ' + v.txt[1] + u')';
    case 4:
        return QStringLiteral("DELAY(") + v.txt[2] + u')';
    case 5:
        // With "CMPGT", "THR" and "50" the word is "CMPGT(THR 50)".
        return v.compare + u'(' + v.analogue + u' ' + v.txt[3] + u')';
    case 6:
        return QStringLiteral("DLY(") + v.txt[4] + u')';
    case 7:
        return QStringLiteral("RPT(") + v.txt[5] + u')';
    default:
        return QString();
    }
}

QString logicBlock(std::span<const QString> lines)
{
    QString block;
    for (const QString& line : lines)
        if (!line.isEmpty())
            block += line + QStringLiteral("\r\n");
    return block;
}

QStringList collectLogicLines(QStringView text)
{
    QStringList found;
    qsizetype start = 0;
    // Start may equal the text's size after a final line end; the empty line seen then matches
    // nothing and the loop ends.
    while (start <= text.size() && found.size() < kLogicLineCount) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = text.mid(start, end - start);
        if (startsLogicStatement(line))
            found << line.toString();
        // Tested after the line was examined, so a last line without a line end still counts.
        if (end >= text.size())
            break;
        // CR LF is one line end; a lone CR or LF is one too.
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return found;
}

} // namespace Composer

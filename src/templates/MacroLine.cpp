/*
 * Joins and adjusts strings for macro files, keeping no state between calls.
 */
#include "templates/MacroLine.h"

#include "commands/InsertTexts.h"

namespace MacroLine {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");
} // namespace

QStringList headingLines(const QString& heading) { return InsertTexts::headingBlock(heading); }

QString headingBlock(const QString& heading)
{
    QString block = kLineEnd;
    for (const QString& line : headingLines(heading))
        block += line + kLineEnd;
    return block;
}

Name nameRule(const QString& text, int cursor)
{
    QString joined = text;
    joined.replace(QLatin1Char(' '), QLatin1Char('_'));
    // One character replaces one, so positions do not shift: "Gear up" with the cursor at 7
    // becomes "Gear_up", cursor 7.
    return {joined, cursor};
}

QString preview(const QString& name, const QString& keys) { return name + QStringLiteral(" = ") + keys; }

} // namespace MacroLine

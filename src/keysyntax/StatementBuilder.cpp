/*
 * Builds the statement text piece by piece: the append functions take a Statement by value and
 * return the extended one, so the caller must keep the result. LastAppendedKind travels with the
 * text and tells appendCode whether the closing RAW group may still grow. The insert functions
 * keep no state and go by the button index.
 */
#include "keysyntax/StatementBuilder.h"

namespace Kestro {
namespace {

Statement withText(Statement s, const QString& appended)
{
    s.text += appended;
    s.LastAppendedKind = AppendedText;
    return s;
}

QString rawGroup(const QString& code) { return QStringLiteral("RAW (") + code + QLatin1Char(')'); }

} // namespace

Statement appendKeySyntax(Statement s, const QString& keySyntax)
{
    if (keySyntax.isEmpty())
        return s;
    const QString appended = s.text.isEmpty() ? keySyntax : QLatin1Char(' ') + keySyntax;
    return withText(std::move(s), appended);
}

Statement appendModifier(Statement s, const QString& modifier) { return withText(std::move(s), QLatin1Char(' ') + modifier); }

Statement appendDelay(Statement s, const QString& delay)
{
    return withText(std::move(s), QStringLiteral(" DLY(") + delay + QLatin1Char(')'));
}

Statement appendRemark(Statement s, const QString& answer)
{
    if (answer.isEmpty())
        return s;
    return withText(std::move(s), QStringLiteral(" Rem ") + answer);
}

Statement appendCode(Statement s, const QString& code)
{
    if (code.isEmpty())
        return s;
    // Appending AA and then BB gives "RAW (AA BB)". The kind is checked as well as the bracket
    // because " DLY(20)" also ends in one, and a code after it needs its own group.
    if (s.text.isEmpty())
        s.text = rawGroup(code);
    else if (s.text.endsWith(QLatin1Char(')')) && s.LastAppendedKind == AppendedRaw)
        s.text = s.text.chopped(1) + QLatin1Char(' ') + code + QLatin1Char(')');
    else
        s.text += QLatin1Char(' ') + rawGroup(code);
    s.LastAppendedKind = AppendedRaw;
    return s;
}

Statement cleared() { return {}; }

QString insertText(int index, const QString& boxText, int AddRawBrackets)
{
    const bool code = index >= 1 && index <= 3;
    return code && AddRawBrackets == 1 ? rawGroup(boxText) : boxText;
}

bool insertEmptiesBoxes(int index) { return index != 1 && index != 2; }

} // namespace Kestro

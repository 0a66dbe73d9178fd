#pragma once

#include <QString>

// Kestro's statement: what each append button adds, and what each Insert button inserts.
namespace Kestro {

// What was last appended: nothing since the window opened or the last clear, plain text (key syntax,
// slash modifier, delay or remark) or a RAW group.
enum LastAppended { AppendedNothing = 0, AppendedText = 1, AppendedRaw = 2 };

struct Statement {
    QString text;
    int LastAppendedKind = AppendedNothing;

    bool operator==(const Statement&) const = default;
};

// Key syntax: alone on an empty statement, else after a blank; an empty syntax appends nothing.
Statement appendKeySyntax(Statement s, const QString& keySyntax);
// A slash modifier ("/P"): always after a blank, so an empty statement starts with one.
Statement appendModifier(Statement s, const QString& modifier);
// " DLY(20)".
Statement appendDelay(Statement s, const QString& delay);
// " Rem " and the prompt's answer; an empty answer is a cancelled prompt and appends nothing.
Statement appendRemark(Statement s, const QString& answer);
// A code joins the RAW group just appended, else starts a new one; an empty code appends nothing.
Statement appendCode(Statement s, const QString& code);
Statement cleared();

// The Insert buttons, 0 syntax, 1 make, 2 break, 3 combined, 4 statement.
inline constexpr int kInsertButtons = 5;
// The text an Insert button inserts from its box's text.
QString insertText(int index, const QString& boxText, int AddRawBrackets);
// Whether the Insert button empties all five boxes afterwards (make and break keep them).
bool insertEmptiesBoxes(int index);

} // namespace Kestro

#pragma once

#include <QString>
#include <QStringList>

// The slash alignment's layout: the slash modifiers of continuation lines are moved under those of the BTN
// statement they continue.
namespace SlashAlign {

// At most this many blanks go in front of a line, for the alignment and for the indent each.
inline constexpr int kMostBlanks = 69;

// Lays out `lines` in order. Remark lines ("rem" in any case first) and "~" lines come back as they were;
// every other line is made plain (a tab is a blank, no leading blanks, one blank between words) and moved
// right so that its leading modifier stands under the matching one above. With indentAsWell, statement
// lines also get indentSpaces blanks in front.
QStringList alignLines(const QStringList& lines, int indentSpaces, bool indentAsWell);

// A document's text as the lines the layout takes (a last line end closes the last line) and back (every
// line followed by CR LF).
QStringList splitLines(const QString& text);
QString joinLines(const QStringList& lines);

} // namespace SlashAlign

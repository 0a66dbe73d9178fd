#pragma once

#include <QString>

#include <optional>

// A whole file line of a text with CR LF line ends, in the box's arithmetic (a line end counts two):
// where it starts, its length with the characters that end it, and its 0-based number.
struct LineSpan {
    int start = 0;
    int length = 0;
    int line = 0;
};

// The line that holds position `pos` (0 to the text's length).
LineSpan lineSpanAt(const QString& text, int pos);

// Line `lineNumber`, counted from 1; nothing when the text has no such line.
std::optional<LineSpan> lineSpanOfNumber(const QString& text, int lineNumber);

// The number of file lines (an empty text and a text ending with a line end count the empty line).
int lineCount(const QString& text);

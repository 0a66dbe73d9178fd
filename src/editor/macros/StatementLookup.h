#pragma once

#include <QString>

#include <optional>

// Where a statement's whole definition lies in a joystick file's text (CR LF line ends counting two).
namespace StatementLookup {

struct Range {
    int start = 0;
    int length = 0;
    bool operator==(const Range&) const = default;
};

// The definition that `head` begins (found as a whole word, any case): from the head up to the next
// statement keyword after it, or to the end of the text. A "PortB" head starts four characters early.
// Nothing when the head is not in the text.
std::optional<Range> definitionRange(const QString& text, const QString& head);

} // namespace StatementLookup

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "editor/surface/LineSpan.h"

#include <optional>

// The find and replace dialog's rules, kept apart from its window so that they can be checked alone.
namespace FindLogic {

// The number typed into "Line number:" read as a numeric value would be: leading blanks skipped, reading
// stops at the first character that cannot continue the number, no number gives 0, and the value is cut
// to its integer part (held within int).
int lineNumberValue(const QString& typed);

// The line that go to line selects for the typed number: the whole line with its line end; nothing when
// the number is not one of the text's lines.
std::optional<LineSpan> lineToGoTo(const QString& text, const QString& typed);

// The captions of the two find buttons ("Find next" when true) and whether Replace and Replace All are
// enabled.
struct FindButtons {
    bool command1Next = false;
    bool command3Next = false;
    bool replaceEnabled = false;

    bool operator==(const FindButtons&) const = default;
};

enum class FindEvent {
    Loaded,
    FindTabMatch,
    FindTabNoMatchFirst,
    FindTabNoMatchNext,
    ReplaceTabMatch,
    ReplaceTabNoMatchFirst,
    ReplaceTabNoMatchNext,
    Replace,
    ReplaceAll,
    FindBoxChanged,        // ComboTextFind's text was edited
    ReplaceFindBoxChanged, // ComboTextReplaceFind's text was edited
    SwitchToReplace,       // after the copy of the find text has had its effect
};

// The state after `event`.
FindButtons nextButtons(FindButtons now, FindEvent event);

inline const QString captionFindFirst = QStringLiteral("Find first");
inline const QString captionFindNext = QStringLiteral("Find next");
inline QString caption(bool next) { return next ? captionFindNext : captionFindFirst; }

// Appends `text` to a history list unless an entry equal to it (exactly, case and all) is there; an empty
// text is added only where allowEmpty. Whether it was added.
bool addToHistory(QStringList& history, const QString& text, bool allowEmpty);

// Where the rich-text box's find (with the same options: 4 match case, 2 whole words) finds `what` in
// text[start, end): its position, or -1.
int findInText(const QString& text, const QString& what, int start, int end, int options);

// Replace all as the dialog runs it: find from 0; replace the match; go on from just after the
// replacement; until nothing more is found. Run on a plain copy of the text.
struct ReplaceAllResult {
    QString text;           // the text after every replacement
    QList<int> positions;   // start of each replaced match in the original text, ascending
    int count = 0;
    int caret = 0;          // where the dialog leaves the caret: after the last replacement, else 0
};
ReplaceAllResult replaceAll(const QString& text, const QString& what, const QString& with, int options);

} // namespace FindLogic

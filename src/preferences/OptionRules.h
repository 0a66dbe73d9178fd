#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The rules of the Open/Save/Undo and Miscellaneous tabs' number boxes and of the Games menu caption,
// each a function of the box's text, without the widgets.
namespace OptionRules {

// What a change of the autosave minutes box does.
struct AutoSaveChange {
    qint16 AutoSaveTime = 10;
    bool untickEnabled = false;   // an emptied box switches autosave off
    bool tooLarge = false;        // the number did not fit: the user is told, and it becomes 10
    std::optional<QString> text;  // what the box then shows, when that changes
};
AutoSaveChange autoSaveChanged(const QString& text);
// The text a box left with less than a minute shows: "10"; nothing when it keeps its text.
std::optional<QString> autoSaveLeft(const QString& text);
// The minutes the close stores: the whole part, or `current` when that does not fit.
qint16 autoSaveAtClose(const QString& text, qint16 current);

inline constexpr int kUndoMin = 10;
inline constexpr int kUndoMax = 30000;
// The undo levels a change or the box's leaving stores: held to 10 to 30000, the whole part.
qint16 undoLevels(const QString& text);
// At the close: the nearest whole number (`current` when it does not fit), held to 10 to 30000.
qint16 undoAtClose(const QString& text, qint16 current);

// The DLY value a change stores: the whole part; 60 when it is below 1 or does not fit.
qint16 dlyValue(const QString& text);

// The Games menu caption the close stores: only an empty text becomes "&Games".
QString gamesCaptionAtClose(const QString& text);

} // namespace OptionRules

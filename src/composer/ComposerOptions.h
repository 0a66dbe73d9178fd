#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <optional>

struct AppState;

// The Composer's own options, each named after its key in [Miscellaneous]. DefaultDLYvalue and
// CompTabsAddCr are program-wide options (AppState::options) that the Composer also writes.
struct ComposerOptions {
    qint16 NumberOfBlanks = 5;
    qint16 DefaultRPTvalue = 2;
    qint16 AlwaysInsert = 0;
    qint16 COMPaddCR = 0;
    qint16 COMPreturnFocus = 1;
    qint16 COMPMacrosTickedCopy = 0;
};

namespace Composer {

// How a key's number is written: "5", or with a blank in front of values of 0 or more (" 1").
enum class Form { Plain, Blank };

// One key of the window: its name, where its value lives, how it is written, and whether the window
// reads it at load (CompTabsAddCr is read at start-up with the general options).
struct OptionKey {
    const char* name;
    qint16& (*value)(AppState&, ComposerOptions&);
    Form form;
    bool readAtLoad;
};

// The keys in the order SaveSpaces writes them; GetSpaces reads those marked in the same order.
// Their defaults are the settings file's key table's.
extern const OptionKey kOptionKeys[8];

// The default of a key as the settings' key table gives it.
qint16 optionDefault(const char* name);

// Reads the options (the DLY default into AppState::options).
void GetSpaces(AppState& state, ComposerOptions& options);
// Writes the eight option keys, then the place (top, left, in twips) when one is given: none while the
// window is minimised. The place is written as placeComposer leaves it.
void SaveSpaces(AppState& state, ComposerOptions& options, std::optional<QPoint> topLeft, QSize screenTwips);

// The saved place (ComposerTop, ComposerLeft; default 10 each), fitted to the screen.
QPoint readPlace(AppState& state, QSize screenTwips);
// A top below 0 or beyond the screen's height, or a left below 0 or beyond its width, becomes 10; a place
// equal to the height or width stays. Result: x left, y top.
QPoint placeComposer(int top, int left, QSize screenTwips);

// The number a box's text begins with (leading blanks skipped, then a sign, digits and a fraction;
// none is 0), rounded down; `def` when that is below 1 or above 32767.
qint16 leadingNumber(const QString& text, qint16 def);

} // namespace Composer

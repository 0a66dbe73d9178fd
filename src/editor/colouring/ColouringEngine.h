#pragma once

#include "editor/colouring/ColouringPasses.h"

#include <QStringView>

#include <span>
#include <vector>

namespace Colouring {

// Told by the engine as the passes run, so that a run can show its status texts and progress.
class PassObserver {
public:
    virtual ~PassObserver() = default;
    virtual void passStarting(int number, const Pass& pass) = 0; // number is 1-based
    virtual void matchFound(int index) = 0;
    virtual void passEnded(int number, const Pass& pass) = 0;
};

// Runs the passes over a plain text and gives each character the colour setting of the last pass whose
// span covered it (Plain where none did). Line ends count as the characters they are, so give it the
// text with the line ends its positions are to be counted with. The table may be of any length.
std::vector<ColourSetting> colourSettings(QStringView text, std::span<const Pass> passes,
                                          PassObserver* observer = nullptr);

// A stretch of characters of one colour setting other than Plain.
struct ColourRun {
    int start = 0;
    int length = 0;
    ColourSetting colour = ColourSetting::Plain;
    bool operator==(const ColourRun&) const = default;
};

// The coloured stretches of a colouring, in text order.
std::vector<ColourRun> colouredRuns(std::span<const ColourSetting> settings);

} // namespace Colouring

#pragma once

#include "editor/documents/DocumentAccess.h"

#include <QString>

class QProgressBar;
class RichTextBox;

namespace Colouring {

// Where a colouring run reports while it works: the main window's status panel 1 and its progress bar.
class ColouringFeedback {
public:
    virtual ~ColouringFeedback() = default;
    virtual void setStatusText(const QString& text) = 0;
    // The main window's progress bar (hidden except while a long operation runs); null when there is none.
    virtual QProgressBar* progressBar() = 0;
};

// The one rule every colouring path asks (the runs, colour removal, a new text font, the picker): a
// protected document is refused, and `feedback` says "<name> is protected and can't be edited.".
// True when refused.
bool refuseIfProtected(DocumentAccess& docs, DocKind kind, ColouringFeedback& feedback);

// What the colouring runs and the colour-removal commands need of the editor window: its documents and
// where to report.
class ColouringHost : public ColouringFeedback {
public:
    virtual DocumentAccess& documentAccess() = 0;
};

} // namespace Colouring

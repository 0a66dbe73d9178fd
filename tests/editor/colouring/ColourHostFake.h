#pragma once

#include "editor/colouring/ColourSelector.h"
#include "support/DocumentsFake.h"

#include <QProgressBar>
#include <QStringList>

// The editor as the colouring runs, the colour commands and the colour picker see it: the two documents
// of DocumentsFake, the status panel, the progress bar and the swatch.
class ColourHostFake : public DocumentsFake<Colouring::ColouringHost, Colouring::ColourSelectorEditor> {
public:
    // ColouringHost
    void setStatusText(const QString& text) override { status << text; }
    QProgressBar* progressBar() override { return &progress; }

    // ColourSelectorEditor
    void setSwatchColour(const QColor& c) override { swatch = c; }
    bool editorVisible() const override { return visible; }
    Colouring::ColouringFeedback& feedback() override { return *this; }

    bool visible = true;
    QStringList status;
    QProgressBar progress;
    QColor swatch;
};

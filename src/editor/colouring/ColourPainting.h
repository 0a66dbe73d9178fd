#pragma once

#include "document/TextSnapshot.h"
#include "editor/colouring/ColouringEngine.h"
#include "platform/Rtf.h"

#include <QColor>
#include <QString>

#include <span>

class RichTextBox;
struct ColourScheme;

namespace Colouring {

// The colour of a colour setting in a colour scheme; Plain is black.
QColor colourOf(ColourSetting setting, const ColourScheme& scheme);

// What the colouring gives the whole text before the colours: the text font, not italic, not underlined,
// the plain text colour (black), and the layout's left indent.
struct BaseFormat {
    QString fontName;
    double fontSize = 10;
    bool bold = false;
    int indent = 20; // pixels
    QColor colour{Qt::black};
};
BaseFormat baseFormatOf(const ColourScheme& scheme);

// What a painting wrote, worked out from the runs so that nothing reads the box back: the paragraphs
// for the document's undo snapshots and the rich text of the coloured copy (what the box's TextRTF
// gives). Not valid when the text given does not match the box's paragraphs.
struct PaintedText {
    bool valid = false;
    DocumentMirror::Written paragraphs;
    Rtf::Document rich;
};

// Gives the box's whole text the base format and then the coloured runs (positions as the box counts
// them, a line end two characters), in one edit that raises one Change and leaves no undo trail.
// `text` is the box's Text() the runs were computed on. The selection ends at the start of the text.
// With `written`, what was written is worked out there.
void paintColours(RichTextBox& box, QStringView text, std::span<const ColourRun> runs, const ColourScheme& scheme,
                  const BaseFormat& base, PaintedText* written = nullptr);

} // namespace Colouring

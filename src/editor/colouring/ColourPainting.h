#pragma once

#include "document/TextSnapshot.h"
#include "editor/colouring/ColouringEngine.h"
#include "platform/RichText.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <QTextFormat>

#include <span>
#include <vector>

class QTextCursor;
class RichText;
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
// The base format's font (name, size, bold): what the document boxes show where no run says otherwise.
QFont textFontOf(const ColourScheme& scheme);

// What a painting wrote, worked out from the runs so that nothing reads the box back: the paragraphs
// for the document's undo snapshots and the coloured copy's bytes (the box's TextRTF in Windows-1252).
struct PaintedText {
    bool valid = false;
    DocumentMirror::Written paragraphs;
    QByteArray rtf;
};

// A text with its colour runs (positions as the box counts them, a line end two characters, in text
// order, not overlapping) as a colouring run gives it to a box: every character in the base format or its
// run's colour, every paragraph at the layout's indent.
class ColouredText {
public:
    ColouredText(QString text, std::vector<ColourRun> runs, const ColourScheme& scheme, const BaseFormat& base);

    const QString& text() const { return m_text; }
    // Formats the box, which holds the text already, in one edit that raises one Change and leaves no undo
    // trail: its runs are replaced in one step. The selection ends at the start of the text.
    void paint(RichTextBox& box) const;
    // Writes it whole, `firstParagraph` being the first paragraph's own character format (its mark): the
    // same text as painting a box that held the text with that first paragraph.
    void write(RichText::Writer& w, const QTextCharFormat& firstParagraph) const;
    // What painting or writing leaves; `box` is the text whose default font the copy's formats resolve against.
    PaintedText written(const RichText& box) const;

private:
    // The runs and marks (and with `firstParagraph` the first mark) through the writer.
    void writeRuns(RichText::Writer& w, const QTextCharFormat* firstParagraph) const;

    QString m_text;
    std::vector<ColourRun> m_runs;
    QTextCharFormat m_colours[kColourSettingCount];
    QTextBlockFormat m_indent;
};

// ColouredText's paint for a box holding `text`; with `written`, what was written is worked out there.
void paintColours(RichTextBox& box, QStringView text, std::span<const ColourRun> runs, const ColourScheme& scheme,
                  const BaseFormat& base, PaintedText* written = nullptr);

} // namespace Colouring

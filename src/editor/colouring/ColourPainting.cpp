/*
 * Gives a rich text box the colours of a colouring run, and works out the same result as
 * paragraphs and RTF bytes without reading the box back. ColouredText prepares one character
 * format per colour setting, whose number then serves as the index for the box writer, the
 * paragraph list and the RTF. Painting, whole writing and the record share walkLines, so they cut
 * the text into the same lines and pieces.
 */
#include "editor/colouring/ColourPainting.h"

#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "settings/AppState.h"


#include <algorithm>
#include <iterator>

namespace Colouring {

QColor colourOf(ColourSetting setting, const ColourScheme& scheme)
{
    // Plain leaves the switch for the black below, as does a value outside the enum.
    switch (setting) {
    case ColourSetting::Plain: break;
    case ColourSetting::BTNColour: return winColour(scheme.BTNColour);
    case ColourSetting::SlashColour: return winColour(scheme.SlashColour);
    case ColourSetting::RAWColour: return winColour(scheme.RAWColour);
    case ColourSetting::MiscellaneousColour: return winColour(scheme.MiscellaneousColour);
    case ColourSetting::RemStatements: return winColour(scheme.RemStatements);
    }
    return QColor(Qt::black);
}

BaseFormat baseFormatOf(const ColourScheme& scheme)
{
    BaseFormat b;
    const StoredTextFont font = scheme.textFont();
    b.fontName = font.name;
    b.fontSize = font.pointSize;
    b.bold = font.bold;
    return b;
}

QFont textFontOf(const ColourScheme& scheme)
{
    const BaseFormat base = baseFormatOf(scheme);
    QFont font(base.fontName);
    font.setPointSizeF(base.fontSize);
    font.setBold(base.bold);
    return font;
}

namespace {

constexpr double kTwipsPerPixel = 15.0;

// Walks a coloured text line by line: lineStart(start, end) for each line, piece(from, to, setting) for each
// stretch of one colour setting in it (index 0 where no run covers it), and lineEnd(setting) between two
// lines with the setting of the CR of the line end, the character a paragraph separator stands for.
template <class LineStart, class Piece, class LineEnd>
void walkLines(QStringView text, std::span<const ColourRun> runs, LineStart lineStart, Piece piece, LineEnd lineEnd)
{
    size_t next = 0; // the first run not wholly before the text looked at
    // A run's end is exclusive, so one ending exactly at pos is dropped. The cursor never goes
    // back, which relies on runs in text order and on rising positions.
    auto skipEnded = [&](qsizetype pos) {
        while (next < runs.size() && runs[next].start + runs[next].length <= pos)
            ++next;
    };
    auto stretch = [&](qsizetype from, qsizetype to, int setting) {
        if (to > from)
            piece(from, to, setting);
    };
    qsizetype start = 0;
    for (;;) {
        // With ab, CR LF, cd the lines are 0 to 2 and 4 to 6. An empty text still gives one empty
        // line, as does a line end that closes the text; a lone CR or LF stays inside its line.
        qsizetype end = text.indexOf(u"\r\n", start);
        const bool last = end < 0;
        if (last)
            end = text.size();
        lineStart(start, end);
        skipEnded(start);
        qsizetype at = start;
        // Works on a copy of next, because a run reaching past this line end is needed again for
        // the paragraph mark and the following line.
        for (size_t r = next; r < runs.size() && runs[r].start < end; ++r) {
            const qsizetype from = std::max<qsizetype>(runs[r].start, start);
            const qsizetype to = std::min<qsizetype>(runs[r].start + runs[r].length, end);
            stretch(at, from, 0);
            stretch(from, to, int(runs[r].colour));
            at = std::max(at, to);
        }
        stretch(at, end, 0);
        if (last)
            break;
        skipEnded(end);
        // The CR sits at end. With ab before it, a run from 0 to 3 covers the CR and colours the
        // mark, while a run from 0 to 2 has been skipped and leaves setting 0.
        lineEnd(next < runs.size() && runs[next].start <= end ? int(runs[next].colour) : 0);
        start = end + 2;
    }
}

} // namespace

ColouredText::ColouredText(QString text, std::vector<ColourRun> runs, const ColourScheme& scheme, const BaseFormat& base)
    : m_text(std::move(text)), m_runs(std::move(runs))
{
    QTextCharFormat& f = m_colours[0];
    f.setFontFamilies(QStringList{base.fontName});
    f.setFontPointSize(base.fontSize);
    f.setFontWeight(base.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(false);
    f.setFontUnderline(false);
    f.setForeground(QBrush(base.colour));
    // Copies the base format and changes only the foreground, so index 0 has to be complete before
    // this loop.
    for (int i = 1; i < kColourSettingCount; ++i) {
        m_colours[i] = f;
        m_colours[i].setForeground(QBrush(colourOf(ColourSetting(i), scheme)));
    }
    m_indent.setLeftMargin(base.indent);
}

void ColouredText::writeRuns(RichText::Writer& w, const QTextCharFormat* firstParagraph) const
{
    int ids[kColourSettingCount];
    for (int i = 0; i < kColourSettingCount; ++i)
        ids[i] = w.format(m_colours[i]);
    // walkLines reports only the line ends between lines, so the first paragraph has to be started
    // here when the text is written whole.
    if (firstParagraph)
        w.firstParagraph(m_indent, w.format(*firstParagraph));
    walkLines(
        m_text, m_runs, [](qsizetype, qsizetype) {},
        [&](qsizetype from, qsizetype to, int setting) { w.text(QStringView(m_text).sliced(from, to - from), ids[setting]); },
        [&](int setting) { w.paragraph(m_indent, ids[setting]); });
}

void ColouredText::paint(RichTextBox& box) const
{
    const bool painted = box.richText().reformatWhole([&](RichText::Writer& w) { writeRuns(w, nullptr); },
                                                      int(m_indent.leftMargin()));
    if (!painted) {
        // The box holds another text than the one coloured: it is written whole.
        const QTextCharFormat mark = box.richText().runs().format(box.richText().runs().paragraph(0).mark);
        box.richText().rewrite([&](RichText::Writer& w) { writeRuns(w, &mark); });
    }
}

void ColouredText::write(RichText::Writer& w, const QTextCharFormat& firstParagraph) const
{
    writeRuns(w, &firstParagraph);
}

PaintedText ColouredText::written(const RichText& box) const
{
    PaintedText out;
    QList<Rtf::CharFormat> richFormats;
    for (const QTextCharFormat& f : m_colours) {
        out.paragraphs.formats.append(f);
        richFormats.append(box.richFormat(f));
    }
    const qsizetype lines = m_text.count(u"\r\n") + 1;
    out.paragraphs.paragraphs.reserve(lines);
    // Each run's colour word and a paragraph mark beside the text.
    Rtf::Writer rtf(richFormats, m_text.size() + qsizetype(m_runs.size()) * 16 + lines * 8);
    // Rounds to the nearest twip: the default indent of 20 pixels gives 300.
    const int indentTwips = int(m_indent.leftMargin() * kTwipsPerPixel + 0.5);
    DocumentMirror::Written::Paragraph* line = nullptr;
    walkLines(
        m_text, m_runs,
        [&](qsizetype start, qsizetype end) {
            rtf.paragraph(indentTwips);
            line = &out.paragraphs.paragraphs.emplace_back();
            line->text = m_text.sliced(start, end - start);
        },
        [&](qsizetype from, qsizetype to, int setting) {
            // Only lengths are kept, so the pieces must cover the line without gaps: in a line of
            // five characters with a run from 1 to 3 they are 1, 2 and 2, the outer two with
            // setting 0.
            line->runs.push_back({int(to - from), setting});
            rtf.run(QStringView(m_text).sliced(from, to - from), setting);
        },
        [](int) {});
    out.rtf = rtf.finishBytes();
    out.valid = true;
    return out;
}

void paintColours(RichTextBox& box, QStringView text, std::span<const ColourRun> runs, const ColourScheme& scheme,
                  const BaseFormat& base, PaintedText* written)
{
    const ColouredText coloured(text.toString(), std::vector<ColourRun>(runs.begin(), runs.end()), scheme, base);
    coloured.paint(box);
    if (written)
        *written = coloured.written(box.richText());
}

} // namespace Colouring

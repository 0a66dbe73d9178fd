#include "editor/colouring/ColourPainting.h"

#include "platform/RichTextBox.h"
#include "settings/AppState.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QPlainTextEdit>

namespace Colouring {

QColor colourOf(ColourSetting setting, const ColourScheme& scheme)
{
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
    b.fontName = scheme.TextFontName;
    b.fontSize = scheme.TextFontSize > 0 ? scheme.TextFontSize : 10;
    b.bold = scheme.TextFontBold != 0;
    return b;
}

namespace {

// Box positions count a line end as CR LF; the document counts one paragraph separator. Runs come in
// text order, so the line ends before each position are counted in one walk.
class QtPositions {
public:
    explicit QtPositions(QStringView text) : m_text(text) {}
    int operator()(int pos)
    {
        for (; m_at < pos && m_at < m_text.size(); ++m_at)
            if (m_text[m_at] == u'\n')
                ++m_lineFeeds;
        return pos - m_lineFeeds;
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
    int m_lineFeeds = 0;
};

constexpr double kTwipsPerPixel = 15.0;

// The paragraphs the painting wrote: every character in the base format (index 0) unless a run covers
// it (its colour setting's index). Runs are in text order and do not overlap; a line end is two
// characters of the text and none of a paragraph.
PaintedText paintedText(const QTextDocument& doc, QStringView text, std::span<const ColourRun> runs,
                        const QTextCharFormat (&colours)[kColourSettingCount], const RichText& written)
{
    PaintedText out;
    if (doc.blockCount() != text.count(u"\r\n") + 1)
        return out;
    for (const QTextCharFormat& f : colours)
        out.paragraphs.formats.append(f);
    int richFormat[kColourSettingCount];
    for (int& f : richFormat)
        f = -1;
    auto richIndex = [&](int colour) {
        if (richFormat[colour] < 0)
            richFormat[colour] = out.rich.formatIndex(written.richFormat(colours[colour]));
        return richFormat[colour];
    };
    out.paragraphs.paragraphs.reserve(doc.blockCount());
    size_t next = 0; // the first run not wholly before the paragraph
    qsizetype start = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        qsizetype end = text.indexOf(u"\r\n", start);
        if (end < 0)
            end = text.size();
        if (end - start != block.length() - 1)
            return PaintedText();
        auto& paragraph = out.paragraphs.paragraphs.emplace_back();
        paragraph.text = text.mid(start, end - start).toString();
        if (block != doc.begin())
            out.rich.newParagraph(0);
        out.rich.paragraphs.last().indentTwips = int(block.blockFormat().leftMargin() * kTwipsPerPixel + 0.5);
        auto piece = [&](qsizetype from, qsizetype to, int colour) {
            if (to <= from)
                return;
            paragraph.runs.push_back({int(to - from), colour});
            out.rich.append(paragraph.text.mid(from - start, to - from), richIndex(colour));
        };
        qsizetype at = start;
        while (next < runs.size() && runs[next].start + runs[next].length <= start)
            ++next;
        for (size_t r = next; r < runs.size() && runs[r].start < end; ++r) {
            const qsizetype from = std::max<qsizetype>(runs[r].start, start);
            const qsizetype to = std::min<qsizetype>(runs[r].start + runs[r].length, end);
            piece(at, from, 0);
            piece(from, to, int(runs[r].colour));
            at = std::max(at, to);
        }
        piece(at, end, 0);
        start = end + 2;
    }
    out.valid = true;
    return out;
}

} // namespace

void paintColours(RichTextBox& box, QStringView text, std::span<const ColourRun> runs, const ColourScheme& scheme,
                  const BaseFormat& base, PaintedText* written)
{
    QPlainTextEdit* edit = box.editor();
    QTextDocument* doc = box.richText().document();
    // The colours are formatting the editor restores through its own snapshots: no undo trail of their own.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);

    QTextCursor c(doc);
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontFamilies(QStringList{base.fontName});
    f.setFontPointSize(base.fontSize);
    f.setFontWeight(base.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(false);
    f.setFontUnderline(false);
    f.setForeground(QBrush(base.colour));
    // Whole formats, not merges: a merge works out a new format for every piece of text it touches.
    c.setCharFormat(f);
    // Mostly the paragraphs have the indent already (from the last run or the layout refresh).
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().leftMargin() != base.indent) {
            QTextBlockFormat indent;
            indent.setLeftMargin(base.indent);
            c.mergeBlockFormat(indent);
            break;
        }
    }
    QTextCharFormat colours[kColourSettingCount];
    colours[0] = f;
    for (int i = 1; i < kColourSettingCount; ++i) {
        colours[i] = f;
        colours[i].setForeground(QBrush(colourOf(ColourSetting(i), scheme)));
    }
    QtPositions qt(text);
    for (const ColourRun& run : runs) {
        const int start = qt(run.start);
        const int end = qt(run.start + run.length);
        if (end <= start)
            continue;
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.setCharFormat(colours[int(run.colour)]);
    }
    c.endEditBlock();
    doc->setUndoRedoEnabled(undo);

    edit->setTextCursor(QTextCursor(doc));
    if (written)
        *written = paintedText(*doc, text, runs, colours, box.richText());
}

} // namespace Colouring

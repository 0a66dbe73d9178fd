#pragma once

#include <QList>
#include <QTextCharFormat>
#include <QTextLayout>

#include <functional>
#include <vector>

// The character formats of a text, held beside it as runs: one list per paragraph, each run a length and a
// format id (an index into formats(), which only grows). A paragraph's mark is the format of the line end
// before it, which typing into the paragraph while it is empty takes; the first paragraph has one too.
// Lengths and offsets count the characters of a paragraph's text, its line end not included.
class TextRuns {
public:
    struct Run {
        int length = 0;
        int format = 0;
        bool operator==(const Run&) const = default;
    };
    struct Paragraph {
        int mark = 0;
        std::vector<Run> runs; // in order, no empty run, no two neighbours of one format
        int length() const;
        bool operator==(const Paragraph&) const = default;
    };

    TextRuns(); // one empty paragraph; format 0 is the empty format

    int intern(const QTextCharFormat& format);
    const QTextCharFormat& format(int id) const { return m_formats[id]; }
    const QList<QTextCharFormat>& formats() const { return m_formats; }

    int paragraphCount() const { return int(m_paragraphs.size()); }
    const Paragraph& paragraph(int n) const { return m_paragraphs[size_t(n)]; }
    const std::vector<Paragraph>& paragraphs() const { return m_paragraphs; }
    void assign(std::vector<Paragraph> paragraphs);
    // Replaces `count` paragraphs from `first` by `with`.
    void replace(int first, int count, std::vector<Paragraph> with);
    void setMark(int n, int format) { m_paragraphs[size_t(n)].mark = format; }

    // The format of the character at `offset` of paragraph n; at or past its end, that of its last character,
    // of an empty paragraph its mark.
    int formatAt(int n, int offset) const;

    // Removes `count` characters from `offset` of paragraph n; a line end taken out joins the next paragraph on.
    void remove(int n, int offset, int count);
    // Inserts `pieces` at `offset` of paragraph n: the first piece's runs go in there, each further piece
    // starts a new paragraph (its mark the format of the line end inserted before it), and the rest of
    // paragraph n follows the last piece.
    void insert(int n, int offset, std::vector<Paragraph> pieces);
    // Gives `count` characters from `offset` of paragraph n the format `map` makes of theirs; a line end
    // taken in changes the next paragraph's mark.
    void reformat(int n, int offset, int count, const std::function<int(int)>& map);
    // Every run and every line end's mark through `map` (the first paragraph's mark, before any line end,
    // stays).
    void reformatAll(const std::function<int(int)>& map);

    // A paragraph's runs as additional formats of its layout.
    QList<QTextLayout::FormatRange> layoutFormats(int n) const;

    // Appends a run to a paragraph's list, joining it to the last one of the same format.
    static void append(std::vector<Run>& runs, int length, int format);

private:
    QList<QTextCharFormat> m_formats;
    std::vector<Paragraph> m_paragraphs;
    int m_lastInterned = 0;
};

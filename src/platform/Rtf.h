#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

// Our own RTF reader and writer. The reader takes what the usual Windows writers produce (font and colour
// tables, \cf \b \i \ul \fs \f \li \par \line \tab \'hh \uN \pard \plain); other control words and \* groups
// are skipped. Malformed input never throws or hangs: it gives the text it could read.
// The writer writes compact rich-edit style RTF, which the reader reads back unchanged.
namespace Rtf {

// One character format. Every field is explicit, so a document read from RTF looks the same in any box.
struct CharFormat {
    QString font;              // family name
    double pointSize = 12;     // half points are the finest step RTF keeps
    QColor color;              // invalid: automatic (the text colour, black)
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const CharFormat& o) const
    {
        return font == o.font && pointSize == o.pointSize && color == o.color && bold == o.bold && italic == o.italic
            && underline == o.underline;
    }
};

struct Run {
    int format = 0;  // index into Document::formats
    QString text;    // no line ends: paragraphs split the text
};

struct Paragraph {
    int indentTwips = 0;  // left indent
    QList<Run> runs;
};

// Rich text as paragraphs of runs. A document always has at least one paragraph; the plain text is the
// paragraphs joined by CR LF, so a text that ends with a line end ends with an empty paragraph.
struct Document {
    QList<CharFormat> formats;
    QList<Paragraph> paragraphs;

    Document();
    // Index of the format, added when new.
    int formatIndex(const CharFormat& f);
    // Appends text in the format to the last paragraph, joining a run of the same format.
    void append(const QString& text, int format);
    void newParagraph(int indentTwips);
    // The paragraphs' text joined by CR LF, and whether that is exactly `text` (without joining them).
    QString plainText() const;
    bool hasPlainText(QStringView text) const;
    bool operator==(const Document& o) const;
};

// Reads RTF. Characters below 256 stand for bytes (so a file read as Latin-1 reads right); the 8-bit ones
// are Windows-1252. Every paragraph mark is a line end in the text, the last one too: what a box shows of
// a file is what it inserts and what it saves. *isRtf (when given) tells whether the text began with "{\rtf".
Document read(QStringView rtf, bool* isRtf = nullptr);
// The same from the bytes of a file, each byte read as the character of its value (Latin-1), without
// turning them into a string first.
Document read(QByteArrayView rtf, bool* isRtf = nullptr);

// Writes the document: \ansi\ansicpg1252, one font table, one colour table, one \cf per colour change,
// and a paragraph mark between paragraphs. The last paragraph has none: a text that ends with a line end
// ends with an empty paragraph, so its last mark ends the RTF, and one that does not ends without a mark.
// Pure ASCII: 8-bit characters as \'hh, others as \uN with a '?' fallback.
QString write(const Document& doc);
// The same in Windows-1252, as the files are written.
QByteArray writeBytes(const Document& doc);

// The writer of `write`, run by run, for a caller that holds its text in another form. Formats are
// indexes into `formats`; a run of a format outside it is written in the format before it.
class Writer {
public:
    explicit Writer(const QList<CharFormat>& formats, qsizetype sizeHint = 0);
    ~Writer();
    Writer(Writer&&) = default;
    // Starts a paragraph, the first one included.
    void paragraph(int indentTwips);
    void run(QStringView text, int format);
    // The RTF (what `write` gives), or its bytes (what `writeBytes` gives); the writer is done with then.
    QString finishText();
    QByteArray finishBytes();

private:
    struct Tables;
    void endParagraph();
    void finishBody();
    void addToTables(int format);
    void word(const char* w);
    void word(const char* w, int param);
    void switchTo(int format);
    void special(QChar c);
    QString head() const;

    QList<CharFormat> m_formats;
    std::unique_ptr<Tables> m_tables;
    QByteArray m_body;
    bool m_inParagraph = false;
    bool m_needDelimiter = false;
    int m_indent = -1;
    int m_color = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    int m_font = -1;
    int m_size = -1;
};

} // namespace Rtf

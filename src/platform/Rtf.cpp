#include "platform/Rtf.h"

#include "platform/TextFile.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace Rtf {

Document::Document()
{
    paragraphs.append(Paragraph());
}

int Document::formatIndex(const CharFormat& f)
{
    for (int i = 0; i < formats.size(); ++i) {
        if (formats[i] == f)
            return i;
    }
    formats.append(f);
    return int(formats.size() - 1);
}

void Document::append(const QString& text, int format)
{
    if (text.isEmpty())
        return;
    QList<Run>& runs = paragraphs.last().runs;
    if (!runs.isEmpty() && runs.last().format == format)
        runs.last().text += text;
    else
        runs.append(Run{format, text});
}

void Document::newParagraph(int indentTwips)
{
    Paragraph p;
    p.indentTwips = indentTwips;
    paragraphs.append(p);
}

QString Document::plainText() const
{
    QString out;
    for (int i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            out += u"\r\n";
        for (const Run& r : paragraphs[i].runs)
            out += r.text;
    }
    return out;
}

bool Document::hasPlainText(QStringView text) const
{
    qsizetype at = 0;
    auto next = [&](QStringView part) {
        if (part.size() > text.size() - at || text.sliced(at, part.size()) != part)
            return false;
        at += part.size();
        return true;
    };
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0 && !next(u"\r\n"))
            return false;
        for (const Run& r : paragraphs[i].runs)
            if (!next(r.text))
                return false;
    }
    return at == text.size();
}

bool Document::operator==(const Document& o) const
{
    if (paragraphs.size() != o.paragraphs.size())
        return false;
    for (int p = 0; p < paragraphs.size(); ++p) {
        const Paragraph& a = paragraphs[p];
        const Paragraph& b = o.paragraphs[p];
        if (a.indentTwips != b.indentTwips || a.runs.size() != b.runs.size())
            return false;
        for (int r = 0; r < a.runs.size(); ++r) {
            if (a.runs[r].text != b.runs[r].text || !(formats[a.runs[r].format] == o.formats[b.runs[r].format]))
                return false;
        }
    }
    return true;
}

namespace {

// One byte of Windows-1252 as a character.
QChar fromCp1252(uchar b)
{
    static const QString table = [] {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        return TextFile::decode1252(all);
    }();
    return table[b];
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

enum class Dest { Text, Skip, FontTable, ColorTable };

// Destinations whose content is never text. \* groups are skipped whatever their name.
// Bullet and numbering texts (pntext, listtext) are drawn by the paragraph, not part of its text.
constexpr std::array<std::string_view, 46> kSkipDestinations = {
    "author", "buptim", "colorschememapping", "comment", "creatim", "datastore", "doccomm", "filetbl",
    "fldinst", "footer", "footerf", "footerl", "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc",
    "generator", "header", "headerf", "headerl", "headerr", "info", "keywords", "latentstyles", "listtext",
    "listoverridetable", "listtable", "nonshppict", "object", "operator", "pgdsctbl", "pict", "pntext",
    "printim", "private1", "revtbl", "revtim", "rsidtbl", "stylesheet", "subject", "themedata", "title",
    "userprops", "xmlnstbl", "xe",
};

// Control words that stand for one character.
struct CharWord {
    std::string_view word;
    char16_t ch;
};
constexpr std::array<CharWord, 11> kCharWords = {{
    {"tab", u'\t'}, {"cell", u'\t'}, {"emdash", 0x2014}, {"endash", 0x2013}, {"emspace", 0x2003},
    {"enspace", 0x2002}, {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C},
    {"rdblquote", 0x201D},
}};

// Control words that end a paragraph. \line is one too: a box line is a file line.
constexpr std::array<std::string_view, 5> kParagraphWords = {"par", "line", "page", "sect", "row"};

// Underline styles: all of them read as underlined.
constexpr std::array<std::string_view, 17> kUnderlineWords = {
    "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
    "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave",
};

template <std::size_t N>
bool inList(const std::array<std::string_view, N>& list, std::string_view w)
{
    return std::find(list.begin(), list.end(), w) != list.end();
}

struct State {
    Dest dest = Dest::Text;
    int font = -1;  // -1: the default font
    int fontSizeHalf = 24;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int leftIndent = 0;
    int uc = 1;
};

// Deep nesting is kept, but past this depth groups are only counted, so hostile input cannot eat memory.
constexpr int kMaxDepth = 1000;

class Reader {
public:
    // Starts at the opening brace; nothing before it is read.
    Reader(QStringView in, qsizetype start) : m_in(in), m_pos(start) {}

    Document run()
    {
        while (m_pos < m_in.size()) {
            const QChar c = m_in[m_pos++];
            switch (c.unicode()) {
            case '{': openGroup(); break;
            case '}':
                if (!closeGroup())
                    return finish();
                break;
            case '\\': controlWord(); break;
            case '\r':
            case '\n': break;
            default:
                if (m_state.dest == Dest::Text && m_ucSkip == 0 && c.unicode() < 0x80)
                    plainRun();
                else
                    character(c);
                break;
            }
        }
        return finish();
    }

private:
    void openGroup()
    {
        m_ucSkip = 0;
        if (m_stack.size() >= kMaxDepth) {
            ++m_overflow;
            return;
        }
        m_stack.append(m_state);
    }

    // False when the outermost group has closed: the document ends there.
    bool closeGroup()
    {
        m_ucSkip = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return true;
        }
        if (m_state.dest == Dest::FontTable)
            commitFont();
        if (m_stack.isEmpty())
            return false;
        const bool wasColorTable = m_state.dest == Dest::ColorTable;
        m_state = m_stack.takeLast();
        if (wasColorTable && m_state.dest != Dest::ColorTable && m_colorPending)
            commitColor();
        m_dirty = true;
        return !m_stack.isEmpty();
    }

    void controlWord()
    {
        if (m_pos >= m_in.size())
            return;
        const QChar c = m_in[m_pos];
        if (!isAsciiLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        char word[33];
        int len = 0;
        while (m_pos < m_in.size() && isAsciiLetter(m_in[m_pos])) {
            if (len < 32)
                word[len++] = char(m_in[m_pos].unicode());
            ++m_pos;
        }
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        if (m_pos < m_in.size() && m_in[m_pos] == u'-' && m_pos + 1 < m_in.size() && m_in[m_pos + 1].isDigit()) {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_in.size() && m_in[m_pos].unicode() >= '0' && m_in[m_pos].unicode() <= '9') {
            if (digits++ < 10)
                param = param * 10 + (m_in[m_pos].unicode() - '0');
            hasParam = true;
            ++m_pos;
        }
        if (m_pos < m_in.size() && m_in[m_pos] == u' ')
            ++m_pos;
        const int value = int(std::clamp<long long>(negative ? -param : param, -2147483647LL, 2147483647LL));
        apply(std::string_view(word, len), hasParam, value);
    }

    static bool isAsciiLetter(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    }

    void controlSymbol(QChar c)
    {
        switch (c.unicode()) {
        case '*':
            m_state.dest = Dest::Skip;
            return;
        case '\'': {
            int v = -1;
            if (m_pos + 1 < m_in.size()) {
                const int hi = hexValue(m_in[m_pos]);
                const int lo = hexValue(m_in[m_pos + 1]);
                if (hi >= 0 && lo >= 0) {
                    v = hi * 16 + lo;
                    m_pos += 2;
                }
            }
            if (v >= 0)
                character(fromCp1252(uchar(v)));
            return;
        }
        case '\\':
        case '{':
        case '}':
            character(c);
            return;
        case '~':
            character(QChar(0x00A0));
            return;
        case '_':
            character(QChar(u'-'));
            return;
        case '\r':
        case '\n':
            paragraph();
            return;
        default:  // \- \: \| and anything unknown
            if (m_ucSkip > 0)
                --m_ucSkip;
            return;
        }
    }

    void apply(std::string_view w, bool hasParam, int value)
    {
        if (m_state.dest == Dest::Skip)
            return;
        if (w == "bin") {
            // Binary data: skip it whole, whatever destination it is in.
            if (hasParam && value > 0)
                m_pos = std::min<qsizetype>(m_in.size(), m_pos + value);
            return;
        }
        if (inList(kSkipDestinations, w)) {
            m_state.dest = Dest::Skip;
            return;
        }
        if (w == "fonttbl") {
            m_state.dest = Dest::FontTable;
            m_fontName.clear();
            return;
        }
        if (w == "colortbl") {
            m_state.dest = Dest::ColorTable;
            m_colorPending = false;
            return;
        }
        if (m_state.dest == Dest::FontTable) {
            if (w == "f") {
                commitFont();
                m_fontNumber = value;
            }
            return;
        }
        if (m_state.dest == Dest::ColorTable) {
            if (w == "red" || w == "green" || w == "blue") {
                const int v = std::clamp(value, 0, 255);
                if (!m_colorPending)
                    m_color = QColor(0, 0, 0);
                m_colorPending = true;
                if (w == "red")
                    m_color.setRed(v);
                else if (w == "green")
                    m_color.setGreen(v);
                else
                    m_color.setBlue(v);
            }
            return;
        }
        // Text destination.
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        if (w == "u" && hasParam) {
            int v = value;
            if (v < 0)
                v += 65536;
            if (v >= 0 && v <= 0xFFFF)
                appendChar(QChar(char16_t(v)));
            m_ucSkip = std::max(0, m_state.uc);
            return;
        }
        if (w == "uc") {
            m_state.uc = std::clamp(value, 0, 16);
            return;
        }
        if (inList(kParagraphWords, w)) {
            paragraph();
            return;
        }
        for (const CharWord& cw : kCharWords) {
            if (cw.word == w) {
                appendChar(QChar(cw.ch));
                return;
            }
        }
        formatWord(w, hasParam, value);
    }

    void formatWord(std::string_view w, bool hasParam, int value)
    {
        const bool on = !hasParam || value != 0;
        if (w == "b")
            m_state.bold = on;
        else if (w == "i")
            m_state.italic = on;
        else if (inList(kUnderlineWords, w))
            m_state.underline = on;
        else if (w == "ulnone")
            m_state.underline = false;
        else if (w == "f" && hasParam)
            m_state.font = value;
        else if (w == "fs" && hasParam)
            m_state.fontSizeHalf = value > 0 ? std::min(value, 3276) : 24;
        else if (w == "cf" && hasParam)
            m_state.color = value;
        else if (w == "deff" && hasParam) {
            m_defaultFont = value;
            m_formatOfKey.clear();
        }
        else if (w == "li" && hasParam)
            m_state.leftIndent = std::clamp(value, -31680, 31680);
        else if (w == "pard")
            m_state.leftIndent = 0;
        else if (w == "plain") {
            m_state.font = -1;
            m_state.fontSizeHalf = 24;
            m_state.color = 0;
            m_state.bold = m_state.italic = m_state.underline = false;
        } else
            return;
        m_dirty = true;
    }

    void character(QChar c)
    {
        switch (m_state.dest) {
        case Dest::Skip: return;
        case Dest::FontTable:
            if (c == u';')
                commitFont();
            else
                m_fontName += c;
            return;
        case Dest::ColorTable:
            if (c == u';')
                commitColor();
            return;
        case Dest::Text: break;
        }
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        const char16_t u = c.unicode();
        if (u >= 0x80 && u <= 0xFF)
            c = fromCp1252(uchar(u));
        appendChar(c);
    }

    // A stretch of plain ASCII text (the character just read included) goes in at once.
    void plainRun()
    {
        const qsizetype from = m_pos - 1;
        while (m_pos < m_in.size()) {
            const char16_t u = m_in[m_pos].unicode();
            if (u == '\\' || u == '{' || u == '}' || u == '\r' || u == '\n' || u >= 0x80)
                break;
            ++m_pos;
        }
        prepareAppend();
        m_pending += m_in.mid(from, m_pos - from);
    }

    void appendChar(QChar c)
    {
        if (m_state.dest != Dest::Text)
            return;
        prepareAppend();
        m_pending += c;
    }

    void prepareAppend()
    {
        if (m_dirty || m_format < 0) {
            m_format = formatOfState();
            m_dirty = false;
        }
        if (m_format != m_pendingFormat)
            flush();
        m_pendingFormat = m_format;
        m_doc.paragraphs.last().indentTwips = m_state.leftIndent;
    }

    void flush()
    {
        if (!m_pending.isEmpty())
            m_doc.append(m_pending, m_pendingFormat);
        m_pending.clear();
    }

    void paragraph()
    {
        if (m_state.dest != Dest::Text)
            return;
        flush();
        m_doc.paragraphs.last().indentTwips = m_state.leftIndent;
        // Lines of a file tend to have as many runs as the line before.
        const qsizetype runs = m_doc.paragraphs.last().runs.size();
        m_doc.newParagraph(m_state.leftIndent);
        m_doc.paragraphs.last().runs.reserve(runs);
    }

    // The document's format for the state's character properties. A colour change is a new state each
    // time, so the formats already met are looked up by those properties, not built and compared.
    int formatOfState()
    {
        const FormatKey key{m_state.font, m_state.fontSizeHalf, m_state.color, m_state.bold, m_state.italic,
                            m_state.underline};
        for (const auto& [known, index] : m_formatOfKey)
            if (known == key)
                return index;
        const int index = m_doc.formatIndex(currentFormat());
        m_formatOfKey.append({key, index});
        return index;
    }

    CharFormat currentFormat() const
    {
        CharFormat f;
        f.font = m_fonts.value(m_state.font >= 0 ? m_state.font : m_defaultFont,
                               m_fonts.value(m_defaultFont));
        f.pointSize = m_state.fontSizeHalf / 2.0;
        if (m_state.color > 0 && m_state.color < m_colors.size())
            f.color = m_colors[m_state.color];
        f.bold = m_state.bold;
        f.italic = m_state.italic;
        f.underline = m_state.underline;
        return f;
    }

    void commitFont()
    {
        const QString name = m_fontName.trimmed();
        if (!name.isEmpty() && !m_fonts.contains(m_fontNumber))
            m_fonts.insert(m_fontNumber, name);
        m_fontName.clear();
        m_formatOfKey.clear();
        m_dirty = true;
    }

    void commitColor()
    {
        m_colors.append(m_colorPending ? m_color : QColor());
        m_colorPending = false;
        m_formatOfKey.clear();
        m_dirty = true;
    }

    Document finish()
    {
        flush();
        // The last paragraph mark ends the last paragraph; it does not open an empty one.
        if (m_doc.paragraphs.size() > 1 && m_doc.paragraphs.last().runs.isEmpty())
            m_doc.paragraphs.removeLast();
        return m_doc;
    }

    QStringView m_in;
    qsizetype m_pos = 0;
    State m_state;
    QList<State> m_stack;
    int m_overflow = 0;
    int m_ucSkip = 0;

    QHash<int, QString> m_fonts;
    int m_fontNumber = 0;
    QString m_fontName;
    int m_defaultFont = 0;
    QList<QColor> m_colors;
    QColor m_color;
    bool m_colorPending = false;

    // What decides a character's format, beside the font and colour tables.
    struct FormatKey {
        int font;
        int fontSizeHalf;
        int color;
        bool bold;
        bool italic;
        bool underline;
        bool operator==(const FormatKey&) const = default;
    };
    // Formats already met, by key; valid while the tables and the default font stay as they are.
    QVarLengthArray<std::pair<FormatKey, int>, 16> m_formatOfKey;

    Document m_doc;
    int m_format = -1;
    bool m_dirty = true;
    QString m_pending;
    int m_pendingFormat = -1;
};

// Where the RTF begins (after leading white space), or -1 when it is no RTF.
qsizetype rtfStart(QStringView in)
{
    qsizetype i = 0;
    while (i < in.size() && in[i].isSpace())
        ++i;
    return in.mid(i).startsWith(u"{\\rtf") ? i : -1;
}

} // namespace

// --- writer ---

// Tables are in the order the text first uses fonts and colours, so they are gathered while the body is
// written and put before it at the end.
struct Writer::Tables {
    QStringList fonts;
    QList<QColor> colors;
    QList<int> fontOf;  // per format: index into fonts, -1 until first used
    QList<int> colorOf; // per format: 1-based index into colors, 0 automatic
};

Writer::Writer(const QList<CharFormat>& formats, qsizetype sizeHint) : m_formats(formats), m_tables(new Tables)
{
    m_tables->fontOf.fill(-1, formats.size());
    m_tables->colorOf.fill(0, formats.size());
    m_body.reserve(sizeHint + 64);
    m_body += "\\viewkind4\\uc1";
}

Writer::~Writer() = default;

void Writer::paragraph(int indentTwips)
{
    if (m_inParagraph)
        endParagraph();
    m_inParagraph = true;
    if (indentTwips != m_indent) {
        m_indent = indentTwips;
        word("pard");
        if (m_indent != 0)
            word("li", m_indent);
    }
}

void Writer::endParagraph()
{
    word("par");
    m_body += "\r\n";
    m_needDelimiter = false;
}

void Writer::run(QStringView text, int format)
{
    // The text of a format outside the table is written in the format before it.
    if (format >= 0 && format < m_formats.size()) {
        if (m_tables->fontOf[format] < 0)
            addToTables(format);
        switchTo(format);
    }
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x80 && u != '\\' && u != '{' && u != '}') {
            if (m_needDelimiter) {
                m_body += ' ';
                m_needDelimiter = false;
            }
            m_body += char(u);
        } else {
            special(c);
        }
    }
}

void Writer::addToTables(int format)
{
    Tables& t = *m_tables;
    const CharFormat& f = m_formats[format];
    QString name = f.font;
    name.remove(u';').remove(u'{').remove(u'}').remove(u'\\');
    if (name.isEmpty())
        name = QStringLiteral("Arial");
    int fi = int(t.fonts.indexOf(name));
    if (fi < 0) {
        fi = int(t.fonts.size());
        t.fonts.append(name);
    }
    t.fontOf[format] = fi;
    if (f.color.isValid()) {
        const QColor c = f.color.toRgb();
        const QColor opaque(c.red(), c.green(), c.blue());
        int ci = int(t.colors.indexOf(opaque));
        if (ci < 0) {
            ci = int(t.colors.size());
            t.colors.append(opaque);
        }
        t.colorOf[format] = ci + 1;
    }
}

void Writer::word(const char* w)
{
    m_body += '\\';
    m_body += w;
    m_needDelimiter = true;
}

void Writer::word(const char* w, int param)
{
    word(w);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, param).ptr;
    m_body.append(digits, end - digits);
}

void Writer::switchTo(int format)
{
    const CharFormat& f = m_formats[format];
    const int color = m_tables->colorOf[format];
    const int font = m_tables->fontOf[format];
    const int size = int(f.pointSize * 2 + 0.5);
    if (color != m_color)
        word("cf", color);
    if (f.bold != m_bold)
        word(f.bold ? "b" : "b0");
    if (f.italic != m_italic)
        word(f.italic ? "i" : "i0");
    if (f.underline != m_underline)
        word(f.underline ? "ul" : "ulnone");
    if (font != m_font)
        word("f", font);
    if (size != m_size)
        word("fs", size);
    m_color = color;
    m_bold = f.bold;
    m_italic = f.italic;
    m_underline = f.underline;
    m_font = font;
    m_size = size;
}

// A character that is not plain printable ASCII: escaped, a tab, or a code-page byte or Unicode escape.
void Writer::special(QChar c)
{
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
        m_body += '\\';
        m_body += char(u);
        m_needDelimiter = false;
    } else if (u == '\t') {
        word("tab");
    } else {
        const QByteArray b = TextFile::encode1252(QString(c));
        if (b[0] != '?' && u != 0) {
            static const char hex[] = "0123456789abcdef";
            const auto byte = uchar(b[0]);
            m_body += "\\'";
            m_body += hex[byte >> 4];
            m_body += hex[byte & 15];
        } else {
            m_body += "\\u";
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, int(qint16(u))).ptr;
            m_body.append(digits, end - digits);
            m_body += '?';
        }
        m_needDelimiter = false;
    }
}

QString Writer::head() const
{
    QStringList fonts = m_tables->fonts;
    if (fonts.isEmpty())
        fonts.append(QStringLiteral("Arial"));
    QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
    for (int i = 0; i < fonts.size(); ++i)
        head += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(fonts[i]);
    head += u"}\r\n";
    if (!m_tables->colors.isEmpty()) {
        head += u"{\\colortbl ;";
        for (const QColor& c : m_tables->colors)
            head += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        head += u"}\r\n";
    }
    return head;
}

void Writer::finishBody()
{
    if (m_inParagraph)
        endParagraph();
    m_inParagraph = false;
    m_body += "}\r\n";
}

QString Writer::finishText()
{
    finishBody();
    return head() + QString::fromLatin1(m_body);
}

QByteArray Writer::finishBytes()
{
    finishBody();
    // The body is ASCII, which the code page keeps as it is.
    QByteArray out = TextFile::encode1252(head());
    out += m_body;
    return out;
}

namespace {

Writer writerOf(const Document& doc)
{
    qsizetype size = 0;
    for (const Paragraph& p : doc.paragraphs) {
        size += 8;
        for (const Run& r : p.runs)
            size += r.text.size() + 8;
    }
    Writer w(doc.formats, size + size / 8);
    for (const Paragraph& p : doc.paragraphs) {
        w.paragraph(p.indentTwips);
        for (const Run& r : p.runs)
            w.run(r.text, r.format);
    }
    return w;
}

} // namespace

Document read(QStringView rtf, bool* isRtf)
{
    const qsizetype start = rtfStart(rtf);
    if (isRtf)
        *isRtf = start >= 0;
    if (start < 0)
        return Document();
    return Reader(rtf, start).run();
}

QString write(const Document& doc)
{
    return writerOf(doc).finishText();
}

QByteArray writeBytes(const Document& doc)
{
    return writerOf(doc).finishBytes();
}

} // namespace Rtf

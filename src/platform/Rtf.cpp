/*
 * Converts RTF into a Document and back; a Document is a list of paragraphs whose runs point by
 * index into one shared list of character formats. Reading runs one template over UTF-16 text or
 * raw bytes: a loop takes the input in a single pass, keeps a stack of states for the braces,
 * gathers text in a pending buffer and moves it into runs when the format or paragraph changes.
 * Writing goes through Writer, which emits a formatting word where a property differs from the
 * last one written and collects the font and colour tables on first use. The header needs those
 * tables complete, so paragraph and run calls come first and a single finish call last.
 */
#include "platform/Rtf.h"

#include "platform/files/TextFile.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace Rtf {

// A document starts with one empty paragraph, because append and the reader both write into
// paragraphs.last() without checking that there is one.
Document::Document()
{
    paragraphs.append(Paragraph());
}

// Returns the index of an equal format, or appends this one. The list grows at its end, so indexes
// already held by runs stay right.
int Document::formatIndex(const CharFormat& f)
{
    for (int i = 0; i < formats.size(); ++i) {
        if (formats[i] == f)
            return i;
    }
    formats.append(f);
    return int(formats.size() - 1);
}

// Text in the format of the last run is joined to it, so "ab" then "cd" in format 2 make one run
// "abcd". Line ends in the text are not split into paragraphs, and the format index is taken
// unchecked.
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

// The line end stands between paragraphs, not after the last: paragraphs "a" and "" give "a\r\n".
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
    // Walks the text alongside the runs instead of building plainText() to compare. next checks
    // the length left before slicing, as sliced needs a range inside the text, and the final test
    // rejects text that goes on after the last paragraph.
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

// Formats are compared by value, since two documents may number the same format differently. The
// division into runs counts: "ab" in one run is not equal to "a" and "b" in two runs of the same
// format.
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
    // Built at the first call from all 256 byte values and kept, so each later character costs one
    // lookup.
    static const QString table = [] {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        return TextFile::decode1252(all);
    }();
    return table[b];
}

// The -1 for a character that is no hex digit lets the caller tell it from the digit 0.
int hexValue(char16_t u)
{
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Where the characters of the current group go. It is part of State, so the closing brace of a
// table or a skipped group brings back the destination around it.
enum class Dest { Text, Skip, FontTable, ColorTable };

// What a control word does. Words not in the table do nothing (but count as a character after \uN).
enum class Word : quint8 {
    Unknown,
    Bin,
    SkipDestination,  // whose content is never text; \* groups are skipped whatever their name
    FontTable,
    ColorTable,
    Font,
    Red,
    Green,
    Blue,
    Unicode,
    UnicodeSkip,
    Paragraph,  // \line is one too: a box line is a file line
    Character,  // stands for one character
    Bold,
    Italic,
    Underline,  // every underline style reads as underlined
    UnderlineNone,
    FontSize,
    Colour,
    DefaultFont,
    LeftIndent,
    ParagraphDefaults,
    Plain,
};

struct KnownWord {
    std::string_view word;
    Word kind;
    char16_t ch = 0;  // of a Character word
};

// Sorted by word, for a binary search. Bullet and numbering texts (pntext, listtext) are drawn by the
// paragraph, not part of its text.
constexpr std::array kKnownWords = std::to_array<KnownWord>({
    {"author", Word::SkipDestination},
    {"b", Word::Bold},
    {"bin", Word::Bin},
    {"blue", Word::Blue},
    {"bullet", Word::Character, 0x2022},
    {"buptim", Word::SkipDestination},
    {"cell", Word::Character, u'\t'},
    {"cf", Word::Colour},
    {"colorschememapping", Word::SkipDestination},
    {"colortbl", Word::ColorTable},
    {"comment", Word::SkipDestination},
    {"creatim", Word::SkipDestination},
    {"datastore", Word::SkipDestination},
    {"deff", Word::DefaultFont},
    {"doccomm", Word::SkipDestination},
    {"emdash", Word::Character, 0x2014},
    {"emspace", Word::Character, 0x2003},
    {"endash", Word::Character, 0x2013},
    {"enspace", Word::Character, 0x2002},
    {"f", Word::Font},
    {"filetbl", Word::SkipDestination},
    {"fldinst", Word::SkipDestination},
    {"fonttbl", Word::FontTable},
    {"footer", Word::SkipDestination},
    {"footerf", Word::SkipDestination},
    {"footerl", Word::SkipDestination},
    {"footerr", Word::SkipDestination},
    {"footnote", Word::SkipDestination},
    {"fs", Word::FontSize},
    {"ftncn", Word::SkipDestination},
    {"ftnsep", Word::SkipDestination},
    {"ftnsepc", Word::SkipDestination},
    {"generator", Word::SkipDestination},
    {"green", Word::Green},
    {"header", Word::SkipDestination},
    {"headerf", Word::SkipDestination},
    {"headerl", Word::SkipDestination},
    {"headerr", Word::SkipDestination},
    {"i", Word::Italic},
    {"info", Word::SkipDestination},
    {"keywords", Word::SkipDestination},
    {"latentstyles", Word::SkipDestination},
    {"ldblquote", Word::Character, 0x201C},
    {"li", Word::LeftIndent},
    {"line", Word::Paragraph},
    {"listoverridetable", Word::SkipDestination},
    {"listtable", Word::SkipDestination},
    {"listtext", Word::SkipDestination},
    {"lquote", Word::Character, 0x2018},
    {"nonshppict", Word::SkipDestination},
    {"object", Word::SkipDestination},
    {"operator", Word::SkipDestination},
    {"page", Word::Paragraph},
    {"par", Word::Paragraph},
    {"pard", Word::ParagraphDefaults},
    {"pgdsctbl", Word::SkipDestination},
    {"pict", Word::SkipDestination},
    {"plain", Word::Plain},
    {"pntext", Word::SkipDestination},
    {"printim", Word::SkipDestination},
    {"private1", Word::SkipDestination},
    {"rdblquote", Word::Character, 0x201D},
    {"red", Word::Red},
    {"revtbl", Word::SkipDestination},
    {"revtim", Word::SkipDestination},
    {"row", Word::Paragraph},
    {"rquote", Word::Character, 0x2019},
    {"rsidtbl", Word::SkipDestination},
    {"sect", Word::Paragraph},
    {"stylesheet", Word::SkipDestination},
    {"subject", Word::SkipDestination},
    {"tab", Word::Character, u'\t'},
    {"themedata", Word::SkipDestination},
    {"title", Word::SkipDestination},
    {"u", Word::Unicode},
    {"uc", Word::UnicodeSkip},
    {"ul", Word::Underline},
    {"uld", Word::Underline},
    {"uldash", Word::Underline},
    {"uldashd", Word::Underline},
    {"uldashdd", Word::Underline},
    {"uldb", Word::Underline},
    {"ulhwave", Word::Underline},
    {"ulldash", Word::Underline},
    {"ulnone", Word::UnderlineNone},
    {"ulth", Word::Underline},
    {"ulthd", Word::Underline},
    {"ulthdash", Word::Underline},
    {"ulthdashd", Word::Underline},
    {"ulthdashdd", Word::Underline},
    {"ulthldash", Word::Underline},
    {"ululdbwave", Word::Underline},
    {"ulw", Word::Underline},
    {"ulwave", Word::Underline},
    {"userprops", Word::SkipDestination},
    {"xe", Word::SkipDestination},
    {"xmlnstbl", Word::SkipDestination},
});
// The index by first letter needs words of one letter to stand together, so a word inserted out of
// order stops the build.
static_assert(std::is_sorted(kKnownWords.begin(), kKnownWords.end(),
                             [](const KnownWord& a, const KnownWord& b) { return a.word < b.word; }));

// Where the words of each first letter start in the table, and where they end (the next letter's start).
constexpr std::array<quint8, 27> kFirstOfLetter = [] {
    // Letter 'a' has one word, so 'b' starts at 1; its five words fill 1 to 5 and 'c' starts at 6.
    // A letter without words gets the same start as the next one, which makes its range empty.
    std::array<quint8, 27> first{};
    std::size_t at = 0;
    for (int letter = 0; letter < 26; ++letter) {
        first[letter] = quint8(at);
        while (at < kKnownWords.size() && kKnownWords[at].word[0] == 'a' + letter)
            ++at;
    }
    first[26] = quint8(at);
    return first;
}();
// The walk stops at a word that does not begin with a lower-case letter, and then the last entry
// falls short of the table's size. A table of more than 255 words would fail here too, as its
// count no longer fits a quint8.
static_assert(kFirstOfLetter[26] == kKnownWords.size(), "every known word is lower case");

// Control words are short and few share a first letter: those are compared in place.
const KnownWord* knownWord(std::string_view w)
{
    // The first character indexes kFirstOfLetter, so anything outside a to z has to leave here.
    // Upper-case words count as unknown.
    if (w.empty() || w[0] < 'a' || w[0] > 'z')
        return nullptr;
    const int letter = w[0] - 'a';
    for (int i = kFirstOfLetter[letter]; i < kFirstOfLetter[letter + 1]; ++i) {
        const std::string_view k = kKnownWords[i].word;
        if (k.size() != w.size())
            continue;
        // The range already guarantees the first letter, so the comparison starts at the second.
        std::size_t same = 1;
        while (same < k.size() && k[same] == w[same])
            ++same;
        if (same == k.size())
            return &kKnownWords[i];
    }
    return nullptr;
}

// The properties a group inherits at its opening brace and gives back at its closing one. The
// default values are what text gets before a control word changes them.
struct State {
    Dest dest = Dest::Text;
    int font = -1;  // -1: the default font
    // In half points, as \fs counts: 24 is 12 points.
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

// The input as characters, which stand for bytes below 256.
struct Utf16Input {
    // A view, not a copy: the caller's text has to outlive the reading.
    QStringView in;
    qsizetype size() const { return in.size(); }
    char16_t operator[](qsizetype i) const { return in[i].unicode(); }
    void appendTo(QString& out, qsizetype from, qsizetype n) const { out.append(in.sliced(from, n)); }
    qsizetype lineEnds(qsizetype from) const { return in.sliced(from).count(u'\n'); }
};

// The input as bytes, read as Latin-1: the same characters as the bytes turned into a string first.
struct ByteInput {
    QByteArrayView in;
    qsizetype size() const { return in.size(); }
    // Without the cast a byte of 0x80 or more would be negative where char is signed, and would
    // turn into a character near 0xFFFF instead of one below 256.
    char16_t operator[](qsizetype i) const { return uchar(in[i]); }
    void appendTo(QString& out, qsizetype from, qsizetype n) const { out.append(QLatin1StringView(in.sliced(from, n))); }
    qsizetype lineEnds(qsizetype from) const
    {
        qsizetype n = 0;
        const char* at = in.data() + from;
        const char* const end = in.data() + in.size();
        // When the last byte is a line end, at reaches end and the next search has length 0, which
        // finds nothing and ends the loop.
        while ((at = static_cast<const char*>(std::memchr(at, '\n', end - at)))) {
            ++n;
            ++at;
        }
        return n;
    }
};

// Reads one document in one pass. The format is worked out when text arrives, not when a control
// word changes the state, so changes that no text follows add no format. run() moves the document
// out, so a Reader serves for a single call.
template <class Input>
class Reader {
public:
    // Starts at the opening brace; nothing before it is read.
    Reader(Input in, qsizetype start) : m_in(in), m_pos(start)
    {
        // A paragraph mark mostly ends a written line; a line has at least a few characters.
        m_doc.paragraphs.reserve(std::min(lineEnds(), (m_in.size() - start) / 6) + 1);
    }

    // Ends when the outermost group closes, leaving whatever follows it unread, or at the end of
    // the input, so text whose closing braces are missing is still kept. Bare line ends are
    // dropped: paragraphs come from control words.
    Document run()
    {
        while (m_pos < m_in.size()) {
            const char16_t c = m_in[m_pos++];
            switch (c) {
            case '{': openGroup(); break;
            case '}':
                if (!closeGroup())
                    return finish();
                break;
            case '\\': controlWord(); break;
            case '\r':
            case '\n': break;
            default:
                if (m_state.dest == Dest::Text && m_ucSkip == 0 && c < 0x80)
                    plainRun();
                else
                    character(QChar(c));
                break;
            }
        }
        return finish();
    }

private:
    qsizetype lineEnds() const { return m_in.lineEnds(m_pos); }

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
        // Closing braces pay off the uncounted groups first; otherwise a brace of a group that was
        // not pushed would pop the state of an outer one.
        if (m_overflow > 0) {
            --m_overflow;
            return true;
        }
        // Takes a font entry that ended without a semicolon. It has to come before the state is
        // restored, while the destination still says font table.
        if (m_state.dest == Dest::FontTable)
            commitFont();
        if (m_stack.isEmpty())
            return false;
        const bool wasColorTable = m_state.dest == Dest::ColorTable;
        m_state = m_stack.takeLast();
        // A last colour without its semicolon is added when the table itself closes, not when a
        // group nested inside it does.
        if (wasColorTable && m_state.dest != Dest::ColorTable && m_colorPending)
            commitColor();
        // The restored state may mean another format. The text gathered so far is not flushed
        // here: if the format proves to be the same, the run goes on.
        m_dirty = true;
        return !m_stack.isEmpty();
    }

    // Called with the position just after the backslash. Reads the letters, an optional signed
    // number and one delimiting space, then hands the word to apply; a character that is no letter
    // makes a control symbol instead.
    void controlWord()
    {
        if (m_pos >= m_in.size())
            return;
        const char16_t c = m_in[m_pos];
        if (!isAsciiLetter(c)) {
            ++m_pos;
            controlSymbol(QChar(c));
            return;
        }
        // Letters past the 32nd are read over but not stored, so an overlong word is consumed
        // whole and cannot overrun the buffer.
        char word[33];
        int len = 0;
        while (m_pos < m_in.size() && isAsciiLetter(m_in[m_pos])) {
            if (len < 32)
                word[len++] = char(m_in[m_pos]);
            ++m_pos;
        }
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        // A minus belongs to the word when a digit follows it. In "\b-x" it is left in place and
        // read as text.
        if (m_pos < m_in.size() && m_in[m_pos] == u'-' && m_pos + 1 < m_in.size()
            && QChar(m_in[m_pos + 1]).isDigit()) {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
            // Ten digits fit a long long with room to spare; further ones are consumed without
            // being added. "\fs99999999999" gives 9999999999, which the clamp below brings to
            // 2147483647.
            if (digits++ < 10)
                param = param * 10 + (m_in[m_pos] - '0');
            hasParam = true;
            ++m_pos;
        }
        // One space is the word's delimiter and vanishes; a second one is text, so "\b  x" yields
        // " x".
        if (m_pos < m_in.size() && m_in[m_pos] == u' ')
            ++m_pos;
        const int value = int(std::clamp<long long>(negative ? -param : param, -2147483647LL, 2147483647LL));
        apply(std::string_view(word, len), hasParam, value);
    }

    static bool isAsciiLetter(char16_t u) { return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'); }

    void controlSymbol(QChar c)
    {
        switch (c.unicode()) {
        case '*':
            // Applies from here to the end of the group; the closing brace restores the
            // destination from the stack.
            m_state.dest = Dest::Skip;
            return;
        case '\'': {
            // Stays -1 when two hex digits do not follow; the position then remains after the
            // quote, and what stands there is read as ordinary input. For \'93 the value is 9 * 16
            // + 3 = 147, which Windows-1252 maps to U+201C.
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
            // The non-breaking hyphen is stored as a plain one, so writing the document again does
            // not bring it back.
            character(QChar(u'-'));
            return;
        case '\r':
        case '\n':
            // A backslash before a line end is a paragraph mark. With "\r\n" the '\r' makes the
            // paragraph and run() then drops the '\n', so there is one paragraph, not two.
            paragraph();
            return;
        default:  // \- \: \| and anything unknown
            // Such a symbol adds no text but still counts as one fallback character.
            if (m_ucSkip > 0)
                --m_ucSkip;
            return;
        }
    }

    void apply(std::string_view w, bool hasParam, int value)
    {
        if (m_state.dest == Dest::Skip)
            return;
        const KnownWord* known = knownWord(w);
        const Word kind = known ? known->kind : Word::Unknown;
        switch (kind) {
        case Word::Bin:
            // Binary data: skip it whole, whatever destination it is in.
            if (hasParam && value > 0)
                m_pos = std::min<qsizetype>(m_in.size(), m_pos + value);
            return;
        case Word::SkipDestination:
            m_state.dest = Dest::Skip;
            return;
        case Word::FontTable:
            m_state.dest = Dest::FontTable;
            m_fontName.clear();
            return;
        case Word::ColorTable:
            m_state.dest = Dest::ColorTable;
            m_colorPending = false;
            return;
        default: break;
        }
        if (m_state.dest == Dest::FontTable) {
            if (kind == Word::Font) {
                // A new font number also ends the entry before it, in case no semicolon did. The
                // commit has to come first, because it files the name under the old number.
                commitFont();
                m_fontNumber = value;
            }
            return;
        }
        if (m_state.dest == Dest::ColorTable) {
            if (kind == Word::Red || kind == Word::Green || kind == Word::Blue) {
                const int v = std::clamp(value, 0, 255);
                // The first component of an entry starts from black, so components left out count
                // as 0: "\red255;" is 255, 0, 0.
                if (!m_colorPending)
                    m_color = QColor(0, 0, 0);
                m_colorPending = true;
                if (kind == Word::Red)
                    m_color.setRed(v);
                else if (kind == Word::Green)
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
        switch (kind) {
        case Word::Unicode:
            if (!hasParam)
                return;
            // RTF writes code units from 0x8000 up as negative numbers: -10179 + 65536 = 55357,
            // which is 0xD83D. A character beyond the 16-bit range comes as two such words, and
            // each half is appended by itself.
            if (value < 0)
                value += 65536;
            if (value >= 0 && value <= 0xFFFF)
                appendChar(QChar(char16_t(value)));
            m_ucSkip = std::max(0, m_state.uc);
            return;
        case Word::UnicodeSkip: m_state.uc = std::clamp(value, 0, 16); return;
        case Word::Paragraph: paragraph(); return;
        case Word::Character: appendChar(QChar(known->ch)); return;
        default: formatWord(kind, hasParam, value); return;
        }
    }

    void formatWord(Word kind, bool hasParam, int value)
    {
        // A toggle word without a number switches on, as does one with a number other than 0: \b
        // and \b1 set bold, \b0 clears it.
        const bool on = !hasParam || value != 0;
        switch (kind) {
        case Word::Bold: m_state.bold = on; break;
        case Word::Italic: m_state.italic = on; break;
        case Word::Underline: m_state.underline = on; break;
        case Word::UnderlineNone: m_state.underline = false; break;
        case Word::Font:
            if (!hasParam)
                return;
            m_state.font = value;
            break;
        case Word::FontSize:
            if (!hasParam)
                return;
            // Zero or a negative size falls back to 12 points, and the largest accepted is 3276
            // half points, or 1638 points.
            m_state.fontSizeHalf = value > 0 ? std::min(value, 3276) : 24;
            break;
        case Word::Colour:
            if (!hasParam)
                return;
            m_state.color = value;
            break;
        case Word::DefaultFont:
            if (!hasParam)
                return;
            m_defaultFont = value;
            // Keys with font -1 stand for the default font, so indexes stored under them may name
            // the old one.
            m_formatOfKey.clear();
            break;
        case Word::LeftIndent:
            if (!hasParam)
                return;
            // In twips, 1440 to the inch: the limit is 22 inches either way.
            m_state.leftIndent = std::clamp(value, -31680, 31680);
            indentEmptyParagraph();
            break;
        case Word::ParagraphDefaults:
            m_state.leftIndent = 0;
            indentEmptyParagraph();
            break;
        case Word::Plain:
            // The same values a new State has. The indent stays, since it belongs to the paragraph
            // and \pard resets it.
            m_state.font = -1;
            m_state.fontSizeHalf = 24;
            m_state.color = 0;
            m_state.bold = m_state.italic = m_state.underline = false;
            break;
        default: return;
        }
        m_dirty = true;
    }

    // A paragraph takes the indent in force when its text begins or its mark comes; an empty last one,
    // which has neither, takes it where it is set.
    void indentEmptyParagraph()
    {
        Paragraph& last = m_doc.paragraphs.last();
        // Both tests are needed, as the paragraph's text may still be waiting in m_pending with no
        // run made yet.
        if (last.runs.isEmpty() && m_pending.isEmpty())
            last.indentTwips = m_state.leftIndent;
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
        // Characters that came as \' escapes have been through the code page already; those it
        // puts at 0xA0 to 0xFF map to themselves, so passing them through again changes nothing.
        if (u >= 0x80 && u <= 0xFF)
            c = fromCp1252(uchar(u));
        appendChar(c);
    }

    // A stretch of plain ASCII text (the character just read included) goes in at once.
    void plainRun()
    {
        // run() has already stepped past the first character, so the stretch begins one back.
        const qsizetype from = m_pos - 1;
        while (m_pos < m_in.size()) {
            const char16_t u = m_in[m_pos];
            if (u == '\\' || u == '{' || u == '}' || u == '\r' || u == '\n' || u >= 0x80)
                break;
            ++m_pos;
        }
        // Has to come before the copy: it may flush the buffer, which still holds text of the
        // previous format.
        prepareAppend();
        m_in.appendTo(m_pending, from, m_pos - from);
    }

    void appendChar(QChar c)
    {
        if (m_state.dest != Dest::Text)
            return;
        prepareAppend();
        m_pending += c;
    }

    // Called before text is added to the buffer. It looks up the format if something changed,
    // flushes text gathered in another format, and gives the paragraph the indent now in force, so
    // the buffer holds one format at a time.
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

    // The text gathered goes into a run of its own size; the gathering buffer is kept for the next run.
    void flush()
    {
        if (m_pending.isEmpty())
            return;
        QList<Run>& runs = m_doc.paragraphs.last().runs;
        if (!runs.isEmpty() && runs.last().format == m_pendingFormat)
            runs.last().text += m_pending;
        else
            runs.emplaceBack(Run{m_pendingFormat, QString(m_pending.constData(), m_pending.size())});
        m_pending.resize(0);
    }

    // The flush must come while the paragraph is still the last one, or its text would land in the
    // next. The new paragraph starts with the current indent, which it keeps if no text or mark
    // follows. A mark at the very end leaves an empty last paragraph.
    void paragraph()
    {
        if (m_state.dest != Dest::Text)
            return;
        flush();
        m_doc.paragraphs.last().indentTwips = m_state.leftIndent;
        // Lines of a file tend to have as many runs as the line before.
        const qsizetype runs = m_doc.paragraphs.last().runs.size();
        Paragraph& next = m_doc.paragraphs.emplaceBack();
        next.indentTwips = m_state.leftIndent;
        next.runs.reserve(runs);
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
        // Different keys can lead to one index: a colour number outside the table and colour 0
        // both leave the colour unset, and formatIndex joins equal formats.
        const int index = m_doc.formatIndex(currentFormat());
        m_formatOfKey.append({key, index});
        return index;
    }

    CharFormat currentFormat() const
    {
        CharFormat f;
        // A font number missing from the table takes the default font's name, which is empty if
        // that number is missing too.
        f.font = m_fonts.value(m_state.font >= 0 ? m_state.font : m_defaultFont,
                               m_fonts.value(m_defaultFont));
        f.pointSize = m_state.fontSizeHalf / 2.0;
        // Colour 0 is the automatic one, so it and numbers outside the table leave the colour
        // invalid.
        if (m_state.color > 0 && m_state.color < m_colors.size())
            f.color = m_colors[m_state.color];
        f.bold = m_state.bold;
        f.italic = m_state.italic;
        f.underline = m_state.underline;
        return f;
    }

    // Runs at a semicolon, at the next font number and at a closing brace, so it is often called
    // with no name gathered and then adds no font. The first name given for a number stays; later
    // ones are ignored. Formats built from the table as it was are forgotten.
    void commitFont()
    {
        const QString name = m_fontName.trimmed();
        if (!name.isEmpty() && !m_fonts.contains(m_fontNumber))
            m_fonts.insert(m_fontNumber, name);
        m_fontName.clear();
        m_formatOfKey.clear();
        m_dirty = true;
    }

    // The position in the list is the number \cf uses, so an entry without components must be
    // added too, as an invalid colour. "{\colortbl ;\red255\green0\blue0;}" puts the automatic
    // colour at 0 and red at 1.
    void commitColor()
    {
        m_colors.append(m_colorPending ? m_color : QColor());
        m_colorPending = false;
        m_formatOfKey.clear();
        m_dirty = true;
    }

    // The last paragraph usually has no mark after it, so its gathered text is flushed here.
    Document finish()
    {
        flush();
        return std::move(m_doc);
    }

    Input m_in;
    qsizetype m_pos = 0;
    State m_state;
    // The states of the enclosing groups; it becomes empty when the outermost group closes.
    QList<State> m_stack;
    // Groups open beyond kMaxDepth, which have no state on the stack.
    int m_overflow = 0;
    int m_ucSkip = 0;

    QHash<int, QString> m_fonts;
    int m_fontNumber = 0;
    QString m_fontName;
    int m_defaultFont = 0;
    QList<QColor> m_colors;
    QColor m_color;
    // A component word has been met since the last semicolon; it tells black from an entry with no
    // colour.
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
    // The format index for m_state, out of date while m_dirty is set.
    int m_format = -1;
    bool m_dirty = true;
    // Text not yet in a run, all of it in m_pendingFormat and belonging to the last paragraph.
    QString m_pending;
    int m_pendingFormat = -1;
};

// Where the RTF begins (after leading white space), or -1 when it is no RTF.
template <class Input>
qsizetype rtfStart(const Input& in)
{
    qsizetype i = 0;
    while (i < in.size() && QChar(in[i]).isSpace())
        ++i;
    static constexpr std::u16string_view kHead = u"{\\rtf";
    // The length is checked first, as the loop below reads the whole head without testing for the
    // end.
    if (in.size() - i < qsizetype(kHead.size()))
        return -1;
    for (qsizetype k = 0; k < qsizetype(kHead.size()); ++k)
        if (in[i + k] != kHead[k])
            return -1;
    return i;
}

// Input that does not start as RTF gives a document with one empty paragraph, the same as an empty
// RTF text can, so a caller who must tell them apart passes isRtf. It may be null.
template <class Input>
Document readInput(const Input& in, bool* isRtf)
{
    const qsizetype start = rtfStart(in);
    if (isRtf)
        *isRtf = start >= 0;
    if (start < 0)
        return Document();
    return Reader<Input>(in, start).run();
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

// The mark of a paragraph is written when the next one starts, so the last has none. It must come
// before \pard, because a reader gives a paragraph the indent in force at its mark.
void Writer::paragraph(int indentTwips)
{
    if (m_inParagraph)
        endParagraph();
    m_inParagraph = true;
    // After a paragraph at 360 another at 360 writes nothing, and one at 0 writes \pard alone,
    // which already resets the indent.
    if (indentTwips != m_indent) {
        m_indent = indentTwips;
        word("pard");
        if (m_indent != 0)
            word("li", m_indent);
    }
}

// The line end also delimits the word, so no space is needed; readers ignore it as text.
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
        // The format must be in the tables before switchTo, which reads its font and colour
        // numbers from them.
        if (m_tables->fontOf[format] < 0)
            addToTables(format);
        switchTo(format);
    }
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x80 && u != '\\' && u != '{' && u != '}') {
            // Without the space, \b followed by "old" would read as the word \bold, and text
            // beginning with a space would lose it as the delimiter.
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
    // These characters would end the entry or be read as RTF syntax inside the font table. Names
    // that become equal this way share one entry.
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
        // RTF colours have no alpha, so colours that differ in it alone share one entry.
        const QColor opaque(c.red(), c.green(), c.blue());
        int ci = int(t.colors.indexOf(opaque));
        if (ci < 0) {
            ci = int(t.colors.size());
            t.colors.append(opaque);
        }
        // Entry 0 is the automatic colour, written by head() as a bare semicolon, so the first
        // real colour is 1.
        t.colorOf[format] = ci + 1;
    }
}

void Writer::word(const char* w)
{
    m_body += '\\';
    m_body += w;
    m_needDelimiter = true;
}

// The delimiter stays due after the number too: \fs24 followed by the text "5" would otherwise
// read as \fs245.
void Writer::word(const char* w, int param)
{
    word(w);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, param).ptr;
    m_body.append(digits, end - digits);
}

// Writes a word for each property that differs from the last one written and then remembers the
// new values, so the members mirror what a reader's state is at this point. No groups are opened,
// so a property has to be switched off explicitly.
void Writer::switchTo(int format)
{
    const CharFormat& f = m_formats[format];
    const int color = m_tables->colorOf[format];
    const int font = m_tables->fontOf[format];
    // Half points rounded to the nearest: 10.5 points give 21, and 11.3 give 23.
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
        // A backslash ends the word before it, so a space due for that word would be redundant and
        // is dropped.
        m_needDelimiter = false;
    } else if (u == '\t') {
        word("tab");
    } else {
        const QByteArray b = TextFile::encode1252(QString(c));
        // A '?' marks a character the code page lacks; a real question mark does not get here,
        // since run() writes it as plain text. U+20AC becomes \'80.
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
    // \deff0 refers to font 0, so a document without text still needs one entry.
    if (fonts.isEmpty())
        fonts.append(QStringLiteral("Arial"));
    QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
    // The number is filled in before the name, so a percent sign and digit inside a font name are
    // not taken for a place to fill.
    for (int i = 0; i < fonts.size(); ++i)
        head += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(fonts[i]);
    head += u"}\r\n";
    if (!m_tables->colors.isEmpty()) {
        // The bare semicolon is entry 0, the automatic colour; the numbers in colorOf count on it.
        head += u"{\\colortbl ;";
        for (const QColor& c : m_tables->colors)
            head += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        head += u"}\r\n";
    }
    return head;
}

void Writer::finishBody()
{
    // The last paragraph has no mark: a line end at the end of the text is the mark before an empty one.
    m_inParagraph = false;
    // Closes the group that head() opens. Each call adds another brace, hence one finish per
    // Writer.
    m_body += "}\r\n";
}

QString Writer::finishText()
{
    finishBody();
    return head() + QString::fromLatin1(m_body);
}

// Font names in the head are the one place where characters past ASCII stand unescaped, so the
// head alone needs converting.
QByteArray Writer::finishBytes()
{
    finishBody();
    // The body is ASCII, which the code page keeps as it is.
    QByteArray out = TextFile::encode1252(head());
    out += m_body;
    return out;
}

namespace {

// Adds up a size first so the body seldom has to grow: one paragraph with one run of 100
// characters counts 8 + 108 = 116, and an eighth more for escapes makes 130. It is a hint, and a
// wrong one costs time, not text.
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
    return readInput(Utf16Input{rtf}, isRtf);
}

// Reads the bytes in place and gives the same document as their Latin-1 string would; the code
// page is applied to single characters in the reader.
Document read(QByteArrayView rtf, bool* isRtf)
{
    return readInput(ByteInput{rtf}, isRtf);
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

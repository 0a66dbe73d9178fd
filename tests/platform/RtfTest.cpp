#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/files/TextFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QString fixture(const char* name)
{
    QFile f(QStringLiteral(TARVIK_FIXTURES "/rtf/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromLatin1(f.readAll());
}

// The format of the first character of `what` in the box.
struct Seen {
    QColor color;
    bool bold;
    bool italic;
};
Seen formatOf(RichTextBox& box, const QString& what)
{
    const int at = box.Find(what, 0, -1, rtfMatchCase);
    EXPECT_GE(at, 0) << what.toStdString();
    box.setSelLength(1);
    return Seen{box.SelColor(), box.SelBold(), box.SelItalic()};
}

Rtf::CharFormat format(const QColor& color, bool bold = false)
{
    Rtf::CharFormat f;
    f.font = QStringLiteral("Courier New");
    f.pointSize = 10;
    f.color = color;
    f.bold = bold;
    return f;
}

} // namespace

TEST(Rtf, WriterIsCompactAndReadsBackIdentically)
{
    // Black, blue and red runs, a bold run, every paragraph indented 20 pixels.
    Rtf::Document doc;
    const int black = doc.formatIndex(format(Qt::black));
    const int blue = doc.formatIndex(format(Qt::blue));
    const int red = doc.formatIndex(format(Qt::red));
    const int bold = doc.formatIndex(format(Qt::black, true));
    doc.paragraphs[0].indentTwips = 300;
    doc.append("BTN", blue);
    doc.append(" S1 /P ", black);
    doc.append("FIRE", red);
    doc.newParagraph(300);
    doc.append("Rem ", black);
    doc.append("bold", bold);
    doc.append(" end", black);
    doc.newParagraph(300);

    const QString rtf = Rtf::write(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_EQ(rtf.count("\\fonttbl"), 1);
    EXPECT_EQ(rtf.count("{\\colortbl ;\\red0\\green0\\blue255;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"), 1);
    EXPECT_EQ(rtf.count("\\cf"), 4) << rtf.toStdString();  // blue, black, red, black: the bold run stays black
    EXPECT_EQ(rtf.count("\\li300"), 1);
    EXPECT_TRUE(rtf.contains("Rem \\b bold\\b0  end"));
    EXPECT_LT(rtf.size(), 400);

    bool isRtf = false;
    const Rtf::Document back = Rtf::read(rtf, &isRtf);
    EXPECT_TRUE(isRtf);
    EXPECT_TRUE(back == doc);
    EXPECT_EQ(back.plainText(), "BTN S1 /P FIRE\r\nRem bold end\r\n");
    EXPECT_EQ(Rtf::write(back), rtf);
}

TEST(Rtf, WriterEscapesWhatRtfReserves)
{
    Rtf::Document doc;
    const int f = doc.formatIndex(format(QColor()));
    doc.append(QString::fromUtf8("a\\b{c}d\te\u00e9\u20ac\u4e2d\U0001F600"), f);
    const QString rtf = Rtf::write(doc);
    for (const QChar c : rtf)
        EXPECT_LT(c.unicode(), 0x80);
    EXPECT_TRUE(rtf.contains("a\\\\b\\{c\\}d\\tab e\\'e9\\'80\\u20013?\\u-10179?\\u-8704?"));
    EXPECT_TRUE(Rtf::read(rtf) == doc);
    // The bytes of a file: the same, a font name beyond ASCII in the code page.
    Rtf::CharFormat named = format(Qt::red);
    named.font = QString::fromUtf8("Caf\u00e9 \u20ac");
    doc.append(QStringLiteral("x"), doc.formatIndex(named));
    EXPECT_EQ(Rtf::writeBytes(doc), TextFile::encode1252(Rtf::write(doc)));
    EXPECT_TRUE(Rtf::writeBytes(doc).contains("Caf\xe9 \x80;"));
}

// Each of them ends its last line with a paragraph mark: a line end of the text.
TEST(Rtf, FixturesOfOtherWritersReadWithTheirTextAndColours)
{
    struct Case {
        const char* file;
        const char* text;
        struct Look {
            const char* at;
            QColor color;
            bool bold;
            bool italic;
        };
        std::vector<Look> looks;
        int indent;  // of the first line, pixels
    };
    const QColor black(Qt::black);
    const Case cases[] = {
        {"richedit-control.rtf",
         "BTN S1 /P a\r\nRem trigger set-up\r\nRATE 30\r\n",
         {{"BTN", QColor(0, 0, 255), true, false},
          {" S1", black, false, false},
          {"a\r\n", QColor(255, 0, 0), false, false},
          {"Rem", QColor(0, 128, 0), false, false},
          {"RATE", black, false, false}},
         20},
        {"wordpad.rtf",
         "Joystick notes\r\nBTN S1 /P FIRE\r\nItalic line\r\nsecond half\r\n",
         {{"Joystick", black, false, false},
          {"BTN", QColor(255, 0, 0), true, false},
          {" /P", black, false, false},
          {"FIRE", QColor(0, 77, 187), false, false},
          {"Italic", black, false, true},
          {"second", black, false, false}},
         0},
        {"escapes-unicode-groups.rtf",
         "Caf\u00e9 \u20ac 5 \u20ac and \u4e2d \u65e5 done\r\nnested bold both back\r\nlink\tend{}\\\r\nafter picture\r\n",
         {{"Caf", black, false, false},
          {"nested", QColor(128, 0, 128), false, false},
          {"bold", QColor(128, 0, 128), true, false},
          {"both", QColor(128, 0, 128), true, true},
          {" back", QColor(128, 0, 128), false, false},
          {"link", black, false, false},
          {"after", black, false, false}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RichTextBox box;
        box.setTextRTF(fixture(c.file));
        EXPECT_EQ(box.Text(), QString::fromUtf8(c.text));
        for (const auto& look : c.looks) {
            SCOPED_TRACE(look.at);
            const Seen seen = formatOf(box, QString::fromUtf8(look.at));
            EXPECT_EQ(seen.color, look.color);
            EXPECT_EQ(seen.bold, look.bold);
            EXPECT_EQ(seen.italic, look.italic);
        }
        box.setSelStart(0);
        EXPECT_EQ(box.SelIndent(), c.indent);
    }
    // The rich-edit control's file keeps its font; WordPad's indent holds for its third line only.
    RichTextBox box;
    box.setTextRTF(fixture("wordpad.rtf"));
    formatOf(box, "BTN");
    EXPECT_EQ(box.SelFontName(), "Courier New");
    EXPECT_EQ(box.SelFontSize(), 10);
    formatOf(box, "Italic");
    EXPECT_EQ(box.SelIndent(), 48);
}

TEST(Rtf, EveryParagraphMarkIsALineEndTheLastOneToo)
{
    // What a box shows of a file is what it inserts and saves: a final mark is a line end of the text.
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 abc}", "abc"},
        {"{\\rtf1 abc\\par}", "abc\r\n"},
        {"{\\rtf1 abc\\par\\par}", "abc\r\n\r\n"},
        {"{\\rtf1 \\par}", "\r\n"},
        {"{\\rtf1}", ""},
        {"{\\rtf1 a\\par b\\line c\\par\r\n}", "a\r\nb\r\nc\r\n"},
        {"{\\rtf1 a\\par {\\b }\\pard}", "a\r\n"},
        {"{\\rtf1 a\\par b}", "a\r\nb"},
        {"  {\\rtf1 lead", "lead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(Rtf::read(QString::fromLatin1(c.rtf)).plainText(), QString::fromLatin1(c.text));
    }
    bool isRtf = true;
    Rtf::read(u"plain text", &isRtf);
    EXPECT_FALSE(isRtf);
}

// The writer puts a mark between paragraphs and none after the last: a text ending with a line end ends
// with its mark, one without ends without; each reads back as the same text and the same paragraphs.
TEST(Rtf, TheLastLineHasAMarkOnlyWhenTheTextEndsWithALineEnd)
{
    const QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}\r\n"
                            "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1";
    const struct {
        const char* text;
        const char* body;  // after the head
    } cases[] = {
        {"abc", "\\pard\\li300\\cf1\\f0\\fs20 abc}\r\n"},
        {"abc\r\n", "\\pard\\li300\\cf1\\f0\\fs20 abc\\par\r\n}\r\n"},
        {"abc\r\n\r\n", "\\pard\\li300\\cf1\\f0\\fs20 abc\\par\r\n\\par\r\n}\r\n"},
        {"a\r\nb", "\\pard\\li300\\cf1\\f0\\fs20 a\\par\r\nb}\r\n"},
        {"a\r\n\r\nb\r\n", "\\pard\\li300\\cf1\\f0\\fs20 a\\par\r\n\\par\r\nb\\par\r\n}\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Rtf::Document doc;
        const int red = doc.formatIndex(format(Qt::red));
        doc.paragraphs[0].indentTwips = 300;
        const QStringList lines = QString::fromLatin1(c.text).split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                doc.newParagraph(300);
            doc.append(lines[i], red);
        }
        const QByteArray bytes = Rtf::writeBytes(doc);
        EXPECT_EQ(bytes, head + c.body);
        const Rtf::Document back = Rtf::read(bytes);
        EXPECT_EQ(back.plainText(), QString::fromLatin1(c.text));
        EXPECT_TRUE(back == doc);
        EXPECT_EQ(Rtf::writeBytes(back), bytes);
    }
    // An empty text and a lone line end: no run, so no font or colour of their own.
    Rtf::Document empty;
    EXPECT_EQ(Rtf::writeBytes(empty), QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 "
                                                 "Arial;}}\r\n\\viewkind4\\uc1\\pard}\r\n"));
    EXPECT_EQ(Rtf::read(Rtf::writeBytes(empty)).plainText(), QString());
    Rtf::Document lineEnd;
    lineEnd.newParagraph(0);
    EXPECT_EQ(Rtf::writeBytes(lineEnd), QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 "
                                                   "Arial;}}\r\n\\viewkind4\\uc1\\pard\\par\r\n}\r\n"));
    EXPECT_EQ(Rtf::read(Rtf::writeBytes(lineEnd)).plainText(), QStringLiteral("\r\n"));
    // An empty last line keeps its own indent.
    Rtf::Document indented;
    const int f = indented.formatIndex(format(QColor()));
    indented.paragraphs[0].indentTwips = 300;
    indented.append(QStringLiteral("a"), f);
    indented.newParagraph(0);
    EXPECT_TRUE(Rtf::writeBytes(indented).endsWith("a\\par\r\n\\pard}\r\n")) << Rtf::writeBytes(indented).toStdString();
    const Rtf::Document back = Rtf::read(Rtf::writeBytes(indented));
    ASSERT_EQ(back.paragraphs.size(), 2);
    EXPECT_EQ(back.paragraphs[1].indentTwips, 0);
}

// A table or default font that comes after some text changes the format of the text after it, also for a
// colour, font or style met before the change.
TEST(Rtf, TablesAndDefaultFontMetLateApplyToTheTextAfterThem)
{
    const struct {
        const char* rtf;
        QColor first, second;
        const char* firstFont;
        const char* secondFont;
    } cases[] = {
        {"{\\rtf1\\ansi\\cf1 a{\\colortbl;\\red255\\green0\\blue0;}\\cf1 b}", QColor(), QColor(255, 0, 0), "", ""},
        {"{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\cf2 a{\\colortbl\\red0\\green128\\blue0;}\\cf2 b}", QColor(),
         QColor(0, 128, 0), "", ""},
        {"{\\rtf1\\f1 a{\\fonttbl{\\f1 Courier New;}}\\f1 b}", QColor(), QColor(), "", "Courier New"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}a\\deff1 b}", QColor(), QColor(), "Arial", "Courier New"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        const Rtf::Document d = Rtf::read(QString::fromLatin1(c.rtf));
        ASSERT_EQ(d.paragraphs.size(), 1);
        const QList<Rtf::Run>& runs = d.paragraphs[0].runs;
        ASSERT_EQ(runs.size(), 2);
        EXPECT_EQ(runs[0].text, QStringLiteral("a"));
        EXPECT_EQ(runs[1].text, QStringLiteral("b"));
        EXPECT_EQ(d.formats[runs[0].format].color, c.first);
        EXPECT_EQ(d.formats[runs[1].format].color, c.second);
        EXPECT_EQ(d.formats[runs[0].format].font, QString::fromLatin1(c.firstFont));
        EXPECT_EQ(d.formats[runs[1].format].font, QString::fromLatin1(c.secondFont));
    }
}

TEST(Rtf, DamagedInputNeverCrashesOrHangs)
{
    QStringList seeds = {fixture("richedit-control.rtf"), fixture("wordpad.rtf"),
                         fixture("escapes-unicode-groups.rtf")};
    {
        RichTextBox box;
        box.setText("BTN S1 /P a\r\nRem x\r\n");
        box.setSelStart(0);
        box.setSelLength(3);
        box.setSelColor(Qt::red);
        seeds.append(box.TextRTF());
    }
    // Hostile shapes: deep nesting, huge numbers, a \bin past the end, broken escapes.
    seeds.append("{\\rtf1" + QString(50000, u'{') + "deep");
    seeds.append("{\\rtf1" + QString(5000, u'}') + "x");
    seeds.append("{\\rtf1\\fs99999999999999\\cf-5\\li-99999999\\u-99999999999 a\\u99999 b\\uc99999 c}");
    seeds.append("{\\rtf1\\bin999999999 abc}");
    seeds.append("{\\rtf1\\'zz\\'4\\'");
    seeds.append("{\\rtf1{\\colortbl\\red999;\\red;}{\\fonttbl{\\f99999999999 x}}\\f99999999999\\cf1 a}");

    RichTextBox box;
    QRandomGenerator rng(20261214);
    const QString alphabet = QStringLiteral("{}\\;'* abcfu0123456789-\r\n\xe9");
    for (const QString& seed : seeds) {
        // Every truncation of the short seeds, a sample of the long ones.
        const qsizetype step = std::max<qsizetype>(1, seed.size() / 300);
        for (qsizetype n = 0; n <= seed.size(); n += step) {
            const Rtf::Document d = Rtf::read(QStringView(seed).left(n));
            EXPECT_GE(d.paragraphs.size(), 1);
        }
        for (int round = 0; round < 300; ++round) {
            QString m = seed.left(20000);
            const int edits = 1 + int(rng.bounded(8));
            for (int e = 0; e < edits && !m.isEmpty(); ++e) {
                const int at = int(rng.bounded(int(m.size())));
                switch (rng.bounded(3)) {
                case 0: m.remove(at, 1 + int(rng.bounded(4))); break;
                case 1: m.insert(at, alphabet[int(rng.bounded(int(alphabet.size())))]); break;
                default: m[at] = QChar(char16_t(rng.bounded(256))); break;
                }
            }
            const Rtf::Document d = Rtf::read(m);
            // What was read writes and reads back unchanged.
            const QString written = Rtf::write(d);
            const Rtf::Document again = Rtf::read(written);
            EXPECT_EQ(again.plainText(), d.plainText());
            EXPECT_EQ(Rtf::write(again), written);
            if (round % 50 == 0)
                box.setTextRTF(m);
        }
    }
}

namespace {

// Everything a read gives: the formats in their order and each paragraph's indent and runs, so two reads
// compare equal only when they give the same document in the same shape.
std::string shapeOf(const Rtf::Document& d)
{
    QString out;
    for (const Rtf::CharFormat& f : d.formats)
        out += QStringLiteral("format %1 %2 %3 %4%5%6\n")
                   .arg(f.font)
                   .arg(f.pointSize)
                   .arg(f.color.isValid() ? f.color.name() : QStringLiteral("auto"))
                   .arg(f.bold ? "b" : "-")
                   .arg(f.italic ? "i" : "-")
                   .arg(f.underline ? "u" : "-");
    for (const Rtf::Paragraph& p : d.paragraphs) {
        out += QStringLiteral("paragraph %1:").arg(p.indentTwips);
        for (const Rtf::Run& r : p.runs)
            out += QStringLiteral(" [%1|%2]").arg(r.format).arg(r.text);
        out += u'\n';
    }
    return out.toStdString();
}

} // namespace

// The bytes of a file are read as each byte's Latin-1 character, with the same result as the text:
// escapes, hex bytes, \uN and the characters it skips, groups, every control word the reader knows and
// words it does not, tables met late, line ends of either kind, empty paragraphs, names beyond ASCII.
TEST(Rtf, BytesReadAsTheirText)
{
    const struct {
        const char* rtf;
        const char* text;   // UTF-8
        const char* shape;  // a part of shapeOf's text (UTF-8), or null
    } cases[] = {
        {"{\\rtf1 a\\\\b\\{c\\}d\\~e\\_f\\-g}", "a\\b{c}d\u00a0e-fg", nullptr},
        {"{\\rtf1 \\'e9\\'80\\'9f\\'FF\\'zz\\'4}", "\u00e9\u20ac\u0178\u00ffzz4", nullptr},
        {"{\\rtf1 caf\xe9 \x80 \xa0}", "caf\u00e9 \u20ac \u00a0", nullptr},
        {"{\\rtf1\\uc2 a\\u20013\\'3f\\'3fb\\u-3??c{\\uc0\\u26085 d}}", "a\u4e2db\ufffdc\u65e5d", nullptr},
        {"{\\rtf1 a\\u20013 b}", "a\u4e2d", nullptr},
        {"{\\rtf1 a\\u20013\\foo b}", "a\u4e2db", nullptr},
        {"{\\rtf1 a{\\b b{\\i c}d}e}", "abcde", "[1|b] [2|c] [1|d] [0|e]"},
        {"{\\rtf1 a\\foo b\\bx c\\pa d\\pars e\\B f\\cff1 g\\ulnon h\\u i}", "abcdefghi", "[0|abcdefghi]"},
        {"{\\rtf1 a\\zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz9 b}", "ab", nullptr},
        {"{\\rtf1 a\\tab b\\cell c\\emdash\\endash\\emspace\\enspace\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
         "a\tb\tc\u2014\u2013\u2003\u2002\u2022\u2018\u2019\u201c\u201d", nullptr},
        {"{\\rtf1 a\\par b\\line c\\page d\\sect e\\row f\\\r\ng\\\nh}", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh", nullptr},
        {"{\\rtf1 a{\\author x}{\\info{\\title y}}{\\*\\generator z}{\\pict 0a0b}{\\fldinst HYPER}{\\pntext 1.}b}", "ab",
         nullptr},
        {"{\\rtf1 a\\bin3 {}\\b}", "ab", "[0|ab]"},
        {"{\\rtf1 a\\ul b\\uldb c\\ulwave d\\ulthdashdd e\\ulnone f\\ul0 g}", "abcdefg",
         "[0|a] [1|bcde] [0|fg]"},
        {"{\\rtf1 a\\b b\\b0 c\\i d\\i0 e\\plain\\fs30 f\\fs0 g\\pard\\li-60 h}", "abcdefgh",
         "paragraph -60: [0|a] [1|b] [0|c] [2|d] [0|e] [3|f] [0|gh]"},
        {"{\\rtf1\\deff1{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\froman{\\*\\panose 0}Caf\\'e9 \xe9t\xe9;}}"
         "{\\colortbl;\\red255\\green0\\blue0;\\green128;}a\\cf1\\f0 b\\cf2 c}",
         "abc", "format Caf\u00e9 \u00e9t\u00e9 12 auto ---\nformat Arial 12 #ff0000 ---\nformat Arial 12 #008000 ---"},
        {"{\\rtf1\\cf1 a\\f1 b{\\colortbl;\\red0\\green0\\blue255;}{\\fonttbl{\\f1 Late;}}\\cf1\\f1 c}", "abc",
         "[0|ab] [1|c]"},
        {"{\\rtf1\\li300 a\\par\r\n\\par\r\n\\pard b\\par\n\\li20\\par\n}", "a\r\n\r\nb\r\n\r\n",
         "paragraph 300: [0|a]\nparagraph 300:\nparagraph 0: [0|b]\nparagraph 20:\nparagraph 20:\n"},
        {"{\\rtf1 a\r\nb\rc\nd}", "abcd", nullptr},
        {" \t\r\n{\\rtf1 lead}", "lead", nullptr},
        {"{\\rtf1 {{{}}}a}}}}b", "a", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        const QByteArray bytes(c.rtf);
        bool textIsRtf = false;
        bool bytesAreRtf = false;
        const Rtf::Document fromText = Rtf::read(QString::fromLatin1(bytes), &textIsRtf);
        const Rtf::Document fromBytes = Rtf::read(bytes, &bytesAreRtf);
        EXPECT_TRUE(bytesAreRtf);
        EXPECT_TRUE(textIsRtf);
        EXPECT_EQ(fromBytes.plainText(), QString::fromUtf8(c.text));
        EXPECT_EQ(shapeOf(fromBytes), shapeOf(fromText));
        if (c.shape)
            EXPECT_NE(shapeOf(fromBytes).find(c.shape), std::string::npos) << shapeOf(fromBytes);
    }
    bool isRtf = true;
    EXPECT_EQ(Rtf::read(QByteArrayView("\xa0{\\rtf1 x}"), &isRtf).plainText(), "x");  // a no-break space leads
    EXPECT_TRUE(isRtf);
    EXPECT_EQ(Rtf::read(QByteArrayView("{\\rt"), &isRtf).plainText(), "");
    EXPECT_FALSE(isRtf);
    EXPECT_EQ(Rtf::read(QByteArrayView(), &isRtf).paragraphs.size(), 1);
    EXPECT_FALSE(isRtf);
}

// The editor's own copies and saved files read from their bytes and write back byte for byte; mangled
// bytes read as their text does.
TEST(Rtf, ReferenceFilesReadFromBytesWriteBackUnchanged)
{
    for (const char* name : {"opened.b50.rtf", "opened.m50.rtf", "refreshed.b50.rtf", "richedit-control.saved.rtf",
                             "wordpad.saved.rtf", "escapes-unicode-groups.saved.rtf"}) {
        SCOPED_TRACE(name);
        QFile f(QStringLiteral(TARVIK_FIXTURES "/copies/expected/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const Rtf::Document d = Rtf::read(bytes);
        EXPECT_GT(d.paragraphs.size(), 2);
        EXPECT_EQ(Rtf::writeBytes(d), bytes);
        EXPECT_EQ(shapeOf(d), shapeOf(Rtf::read(QString::fromLatin1(bytes))));
    }
    QRandomGenerator rng(20261215);
    const QByteArray seed = fixture("escapes-unicode-groups.rtf").toLatin1() + fixture("wordpad.rtf").toLatin1();
    const QByteArray alphabet("{}\\;'* abcfiu0123456789-\r\n\xe9\x80");
    for (int round = 0; round < 400; ++round) {
        QByteArray m = seed;
        for (int e = 1 + int(rng.bounded(8)); e > 0; --e) {
            const int at = int(rng.bounded(int(m.size())));
            switch (rng.bounded(3)) {
            case 0: m.remove(at, 1 + int(rng.bounded(4))); break;
            case 1: m.insert(at, alphabet[int(rng.bounded(int(alphabet.size())))]); break;
            default: m[at] = char(rng.bounded(256)); break;
            }
        }
        ASSERT_EQ(shapeOf(Rtf::read(m)), shapeOf(Rtf::read(QString::fromLatin1(m)))) << m.toStdString();
    }
}

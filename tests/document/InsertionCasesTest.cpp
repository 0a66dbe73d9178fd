// The insertion rules run over case files, as a highlighting engine's definitions are tested: each
// insertion/<name>.in holds a text with its caret and a plan, insertion/<name>.ref what the text, the
// caret and the colour runs must be afterwards. Each case runs on a document; no window takes part.
//
// In a case file, "\n" in a text stands for a line end, "|" for the caret and "[...]" for a selection.
// Lines of the input:
//   colour on|off            insertion with colour
//   protected                the document is protected against editing
//   text <text>              the document before
//   line-start, leading-blank, line-end   the plan's flags, when present
//   whole <text>             the plan's text (what goes in without colour)
//   piece <token> <method> <text>   a piece, in order; its text runs to the end of the line
// The reference: "text <text>" with the caret, "insert-point <n>", then one "run #rrggbb <text>" a colour.
#include "document/Document.h"
#include "document/Insertion.h"
#include "platform/RichText.h"
#include "platform/Rtf.h"
#include "settings/AppState.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

const QString kCaseFolder = QStringLiteral(TARVIK_FIXTURES "/../document/insertion");

QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString unescape(QString s)
{
    return s.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

QString escape(QString s)
{
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

const std::map<QString, Token> kTokens{{QStringLiteral("Button"), Token::Button},
                                       {QStringLiteral("Keyword"), Token::Keyword},
                                       {QStringLiteral("Slash"), Token::Slash},
                                       {QStringLiteral("DelayRepeat"), Token::DelayRepeat},
                                       {QStringLiteral("Remark"), Token::Remark},
                                       {QStringLiteral("Operand"), Token::Operand}};
const std::map<QString, PieceMethod> kMethods{{QStringLiteral("Coloured"), PieceMethod::Coloured},
                                              {QStringLiteral("ColouredNoSpace"), PieceMethod::ColouredNoSpace},
                                              {QStringLiteral("Black"), PieceMethod::Black}};

// The colours the cases are written with: each token class its own.
ColourScheme caseColours()
{
    ColourScheme c;
    c.TextFontName = QStringLiteral("Courier New");
    c.TextFontSize = 10;
    c.TextFontBold = 0;
    c.BTNColour = winColour(QColor(0xff, 0, 0));
    c.MiscellaneousColour = winColour(QColor(0, 0x80, 0));
    c.SlashColour = winColour(QColor(0, 0, 0xff));
    c.RAWColour = winColour(QColor(0x80, 0, 0x80));
    c.RemStatements = winColour(QColor(0x80, 0x80, 0x80));
    c.InsertWithColour = 1;
    return c;
}

struct Case {
    QString text; // with its markers
    ColourScheme colours = caseColours();
    InsertionPlan plan;
    bool isProtected = false;
    QString error;
};

Case readCase(const QString& input)
{
    Case c;
    for (const QString& line : input.split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.mid(key.size() + 1);
        if (key == QLatin1String("colour"))
            c.colours.InsertWithColour = rest == QLatin1String("on") ? 1 : 0;
        else if (key == QLatin1String("text"))
            c.text = rest;
        else if (key == QLatin1String("protected"))
            c.isProtected = true;
        else if (key == QLatin1String("whole"))
            c.plan.text = unescape(rest);
        else if (key == QLatin1String("line-start"))
            c.plan.lineStart = true;
        else if (key == QLatin1String("leading-blank"))
            c.plan.leadingBlank = true;
        else if (key == QLatin1String("line-end"))
            c.plan.lineEnd = true;
        else if (key == QLatin1String("piece")) {
            const QString token = rest.section(QLatin1Char(' '), 0, 0);
            const QString method = rest.section(QLatin1Char(' '), 1, 1);
            if (!kTokens.count(token) || !kMethods.count(method))
                c.error = QStringLiteral("bad piece: ") + line;
            else
                c.plan.pieces.push_back({unescape(rest.section(QLatin1Char(' '), 2)), kTokens.at(token), kMethods.at(method)});
        } else {
            c.error = QStringLiteral("unknown line: ") + line;
        }
    }
    return c;
}

// Puts the marked text into `text` with its caret or selection.
void setMarked(RichText& text, const QString& marked)
{
    QString plain = unescape(marked);
    const int caret = int(plain.indexOf(QLatin1Char('|')));
    const int open = int(plain.indexOf(QLatin1Char('[')));
    int start = 0;
    int length = 0;
    if (caret >= 0) {
        plain.remove(caret, 1);
        start = caret;
    } else if (open >= 0) {
        plain.remove(open, 1);
        const int close = int(plain.indexOf(QLatin1Char(']')));
        plain.remove(close, 1);
        start = open;
        length = close - open;
    }
    text.setText(plain);
    text.setSelStart(start);
    text.setSelLength(length);
}

// The text with its caret, the insertion point, and the colour runs with line ends inside them.
QString describe(const RichText& text, int insertPoint)
{
    QString caretText = text.Text();
    caretText.insert(text.SelStart(), QLatin1Char('|'));
    QStringList out{QStringLiteral("text ") + escape(caretText),
                    QStringLiteral("insert-point %1").arg(insertPoint)};
    const Rtf::Document d = Rtf::read(text.TextRTF());
    QList<std::pair<QColor, QString>> runs;
    for (qsizetype p = 0; p < d.paragraphs.size(); ++p) {
        for (const Rtf::Run& r : d.paragraphs[p].runs) {
            const QColor c = d.formats[r.format].color.isValid() ? d.formats[r.format].color : QColor(Qt::black);
            if (runs.isEmpty() || runs.back().first != c)
                runs.append({c, QString()});
            runs.back().second += r.text;
        }
        if (p + 1 < d.paragraphs.size() && !runs.isEmpty())
            runs.back().second += QStringLiteral("\\n");
    }
    for (const auto& [colour, runText] : runs)
        out << QStringLiteral("run %1 %2").arg(colour.name(), runText);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The lines that differ, the reference's marked "-" and the result's "+".
std::string lineDiff(const QString& expected, const QString& actual)
{
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    std::string out;
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString el = i < e.size() ? e[i] : QString();
        const QString al = i < a.size() ? a[i] : QString();
        if (el == al)
            out += "  " + el.toStdString() + "\n";
        else
            out += "- " + el.toStdString() + "\n+ " + al.toStdString() + "\n";
    }
    return out;
}

TEST(InsertionCases, EachCaseGivesItsReference)
{
    const QStringList inputs = QDir(kCaseFolder).entryList({QStringLiteral("*.in")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << kCaseFolder.toStdString();
    for (const QString& input : inputs) {
        SCOPED_TRACE(input.toStdString());
        const QString base = kCaseFolder + QLatin1Char('/') + input.chopped(3);
        const Case c = readCase(readFile(base + QStringLiteral(".in")));
        ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
        const QString reference = readFile(base + QStringLiteral(".ref"));
        ASSERT_FALSE(reference.isEmpty()) << "no reference file";

        Document document(DocKind::Macro);
        RichText& text = document.text();
        setMarked(text, c.text);
        document.setInsertPos(text.SelStart());
        document.setProtected(c.isProtected);
        const int insertPoint = InsertionRules::apply(document, c.plan, c.colours);
        const QString result = describe(text, insertPoint);
        EXPECT_EQ(result, reference) << lineDiff(reference, result);
    }
}

} // namespace

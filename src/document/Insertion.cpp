#include "document/Insertion.h"

#include "document/Document.h"
#include "document/DocumentSet.h"

#include "platform/RichText.h"
#include "settings/AppState.h"

#include <algorithm>

namespace InsertionRules {

namespace {

constexpr int kInsertedIndent = 20; // pixels, the left indent of all text the program puts in
const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

std::optional<int> lineEndPosition(const QString& text, int caret, int selLength)
{
    if (text.isEmpty() || selLength != 0)
        return std::nullopt;
    caret = std::clamp(caret, 0, int(text.size()));
    const int start = caret == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), caret - 1)) + 1;
    const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
    // A line ends just after its LF; the CR before it belongs to the same line.
    const int end = lf < 0 ? int(text.size()) : int(lf) + 1;
    const bool lastLine = end == start || text[end - 1] != QLatin1Char('\n');
    // The first position on a later line; past the last line, one beyond the end of the text.
    const int next = lastLine ? end + 1 : end;
    if (next - start <= 2)
        return std::nullopt;
    return lineTextEnd(text, start);
}

int lineTextEnd(const QString& text, int pos)
{
    const qsizetype lf = text.indexOf(QLatin1Char('\n'), std::clamp(pos, 0, int(text.size())));
    if (lf < 0)
        return int(text.size());
    // Before the line end that closes the line, CR LF or a lone LF.
    return lf > 0 && text[lf - 1] == QLatin1Char('\r') ? int(lf) - 1 : int(lf);
}

bool textFollows(const QString& text, int pos)
{
    return pos >= 0 && pos < text.size() && text[pos] != QLatin1Char('\r') && text[pos] != QLatin1Char('\n');
}

ToolPlace toolPlace(const QString& text, int selStart, int selLength, bool shown, ToolText kind)
{
    const int length = int(text.size());
    selStart = std::clamp(selStart, 0, length);
    selLength = std::clamp(selLength, 0, length - selStart);
    ToolPlace place;
    place.at = selStart;
    const auto newLineAfter = [&](int pos) {
        place.at = lineTextEnd(text, pos);
        place.openLine = true;
        place.endsOnLineEnd = place.at < length;
    };
    const bool shownDefinition = shown && selLength > 0;
    if (kind == ToolText::InFront)
        return place;
    // The heading block's opening line end goes in front of the definition, which starts a line.
    if (shownDefinition && kind == ToolText::HeadingBlock) {
        place.openLine = true;
        return place;
    }
    if (shownDefinition) {
        newLineAfter(selStart + selLength - 1);
        // A statement goes in as after a click at the end of the definition's line: the line end that was
        // there stays after it, for the add-line-end to give the next statement a line of its own.
        if (kind == ToolText::LineStart)
            place.endsOnLineEnd = false;
        return place;
    }
    const bool atLineStart = selStart == 0 || text[selStart - 1] == QLatin1Char('\n');
    switch (kind) {
    case ToolText::AtCaret:
        place.remove = selLength;
        break;
    case ToolText::LineStart:
        if (const std::optional<int> lineEnd = lineEndPosition(text, selStart, selLength)) {
            place.at = *lineEnd;
            place.openLine = true;
        } else if (selLength > 0 && !atLineStart) {
            // A selection from inside a line is taken out, and the statement starts a line below what is
            // left of that line, as CheckAtLineBeginning starts one.
            place.remove = selLength;
            const QString rest = text.left(selStart) + text.mid(selStart + selLength);
            place.at = lineTextEnd(rest, selStart);
            place.openLine = true;
        } else {
            place.remove = selLength;
        }
        break;
    case ToolText::OwnLine:
    case ToolText::HeadingBlock: {
        // The heading block goes in front of a selection; whole lines replace it.
        if (kind == ToolText::OwnLine)
            place.remove = selLength;
        const QString rest = text.left(selStart) + text.mid(selStart + place.remove);
        if (!atLineStart) {
            place.at = lineTextEnd(rest, selStart);
            place.openLine = true;
            place.endsOnLineEnd = place.at < rest.size();
        } else if (kind == ToolText::HeadingBlock) {
            place.openLine = true;
        }
        break;
    }
    case ToolText::InFront:
        break;
    }
    return place;
}

bool blankDue(const QString& text, int caret)
{
    if (caret <= 0 || caret > text.size())
        return false;
    const QChar before = text[caret - 1];
    return before != QLatin1Char(' ') && before != QLatin1Char('\n');
}

bool blankDue(const QString& text, int caret, int selLength)
{
    return selLength == 0 && blankDue(text, caret);
}

QString withBlankDue(const RichText& text, const QString& piece)
{
    return blankDue(text.Text(), text.SelStart(), text.SelLength()) ? QLatin1Char(' ') + piece : piece;
}

void setInsertedFormat(RichText& text, const ColourScheme& colours, const QColor& colour)
{
    const StoredTextFont font = colours.textFont();
    text.setSelIndent(kInsertedIndent);
    text.setSelFontName(font.name);
    text.setSelBold(font.bold);
    text.setSelItalic(false);
    text.setSelUnderline(false);
    text.setSelFontSize(font.pointSize);
    text.setSelColor(colour);
}

int insertPiece(RichText& text, const ColourScheme& colours, const QString& piece, const QColor& colour)
{
    if (text.SelLength() > 0)
        text.setSelText(QString());
    const int before = text.SelStart();
    setInsertedFormat(text, colours, colour);
    text.setSelText(piece);
    // The text counts every line end as CR LF, whichever form the piece brought.
    const int after = text.SelStart();
    const int caret = after > before ? after : before + int(piece.size());
    text.setSelStart(caret);
    setInsertedFormat(text, colours, Qt::black);
    return caret;
}

int insertAtCaret(RichText& text, const QString& what)
{
    const int at = text.SelStart();
    text.setSelStart(at);
    text.setSelColor(Qt::black);
    text.setSelText(what);
    return at + int(what.size());
}

int insertLineEnd(RichText& text)
{
    return insertAtCaret(text, kLineEnd);
}

std::optional<int> startLine(RichText& text)
{
    const std::optional<int> lineEnd = lineEndPosition(text.Text(), text.SelStart(), text.SelLength());
    if (!lineEnd)
        return std::nullopt;
    text.setSelStart(*lineEnd);
    insertLineEnd(text);
    const int caret = text.SelStart();
    text.setSelLength(0);
    return caret;
}

int apply(RichText& text, const InsertionPlan& plan, const ColourScheme& colours)
{
    if (plan.lineStart)
        startLine(text);
    int caret = text.SelStart();
    const QColor plain = winColour(PlainTextColour);
    if (colours.InsertWithColour == 0) {
        caret = insertPiece(text, colours, withBlankDue(text, plan.text), plain);
    } else {
        bool first = true;
        for (const InsertionPiece& piece : plan.pieces) {
            const bool blank = piece.method == PieceMethod::Black || (first && plan.leadingBlank);
            const QString what = blank ? withBlankDue(text, piece.text) : piece.text;
            const QColor colour = piece.method == PieceMethod::Black ? plain : winColour(tokenColour(colours, piece.token));
            caret = insertPiece(text, colours, what, colour);
            first = false;
        }
    }
    if (plan.lineEnd)
        caret = insertLineEnd(text);
    return caret;
}

bool writeBlack(DocumentSet& documents, Document& document, int at, int removeLength, const QString& what)
{
    if (document.isProtected())
        return false;
    // Recorded like typing, yet a tool's insertion: its undo step goes back to the caret of this moment.
    document.beginToolChange();
    RichText& text = document.text();
    text.setSelStart(at);
    if (removeLength != 0) {
        const qint16 ignoring = documents.IgnoreTextChange;
        documents.IgnoreTextChange = 1;
        text.setSelLength(removeLength);
        text.setSelColor(Qt::black);
        documents.IgnoreTextChange = ignoring;
    } else {
        text.setSelColor(Qt::black);
    }
    text.setSelText(what);
    return true;
}

int apply(Document& document, const InsertionPlan& plan, const ColourScheme& colours)
{
    if (!document.isProtected())
        document.setInsertPos(apply(document.text(), plan, colours));
    return document.insertPos();
}

} // namespace InsertionRules

namespace {

struct TokenColour {
    Token token;
    qint32 ColourScheme::*colour; // nullptr: the plain text colour
};
constexpr TokenColour kTokenColours[] = {
    {Token::Button, &ColourScheme::BTNColour},
    {Token::Keyword, &ColourScheme::MiscellaneousColour},
    {Token::Slash, &ColourScheme::SlashColour},
    {Token::DelayRepeat, &ColourScheme::RAWColour},
    {Token::Remark, &ColourScheme::RemStatements},
    {Token::Operand, nullptr},
};

} // namespace

qint32 tokenColour(const ColourScheme& colours, Token token)
{
    for (const TokenColour& t : kTokenColours)
        if (t.token == token)
            return t.colour ? colours.*t.colour : PlainTextColour;
    return PlainTextColour;
}

Insertion::Insertion(DocumentSet& documents, DocKind kind, int undoMax)
    : m_documents(documents), m_document(documents[kind]), m_undoMax(undoMax)
{
    begin(documents, kind);
}

Insertion::~Insertion()
{
    close();
}

bool Insertion::close()
{
    if (!m_open)
        return false;
    m_open = false;
    return end(m_documents, m_document.kind(), m_undoMax);
}

void Insertion::begin(DocumentSet& documents, DocKind kind)
{
    documents.IgnoreTextChange = 1;
    // The state just before the insertion is the one the close's step goes back to: after an Undo that is the
    // state shown, not the newest. It keeps its own caret; the caret of this moment goes beside the step.
    documents[kind].beginToolChange();
}

bool Insertion::end(DocumentSet& documents, DocKind kind, int undoMax)
{
    documents.IgnoreTextChange = 0;
    Document& doc = documents[kind];
    // A protected document took nothing, so there is nothing to mark or record.
    if (doc.isProtected())
        return false;
    return doc.recordChange(undoMax);
}

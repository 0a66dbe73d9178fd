#include "document/InsertionService.h"

#include "document/DocumentSet.h"
#include "document/Insertion.h"
#include "platform/RichText.h"
#include "settings/AppState.h"

#include <utility>

namespace {

// The changes that put the caret where a tool's text goes are no changes of their own: the text that goes
// in records the one change. While this lives the change handlers stay idle.
class QuietChange {
public:
    explicit QuietChange(DocumentSet& documents) : m_documents(documents), m_ignoring(documents.IgnoreTextChange)
    {
        m_documents.IgnoreTextChange = 1;
    }
    ~QuietChange() { m_documents.IgnoreTextChange = m_ignoring; }
    QuietChange(const QuietChange&) = delete;
    QuietChange& operator=(const QuietChange&) = delete;

private:
    DocumentSet& m_documents;
    qint16 m_ignoring;
};

// The selection a tool's text is placed by: a shown definition whole, also one marked at the caret without
// being selected (after an Undo), else the text's own.
std::pair<int, int> placeOf(const RichText& text, const std::optional<Document::ShownMark>& shown)
{
    if (shown)
        return {shown->start, shown->length};
    return {text.SelStart(), text.SelLength()};
}

// Takes out the person's selection that the place replaces.
void takeOut(RichText& text, int selStart, const ToolPlace& place)
{
    if (place.remove <= 0)
        return;
    text.setSelStart(selStart);
    text.setSelLength(place.remove);
    text.setSelText(QString());
}

} // namespace

InsertionService::InsertionService(DocumentSet& documents, const AppState& state, InsertionView& view)
    : m_documents(documents), m_state(state), m_view(view)
{
}

bool InsertionService::refused(const Document& document)
{
    if (!document.isProtected())
        return false;
    m_view.refused(document);
    return true;
}

// ---- The bracket ----

void InsertionService::BeginColInsert(Document& document)
{
    m_placed.reset();
    Insertion::begin(m_documents, document.kind());
}

void InsertionService::EndColInsert(Document& document)
{
    m_placed.reset();
    const bool wasRefused = refused(document);
    const bool stepOpened = Insertion::end(m_documents, document.kind(), m_state.options.UndoMax);
    if (!wasRefused)
        m_view.recorded(document, stepOpened);
    m_view.focus(document);
}

// ---- Line start and blank ----

void InsertionService::CheckAtLineBeginning(Document& document)
{
    RichText& text = document.text();
    if (!InsertionRules::lineEndPosition(text.Text(), text.SelStart(), text.SelLength()) || refused(document))
        return;
    if (const std::optional<int> caret = InsertionRules::startLine(text))
        document.setInsertPos(*caret);
    document.setSelLength(0);
    m_view.focus(document);
    m_view.lineStarted(document);
}

void InsertionService::placeToolText(Document& document, ToolText kind)
{
    m_placed = Placed{&document, std::nullopt};
    if (document.isProtected())
        return;
    RichText& text = document.text();
    const std::optional<Document::ShownMark> shown = document.standingMark();
    // A statement starts its line as the protocol starts it.
    if (kind == ToolText::LineStart && !shown && text.SelLength() == 0) {
        CheckAtLineBeginning(document);
        return;
    }
    const auto [selStart, selLength] = placeOf(text, shown);
    const ToolPlace place = InsertionRules::toolPlace(text.Text(), selStart, selLength, shown.has_value(), kind);
    if (!place.openLine)
        return;
    document.dropShownSelection();
    int opened = 0;
    {
        const QuietChange quiet(m_documents);
        takeOut(text, selStart, place);
        text.setSelStart(place.at);
        opened = InsertionRules::insertLineEnd(text);
        text.setSelStart(opened);
    }
    document.setInsertPos(opened);
    document.setSelLength(0);
    if (place.endsOnLineEnd)
        m_placed->opened = OpenedLine{opened, text.TextLength() - opened};
    m_view.lineStarted(document);
}

void InsertionService::endToolText(Document& document, bool lineEnd)
{
    RichText& text = document.text();
    const std::optional<OpenedLine> opened =
        m_placed && m_placed->document == &document ? std::exchange(m_placed->opened, std::nullopt) : std::nullopt;
    const int caret = text.SelStart();
    // The line the tool filled was opened by this insertion and still ends in the line end that was there,
    // right at the caret: that line end ends the tool's line, and no empty line stays behind it.
    if (opened && text.SelLength() == 0 && caret > opened->start && caret == text.TextLength() - opened->tail
        && text.Text().mid(caret, 2) == QLatin1String("\r\n")) {
        if (lineEnd) {
            text.setSelStart(caret + 2);
            document.setInsertPos(caret + 2);
        }
        return;
    }
    if (lineEnd)
        InsertCarriageReturn(document);
}

bool InsertionService::placeSplicedLines(Document& document, bool endsInLineEnd, bool lineEndAtEnd)
{
    if (document.isProtected())
        return false;
    RichText& text = document.text();
    const std::optional<Document::ShownMark> shown = document.standingMark();
    const auto [selStart, selLength] = placeOf(text, shown);
    const ToolPlace place =
        InsertionRules::toolPlace(text.Text(), selStart, selLength, shown.has_value(), ToolText::OwnLine);
    document.dropShownSelection();
    const QuietChange quiet(m_documents);
    takeOut(text, selStart, place);
    bool lineEndDue = false;
    if (place.openLine && place.endsOnLineEnd) {
        // The new line is the one after the line end that was there: the text goes in at its start.
        text.setSelStart(int(text.Text().indexOf(QLatin1Char('\n'), place.at)) + 1);
        lineEndDue = true;
    } else if (place.openLine) {
        text.setSelStart(place.at);
        text.setSelStart(InsertionRules::insertLineEnd(text));
        lineEndDue = true;
    } else {
        text.setSelStart(place.at);
        lineEndDue = InsertionRules::textFollows(text.Text(), place.at) || (lineEndAtEnd && place.at == text.TextLength());
    }
    text.setSelLength(0);
    document.setSelLength(0);
    return lineEndDue && !endsInLineEnd;
}

void InsertionService::spliceChange(Document& document, const std::function<void()>& splice)
{
    // The change handlers stay idle while the splice works: they would record its first edit's place and the
    // caret it leaves midway.
    Insertion::begin(m_documents, document.kind());
    splice();
    const bool stepOpened = Insertion::end(m_documents, document.kind(), m_state.options.UndoMax);
    if (!document.isProtected())
        m_view.recorded(document, stepOpened);
}

void InsertionService::placeUnplaced(Document& document)
{
    if (!m_placed && document.shownDefinitionStands())
        placeToolText(document, ToolText::AtCaret);
}

void InsertionService::AddSpaceToColouredText(const Document& document, QString& StringToInsert)
{
    StringToInsert = InsertionRules::withBlankDue(document.text(), StringToInsert);
}

// ---- Primitives ----

void InsertionService::InsertColouredString(Document& document, const QString& StringToInsert, qint32 ColourToInsert)
{
    if (refused(document))
        return;
    placeUnplaced(document);
    document.setInsertPos(
        InsertionRules::insertPiece(document.text(), m_state.colours, StringToInsert, winColour(ColourToInsert)));
    m_view.focus(document);
}

void InsertionService::InsertColouredStringNoSpace(Document& document, const QString& StringToInsert,
                                                   qint32 ColourToInsert)
{
    InsertionService::InsertColouredString(document, StringToInsert, ColourToInsert);
}

void InsertionService::InsertBlackText(Document& document, const QString& StringToInsert)
{
    m_view.plainColour();
    placeUnplaced(document);
    QString text = StringToInsert;
    InsertionService::AddSpaceToColouredText(document, text);
    InsertionService::InsertColouredStringNoSpace(document, text, PlainTextColour);
}

void InsertionService::insertAtCaret(Document& document, const QString& text)
{
    if (refused(document))
        return;
    // A selection, a shown definition too, stays after what goes in.
    document.setInsertPos(InsertionRules::insertAtCaret(document.text(), text));
}

void InsertionService::InsertCarriageReturn(Document& document)
{
    insertAtCaret(document, QStringLiteral("\r\n"));
}

void InsertionService::insertBlanks(Document& document, int count)
{
    insertAtCaret(document, QString(count, QLatin1Char(' ')));
    m_view.plainColour();
}

bool InsertionService::writeBlack(Document& document, int at, int removeLength, const QString& text)
{
    return !refused(document) && InsertionRules::writeBlack(m_documents, document, at, removeLength, text);
}

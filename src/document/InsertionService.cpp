#include "document/InsertionService.h"

#include "document/DocumentSet.h"
#include "document/Insertion.h"
#include "platform/RichText.h"
#include "settings/AppState.h"

#include <utility>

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
    m_openedLine.reset();
    Insertion::begin(m_documents, document.kind());
}

void InsertionService::EndColInsert(Document& document)
{
    m_openedLine.reset();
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

bool InsertionService::openLineAfterShownSelection(Document& document)
{
    if (!document.shownSelectionStands() || document.isProtected())
        return false;
    RichText& text = document.text();
    const int lastSelected = text.SelStart() + text.SelLength() - 1;
    document.dropShownSelection();
    const qint16 ignoring = m_documents.IgnoreTextChange;
    m_documents.IgnoreTextChange = 1;
    text.setSelStart(InsertionRules::lineTextEnd(text.Text(), lastSelected));
    const int opened = InsertionRules::insertLineEnd(text);
    document.setInsertPos(opened);
    m_documents.IgnoreTextChange = ignoring;
    document.setSelLength(0);
    m_openedLine = OpenedLine{&document, opened, text.TextLength() - opened};
    m_view.lineStarted(document);
    return true;
}

void InsertionService::endToolLine(Document& document)
{
    RichText& text = document.text();
    const std::optional<OpenedLine> opened = std::exchange(m_openedLine, std::nullopt);
    const int caret = text.SelStart();
    // The line the tool filled was opened after a shown definition and still ends in its own line end,
    // right at the caret: that line end ends the tool's line, and no empty line stays behind it.
    if (opened && opened->document == &document && text.SelLength() == 0 && caret > opened->start
        && caret == text.TextLength() - opened->tail && text.Text().mid(caret, 2) == QLatin1String("\r\n")) {
        text.setSelStart(caret + 2);
        document.setInsertPos(caret + 2);
        return;
    }
    InsertCarriageReturn(document);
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
    openLineAfterShownSelection(document);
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
    openLineAfterShownSelection(document);
    QString text = StringToInsert;
    InsertionService::AddSpaceToColouredText(document, text);
    InsertionService::InsertColouredStringNoSpace(document, text, PlainTextColour);
}

void InsertionService::insertAtCaret(Document& document, const QString& text)
{
    if (refused(document))
        return;
    // A line end or blanks put in while a definition is shown go on the line after it, as every piece does.
    openLineAfterShownSelection(document);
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

// The insertion bracket and primitives through which every tool puts text into the selected document,
// and the splice of rich text through the scratch box.
#include "editor/macros/EditorInsertion.h"

#include "document/DocumentSet.h"
#include "document/Insertion.h"
#include "editor/macros/InsertionScope.h"
#include "editor/surface/ViewLogic.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

namespace {

constexpr int kInsertedIndent = 20; // pixels, the left indent of all text the program puts in
const QString kFiveBlanks = QStringLiteral("     ");

} // namespace

EditorInsertion::EditorInsertion(DocumentSet& documents, AppState& state, Mum& frame, Prompts& prompts,
                                 RichTextBox& scratch, InsertionHost& host)
    : m_documents(documents), m_state(state), m_frame(frame), m_prompts(prompts), m_scratch(scratch), m_host(host)
{
}

// The same rule and message as the colouring's, so that a protected document refuses every change alike.
bool EditorInsertion::refused(DocKind kind)
{
    const Document& doc = m_documents[kind];
    if (!doc.isProtected())
        return false;
    m_frame.setPanelText(1, ViewLogic::protectedStatus(doc.fileName()));
    return true;
}

// ---- The bracket ----

void EditorInsertion::BeginColInsert()
{
    Insertion::begin(m_documents, selected());
}

void EditorInsertion::EndColInsert()
{
    const DocKind kind = selected();
    const bool wasRefused = refused(kind);
    const bool stepOpened = Insertion::end(m_documents, kind, m_state.options.UndoMax);
    if (!wasRefused)
        m_host.changeRecorded(kind, stepOpened);
    m_host.focusSelectedDocument();
}

// ---- Line start and blank ----

void EditorInsertion::CheckAtLineBeginning()
{
    const DocKind kind = selected();
    Document& doc = m_documents[kind];
    RichText& text = doc.text();
    if (!InsertionRules::lineEndPosition(text.Text(), text.SelStart(), text.SelLength()) || refused(kind))
        return;
    if (const std::optional<int> caret = InsertionRules::startLine(text))
        doc.setInsertPos(*caret);
    doc.setSelLength(0);
    m_host.focusSelectedDocument();
    if (kind == DocKind::Joystick)
        m_host.showLineNumber(kind);
}

void EditorInsertion::AddSpaceToColouredText(QString& StringToInsert)
{
    StringToInsert = InsertionRules::withBlankDue(m_documents[selected()].text(), StringToInsert);
}

// ---- Primitives ----

void EditorInsertion::InsertColouredString(const QString& StringToInsert, qint32 ColourToInsert)
{
    const DocKind kind = selected();
    if (refused(kind))
        return;
    Document& doc = m_documents[kind];
    doc.setInsertPos(InsertionRules::insertPiece(doc.text(), m_state.colours, StringToInsert, winColour(ColourToInsert)));
    m_host.focusSelectedDocument();
}

void EditorInsertion::InsertColouredStringNoSpace(const QString& StringToInsert, qint32 ColourToInsert)
{
    InsertColouredString(StringToInsert, ColourToInsert);
}

void EditorInsertion::InsertBlackText(const QString& StringToInsert)
{
    m_frame.setSwatchColour(winColour(PlainTextColour));
    QString text = StringToInsert;
    AddSpaceToColouredText(text);
    InsertColouredStringNoSpace(text, PlainTextColour);
}

void EditorInsertion::insertAtCaret(const QString& text)
{
    const DocKind kind = selected();
    if (!refused(kind))
        m_documents[kind].setInsertPos(InsertionRules::insertAtCaret(m_documents[kind].text(), text));
}

void EditorInsertion::InsertCarriageReturn()
{
    insertAtCaret(QStringLiteral("\r\n"));
}

void EditorInsertion::InsertBlackBlanks()
{
    insertBlanks(int(kFiveBlanks.size()));
}

void EditorInsertion::insertBlanks(int count)
{
    insertAtCaret(QString(count, QLatin1Char(' ')));
    m_frame.setSwatchColour(winColour(PlainTextColour));
}

// ---- The scratch-box splice ----

// The scratch box works hidden: it is never shown while a transfer runs.
void EditorInsertion::TextToTempRichTextBox()
{
    m_scratch.richText().copyDocument(m_documents[selected()].text());
}

void EditorInsertion::TempTextRefreshFont()
{
    // Every paragraph at the indent in one edit; characters, fonts and colours stay. Caret at the start.
    m_scratch.formatWhole(kInsertedIndent);
}

void EditorInsertion::TextFromTempRichTextBox()
{
    const DocKind kind = selected();
    // The document's change handler marks it and records the step, as for any other change.
    if (!refused(kind))
        m_documents[kind].text().writeChangedParagraphs(m_scratch.richText());
    clearScratch();
}

void EditorInsertion::clearScratch()
{
    m_scratch.setText(QString());
    m_scratch.hide();
    m_scratch.lower();
}

void EditorInsertion::pasteText(const QString& rtf, const QString& plain)
{
    if (rtf.isEmpty() && plain.isEmpty())
        return;
    // A protected document takes nothing: no insertion is opened, no step recorded.
    const DocKind kind = selected();
    if (refused(kind))
        return;
    InsertionScope insertion(*this);
    m_scratch.setText(QString());
    if (rtf.isEmpty())
        m_scratch.setText(plain);
    else
        m_scratch.setTextRTF(rtf);
    TempTextRefreshFont();
    // One path for both documents: the scratch box's whole rich text replaces the selection.
    m_documents[kind].text().setSelRTF(m_scratch.TextRTF());
    m_scratch.setText(QString());
    m_scratch.lower();
}

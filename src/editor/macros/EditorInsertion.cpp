// The insertion bracket and primitives through which every tool puts text into the selected document,
// and the splice of rich text through the scratch box.
#include "editor/documents/Editor.h"

#include "document/Insertion.h"
#include "editor/macros/InsertionScope.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

namespace {

constexpr int kInsertedIndent = 20; // pixels, the left indent of all text the program puts in
const QString kFiveBlanks = QStringLiteral("     ");

} // namespace

InsertionScope::InsertionScope(Editor& editor) : m_editor(editor)
{
    m_editor.BeginColInsert();
}

InsertionScope::~InsertionScope()
{
    // EndColInsert records its own failures; nothing leaves it.
    m_editor.EndColInsert();
}

// The same rule as the colouring's, so that a protected document refuses every change alike.
bool Editor::insertionRefused(DocKind kind)
{
    return Colouring::refuseIfProtected(documents[kind], *this);
}

// ---- The bracket ----

void Editor::BeginColInsert()
{
    documents.IgnoreTextChange = 1;
    storeNewestUndoSnapshot(selectedDocument());
}

void Editor::EndColInsert()
{
    documents.IgnoreTextChange = 0;
    const DocKind kind = selectedDocument();
    // A protected document took nothing, so there is nothing to mark or record.
    if (!insertionRefused(kind))
        documentTextChanged(kind);
    FocusEditorText();
}

// ---- Line start and blank ----

void Editor::CheckAtLineBeginning()
{
    const DocKind kind = selectedDocument();
    RichText& text = box(kind)->richText();
    if (!InsertionRules::lineEndPosition(text.Text(), text.SelStart(), text.SelLength()) || insertionRefused(kind))
        return;
    Document& doc = document(kind);
    if (const std::optional<int> caret = InsertionRules::startLine(text))
        doc.setInsertPos(*caret);
    doc.setSelLength(0);
    FocusEditorText();
    if (kind == DocKind::Joystick)
        showLineNumber(kind);
}

void Editor::AddSpaceToColouredText(QString& StringToInsert)
{
    StringToInsert = InsertionRules::withBlankDue(box(selectedDocument())->richText(), StringToInsert);
}

// ---- Primitives ----

void Editor::InsertColouredString(const QString& StringToInsert, qint32 ColourToInsert)
{
    const DocKind kind = selectedDocument();
    if (insertionRefused(kind))
        return;
    document(kind).setInsertPos(InsertionRules::insertPiece(box(kind)->richText(), m_state.colours, StringToInsert,
                                                           winColour(ColourToInsert)));
    FocusEditorText();
}

void Editor::InsertColouredStringNoSpace(const QString& StringToInsert, qint32 ColourToInsert)
{
    InsertColouredString(StringToInsert, ColourToInsert);
}

void Editor::InsertBlackText(const QString& StringToInsert)
{
    m_mum.setSwatchColour(winColour(PlainTextColour));
    QString text = StringToInsert;
    AddSpaceToColouredText(text);
    InsertColouredStringNoSpace(text, PlainTextColour);
}

void Editor::insertAtCaret(const QString& text)
{
    const DocKind kind = selectedDocument();
    if (!insertionRefused(kind))
        document(kind).setInsertPos(InsertionRules::insertAtCaret(box(kind)->richText(), text));
}

void Editor::InsertCarriageReturn()
{
    insertAtCaret(QStringLiteral("\r\n"));
}

void Editor::InsertBlackBlanks()
{
    insertAtCaret(kFiveBlanks);
    m_mum.setSwatchColour(winColour(PlainTextColour));
}

// ---- The scratch-box splice ----

// The scratch box works hidden: it is never shown while a transfer runs.
void Editor::TextToTempRichTextBox()
{
    skipOnError([&] { TempRichTextBox->copyDocument(*box(selectedDocument())); });
}

void Editor::TempTextRefreshFont()
{
    // Every paragraph at the indent in one edit; characters, fonts and colours stay. Caret at the start.
    skipOnError([&] { TempRichTextBox->formatWhole(kInsertedIndent); });
}

void Editor::TextFromTempRichTextBox()
{
    const DocKind kind = selectedDocument();
    // The document's change handler marks it and records the step, as for any other change.
    if (!insertionRefused(kind))
        skipOnError([&] { box(kind)->writeChangedParagraphs(*TempRichTextBox); });
    skipOnError([&] {
        TempRichTextBox->setText(QString());
        TempRichTextBox->hide();
        TempRichTextBox->lower();
    });
}

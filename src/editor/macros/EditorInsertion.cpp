// The insertion bracket and primitives through which every tool puts text into the selected document,
// and the splice of rich text through the scratch box.
#include "editor/documents/Editor.h"

#include "editor/macros/Insertion.h"
#include "editor/macros/InsertionScope.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

namespace {

constexpr int kInsertedIndent = 20; // pixels, the left indent of all text the program puts in
const QString kLineEnd = QStringLiteral("\r\n");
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
    bool refused = false;
    skipOnError([&] { refused = Colouring::refuseIfProtected(documentAccess(), kind, *this); });
    return refused;
}

void Editor::setInsertedTextFormat(RichTextBox& b, const QColor& colour)
{
    const ColourScheme& c = m_state.colours;
    b.setSelIndent(kInsertedIndent);
    b.setSelFontName(c.TextFontName);
    b.setSelBold(c.TextFontBold != 0);
    b.setSelItalic(false);
    b.setSelUnderline(false);
    b.setSelFontSize(c.TextFontSize);
    b.setSelColor(colour);
}

// ---- The bracket ----

void Editor::BeginColInsert()
{
    constexpr const char* tag = "BeginColInsert";
    documents.IgnoreTextChange = 1;
    loadStep(tag, [&] { storeNewestUndoSnapshot(selectedDocument()); });
}

void Editor::EndColInsert()
{
    constexpr const char* tag = "EndColInsert";
    documents.IgnoreTextChange = 0;
    const DocKind kind = selectedDocument();
    // A protected document took nothing, so there is nothing to mark or record.
    if (!insertionRefused(kind))
        loadStep(tag, [&] { documentTextChanged(kind); });
    loadStep(tag, [&] { FocusEditorText(); });
}

// ---- Line start and blank ----

void Editor::CheckAtLineBeginning()
{
    const DocKind kind = selectedDocument();
    RichTextBox& b = *box(kind);
    std::optional<int> lineEnd;
    skipOnError([&] { lineEnd = Insertion::lineEndPosition(b.Text(), b.SelStart(), b.SelLength()); });
    if (!lineEnd || insertionRefused(kind))
        return;
    Document& doc = document(kind);
    skipOnError([&] { b.setSelStart(*lineEnd); });
    InsertCarriageReturn();
    skipOnError([&] {
        doc.setInsertPos(b.SelStart());
        b.setSelLength(0);
    });
    doc.setSelLength(0);
    skipOnError([&] { FocusEditorText(); });
    if (kind == DocKind::Joystick)
        skipOnError([&] { showLineNumber(kind); });
}

void Editor::AddSpaceToColouredText()
{
    skipOnError([&] {
        const RichTextBox& b = *box(selectedDocument());
        if (Insertion::blankDue(b.Text(), b.SelStart(), b.SelLength()))
            m_state.insertRequest.StringToInsert.prepend(QLatin1Char(' '));
    });
}

// ---- Primitives ----

void Editor::InsertColouredString(const QString& StringToInsert, qint32 ColourToInsert)
{
    const DocKind kind = selectedDocument();
    if (insertionRefused(kind))
        return;
    RichTextBox& b = *box(kind);
    // The caller may hand over the request's own members, which must not change under it.
    const QString text = StringToInsert;
    const QColor colour = winColour(ColourToInsert);
    skipOnError([&] {
        if (b.SelLength() > 0)
            b.setSelText(QString());
    });
    int p = 0;
    skipOnError([&] { p = b.SelStart(); });
    skipOnError([&] { setInsertedTextFormat(b, colour); });
    skipOnError([&] { b.setSelText(text); });
    skipOnError([&] {
        // The box counts every line end as CR LF, whichever form the text brought.
        const int after = b.SelStart();
        document(kind).setInsertPos(after > p ? after : p + int(text.size()));
        b.setSelStart(document(kind).insertPos());
    });
    skipOnError([&] { setInsertedTextFormat(b, Qt::black); });
    skipOnError([&] { FocusEditorText(); });
}

void Editor::InsertColouredStringNoSpace(const QString& StringToInsert, qint32 ColourToInsert)
{
    InsertColouredString(StringToInsert, ColourToInsert);
}

void Editor::InsertBlackText()
{
    InsertRequest& r = m_state.insertRequest;
    skipOnError([&] { m_mum.setSwatchColour(winColour(r.PlainTextColour)); });
    AddSpaceToColouredText();
    InsertColouredStringNoSpace(r.StringToInsert, r.PlainTextColour);
}

void Editor::insertAtCaret(const char* tag, const QString& text)
{
    const DocKind kind = selectedDocument();
    if (insertionRefused(kind))
        return;
    RichTextBox& b = *box(kind);
    Document& doc = document(kind);
    // A selection becomes a caret at its start; the selected text stays after what goes in.
    loadStep(tag, [&] {
        doc.setInsertPos(b.SelStart());
        b.setSelStart(doc.insertPos());
    });
    loadStep(tag, [&] {
        b.setSelColor(Qt::black);
        b.setSelText(text);
    });
    doc.setInsertPos(doc.insertPos() + int(text.size()));
}

void Editor::InsertCarriageReturn()
{
    insertAtCaret("InsertCarriageReturn", kLineEnd);
}

void Editor::InsertBlackBlanks()
{
    insertAtCaret("InsertBlackBlanks", kFiveBlanks);
    loadStep("InsertBlackBlanks", [&] { m_mum.setSwatchColour(winColour(m_state.insertRequest.PlainTextColour)); });
}

void Editor::GetCurrentDefaultTextColour()
{
    m_state.insertRequest.PlainTextColour = 0;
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

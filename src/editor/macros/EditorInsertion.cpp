// The insertion bracket and primitives through which every tool puts text into the selected document,
// and the splice of rich text through the scratch box.
#include "editor/macros/EditorInsertion.h"

#include "document/DocumentSet.h"
#include "document/Insertion.h"
#include "document/InsertionService.h"
#include "editor/macros/InsertionScope.h"
#include "editor/surface/ViewLogic.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

namespace {

constexpr int kInsertedIndent = 20; // pixels, the left indent of all text the program puts in
const QString kFiveBlanks = QStringLiteral("     ");

} // namespace

// The service's steps as this window shows them: the status bar, the focus of the selected document, the
// colour swatch and the saved-state icon.
class EditorInsertion::View final : public InsertionView {
public:
    View(Mum& frame, InsertionHost& host) : m_frame(frame), m_host(host) {}

    // The same rule and message as the colouring's, so that a protected document refuses every change alike.
    void refused(const Document& document) override
    {
        m_frame.setPanelText(1, ViewLogic::protectedStatus(document.fileName()));
    }
    void focus(const Document&) override { m_host.focusSelectedDocument(); }
    void lineStarted(const Document& document) override
    {
        if (document.kind() == DocKind::Joystick)
            m_host.showLineNumber(DocKind::Joystick);
    }
    void plainColour() override { m_frame.setSwatchColour(winColour(PlainTextColour)); }
    void recorded(const Document& document, bool stepOpened) override { m_host.changeRecorded(document.kind(), stepOpened); }

private:
    Mum& m_frame;
    InsertionHost& m_host;
};

EditorInsertion::EditorInsertion(DocumentSet& documents, AppState& state, Mum& frame, Prompts& prompts,
                                 RichTextBox& scratch, InsertionHost& host)
    : m_documents(documents), m_state(state), m_frame(frame), m_prompts(prompts), m_scratch(scratch), m_host(host),
      m_view(std::make_unique<View>(frame, host)),
      m_service(std::make_unique<InsertionService>(documents, state, *m_view))
{
}

EditorInsertion::~EditorInsertion() = default;

Document& EditorInsertion::selectedDoc() { return m_documents[selected()]; }

bool EditorInsertion::refused(DocKind kind) { return m_service->refused(m_documents[kind]); }

// ---- The protocol, on the selected document ----

void EditorInsertion::BeginColInsert() { m_service->BeginColInsert(selectedDoc()); }
void EditorInsertion::EndColInsert() { m_service->EndColInsert(selectedDoc()); }
void EditorInsertion::CheckAtLineBeginning() { m_service->CheckAtLineBeginning(selectedDoc()); }
void EditorInsertion::placeToolText(ToolText kind) { m_service->placeToolText(selectedDoc(), kind); }
void EditorInsertion::endToolText(bool lineEnd) { m_service->endToolText(selectedDoc(), lineEnd); }
void EditorInsertion::insertLines(const QStringList& lines, qint32 colour)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            InsertCarriageReturn();
        InsertColouredStringNoSpace(lines[i], colour);
    }
}
void EditorInsertion::AddSpaceToColouredText(QString& StringToInsert)
{
    m_service->AddSpaceToColouredText(selectedDoc(), StringToInsert);
}
void EditorInsertion::InsertColouredString(const QString& StringToInsert, qint32 ColourToInsert)
{
    m_service->InsertColouredString(selectedDoc(), StringToInsert, ColourToInsert);
}
void EditorInsertion::InsertColouredStringNoSpace(const QString& StringToInsert, qint32 ColourToInsert)
{
    m_service->InsertColouredStringNoSpace(selectedDoc(), StringToInsert, ColourToInsert);
}
void EditorInsertion::InsertBlackText(const QString& StringToInsert)
{
    m_service->InsertBlackText(selectedDoc(), StringToInsert);
}
void EditorInsertion::insertAtCaret(const QString& text) { m_service->insertAtCaret(selectedDoc(), text); }
void EditorInsertion::InsertCarriageReturn() { m_service->InsertCarriageReturn(selectedDoc()); }
void EditorInsertion::InsertBlackBlanks() { insertBlanks(int(kFiveBlanks.size())); }
void EditorInsertion::insertBlanks(int count) { m_service->insertBlanks(selectedDoc(), count); }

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
